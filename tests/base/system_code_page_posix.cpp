// Windows-1252 by glibc's iconv table.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <iconv.h>

#include "system_code_page.h"

namespace vog::test {

std::string SystemCp1252ToUtf8(unsigned char byte) {
  iconv_t cd = iconv_open("UTF-8", "CP1252");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string();
  char in[1] = {static_cast<char>(byte)};
  char out[8] = {};
  char* inPtr = in;
  char* outPtr = out;
  std::size_t inLeft = 1;
  std::size_t outLeft = sizeof out;
  const std::size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (result == static_cast<std::size_t>(-1)) return std::string();
  return std::string(out, sizeof out - outLeft);
}

}  // namespace vog::test
