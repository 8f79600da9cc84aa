// Shared case tables for insert at caret, the selection operations and the character index,
// run against both the in-memory DocumentModel and the real editor widget.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/char_index.h"

namespace vog::cases {

// Start from `lines` with the caret at `caret` (and, when `anchor` is set, a selection from
// anchor to caret), insert each of `texts` in turn without touching the caret in between, then
// expect `expectLines`, the caret at `expectCaret` with an empty selection, and
// `expectNotifications` change notifications in all. `name` is a valid test-name suffix.
struct InsertCase {
  const char* name;
  std::vector<std::string> lines;
  Position caret;
  std::optional<Position> anchor;
  std::vector<std::string> texts;
  std::vector<std::string> expectLines;
  Position expectCaret;
  int expectNotifications;
};

inline std::vector<std::string> TenLines() {
  std::vector<std::string> lines;
  for (int i = 1; i <= 10; ++i) lines.push_back("L" + std::to_string(i));
  return lines;
}

inline std::vector<std::string> TenLinesWithTemplateAfterLine5() {
  std::vector<std::string> lines = TenLines();
  lines[4] = "L5!A 1";
  lines.insert(lines.begin() + 5, {"!B 2", "!C 3"});
  return lines;
}

inline const std::vector<InsertCase> kInsertCases = {
    {"cr_splits_the_line", {"abcdef"}, {1, 4}, {}, {"X\rY"}, {"abcX", "Ydef"}, {2, 2}, 1},
    {"lone_lf_is_one_break", {"ab"}, {1, 2}, {}, {"X\nY"}, {"aX", "Yb"}, {2, 2}, 1},
    {"lf_cr_is_two_breaks", {"ab"}, {1, 2}, {}, {"X\n\rY"}, {"aX", "", "Yb"}, {3, 2}, 1},
    {"cr_lf_is_one_break", {"ab"}, {1, 2}, {}, {"X\r\nY"}, {"aX", "Yb"}, {2, 2}, 1},
    {"only_breaks", {"ab"}, {1, 2}, {}, {"\r\n\r\n"}, {"a", "", "b"}, {3, 1}, 1},
    {"crlf_at_line_start_pushes_the_rest_down",
     {"top", "!SET_HOUSE 11"},
     {2, 1},
     {},
     {"!SET_STREET\r\n"},
     {"top", "!SET_STREET", "!SET_HOUSE 11"},
     {3, 1},
     1},
    {"second_insert_follows_the_first", {"ab"}, {1, 2}, {}, {"X", "Y"}, {"aXYb"}, {1, 4}, 2},
    {"second_template_follows_the_first",
     {""},
     {1, 1},
     {},
     {"!A\r", "!B\r"},
     {"!A", "!B", ""},
     {3, 1},
     2},
    // A CR ending one insertion and an LF starting the next are two breaks, not one CR LF.
    {"cr_then_lf_in_separate_inserts", {""}, {1, 1}, {}, {"A\r", "\nB"}, {"A", "", "B"}, {3, 2}, 2},
    {"selection_collapses_to_its_start", {"ABCDE"}, {1, 5}, {{1, 2}}, {"x"}, {"AxBCDE"}, {1, 3}, 1},
    {"backward_selection_collapses_to_its_start",
     {"ABCDE"},
     {1, 2},
     {{1, 5}},
     {"x"},
     {"AxBCDE"},
     {1, 3},
     1},
    {"multi_line_selection_keeps_its_text",
     {"abc", "def"},
     {2, 2},
     {{1, 2}},
     {"X\rY"},
     {"aX", "Ybc", "def"},
     {2, 2},
     1},
    {"caret_right_of_line_end_appends_without_padding",
     {"abcde"},
     {1, 40},
     {},
     {"X"},
     {"abcdeX"},
     {1, 7},
     1},
    {"caret_at_column_limit_appends",
     {"abcde", "f"},
     {1, 1025},
     {},
     {"\rX"},
     {"abcde", "X", "f"},
     {2, 2},
     1},
    {"empty_text_collapses_a_selection_only",
     {"ABCDE"},
     {1, 5},
     {{1, 2}},
     {""},
     {"ABCDE"},
     {1, 2},
     0},
    {"empty_text_brings_a_far_caret_back", {"abcde"}, {1, 30}, {}, {""}, {"abcde"}, {1, 6}, 0},
    {"three_line_template_into_ten_lines",
     TenLines(),
     {5, 3},
     {},
     {"!A 1\r!B 2\r!C 3"},
     TenLinesWithTemplateAfterLine5(),
     {7, 5},
     1},
    {"empty_document_takes_the_text", {}, {1, 1}, {}, {"!X\r\n!Y"}, {"!X", "!Y"}, {2, 3}, 1},
    {"empty_document_and_a_break", {}, {1, 1}, {}, {"\r"}, {"", ""}, {2, 1}, 1},
    {"empty_document_and_empty_text", {}, {1, 1}, {}, {""}, {}, {1, 1}, 0},
    {"end_of_the_last_line", {"a", "bc"}, {2, 3}, {}, {"\r\n!END"}, {"a", "bc", "!END"}, {3, 5}, 1},
    {"line_of_one_space_survives", {"x"}, {1, 2}, {}, {"\r \r!Y"}, {"x", " ", "!Y"}, {3, 3}, 1},
    {"tabs_and_spaces_are_kept", {""}, {1, 1}, {}, {"\t!A  \r  "}, {"\t!A  ", "  "}, {2, 3}, 1},
    // Bytes of the upper half are one character each (Windows-1252 "€ä" here).
    {"upper_half_bytes_count_one_each",
     {"a\xe4"
      "b"},
     {1, 3},
     {},
     {"\x80\xe4"},
     {"a\xe4\x80\xe4"
      "b"},
     {1, 5},
     1},
};

// Round trips of the character index: PositionOfCharIndex(lines, index) == position, and, when
// `roundTrip` is set, CharIndexOf(lines, position) == index.
struct CharIndexCase {
  const char* name;
  std::vector<std::string> lines;
  std::int64_t index;
  Position position;
  bool roundTrip;
};

inline const std::vector<CharIndexCase> kCharIndexCases = {
    {"document_start", {"abc", "de"}, 0, {1, 1}, true},
    {"inside_the_first_line", {"abc", "de"}, 2, {1, 3}, true},
    {"first_line_end", {"abc", "de"}, 3, {1, 4}, true},
    {"second_char_of_a_break", {"abc", "de"}, 4, {1, 5}, true},
    {"second_line_start", {"abc", "de"}, 5, {2, 1}, true},
    {"empty_line_between", {"abc", "", "de"}, 7, {3, 1}, true},
    {"last_line_end", {"abc", "de"}, 7, {2, 3}, true},
    {"inside_the_last_break", {"abc", "de"}, 8, {2, 4}, true},
    {"at_the_end", {"abc", "de"}, 9, {3, 1}, true},
    {"past_the_end", {"abc", "de"}, 500, {3, 1}, false},
    {"empty_document", {}, 0, {1, 1}, true},
    {"empty_document_past_the_end", {}, 7, {1, 1}, false},
    {"one_empty_line", {""}, 1, {1, 2}, true},
};

// Selection by character index: setSelStart(start), then setSelLength(*length) when set; expect
// the selection from expectAnchor to expectCaret (equal when empty).
struct SelectCase {
  const char* name;
  std::vector<std::string> lines;
  std::int64_t start;
  std::optional<std::int64_t> length;
  Position expectAnchor;
  Position expectCaret;
};

inline const std::vector<SelectCase> kSelectCases = {
    {"match_on_a_later_line", {"abc", "!SET_HOUSE 11"}, 6, 9, {2, 2}, {2, 11}},
    {"match_at_document_start", {"!SET_FIELD", "x"}, 0, 4, {1, 1}, {1, 5}},
    {"match_ending_at_line_end", {"ab", "!SET_STREET"}, 5, 10, {2, 2}, {2, 12}},
    {"start_only_empties_the_selection", {"abc", "de"}, 6, {}, {2, 2}, {2, 2}},
    // An index inside a break leaves the caret right of the line's end; a selection end there
    // is brought back to the line's end.
    {"start_inside_a_break", {"abc", "de"}, 4, {}, {1, 5}, {1, 5}},
    {"zero_length_brings_the_caret_back", {"abc", "de"}, 4, 0, {1, 4}, {1, 4}},
    {"length_ending_inside_a_break", {"ab", "cd"}, 0, 3, {1, 1}, {1, 3}},
    {"length_across_a_break", {"ab", "cd"}, 1, 3, {1, 2}, {2, 1}},
    // An index at or past the end means the start of the last line.
    {"start_past_the_end", {"abc", "de"}, 90, {}, {2, 1}, {2, 1}},
    {"length_past_the_end", {"abc", "de"}, 6, 50, {2, 2}, {2, 1}},
    {"empty_document", {}, 5, 2, {1, 1}, {1, 1}},
};

}  // namespace vog::cases
