// Fuzzes the line scanner over script text: tokens cover each line, keyword and number tokens
// hold what their style says, and UTF-8 text scans to the same styles as its code-page bytes.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/code_page.h"
#include "editor/line_scanner.h"
#include "editor/syntax_rules.h"
#include "fuzz_check.h"

namespace {

std::string Folded(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// Whether text is a word of the root's keyword group g, ignoring the case of ASCII letters.
bool IsKeywordOf(std::size_t group, std::string_view text) {
  for (const std::string_view word : vog::VogSyntax().root.keywords[group].words) {
    if (!word.empty() && Folded(word) == Folded(text)) return true;
  }
  return false;
}

}  // namespace

// The first byte picks the range the text starts in; the rest is the text, cut at CR, LF and
// CR LF into lines that are scanned one after the other.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const vog::LineScanner scanner;
  const std::size_t groups = vog::VogSyntax().root.keywords.size();
  const std::string_view text = vog::fuzz::AsBytes(data + 1, size - 1);
  vog::RangeId state = data[0] % scanner.rangeCount();
  std::vector<vog::Token> tokens;
  for (std::size_t from = 0; from <= text.size();) {
    std::size_t end = text.find_first_of("\r\n", from);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(from, end - from);

    tokens.clear();
    const vog::RangeId next = scanner.scanLine(state, line, tokens);
    VOG_FUZZ_CHECK(next >= 0 && next < scanner.rangeCount());
    std::vector<vog::StyleId> expanded;
    for (const vog::Token& token : tokens) {
      VOG_FUZZ_CHECK(token.start == expanded.size() && token.length > 0);
      VOG_FUZZ_CHECK(token.style < scanner.styles().size());
      expanded.insert(expanded.end(), token.length, token.style);
      const std::string_view piece = line.substr(token.start, token.length);
      // Styles 3 to 7 are the root's keyword groups, 2 its numbers; nothing gets style 0,
      // which is left to text not styled yet.
      VOG_FUZZ_CHECK(token.style != 0);
      if (token.style >= 3 && token.style < 3 + groups) {
        VOG_FUZZ_CHECK(IsKeywordOf(token.style - 3, piece));
      }
      if (token.style == 2) {
        VOG_FUZZ_CHECK(piece.find_first_not_of("0123456789") == std::string_view::npos);
      }
    }
    VOG_FUZZ_CHECK(expanded.size() == line.size());

    std::vector<vog::StyleId> styles(line.size());
    VOG_FUZZ_CHECK(scanner.styleLine(state, line, styles.data()) == next);
    VOG_FUZZ_CHECK(styles == expanded);

    // The same line as UTF-8: each character's style on each of its bytes.
    const std::string utf8 = vog::Cp1252ToUtf8(line);
    std::vector<vog::StyleId> wide(utf8.size());
    VOG_FUZZ_CHECK(scanner.styleLine(state, utf8, wide.data()) == next);
    std::size_t at = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
      const std::size_t bytes = vog::Cp1252ToUtf8(line.substr(i, 1)).size();
      for (std::size_t k = 0; k < bytes; ++k) VOG_FUZZ_CHECK(wide[at++] == expanded[i]);
    }

    state = next;
    if (end == text.size()) break;
    from = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return 0;
}
