// Script text files: cutting bytes into lines with a line-break style, joining them back,
// and loading or saving a whole file.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mission/text_file.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/file_handle.h"
#include "base/file_replace.h"
#include "base/quoted_name.h"
#include "base/vog_error.h"
#include "base/whole_file.h"

namespace vog {
namespace {

// Scripts have short lines, too short for a library search per line to pay off: the text is
// instead scanned a machine word at a time for either break byte.
using Word = std::uint64_t;
constexpr Word kOnes = 0x0101010101010101ULL;
constexpr Word kHighBits = 0x8080808080808080ULL;

// The high bit of every byte of w that is zero, and no other bit.
constexpr Word ZeroBytes(Word w) { return ~(((w & ~kHighBits) + ~kHighBits) | w) & kHighBits; }

// The first CR or LF at or after pos, or end.
const char* NextBreak(const char* pos, const char* end) {
  for (; end - pos >= static_cast<std::ptrdiff_t>(sizeof(Word)); pos += sizeof(Word)) {
    Word w;
    std::memcpy(&w, pos, sizeof w);
    const Word breaks = ZeroBytes(w ^ (kOnes * '\r')) | ZeroBytes(w ^ (kOnes * '\n'));
    if (breaks != 0) {
      // The byte that comes first in memory is the low one on little-endian machines.
      const int bit = std::endian::native == std::endian::little ? std::countr_zero(breaks)
                                                                 : std::countl_zero(breaks);
      return pos + bit / 8;
    }
  }
  while (pos != end && *pos != '\r' && *pos != '\n') ++pos;
  return pos;
}

// How often c occurs in [pos, end). Counted in blocks of at most 255 bytes with a one-byte
// counter, which the compiler turns into vector instructions; std::count, adding into a
// full-width counter, is ten times slower.
std::size_t CountByte(const char* pos, const char* end, char c) {
  constexpr std::ptrdiff_t kBlock = 255;
  std::size_t count = 0;
  for (; end - pos >= kBlock; pos += kBlock) {
    std::uint8_t inBlock = 0;
    for (std::ptrdiff_t i = 0; i < kBlock; ++i) inBlock += pos[i] == c;
    count += inBlock;
  }
  for (; pos != end; ++pos) count += *pos == c;
  return count;
}

}  // namespace

ScriptDocument ParseScriptText(std::string_view bytes) {
  ScriptDocument doc;
  doc.lines.clear();
  if (bytes.empty()) return doc;

  const char* const begin = bytes.data();
  const char* const end = begin + bytes.size();
  // Every line but the first follows a break; LF is counted unless the text has none. The
  // reserve keeps a big script from moving its lines around while they are collected.
  const std::size_t lfCount = CountByte(begin, end, '\n');
  const std::size_t breaks = lfCount > 0 ? lfCount : CountByte(begin, end, '\r');
  doc.lines.reserve(breaks + 2);

  bool hasCr = false;
  bool hasLf = false;
  const char* pos = begin;
  while (pos != end) {
    const char* stop = NextBreak(pos, end);
    doc.lines.emplace_back(pos, stop);
    pos = stop;
    if (pos != end && *pos == '\r') {
      hasCr = true;
      ++pos;
    }
    if (pos != end && *pos == '\n') {
      hasLf = true;
      ++pos;
    }
  }
  if (hasCr && !hasLf) {
    doc.style = LineBreakStyle::Cr;
  } else if (hasLf && !hasCr) {
    doc.style = LineBreakStyle::Lf;
  }
  const char last = bytes.back();
  if (last == '\r' || last == '\n') doc.lines.emplace_back();
  return doc;
}

std::string_view LineBreakBytes(LineBreakStyle style) {
  switch (style) {
    case LineBreakStyle::Lf:
      return "\n";
    case LineBreakStyle::Cr:
      return "\r";
    case LineBreakStyle::CrLf:
      break;
  }
  return "\r\n";
}

std::string JoinScriptText(const std::vector<std::string>& lines, LineBreakStyle style) {
  if (lines.empty()) return {};
  const std::string_view br = LineBreakBytes(style);
  std::size_t total = br.size() * (lines.size() - 1);
  for (const std::string& line : lines) total += line.size();
  std::string text;
  text.reserve(total);
  text += lines.front();
  for (std::size_t i = 1; i < lines.size(); ++i) {
    text += br;
    text += lines[i];
  }
  return text;
}

namespace {

// The OS's description of a file failure; a failure the program found itself (the file
// ended early) has no OS text of its own.
std::string FailureReason(const FileError& error) {
  return error.osError() != 0 ? SystemErrorText(error.osError()) : error.message();
}

// What a failed open or read of path reports.
VogError OpenFailure(const std::string& path, const FileError& error) {
  return VogError(
      "Datei " + QuotedName(path) + " kann nicht geöffnet werden. " + FailureReason(error),
      error.ioCode());
}

}  // namespace

std::string ReadScriptFile(const std::string& path) {
  try {
    return ReadWholeFile(path);
  } catch (const FileError& e) {
    throw OpenFailure(path, e);
  }
}

ScriptDocument LoadScriptFile(const std::string& path) {
  try {
    return ParseScriptText(ReadScriptFile(path));
  } catch (const std::bad_alloc&) {
    throw VogError(kOutOfMemoryMessage);
  }
}

VogError SaveFailure(const std::string& path, const FileError& error) {
  // Running out of space while writing is the I/O error itself; every other failure means
  // the file could not be made, and the old one is still whole either way.
  if (error.ioCode() == kIoDiskFull) return error;
  return VogError(
      "Datei \"" + QuotedName(path) + "\" kann nicht erstellt werden. " + FailureReason(error),
      error.ioCode());
}

void SaveScriptFile(const std::string& path, const std::vector<std::string>& lines,
                    LineBreakStyle style) {
  std::string text;
  try {
    text = JoinScriptText(lines, style);
  } catch (const std::bad_alloc&) {
    throw VogError(kOutOfMemoryMessage);
  }
  WriteTextFile(path, text);
}

std::optional<std::string> ReadTextFile(const std::string& path, std::size_t maxSize) {
  try {
    FileHandle file = OpenExistingReadOnly(path);
    // At most one byte more than allowed is read: enough to tell a file too large, even one
    // that announces no size (files under /proc).
    std::string bytes = ReadAllBytes(file, maxSize);
    if (const int err = file.close(); err != 0) throw FileError(err);
    if (bytes.size() > maxSize) return std::nullopt;
    return bytes;
  } catch (const FileError& e) {
    throw OpenFailure(path, e);
  }
}

void WriteTextFile(const std::string& path, std::string_view bytes) {
  try {
    ReplaceFileContents(path, bytes.data(), bytes.size());
  } catch (const FileError& e) {
    throw SaveFailure(path, e);
  }
}

}  // namespace vog
