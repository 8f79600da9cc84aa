// Reading a file whole, to its end, whatever size it announces.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <limits>
#include <string>

#include "base/file_handle.h"

namespace vog {

// Reads an open file to its end into bytes, which already hold the size() bytes FileSize
// announced: a file that ends sooner fails with code 100, and one that holds more (files under
// /proc announce 0 bytes) is read on until it ends. Bytes is std::string or a vector of bytes.
template <class Bytes>
void ReadToEnd(const FileHandle& file, Bytes& bytes) {
  ReadExact(file, bytes.data(), bytes.size());
  char probe[4096];
  for (;;) {
    const std::size_t got = ReadSome(file, probe, sizeof probe);
    if (got == 0) return;
    bytes.insert(bytes.end(), probe, probe + got);
  }
}

// The whole content of an open file from where it stands to its end, as ReadToEnd reads it; a
// file too big for memory fails with "Zu wenig Arbeitsspeicher". With a limit, reading stops
// after limit + 1 bytes, so a result longer than limit says the file is longer, whatever size
// it announced.
std::string ReadAllBytes(const FileHandle& file,
                         std::size_t limit = std::numeric_limits<std::size_t>::max());

// Every byte of an existing regular file, opened read-only and closed again before returning.
std::string ReadWholeFile(const std::string& path);

}  // namespace vog
