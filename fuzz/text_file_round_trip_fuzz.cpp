// Fuzzes the load and save of script files through real files: a file's bytes loaded, saved as
// text and as a mission, and loaded again, as the file commands do.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/file_replace.h"
#include "base/whole_file.h"
#include "fuzz_check.h"
#include "mission/file_commands.h"
#include "mission/text_file.h"

namespace {

// One scratch folder for the whole run, in memory where the system has such a folder: every
// save is flushed to disk, which a real disk would make slow. Never destroyed, so that the
// clean-up at exit can still name it.
const std::string& Folder() {
  static const std::string* const folder = [] {
    std::string pattern = (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
    pattern += "/vog_fuzz_XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return new std::string(pattern);
  }();
  static const bool cleanUpAtExit = [] {
    return std::atexit([] {
             for (const char* name : {"/in.txt", "/out.txt", "/m.dat", "/m.dat.txt"}) {
               ::unlink((*folder + name).c_str());
             }
             ::rmdir(folder->c_str());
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
