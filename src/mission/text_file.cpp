// Script text files: cutting bytes into lines with a line-break style, joining them back,
// and loading or saving a whole file.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mission/text_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/file_handle.h"
#include "base/file_replace.h"
#include "base/line_breaks.h"
#include "base/quoted_name.h"
#include "base/vog_error.h"
#include "base/whole_file.h"

namespace vog {

ScriptDocument ParseScriptText(std::string_view bytes) {
  ScriptDocument doc;
  doc.lines.clear();
  if (bytes.empty()) return doc;
  // Every line but the first follows a break; LF is counted unless the text has none. The
  // reserve keeps a big script from moving its lines around while they are collected.
  const std::size_t lfCount = CountByte(bytes, '\n');
  doc.lines.reserve((lfCount > 0 ? lfCount : CountByte(bytes, '\r')) + 2);
  ForEachLine(bytes, [&doc](TextLine line) { doc.lines.emplace_back(line.text); });
  doc.style = LineBreakStyleOf(bytes);
  return doc;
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

}  // namespace

VogError OpenFailure(const std::string& path, const FileError& error) {
  return VogError(
      "Datei " + QuotedName(path) + " kann nicht geöffnet werden. " + FailureReason(error),
      error.ioCode());
}

std::string ReadScriptFile(const std::string& path) {
  try {
    return ReadWholeFile(path);
  } catch (const FileError& e) {
    throw OpenFailure(path, e);
  }
}

ScriptDocument LoadScriptFile(const std::string& path) {
  return OutOfMemoryAsVogError([&path] { return ParseScriptText(ReadScriptFile(path)); });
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
  WriteTextFile(path, OutOfMemoryAsVogError([&] { return JoinScriptText(lines, style); }));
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
