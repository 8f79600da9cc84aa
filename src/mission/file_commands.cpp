// The file steps of the main window's file commands, in the order they run.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mission/file_commands.h"

#include <string>
#include <string_view>

#include "base/vog_error.h"
#include "mission/dat_codec.h"

namespace vog {
namespace {

// Gives a mission beyond the transfer buffer's capacity back at the end of a command, also a
// failed one.
struct OversizeRelease {
  OversizeRelease() = default;
  OversizeRelease(const OversizeRelease&) = delete;
  OversizeRelease& operator=(const OversizeRelease&) = delete;
  ~OversizeRelease() { ReleaseOversizeDatBuffer(); }
};

}  // namespace

void ClearDocument(ScriptDocument& doc) { doc.lines.clear(); }

ScriptDocument LoadTextDocument(const std::string& path) { return LoadScriptFile(path); }

std::string TextSaveTarget(const std::string& chosen) { return chosen + ".txt"; }

void SaveDocumentAsText(const std::string& chosen, const ScriptDocument& doc) {
  SaveScriptFile(TextSaveTarget(chosen), doc.lines, doc.style);
}

ScriptDocument DecodeMission(const std::string& datPath) {
  ScriptDocument doc;
  DecodeMissionInto(datPath, [&doc](std::string_view bytes) {
    doc = OutOfMemoryAsVogError([bytes] { return ParseScriptText(bytes); });
  });
  return doc;
}

std::string LoadTextDocumentBytes(const std::string& path) { return ReadScriptFile(path); }

std::string DecodeMissionBytes(const std::string& datPath) {
  std::string bytes;
  DecodeMissionInto(datPath, [&bytes](std::string_view text) {
    bytes = OutOfMemoryAsVogError([text] { return std::string(text); });
  });
  return bytes;
}

void DecodeMissionInto(const std::string& datPath,
                       const std::function<void(std::string_view)>& show) {
  const std::string sidecar = TransformToSidecar(datPath);
  const OversizeRelease release;
  // The buffer holds these very bytes already, but what is shown is what the disk holds. Read
  // back into the same memory, the mission is not in memory twice while the editor takes it.
  try {
    ReadTextIntoDatBuffer(sidecar);
  } catch (const FileError& e) {
    throw OpenFailure(sidecar, e);
  }
  show(DatBufferBytes());
}

void SaveDocumentAsDat(const std::string& path, const ScriptDocument& doc) {
  // The text is scrambled in memory and the file replaced once: saving the text first and
  // scrambling the file afterwards needs room for two copies, and a failure in between would
  // leave the plain text where the mission was.
  const OversizeRelease release;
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
