// Fuzzes the script check over script text: every finding lies inside its line, an unknown word
// is a command word the vocabulary lacks standing in the root's plain text, a remark or string
// left open is reported once, last, at an opening text, and UTF-8 text gives the same words.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/code_page.h"
#include "editor/script_check.h"
#include "fuzz_check.h"
#include "tools/script_vocabulary.h"

// The text is cut at CR, LF and CR LF into the lines of a script.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = vog::fuzz::AsBytes(data, size);
  std::vector<std::string> lines;
  for (std::size_t from = 0; from <= text.size();) {
    std::size_t end = text.find_first_of("\r\n", from);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(from, end - from));
    from = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  const vog::CommandVocabulary& vocabulary = vog::ScriptVocabulary();
  const vog::LineScanner& scanner = vog::ScriptScanner();
  const std::vector<vog::Finding> findings = vog::CheckScript(lines, vocabulary);

  // The reading the check must agree with: each line's tokens from the range above it.
  std::vector<std::vector<vog::Token>> tokens(lines.size());
  vog::RangeId state = vog::kRootRange;
  for (std::size_t i = 0; i < lines.size(); ++i)
    state = scanner.scanLine(state, lines[i], tokens[i]);

  std::size_t unknown = 0;
  for (std::size_t f = 0; f < findings.size(); ++f) {
    const vog::Finding& finding = findings[f];
    VOG_FUZZ_CHECK(finding.line >= 1 && static_cast<std::size_t>(finding.line) <= lines.size());
    const std::string& line = lines[static_cast<std::size_t>(finding.line) - 1];
    VOG_FUZZ_CHECK(finding.column >= 1 && finding.length >= 1);
    const auto at = static_cast<std::size_t>(finding.column) - 1;
    const auto length = static_cast<std::size_t>(finding.length);
    VOG_FUZZ_CHECK(at + length <= line.size());
    if (f > 0) {
      const vog::Finding& before = findings[f - 1];
      VOG_FUZZ_CHECK(finding.kind != vog::FindingKind::UnknownCommand ||
                     before.line < finding.line ||
                     (before.line == finding.line && before.column < finding.column));
    }
    if (finding.kind == vog::FindingKind::UnknownCommand) {
      ++unknown;
      const std::string_view word = std::string_view(line).substr(at, length);
      VOG_FUZZ_CHECK(vog::CommandWordLength(line, at) == length);
      VOG_FUZZ_CHECK(!vocabulary.knows(word));
      bool plainToken = false;
      for (const vog::Token& token : tokens[static_cast<std::size_t>(finding.line) - 1]) {
        plainToken |= token.start == at && token.style == scanner.textStyleOf(vog::kRootRange);
      }
      VOG_FUZZ_CHECK(plainToken);
      VOG_FUZZ_CHECK(finding.message == vog::UnknownCommandMessage(vocabulary, std::string(word)));
    } else {
      // Only the last finding, and only when the script ends inside a remark or string.
      VOG_FUZZ_CHECK(f + 1 == findings.size() && state != vog::kRootRange);
      VOG_FUZZ_CHECK(std::string_view(line).substr(at, length) == scanner.openSymbolOf(state));
    }
  }
  VOG_FUZZ_CHECK((state != vog::kRootRange) == (findings.size() > unknown));

  // The marks read the widget's UTF-8: the same words, at the positions of their bytes there.
  vog::LineCheck check(vocabulary, scanner);
  std::vector<vog::LineCheck::Word> narrow;
  std::vector<vog::LineCheck::Word> wide;
  state = vog::kRootRange;
  for (const std::string& line : lines) {
    narrow.clear();
    wide.clear();
    const std::string utf8 = vog::Cp1252ToUtf8(line);
    const vog::RangeId end = check.checkLine(state, line, narrow).range;
    VOG_FUZZ_CHECK(check.checkLine(state, utf8, wide).range == end);
    VOG_FUZZ_CHECK(narrow.size() == wide.size());
    for (std::size_t w = 0; w < narrow.size(); ++w) {
      VOG_FUZZ_CHECK(vog::Cp1252ToUtf8(line.substr(0, narrow[w].start)).size() == wide[w].start);
      VOG_FUZZ_CHECK(narrow[w].length == wide[w].length);
    }
    state = end;
  }
  return 0;
}
