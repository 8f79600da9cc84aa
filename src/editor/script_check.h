// The script check: command words the program does not know, and a remark or string that is
// still open at the end of the script, both read exactly as the colouring reads the text.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editor/command_vocabulary.h"
#include "editor/line_scanner.h"

namespace vog {

enum class FindingKind : std::uint8_t {
  UnknownCommand = 1,  // a command word no template, generator or colour group writes
  UnclosedRemark,      // "{", "(*" or "/*" not closed before the end of the script
  UnclosedString,      // a double quote not closed before the end of the script
};

// One thing the check reports. Line and column count from 1; column and length count the
// characters of the script text (its Windows-1252 bytes).
struct Finding {
  int line = 0;
  int column = 0;
  int length = 0;
  FindingKind kind = FindingKind::UnknownCommand;
  std::string message;  // UTF-8
  bool operator==(const Finding&) const = default;
};

// The length of the command word that starts at `at`: "!" and then one or more ASCII letters,
// digits and underscores, as far as they go; 0 when no command word starts there.
std::size_t CommandWordLength(std::string_view text, std::size_t at);

// "Unbekannter Befehl <word>", with " – meinten Sie <known>?" when the word is a likely typo of
// exactly one known word. UTF-8.
std::string UnknownCommandMessage(const CommandVocabulary& vocabulary, std::string_view word);
// "Kommentar wird nicht geschlossen" or "Zeichenkette wird nicht geschlossen".
std::string_view UnclosedMessage(FindingKind kind);

// Checks lines one at a time, each from the range in effect at its start, with the scanner the
// colouring uses, so that a word the colouring shows inside a comment, string or remark is
// never taken for a command. A word the colouring draws as a keyword counts as known without
// a look-up: the vocabulary must hold the keywords' first words, as ScriptVocabulary() does.
// A line's cost grows with its length only.
class LineCheck {
 public:
  LineCheck(const CommandVocabulary& vocabulary, const LineScanner& scanner);

  // A stretch of a line: bytes [start, start + length).
  struct Word {
    std::size_t start = 0;
    std::size_t length = 0;
    bool operator==(const Word&) const = default;
  };
  // How a line ends: the range in effect there, and the position of the opening text that
  // entered it on this line (npos when the line began in it or it is the root).
  struct LineEnd {
    RangeId range = kRootRange;
    std::size_t openedAt = std::string_view::npos;
  };

  // Appends the line's unknown command words to `unknown`, in order. The line is Windows-1252
  // or UTF-8 (command words are ASCII, and positions are bytes either way).
  LineEnd checkLine(RangeId start, std::string_view line, std::vector<Word>& unknown);

  // What is reported about a range still open at the end of the script.
  FindingKind unclosedKind(RangeId range) const;
  // The length of the text that opens a range.
  std::size_t openingLength(RangeId range) const { return scanner_.openSymbolOf(range).size(); }

  const CommandVocabulary& vocabulary() const { return vocabulary_; }
  const LineScanner& scanner() const { return scanner_; }

 private:
  const CommandVocabulary& vocabulary_;
  const LineScanner& scanner_;
  std::vector<std::uint32_t> bangs_;  // where the line's plain tokens begin with "!"
};

// The scanner of the Vog colouring rules, shared by every check.
const LineScanner& ScriptScanner();

// Every finding of a whole script (its lines without line breaks), in text order: the unknown
// command words, then the remark or string open at the end, reported at its opening.
std::vector<Finding> CheckScript(std::span<const std::string> lines,
                                 const CommandVocabulary& vocabulary);

}  // namespace vog
