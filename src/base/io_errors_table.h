// The rows of the operating system's table of I/O errors, which the shared wording reads.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <span>

namespace vog {

struct IoErrorRow {
  int code;
  const char* message;
  std::array<int, 10> osErrors;  // the OS errors reported under this code; 0 pads the row
};

// Every code the program reports on this system, each with its German message and the OS's
// error numbers behind it. Defined by the system's own file (io_errors_posix.cpp ...).
std::span<const IoErrorRow> IoErrorRows();

}  // namespace vog
