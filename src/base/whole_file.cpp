// Reading a file whole: its announced size first, then on to its real end.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/whole_file.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <stdexcept>

#include "base/system_memory.h"

namespace vog {

std::string ReadAllBytes(const FileHandle& file, std::size_t limit) {
  // Past the limit by one byte at most; no limit lets it grow to what memory holds.
  const std::uint64_t cap = limit == std::numeric_limits<std::size_t>::max()
                                ? std::numeric_limits<std::uint64_t>::max()
                                : std::uint64_t{limit} + 1;
  const auto announced = static_cast<std::uint64_t>(std::max<std::int64_t>(FileSize(file), 0));
  const std::uint64_t first = std::min(announced, cap);
  if (!MemoryCouldHold(static_cast<std::int64_t>(first))) throw VogError(kOutOfMemoryMessage);
  std::string bytes;
  OutOfMemoryAsVogError([&] {
    bytes.resize(static_cast<std::size_t>(first));
    ReadExact(file, bytes.data(), bytes.size());
    // Files under /proc announce 0 bytes and hold more: read on to the end.
    char probe[4096];
    while (bytes.size() < cap) {
      const std::size_t want =
          static_cast<std::size_t>(std::min<std::uint64_t>(sizeof probe, cap - bytes.size()));
      const std::size_t got = ReadSome(file, probe, want);
      if (got == 0) break;
      bytes.append(probe, got);
    }
  });
  return bytes;
}

std::string ReadWholeFile(const std::string& path) {
  FileHandle file = OpenExistingReadOnly(path);
  std::string bytes = ReadAllBytes(file);
  if (const int err = file.close(); err != 0) throw FileError(err);
  return bytes;
}

}  // namespace vog
