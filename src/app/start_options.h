// The two options the editor answers without opening a window: --help and --version.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

namespace vog {

// When the arguments hold --help (-h) or --version, prints the usage or the version and licence
// to standard output and returns the exit status: 0, or 1 when standard output cannot be
// written. Otherwise returns nothing and the editor starts; it reads no other argument (Qt's own
// options, such as -platform, still apply).
std::optional<int> AnswerInformationOption(int argc, const char* const* argv);

}  // namespace vog
