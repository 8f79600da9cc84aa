// Script text files: cutting bytes into lines with a line-break style, joining them back,
// and loading or saving a whole file.
#include "mission/text_file.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/file_access.h"
#include "base/vog_error.h"

namespace vog {
namespace {

// The first c at or after pos, or end.
const char* NextByte(const char* pos, const char* end, char c) {
  const void* found = std::memchr(pos, c, static_cast<std::size_t>(end - pos));
  return found != nullptr ? static_cast<const char*>(found) : end;
}

// The lines a text has if breakByte is its only break (one more for a final empty line):
// reserving them keeps a big script from moving its lines around while they are collected.
std::size_t CountLines(const char* pos, const char* end, char breakByte) {
  std::size_t lines = 1;
  for (pos = NextByte(pos, end, breakByte); pos != end; pos = NextByte(pos + 1, end, breakByte)) {
    ++lines;
  }
  return lines + 1;
}

}  // namespace

ScriptDocument ParseScriptText(std::string_view bytes) {
  ScriptDocument doc;
  doc.lines.clear();
  if (bytes.empty()) return doc;

  const char* const begin = bytes.data();
  const char* const end = begin + bytes.size();
  // Break bytes are found with memchr, which scans far faster than a byte loop; each of the
  // two searches only moves forward, so the text is scanned once per break byte.
  const char* cr = NextByte(begin, end, '\r');
  const char* lf = NextByte(begin, end, '\n');
  const bool hasCr = cr != end;
  const bool hasLf = lf != end;
  if (hasCr && !hasLf) {
    doc.style = LineBreakStyle::Cr;
  } else if (hasLf && !hasCr) {
    doc.style = LineBreakStyle::Lf;
  }

  doc.lines.reserve(CountLines(begin, end, hasLf ? '\n' : '\r'));
  const char* pos = begin;
  while (pos != end) {
    if (cr < pos) cr = NextByte(pos, end, '\r');
    if (lf < pos) lf = NextByte(pos, end, '\n');
    const char* stop = std::min(cr, lf);
    doc.lines.emplace_back(pos, stop);
    pos = stop;
    if (pos != end && *pos == '\r') ++pos;
    if (pos != end && *pos == '\n') ++pos;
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

ScriptDocument LoadScriptFile(const std::string& path) {
  std::string bytes;
  try {
    bytes = ReadWholeFile(path);
  } catch (const FileError& e) {
    // A failure the program found itself (the file ended early) has no OS text of its own.
    const std::string reason = e.osErrno() != 0 ? SystemErrorText(e.osErrno()) : e.message();
    throw VogError("Datei " + path + " kann nicht geöffnet werden. " + reason, e.ioCode());
  }
  return ParseScriptText(bytes);
}

void SaveScriptFile(const std::string& path, const std::vector<std::string>& lines,
                    LineBreakStyle style) {
  const std::string text = JoinScriptText(lines, style);
  try {
    ReplaceFileContents(path, text.data(), text.size());
  } catch (const FileError& e) {
    // Running out of space while writing is the I/O error itself; every other failure means
    // the file could not be made, and the old one is still whole either way.
    if (e.ioCode() == kIoDiskFull) throw;
    const std::string reason = e.osErrno() != 0 ? SystemErrorText(e.osErrno()) : e.message();
    throw VogError("Datei \"" + path + "\" kann nicht erstellt werden. " + reason, e.ioCode());
  }
}

}  // namespace vog
