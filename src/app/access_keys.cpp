// Chooses access keys for one menu's captions, the way a menu bar assigns them automatically.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/access_keys.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace vog {
namespace {

// ASCII only, and by hand rather than std::isalnum: the locale must not turn a byte of a UTF-8
// sequence into a "letter".
bool IsAsciiLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::vector<std::string> WithAccessKeys(const std::vector<std::string>& captions) {
  std::array<bool, 256> taken{};  // indexed by byte value
  std::vector<std::string> result;
  result.reserve(captions.size());
  for (const std::string& caption : captions) {
    if (caption == "-") {
      result.push_back(caption);
      continue;
    }
    std::string text;
    text.reserve(caption.size() + 2);
    bool marked = false;
    for (char c : caption) {
      if (c == '&') {
        text += "&&";
        continue;
      }
      if (!marked && IsAsciiLetterOrDigit(c)) {
        const auto key = static_cast<unsigned char>(AsciiLower(c));
        if (!taken[key]) {
          taken[key] = true;
          marked = true;
          text += '&';
        }
      }
      text += c;
    }
    result.push_back(std::move(text));
  }
  return result;
}

}  // namespace vog
