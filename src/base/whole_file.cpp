// Reading a file whole: its announced size first, then on to its real end.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/whole_file.h"

#include <new>
#include <stdexcept>

#include "base/system_memory.h"

namespace vog {

std::string ReadAllBytes(const FileHandle& file) {
  std::string bytes;
  const std::int64_t size = FileSize(file);
  if (!MemoryCouldHold(size)) throw VogError(kOutOfMemoryMessage);
  try {
    bytes.resize(static_cast<std::size_t>(size));
    ReadToEnd(file, bytes);
  } catch (const std::bad_alloc&) {
    throw VogError(kOutOfMemoryMessage);
  } catch (const std::length_error&) {
    throw VogError(kOutOfMemoryMessage);
  }
  return bytes;
}

std::string ReadWholeFile(const std::string& path) {
  FileHandle file = OpenExistingReadOnly(path);
  std::string bytes = ReadAllBytes(file);
  if (const int err = file.close(); err != 0) throw FileError(err);
  return bytes;
}

}  // namespace vog
