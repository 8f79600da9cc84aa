// The two options the editor answers without opening a window: --help and --version.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/start_options.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "base/licence_notice.h"

#ifndef VOG_VERSION
#define VOG_VERSION "unknown"
#endif

namespace vog {
namespace {

constexpr std::string_view kUsage =
    "Usage: vog-editor [--help | --version]\n"
    "Vog-ERV/ORD Decoder, the editor for the mission scripts of the strategy game Vog\n"
    "(editions ERV and ORD). It takes no file or other argument: missions and scripts are\n"
    "opened from its window (the \"Decoden\" button, the Datei menu). It needs a graphical\n"
    "display (X11 or Wayland).\n"
    "\n"
    "  --help, -h  show this text and exit\n"
    "  --version   show the version and the licence and exit\n"
    "\n"
    "The manual: man vog-editor. The script commands: the Hilfe menu of the program.\n"
    "Missions from the command line: vog-dat --help.\n";

int Print(const std::string& text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  if (std::fflush(stdout) == 0 && written) return 0;
  std::fputs("vog-editor: standard output could not be written\n", stderr);
  return 1;
}

}  // namespace

std::optional<int> AnswerInformationOption(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") return Print(std::string(kUsage));
    if (arg == "--version") {
      return Print(std::string("vog-editor " VOG_VERSION "\n").append(kLicenceNotice));
    }
  }
  return std::nullopt;
}

}  // namespace vog
