// The vog-dat command line on top of the mission codec.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/vog_dat.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <new>
#include <string_view>

#include "base/licence_notice.h"
#include "base/quoted_name.h"
#include "base/vog_error.h"
#include "base/whole_file.h"
#include "editor/script_check.h"
#include "mission/dat_codec.h"
#include "mission/text_file.h"
#include "tools/script_vocabulary.h"

#ifndef VOG_VERSION
#define VOG_VERSION "unknown"
#endif

namespace vog {
namespace {

constexpr std::string_view kUsage =
    "Usage: vog-dat COMMAND FILE...\n"
    "Scrambles and unscrambles Vog mission files (.dat): every byte XOR 0xEF.\n"
    "The transform is its own inverse, so each command works in both directions.\n"
    "\n"
    "Commands:\n"
    "  decode FILE...  write each FILE transformed to FILE.txt beside it\n"
    "  encode FILE...  transform each FILE in place\n"
    "  cat FILE        write FILE transformed to standard output; no file is changed.\n"
    "                  FILE - reads standard input; pipes, devices and files under /proc\n"
    "                  are read to their end\n"
    "  check FILE...   check each script as the editor shows it (a FILE ending in .dat is\n"
    "                  decoded first): one line per mistyped command word and per remark\n"
    "                  or string left open, FILE:LINE:COLUMN: warning: MESSAGE, on\n"
    "                  standard output; no file is changed"
    "\n"
    "decode and encode take regular files only; a file is replaced only when the new\n"
    "content is complete, so a failure leaves it as it was.\n"
    "\n"
    "Options:\n"
    "  --help          show this text and exit\n"
    "  --version       show the version and the licence and exit\n"
    "\n"
    "Exit status: 0 if every file succeeded, 1 if any file failed or standard output\n"
    "could not be written, 2 for a usage error; check exits 1 also when it found\n"
    "anything.\n";

// Standard output failed; not the fault of any file named.
class OutputError : public VogError {
 public:
  explicit OutputError(const FileError& e)
      : VogError("Standardausgabe kann nicht geschrieben werden. " +
                 (e.osError() != 0 ? SystemErrorText(e.osError()) : e.message())) {}
};

void Print(const FileHandle& out, std::string_view text) {
  try {
    WriteAll(out, text.data(), text.size());
  } catch (const FileError& e) {
    throw OutputError(e);
  }
}

int UsageError(std::ostream& err, std::string_view problem) {
  err << "vog-dat: " << problem << "\nTry 'vog-dat --help' for more information.\n";
  return kVogDatUsageError;
}

void ReportOutputError(std::ostream& err, const OutputError& e) {
  err << "vog-dat: " << ErrorBoxText(e.message()) << '\n';
}

// Runs one file's step; a failure is reported and the next file still gets its turn.
bool ProcessFile(const std::string& path, std::ostream& err,
                 const std::function<void(const std::string&)>& step) {
  try {
    OutOfMemoryAsVogError([&] { step(path); });
    return true;
  } catch (const OutputError&) {
    throw;
  } catch (const VogError& e) {
    err << "vog-dat: " << QuotedName(path) << ": " << ErrorBoxText(e.message()) << '\n';
  } catch (const std::exception& e) {
    err << "vog-dat: " << QuotedName(path) << ": " << e.what() << '\n';
  }
  return false;
}

// Whether out is the regular file in, with bytes in it to read. A standard output the program
// cannot look at is not; writing to it reports why.
bool IsInputFile(const FileHandle& out, const FileHandle& in) {
  try {
    return IsRegularFile(in) && IsRegularFile(out) && IdentityOf(in) == IdentityOf(out) &&
           FileSize(in) > 0;
  } catch (const FileError&) {
    return false;
  }
}

// Streams the input through DatBuffer a block at a time, so pipes and devices of any length
// work and a big file needs no more memory than one block.
void CatFile(const std::string& path, const FileHandle& stdIn, const FileHandle& out) {
  const bool named = path != "-";
  const FileHandle file = named ? OpenStreamReadOnly(path) : FileHandle();
  const FileHandle& in = named ? file : stdIn;
  // Reading a file into itself, as `cat f >> f` would, never ends before the disk is full.
  if (IsInputFile(out, in)) throw FileError::FromCode(kIoInputIsOutput);
  // Read to the end whatever size the file announces: files under /proc announce none, and
  // files under /sys a whole page they never hold.
  DatBuffer.resize(DatBufferCapacity);
  for (;;) {
    const std::size_t got = ReadSome(in, DatBuffer.data(), DatBuffer.size());
    if (got == 0) break;
    DatSize = static_cast<std::int64_t>(got);
    ScrambleDatBuffer();
    try {
      WriteAll(out, DatBuffer.data(), got);
    } catch (const FileError& e) {
      throw OutputError(e);
    }
  }
}

// Whether a file is read as a mission: its name ends in ".dat", in any case.
bool IsMissionName(std::string_view path) {
  constexpr std::string_view kDat = ".dat";
  if (path.size() < kDat.size()) return false;
  const std::string_view end = path.substr(path.size() - kDat.size());
  return std::equal(end.begin(), end.end(), kDat.begin(), [](char a, char b) {
    return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
  });
}

// A script as the editor shows it: a mission's decoded text, any other file's text as it is.
ScriptDocument ReadScriptAsShown(const std::string& path) {
  const std::string bytes = ReadWholeFile(path);
  if (!IsMissionName(path)) return ParseScriptText(bytes);
  FillDatBuffer(bytes);
  ScrambleDatBuffer();
  return ParseScriptText(std::string_view(reinterpret_cast<const char*>(DatBuffer.data()),
                                          static_cast<std::size_t>(DatSize)));
}

// Prints the file's findings; true when there were none.
bool CheckFile(const std::string& path, const FileHandle& out) {
  const ScriptDocument doc = ReadScriptAsShown(path);
  std::string report;
  const std::vector<Finding> findings = CheckScript(doc.lines, ScriptVocabulary());
  for (const Finding& finding : findings) {
    report += path + ':' + std::to_string(finding.line) + ':' + std::to_string(finding.column) +
              ": warning: " + finding.message + '\n';
  }
  Print(out, report);
  return findings.empty();
}

}  // namespace

int RunVogDat(const std::vector<std::string>& args, const FileHandle& in, const FileHandle& out,
              std::ostream& err) {
  if (args.empty()) return UsageError(err, "no command given");
  const std::string& command = args.front();
  try {
    if (command == "--help" || command == "-h") {
      Print(out, kUsage);
      return kVogDatOk;
    }
    if (command == "--version") {
      Print(out, std::string("vog-dat " VOG_VERSION "\n").append(kLicenceNotice));
      return kVogDatOk;
    }

    std::function<void(const std::string&)> step;
    bool clean = true;  // check found nothing
    if (command == "decode") {
      step = [](const std::string& path) { TransformToSidecar(path); };
    } else if (command == "encode") {
      step = [](const std::string& path) { TransformInPlace(path); };
    } else if (command == "check") {
      step = [&out, &clean](const std::string& path) { clean = CheckFile(path, out) && clean; };
    } else if (command == "cat") {
      if (args.size() != 2) return UsageError(err, "cat takes exactly one file");
      step = [&in, &out](const std::string& path) { CatFile(path, in, out); };
    } else {
      return UsageError(err, "unknown command '" + command + "'");
    }
    if (args.size() < 2) return UsageError(err, command + ": no file given");

    bool allOk = true;
    for (std::size_t i = 1; i < args.size(); ++i) {
      allOk = ProcessFile(args[i], err, step) && allOk;
    }
    return allOk && clean ? kVogDatOk : kVogDatFileFailed;
  } catch (const OutputError& e) {
    ReportOutputError(err, e);
    return kVogDatFileFailed;
  }
}

}  // namespace vog
