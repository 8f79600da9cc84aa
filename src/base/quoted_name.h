// File names as messages show them, with control characters made visible.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace vog {

// A file name as a message shows it: unchanged when every character of it prints; otherwise
// quoted the way a shell reads it back, as the GNU tools quote names in their messages, so
// that no control character (an escape sequence, a bell, a line break) reaches a terminal or a
// message box and every byte stays readable: "a<ESC>b" becomes 'a'$'\033''b'. Control
// characters (C0, DEL and C1) and bytes that are not UTF-8 are written as escapes.
std::string QuotedName(std::string_view name);

}  // namespace vog
