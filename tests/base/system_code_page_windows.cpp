// Windows-1252 by Windows' own code page 1252.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include "base/text_windows.h"
#include "system_code_page.h"

namespace vog::test {

std::string SystemCp1252ToUtf8(unsigned char byte) {
  const char in = static_cast<char>(byte);
  wchar_t out[2] = {};
  const int length = ::MultiByteToWideChar(1252, MB_ERR_INVALID_CHARS, &in, 1, out, 2);
  if (length <= 0) return std::string();
  return win::Utf8FromWide(std::wstring_view(out, static_cast<std::size_t>(length)));
}

}  // namespace vog::test
