// Reads the text of an input box as a signed 32-bit integer, and writes numbers back as decimal.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vog {

// Accepts, in this order: any number of blanks (code 32 only), at most one '+' or '-', then
// either decimal digits or 1 to 8 hexadecimal digits after "$", "x", "X", "0x" or "0X".
// Nothing may follow. Decimal values must fit int32; hexadecimal digits are a 32-bit
// two's-complement pattern ("$FFFFFFFF" is -1), and a sign in front negates that pattern.
// Anything else throws VogError "'<text>' ist kein gültiger Integerwert" with the text as given.
std::int32_t ParseStrictInt(std::string_view text);

// Plain decimal, as every number the program writes back: "007" becomes "7", "$10" "16".
std::string FormatInt(std::int32_t value);

}  // namespace vog
