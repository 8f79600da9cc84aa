// The file steps of the main window's file commands, in the order they run.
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
  SaveScriptFile(path, doc.lines, doc.style);
  TransformInPlace(path);
}

void EncodeFileInPlace(const std::string& path) { TransformInPlace(path); }

}  // namespace vog
