// Entry point of vog-dat on Windows: the arguments from the wide command line as UTF-8, the
// standard handles, and the console showing the program's UTF-8 messages.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>
// Needs the types of windows.h.
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "base/file_handle.h"
#include "base/termination_signals.h"
#include "base/text_windows.h"
#include "cli/vog_dat.h"

namespace {

// The arguments as typed: argv holds them in the ANSI code page, which has no room for most
// of the characters a file name may hold.
std::vector<std::string> Arguments() {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; wide != nullptr && i < count; ++i)
    args.push_back(vog::win::Utf8FromWide(wide[i]));
  ::LocalFree(wide);
  return args;
}

// The messages, the help and the findings are UTF-8; a console shows its output in its own
// code page unless told otherwise. The console's page is given back at the end, as a program
// that changes it should.
class Utf8Console {
 public:
  Utf8Console() : old_(::GetConsoleOutputCP()) {
    if (old_ != 0 && old_ != CP_UTF8) ::SetConsoleOutputCP(CP_UTF8);
  }
  Utf8Console(const Utf8Console&) = delete;
  Utf8Console& operator=(const Utf8Console&) = delete;
  ~Utf8Console() {
    if (old_ != 0 && old_ != CP_UTF8) ::SetConsoleOutputCP(old_);
  }

 private:
  UINT old_;
};

}  // namespace

int main() {
  vog::ProtectFileWritesFromSignals();
  const Utf8Console console;
  // Messages end their lines with LF, as the findings and the help on standard output do
  // (those are written as they are); the C run time would make it CR LF.
  _setmode(_fileno(stderr), _O_BINARY);
  const int status = vog::RunVogDat(Arguments(), vog::FileHandle::StandardInput(),
                                    vog::FileHandle::StandardOutput(), std::cerr);
  std::cerr.flush();
  return status;
}
