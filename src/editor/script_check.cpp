// The script check over lines as the colouring reads them, and its messages.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/script_check.h"

#include <unordered_map>

namespace vog {
namespace {

constexpr bool IsWordByte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

std::size_t CommandWordLength(std::string_view text, std::size_t at) {
  if (at >= text.size() || text[at] != '!') return 0;
  std::size_t end = at + 1;
  while (end < text.size() && IsWordByte(static_cast<unsigned char>(text[end]))) ++end;
  return end - at == 1 ? 0 : end - at;
}

std::string UnknownCommandMessage(const CommandVocabulary& vocabulary, std::string_view word) {
  std::string message = "Unbekannter Befehl ";
  message += word;
  if (const auto meant = vocabulary.closeTo(word)) {
    message += " \u2013 meinten Sie ";
    message += *meant;
    message += '?';
  }
  return message;
}

std::string_view UnclosedMessage(FindingKind kind) {
  return kind == FindingKind::UnclosedString ? "Zeichenkette wird nicht geschlossen"
                                             : "Kommentar wird nicht geschlossen";
}

LineCheck::LineCheck(const CommandVocabulary& vocabulary, const LineScanner& scanner)
    : vocabulary_(vocabulary), scanner_(scanner) {}

LineCheck::LineEnd LineCheck::checkLine(RangeId start, std::string_view line,
                                        std::vector<Word>& unknown) {
  // "!" is a delimiter, so each one outside a comment, string or remark starts a token of its
  // own: the colouring reads a command word from there. A token drawn as a keyword is a word
  // the colouring recognised, and the vocabulary holds every keyword; only the root's plain
  // text is looked up.
  bangs_.clear();
  LineEnd end;
  end.range = scanner_.findPlainTokens(start, line, '!', bangs_, end.openedAt);
  for (const std::uint32_t at : bangs_) {
    const std::size_t length = CommandWordLength(line, at);
    if (length > 0 && !vocabulary_.knows(line.substr(at, length))) {
      unknown.push_back(Word{at, length});
    }
  }
  return end;
}

FindingKind LineCheck::unclosedKind(RangeId range) const {
  return scanner_.openSymbolOf(range) == "\"" ? FindingKind::UnclosedString
                                              : FindingKind::UnclosedRemark;
}

const LineScanner& ScriptScanner() {
  static const LineScanner scanner;
  return scanner;
}

std::vector<Finding> CheckScript(std::span<const std::string> lines,
                                 const CommandVocabulary& vocabulary) {
  LineCheck check(vocabulary, ScriptScanner());
  std::vector<Finding> findings;
  std::vector<LineCheck::Word> unknown;
  // A typo tends to come back: its message, suggestion included, is worked out once.
  std::unordered_map<std::string_view, std::string> messages;
  RangeId state = kRootRange;
  // Where the range in effect was opened: line index and position.
  std::size_t openLine = 0;
  std::size_t openAt = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    unknown.clear();
    const LineCheck::LineEnd end = check.checkLine(state, line, unknown);
    for (const LineCheck::Word& word : unknown) {
      const std::string_view text = line.substr(word.start, word.length);
      auto [message, fresh] = messages.try_emplace(text);
      if (fresh) message->second = UnknownCommandMessage(vocabulary, text);
      findings.push_back(Finding{static_cast<int>(i) + 1, static_cast<int>(word.start) + 1,
                                 static_cast<int>(word.length), FindingKind::UnknownCommand,
                                 message->second});
    }
    if (end.openedAt != std::string_view::npos) {
      openLine = i;
      openAt = end.openedAt;
    }
    state = end.range;
  }
  if (state != kRootRange) {
    const FindingKind kind = check.unclosedKind(state);
    findings.push_back(Finding{static_cast<int>(openLine) + 1, static_cast<int>(openAt) + 1,
                               static_cast<int>(check.openingLength(state)), kind,
                               std::string(UnclosedMessage(kind))});
  }
  return findings;
}

}  // namespace vog
