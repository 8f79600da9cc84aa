// The operating system's own table of Windows-1252, as an independent reference for the
// program's.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vog::test {

// The UTF-8 of the character the system's table gives a Windows-1252 byte; empty when the
// system has none for it.
std::string SystemCp1252ToUtf8(unsigned char byte);

}  // namespace vog::test
