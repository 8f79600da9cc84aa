// The script check over lines as the colouring reads them, and its messages.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/script_check.h"

#include <cstring>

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
    : vocabulary_(vocabulary), scanner_(scanner) {
  // Only the root's own styles (its text, numbers and keywords) are text the game reads as
  // commands; every other style is inside a comment, string or remark, or opens one.
  for (std::size_t style = 0; style < scanner.styles().size(); ++style) {
    command_[style] = scanner.rangeOfStyle(static_cast<StyleId>(style)) == kRootRange;
  }
}

LineCheck::LineEnd LineCheck::checkLine(RangeId start, std::string_view line,
                                        std::vector<Word>& unknown) {
  if (styles_.size() < line.size()) styles_.resize(line.size());
  LineEnd end;
  end.range = scanner_.styleLine(start, line, styles_.data(), end.openedAt);
  // "!" is a delimiter, so each one in the root's text starts a token of its own: the
  // colouring reads a command word from there.
  const char* data = line.data();
  for (std::size_t at = 0; at < line.size(); ++at) {
    const void* bang = std::memchr(data + at, '!', line.size() - at);
    if (bang == nullptr) break;
    at = static_cast<std::size_t>(static_cast<const char*>(bang) - data);
    if (!command_[styles_[at]]) continue;
    const std::size_t length = CommandWordLength(line, at);
    if (length == 0) continue;
    if (!vocabulary_.knows(line.substr(at, length))) unknown.push_back(Word{at, length});
    at += length - 1;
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
  RangeId state = kRootRange;
  // Where the range in effect was opened: line index and position.
  std::size_t openLine = 0;
  std::size_t openAt = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    unknown.clear();
    const LineCheck::LineEnd end = check.checkLine(state, line, unknown);
    for (const LineCheck::Word& word : unknown) {
      findings.push_back(
          Finding{static_cast<int>(i) + 1, static_cast<int>(word.start) + 1,
                  static_cast<int>(word.length), FindingKind::UnknownCommand,
                  UnknownCommandMessage(vocabulary, line.substr(word.start, word.length))});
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
