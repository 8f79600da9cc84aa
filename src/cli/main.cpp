// Entry point of vog-dat: hands the arguments and the standard streams to RunVogDat.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "base/file_access.h"
#include "cli/vog_dat.h"

int main(int argc, char** argv) {
  vog::ProtectFileWritesFromSignals();
  const std::vector<std::string> args(argv + 1, argv + argc);
  return vog::RunVogDat(args, vog::FileHandle::Borrowed(STDIN_FILENO),
                        vog::FileHandle::Borrowed(STDOUT_FILENO), std::cerr);
}
