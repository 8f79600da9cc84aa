// The order of file steps behind the main window's file commands, free of any window.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "mission/text_file.h"

namespace vog {

// "Neu": no lines left; the line-break style stays for the next save.
void ClearDocument(ScriptDocument& doc);
// "TXT laden": the chosen file's text.
ScriptDocument LoadTextDocument(const std::string& path);
// "TXT speichern" writes beside the chosen name: the name followed by ".txt", always.
std::string TextSaveTarget(const std::string& chosen);
// "TXT speichern": the document's text to TextSaveTarget(chosen).
void SaveDocumentAsText(const std::string& chosen, const ScriptDocument& doc);
// "Decoden": unscrambles the mission into path + ".txt" and returns that file's text.
ScriptDocument DecodeMission(const std::string& datPath);
// "TXT laden" and "Decoden" for an editor that cuts the text into lines itself: the same steps,
// returning the bytes of the file that becomes the document.
std::string LoadTextDocumentBytes(const std::string& path);
std::string DecodeMissionBytes(const std::string& datPath);
// "Decoden" without a second copy of the mission in memory: the sidecar is read back from disk
// into DatBuffer, whose bytes `show` takes while they are there. A mission beyond the buffer's
// capacity is given back once show returns or throws.
void DecodeMissionInto(const std::string& datPath,
                       const std::function<void(std::string_view)>& show);
// "Save as DAT": the document's text, scrambled, to path exactly as chosen. The file is
// replaced once, as saving text replaces it; a failure leaves the old file whole and is
// reported as a failed text save (see SaveFailure).
void SaveDocumentAsDat(const std::string& path, const ScriptDocument& doc);
// "Encode DAT": scrambles or unscrambles an existing file in place.
void EncodeFileInPlace(const std::string& path);

}  // namespace vog
