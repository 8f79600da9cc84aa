// Fuzzes the load and save of script files through real files: a file's bytes loaded, saved as
// text and as a mission, and loaded again, as the file commands do.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/file_replace.h"
#include "base/whole_file.h"
#include "fuzz_check.h"
#include "mission/file_commands.h"
#include "mission/text_file.h"

namespace {

// A new folder of its own in the first of these that takes one: the memory folder where the
// system has one (every save is flushed to disk, which a real disk would make slow), the
// system's temporary folder.
std::string MakeScratchFolder() {
  namespace fs = std::filesystem;
  std::error_code error;
  std::vector<fs::path> bases;
  if (fs::is_directory("/dev/shm", error)) bases.emplace_back("/dev/shm");
  bases.push_back(fs::temp_directory_path());
  std::random_device seed;
  for (const fs::path& base : bases) {
    for (int attempt = 0; attempt < 100; ++attempt) {
      const fs::path candidate = base / ("vog_fuzz_" + std::to_string(seed()));
      if (fs::create_directory(candidate, error)) return candidate.string();
      if (error) break;  // Not writable: the next one.
    }
  }
  std::abort();
}

// One scratch folder for the whole run, removed at exit. Never destroyed, so that the clean-up
// at exit can still name it.
const std::string& Folder() {
  static const std::string* const folder = new std::string(MakeScratchFolder());
  static const bool cleanUpAtExit = [] {
    return std::atexit([] {
             std::error_code error;
             std::filesystem::remove_all(*folder, error);
           }) == 0;
  }();
  (void)cleanUpAtExit;
  return *folder;
}

std::string Flipped(std::string bytes) {
  for (char& c : bytes) c = static_cast<char>(static_cast<unsigned char>(c) ^ 0xEF);
  return bytes;
}

bool OneKindOfBreak(std::string_view bytes) {
  bool crLf = false;
  bool cr = false;
  bool lf = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      crLf = true;
      ++i;
    } else if (bytes[i] == '\r') {
      cr = true;
    } else if (bytes[i] == '\n') {
      lf = true;
    }
  }
  return int{crLf} + int{cr} + int{lf} <= 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(vog::fuzz::AsBytes(data, size));
  const std::string in = Folder() + "/in.txt";
  const std::string out = Folder() + "/out.txt";
  const std::string mission = Folder() + "/m.dat";

  vog::ReplaceFileContents(in, bytes.data(), bytes.size());
  const vog::ScriptDocument doc = vog::LoadTextDocument(in);
  VOG_FUZZ_CHECK(doc == vog::ParseScriptText(bytes));

  // Saved as text: the joined lines on disk, and loading them gives the document back.
  vog::SaveScriptFile(out, doc.lines, doc.style);
  const std::string saved = vog::ReadWholeFile(out);
  VOG_FUZZ_CHECK(saved == vog::JoinScriptText(doc.lines, doc.style));
  VOG_FUZZ_CHECK(vog::LoadTextDocument(out) == doc);
  // A file with one kind of break (or none) comes back byte for byte.
  if (OneKindOfBreak(bytes)) VOG_FUZZ_CHECK(saved == bytes);

  // Saved as a mission: the same bytes scrambled, and decoding shows the document again.
  vog::SaveDocumentAsDat(mission, doc);
  VOG_FUZZ_CHECK(vog::ReadWholeFile(mission) == Flipped(saved));
  VOG_FUZZ_CHECK(vog::DecodeMission(mission) == doc);
  VOG_FUZZ_CHECK(vog::ReadWholeFile(mission + ".txt") == saved);
  return 0;
}
