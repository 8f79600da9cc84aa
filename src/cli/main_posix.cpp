// Entry point of vog-dat on POSIX systems: hands the arguments and the standard streams to
// RunVogDat.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <iostream>
#include <string>
#include <vector>

#include "base/file_handle.h"
#include "base/termination_signals.h"
#include "cli/vog_dat.h"

int main(int argc, char** argv) {
  vog::ProtectFileWritesFromSignals();
  const std::vector<std::string> args(argv + 1, argv + argc);
  return vog::RunVogDat(args, vog::FileHandle::StandardInput(), vog::FileHandle::StandardOutput(),
                        std::cerr);
}
