// Script text files: bytes to lines plus line-break style, and back.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/io_errors.h"
#include "base/line_breaks.h"
#include "base/vog_error.h"

namespace vog {

// The one script document: lines of Windows-1252 bytes without CR or LF, and the break
// written between them on saving. At start-up one empty line and CR LF.
struct ScriptDocument {
  std::vector<std::string> lines{std::string()};
  LineBreakStyle style = LineBreakStyle::CrLf;
  bool operator==(const ScriptDocument&) const = default;
};

// Cuts file bytes into lines at their breaks (see line_breaks.h; a final break adds an empty
// line, an empty text gives no lines) and takes the save style.
ScriptDocument ParseScriptText(std::string_view bytes);
// The lines joined by the style's break, none after the last line.
std::string JoinScriptText(const std::vector<std::string>& lines, LineBreakStyle style);

// Reads a regular text file into a document. Failure to open or read:
// VogError "Datei <path> kann nicht geöffnet werden. <OS description>"; "Zu wenig
// Arbeitsspeicher" when the text does not fit in memory.
ScriptDocument LoadScriptFile(const std::string& path);
// The bytes LoadScriptFile cuts into lines, with the same failures; for a reader that converts
// them straight into its own form.
std::string ReadScriptFile(const std::string& path);
// Writes the document's text to the file, replacing it as ReplaceFileContents does: a failed
// save leaves the old file whole. Failure: see SaveFailure.
void SaveScriptFile(const std::string& path, const std::vector<std::string>& lines,
                    LineBreakStyle style);
// What a failed open or read of path reports, as LoadScriptFile words it.
VogError OpenFailure(const std::string& path, const FileError& error);
// What a failed save of path reports: a full disk as the I/O error itself ("Zu wenig
// Speicherplatz"), every other failure as "Datei \"<path>\" kann nicht erstellt werden. <OS
// description>" (the program's own wording where the OS gave none).
VogError SaveFailure(const std::string& path, const FileError& error);

// Every byte of a text file as it stands, read to its end whatever size it announces (files
// under /proc announce none), for files that are not cut into lines. A file holding more than
// maxSize bytes gives nullopt, after at most maxSize + 1 bytes were read. Failures as
// LoadScriptFile.
std::optional<std::string> ReadTextFile(const std::string& path, std::size_t maxSize);
// Writes the bytes as they stand, replacing the file atomically. Failures as SaveScriptFile.
void WriteTextFile(const std::string& path, std::string_view bytes);

}  // namespace vog
