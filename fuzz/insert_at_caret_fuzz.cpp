// Fuzzes insert at caret, its undo and redo, and the character index over the result.
//
// Input: one flag byte (bit 0: select from an anchor instead of placing the caret), then the
// anchor and the caret, each as a signed line byte and a signed 16-bit little-endian column,
// then the start document's bytes up to the first NUL, then the text to insert.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/char_index.h"
#include "editor/document_model.h"
#include "fuzz_check.h"
#include "mission/text_file.h"

namespace {

using vog::Position;

constexpr std::size_t kHeaderSize = 7;

struct Input {
  bool select = false;
  Position anchor;
  Position caret;
  std::string_view document;
  std::string_view text;
};

Position PositionAt(const std::uint8_t* at) {
  const auto line = static_cast<std::int8_t>(at[0]);
  const auto column = static_cast<std::int16_t>(at[1] | (at[2] << 8));
  return Position{line, column};
}

Input Decode(const std::uint8_t* data, std::size_t size) {
  Input in;
  in.select = (data[0] & 1) != 0;
  in.anchor = PositionAt(data + 1);
  in.caret = PositionAt(data + 4);
  const std::string_view rest = vog::fuzz::AsBytes(data + kHeaderSize, size - kHeaderSize);
  const std::size_t nul = std::min(rest.find('\0'), rest.size());
  in.document = rest.substr(0, nul);
  in.text = nul < rest.size() ? rest.substr(nul + 1) : std::string_view();
  return in;
}

// The clamping rules, written out on their own: lines 1 .. max(1, count); a caret up to column
// 1025 or its line's end, an insertion point never right of its line's end.
struct Clamp {
  const std::vector<std::string>& lines;
  int lineOf(int line) const {
    return std::clamp(line, 1, std::max(1, static_cast<int>(lines.size())));
  }
  int lengthOf(int line) const {
    return lines.empty() ? 0 : static_cast<int>(lines[static_cast<std::size_t>(line - 1)].size());
  }
  Position caret(Position p) const {
    const int line = lineOf(p.line);
    return Position{line, std::clamp(p.column, 1, std::max(1025, lengthOf(line) + 1))};
  }
  Position lineEnd(Position p) const {
    const int line = lineOf(p.line);
    return Position{line, std::clamp(p.column, 1, lengthOf(line) + 1)};
  }
};

// The text's pieces between breaks, cut byte by byte: CR LF, lone CR, lone LF; LF CR is two.
std::vector<std::string> Pieces(std::string_view text) {
  std::vector<std::string> pieces(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      pieces.emplace_back();
    } else {
      pieces.back() += text[i];
    }
  }
  return pieces;
}

std::string JoinLines(std::vector<std::string>::const_iterator first,
                      std::vector<std::string>::const_iterator last, std::string_view br) {
  std::string text;
  for (auto it = first; it != last; ++it) {
    if (it != first) text += br;
    text += *it;
  }
  return text;
}

// Index and position agree, by a running total, for the positions of a line that exist: column
// 1 to length + 1, and the second character of its break.
void CheckCharIndex(const std::vector<std::string>& lines, int line, std::int64_t above) {
  const auto length = static_cast<std::int64_t>(lines[static_cast<std::size_t>(line - 1)].size());
  for (const std::int64_t column : {std::int64_t{1}, (length + 2) / 2, length + 1}) {
    const Position pos{line, static_cast<int>(column)};
    const std::int64_t index = vog::CharIndexOf(lines, pos);
    VOG_FUZZ_CHECK(index == above + column - 1);
    VOG_FUZZ_CHECK(vog::PositionOfCharIndex(lines, index) == pos);
  }
  VOG_FUZZ_CHECK((vog::PositionOfCharIndex(lines, above + length + 1) ==
                  Position{line, static_cast<int>(length) + 2}));
}

void CheckCharIndexes(const std::vector<std::string>& lines, std::vector<int> probe) {
  const int count = static_cast<int>(lines.size());
  // The first lines, the last one and the probed ones: enough to cover the walk, and linear.
  for (int l = 1; l <= std::min(count, 16); ++l) probe.push_back(l);
  probe.push_back(count);
  std::sort(probe.begin(), probe.end());
  std::int64_t above = 0;
  int line = 1;
  for (const int wanted : probe) {
    if (wanted < 1 || wanted > count || wanted < line) continue;
    for (; line < wanted; ++line) {
      above += static_cast<std::int64_t>(lines[static_cast<std::size_t>(line - 1)].size()) + 2;
    }
    CheckCharIndex(lines, wanted, above);
  }
  std::int64_t total = 0;
  for (const std::string& l : lines) total += static_cast<std::int64_t>(l.size()) + 2;
  VOG_FUZZ_CHECK((vog::PositionOfCharIndex(lines, total) == Position{count + 1, 1}));
  VOG_FUZZ_CHECK((vog::PositionOfCharIndex(lines, -1) == Position{1, 1}));
  VOG_FUZZ_CHECK(vog::CharIndexOf(lines, Position{count + 1, 1}) == total);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kHeaderSize) return 0;
  const Input in = Decode(data, size);
  const vog::ScriptDocument startDoc = vog::ParseScriptText(in.document);
  const std::vector<std::string>& start = startDoc.lines;
  const Clamp clamp{start};

  vog::DocumentModel model(startDoc);
  Position at;
  if (in.select) {
    model.setSelection(in.anchor, in.caret);
    VOG_FUZZ_CHECK(
        (model.selection() == vog::Selection{clamp.lineEnd(in.anchor), clamp.lineEnd(in.caret)}));
    at = std::min(clamp.lineEnd(in.anchor), clamp.lineEnd(in.caret));
  } else {
    model.setCaret(in.caret);
    VOG_FUZZ_CHECK(model.caret() == clamp.caret(in.caret));
    VOG_FUZZ_CHECK(model.selection().empty());
    at = clamp.lineEnd(in.caret);
  }

  model.insertAtCaret(in.text);
  VOG_FUZZ_CHECK(model.style() == startDoc.style);
  VOG_FUZZ_CHECK(model.selection().empty());
  if (in.text.empty()) {
    // Only the selection collapses.
    VOG_FUZZ_CHECK(model.lines() == start);
    VOG_FUZZ_CHECK(model.caret() == at);
    VOG_FUZZ_CHECK(model.changeCount() == 0);
    VOG_FUZZ_CHECK(!model.canUndo() && !model.undo());
    return 0;
  }

  // A document without lines takes the text as its content: it behaves as one empty line.
  const std::vector<std::string> base = start.empty() ? std::vector<std::string>(1) : start;
  const std::vector<std::string> pieces = Pieces(in.text);
  const std::string_view br = vog::LineBreakBytes(model.style());
  const std::string& caretLine = base[static_cast<std::size_t>(at.line - 1)];
  const auto cut = static_cast<std::size_t>(at.column - 1);
  const auto caretIt = base.begin() + (at.line - 1);
  const std::string left = JoinLines(base.begin(), caretIt, br) +
                           (at.line > 1 ? std::string(br) : "") + caretLine.substr(0, cut);
  const std::string right = caretLine.substr(cut) +
                            (caretIt + 1 != base.end() ? std::string(br) : "") +
                            JoinLines(caretIt + 1, base.end(), br);
  const std::string inserted = JoinLines(pieces.begin(), pieces.end(), br);

  const std::vector<std::string> after = model.lines();
  for (const std::string& line : after) {
    VOG_FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
  }
  VOG_FUZZ_CHECK(vog::JoinScriptText(after, model.style()) == left + inserted + right);
  const int breaks = static_cast<int>(pieces.size()) - 1;
  VOG_FUZZ_CHECK(model.lineCount() == static_cast<int>(base.size()) + breaks);
  const Position end{at.line + breaks, breaks == 0 ? at.column + static_cast<int>(pieces[0].size())
                                                   : static_cast<int>(pieces.back().size()) + 1};
  VOG_FUZZ_CHECK(model.caret() == end);
  VOG_FUZZ_CHECK(model.changeCount() == 1);
  // Every break of the text counts two characters, whatever bytes it was written with.
  std::int64_t textChars = std::int64_t{2} * breaks;
  for (const std::string& piece : pieces) textChars += static_cast<std::int64_t>(piece.size());
  VOG_FUZZ_CHECK(vog::CharIndexOf(after, end) == vog::CharIndexOf(base, at) + textChars);
  CheckCharIndexes(after, {at.line, end.line});
  CheckCharIndexes(start, {at.line});

  // One undo takes the whole insertion back, an empty document included; redo puts it back.
  VOG_FUZZ_CHECK(model.undo());
  VOG_FUZZ_CHECK(model.lines() == start);
  VOG_FUZZ_CHECK(model.caret() == at);
  VOG_FUZZ_CHECK(!model.canUndo() && model.canRedo());
  VOG_FUZZ_CHECK(model.redo());
  VOG_FUZZ_CHECK(model.lines() == after);
  VOG_FUZZ_CHECK(model.caret() == end);
  VOG_FUZZ_CHECK(model.changeCount() == 3);
  return 0;
}
