// The program's UTF-8 text as the UTF-16 of Windows' wide-character calls, and back.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vog::win {

// The UTF-16 of UTF-8 text; nothing when the text is no well-formed UTF-8.
std::optional<std::wstring> WideFromUtf8(std::string_view utf8);
// UTF-8 of UTF-16 text; a lone surrogate becomes U+FFFD.
std::string Utf8FromWide(std::wstring_view wide);

}  // namespace vog::win
