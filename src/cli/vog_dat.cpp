// The vog-dat command line on top of the mission codec.
#include "cli/vog_dat.h"

#include <exception>
#include <functional>
#include <string_view>

#include "base/vog_error.h"
#include "mission/dat_codec.h"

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
    "  cat FILE        write FILE transformed to standard output; no file is changed\n"
    "\n"
    "Options:\n"
    "  --help          show this text and exit\n"
    "  --version       show the version and exit\n"
    "\n"
    "Exit status: 0 if every file succeeded, 1 if any file failed, 2 for a usage error.\n";

int UsageError(std::ostream& err, std::string_view problem) {
  err << "vog-dat: " << problem << "\nTry 'vog-dat --help' for more information.\n";
  return kVogDatUsageError;
}

// Runs one file's step; a failure is reported and the next file still gets its turn.
bool ProcessFile(const std::string& path, std::ostream& err,
                 const std::function<void(const std::string&)>& step) {
  try {
    step(path);
    return true;
  } catch (const VogError& e) {
    err << "vog-dat: " << path << ": " << ErrorBoxText(e.message()) << '\n';
  } catch (const std::exception& e) {
    err << "vog-dat: " << path << ": " << e.what() << '\n';
  }
  return false;
}

void CatFile(const std::string& path, std::ostream& out) {
  ReadDatFile(path);
  ScrambleDatBuffer();
  out.write(reinterpret_cast<const char*>(DatBuffer.data()), static_cast<std::streamsize>(DatSize));
  out.flush();
  if (!out) throw VogError("standard output cannot be written");
}

}  // namespace

int RunVogDat(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return UsageError(err, "no command given");
  const std::string& command = args.front();
  if (command == "--help" || command == "-h") {
    out << kUsage;
    return kVogDatOk;
  }
  if (command == "--version") {
    out << "vog-dat " VOG_VERSION "\n";
    return kVogDatOk;
  }

  std::function<void(const std::string&)> step;
  if (command == "decode") {
    step = [](const std::string& path) { TransformToSidecar(path); };
  } else if (command == "encode") {
    step = [](const std::string& path) { TransformInPlace(path); };
  } else if (command == "cat") {
    if (args.size() != 2) return UsageError(err, "cat takes exactly one file");
    step = [&out](const std::string& path) { CatFile(path, out); };
  } else {
    return UsageError(err, "unknown command '" + command + "'");
  }
  if (args.size() < 2) return UsageError(err, command + ": no file given");

  bool allOk = true;
  for (std::size_t i = 1; i < args.size(); ++i) {
    allOk = ProcessFile(args[i], err, step) && allOk;
  }
  return allOk ? kVogDatOk : kVogDatFileFailed;
}

}  // namespace vog
