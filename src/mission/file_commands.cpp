// The file steps of the main window's file commands, in the order they run.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mission/file_commands.h"

#include "mission/dat_codec.h"

namespace vog {

void ClearDocument(ScriptDocument& doc) { doc.lines.clear(); }

ScriptDocument LoadTextDocument(const std::string& path) { return LoadScriptFile(path); }

std::string TextSaveTarget(const std::string& chosen) { return chosen + ".txt"; }

void SaveDocumentAsText(const std::string& chosen, const ScriptDocument& doc) {
  SaveScriptFile(TextSaveTarget(chosen), doc.lines, doc.style);
}

ScriptDocument DecodeMission(const std::string& datPath) {
  return ParseScriptText(DecodeMissionBytes(datPath));
}

std::string LoadTextDocumentBytes(const std::string& path) { return ReadScriptFile(path); }

std::string DecodeMissionBytes(const std::string& datPath) {
  return ReadScriptFile(TransformToSidecar(datPath));
}

void SaveDocumentAsDat(const std::string& path, const ScriptDocument& doc) {
  // The text is scrambled in memory and the file replaced once: saving the text first and
  // scrambling the file afterwards needs room for two copies, and a failure in between would
  // leave the plain text where the mission was.
  struct Release {
    Release() = default;
    Release(const Release&) = delete;
    Release& operator=(const Release&) = delete;
    ~Release() { ReleaseOversizeDatBuffer(); }
  } const release;
  FillDatBuffer(OutOfMemoryAsVogError([&doc] { return JoinScriptText(doc.lines, doc.style); }));
  ScrambleDatBuffer();
  try {
    WriteDatFile(path);
  } catch (const FileError& e) {
    throw SaveFailure(path, e);
  }
}

void EncodeFileInPlace(const std::string& path) { TransformInPlace(path); }

}  // namespace vog
