// The vog-dat command line: decode, encode in place, print a file's transformed bytes, or
// check scripts for mistyped commands.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "base/file_handle.h"

namespace vog {

// Exit status of a vog-dat run.
inline constexpr int kVogDatOk = 0;
inline constexpr int kVogDatFileFailed = 1;
inline constexpr int kVogDatUsageError = 2;

// Runs vog-dat on its arguments (without the program name). Transformed bytes and the help
// and version texts go to out, read by cat's "-" from in; failures and usage errors go to err.
// Output that cannot be written is a failure too (exit status 1).
int RunVogDat(const std::vector<std::string>& args, const FileHandle& in, const FileHandle& out,
              std::ostream& err);

}  // namespace vog
