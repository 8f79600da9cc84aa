// The vog-dat command line: decode, encode in place, or print a file's transformed bytes.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vog {

// Exit status of a vog-dat run.
inline constexpr int kVogDatOk = 0;
inline constexpr int kVogDatFileFailed = 1;
inline constexpr int kVogDatUsageError = 2;

// Runs vog-dat on its arguments (without the program name). Transformed bytes and the help
// and version texts go to out; failures and usage errors to err.
int RunVogDat(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace vog
