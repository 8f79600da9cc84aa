// The program's error type and the full-stop rule of its error box.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/vog_error.h"

#include <utility>

namespace vog {

VogError::VogError(std::string message, std::optional<int> ioCode)
    : std::runtime_error(message), message_(std::move(message)), ioCode_(ioCode) {}

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  // Bytes are compared unsigned, so the lead and trail bytes of UTF-8 letters (0x80 and up)
  // come after '.' just like ASCII letters and digits do.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) {
    text += '.';
  }
  return text;
}

}  // namespace vog
