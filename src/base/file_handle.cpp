// What every system's file handle shares: taking it over, borrowing it, and reading a whole block.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/file_handle.h"

#include <utility>

namespace vog {

FileHandle::FileHandle(FileHandle&& other) noexcept
    : native_(std::exchange(other.native_, kNone)), owned_(other.owned_) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    close();
    native_ = std::exchange(other.native_, kNone);
    owned_ = other.owned_;
  }
  return *this;
}

FileHandle::~FileHandle() { close(); }

FileHandle FileHandle::Borrowed(Native native) {
  FileHandle handle(native);
  handle.owned_ = false;
  return handle;
}

void ReadExact(const FileHandle& file, void* data, std::size_t size) {
  auto* next = static_cast<unsigned char*>(data);
  while (size > 0) {
    const std::size_t got = ReadSome(file, next, size);
    if (got == 0) throw FileError::FromCode(kIoReadPastEnd);
    next += got;
    size -= got;
  }
}

}  // namespace vog
