// Shared case table of the script colouring, run against the line scanner and against the
// styles read back from the real editor widget.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "editor/line_scanner.h"

namespace vog::cases {

// The style numbers of the Vog rules, named after what they draw (0 is unstyled text).
enum ColourStyle : StyleId {
  kText = 1,
  kNumber = 2,
  kGroup1 = 3,
  kGroup2 = 4,
  kGroup3 = 5,
  kGroup4 = 6,
  kGroup5 = 7,
  kComment = 8,
  kCommentNumber = 9,
  kString = 10,
  kStringNumber = 11,
  kBraceRemark = 12,
  kBraceRemarkNumber = 13,
  kParenRemark = 14,
  kParenRemarkNumber = 15,
  kSlashRemark = 16,
  kSlashRemarkNumber = 17,
};

// A stretch of a line and the style it must have.
struct Piece {
  std::string text;
  StyleId style;
};

// Lines scanned from the top of a document, each expected as its pieces in order (the pieces
// of a line join to exactly that line; neighbouring pieces differ in style). `name` is a valid
// test-name suffix. The lines are Windows-1252.
struct ColouringCase {
  const char* name;
  std::vector<std::vector<Piece>> lines;
};

inline std::string LineOf(const std::vector<Piece>& pieces) {
  std::string line;
  for (const Piece& piece : pieces) line += piece.text;
  return line;
}

inline std::vector<StyleId> StylesOf(const std::vector<Piece>& pieces) {
  std::vector<StyleId> styles;
  for (const Piece& piece : pieces) styles.insert(styles.end(), piece.text.size(), piece.style);
  return styles;
}

inline const std::vector<ColouringCase> kColouringCases = {
    {"house_with_number", {{{"!SET_HOUSE", kGroup1}, {" ", kText}, {"11", kNumber}}}},
    {"lower_case_keeps_the_colours", {{{"!set_house", kGroup1}, {" ", kText}, {"11", kNumber}}}},
    {"mixed_case_keyword", {{{"!Set_Street", kGroup1}}}},
    {"one_keyword_of_each_group",
     {{{"!SET_WINEFIELD", kGroup1}},
      {{"!ADD_WARE_TO_SECOND", kGroup2}, {" ", kText}, {"3", kNumber}},
      {{"!SET_CURR_PLAYER", kGroup3}},
      {{"!SET_NEW_REMAP", kGroup3}},
      {{"!SET_MAX_PLAYER", kGroup4}},
      {{"!SET_MAP", kGroup4}},
      {{"!COPY_AI_ATTACK", kGroup5}}}},
    {"longer_keyword_wins", {{{"!SET_HOUSE_DAMAGE", kGroup1}, {" ", kText}, {"5", kNumber}}}},
    {"no_fall_back_to_a_shorter_keyword", {{{"!SET_HOUSE_DAM ", kText}, {"5", kNumber}}}},
    {"keyword_then_digit_is_plain", {{{"!SET_HOUSE11 ", kText}, {"2", kNumber}}}},
    {"keyword_then_letter_is_plain", {{{"!SET_HOUSEX", kText}}}},
    {"keyword_then_tab_is_plain", {{{"!SET_HOUSE\t11", kText}}}},
    {"keyword_at_line_end", {{{"!SET_STREET", kGroup1}}}},
    {"keyword_before_punctuation",
     {{{"!SET_STREET", kGroup1}, {",", kText}, {"!SET_FIELD", kGroup1}}}},
    {"keyword_after_a_letter",
     {{{"x", kText}, {"!SET_HOUSE", kGroup1}, {" ", kText}, {"1", kNumber}}}},
    {"keyword_after_an_accented_letter", {{{"\xE9", kText}, {"!SET_HOUSE", kGroup1}}}},
    {"keyword_with_inner_space",
     {{{"!SET_AI_CHARACTER TROUP_PARAM", kGroup3},
       {" ", kText},
       {"0", kNumber},
       {" ", kText},
       {"12", kNumber},
       {" ", kText},
       {"4", kNumber}}}},
    {"two_spaces_make_no_keyword", {{{"!SET_AI_CHARACTER  TROUP_PARAM ", kText}, {"0", kNumber}}}},
    {"other_character_parameter_is_plain",
     {{{"!SET_AI_CHARACTER TOWN_DEFENSE ", kText}, {"0", kNumber}}}},
    {"character_word_alone_is_plain", {{{"!SET_AI_CHARACTER", kText}}}},
    {"plain_command_words",
     {{{"!SET_AI_DEFENSE ", kText}, {"1", kNumber}},
      {{"!ADD_LOST_GOAL", kText}},
      {{"!SET_AI_RECRUIT_COUNT", kText}}}},
    {"group5_is_not_bold", {{{"!SET_AI_ATTACK", kGroup5}, {" TARGET ", kText}}}},
    {"exclamation_before_digits_is_plain", {{{"!12", kText}}}},
    {"paren_and_slash_before_digits",
     {{{"(", kText}, {"12", kNumber}, {" /", kText}, {"7", kNumber}}}},
    {"signs_and_full_stops_around_digits",
     {{{"-", kText},
       {"5", kNumber},
       {" +", kText},
       {"3", kNumber},
       {".", kText},
       {"25", kNumber},
       {".", kText}}}},
    {"digits_then_letter_are_plain", {{{"12ab ", kText}, {"3", kNumber}}}},
    {"comment_to_line_end_then_root_again",
     {{{"!SET_HOUSE", kGroup1},
       {" ", kText},
       {"// ", kComment},
       {"12", kCommentNumber},
       {" !SET_HOUSE {", kComment}},
      {{"!SET_HOUSE", kGroup1}, {" ", kText}, {"1", kNumber}}}},
    {"string_spans_lines",
     {{{"\"a ", kString}, {"12", kStringNumber}, {" !SET_HOUSE // {", kString}},
      {{"b", kString}},
      {{"c\"", kString}, {" ", kText}, {"5", kNumber}}}},
    {"brace_remark_spans_lines",
     {{{"{ ", kBraceRemark}, {"1", kBraceRemarkNumber}, {" \" *)", kBraceRemark}},
      {{"!SET_HOUSE }", kBraceRemark}, {" ", kText}, {"2", kNumber}}}},
    {"paren_remark_ignores_a_lone_star",
     {{{"(* ", kParenRemark},
       {"1", kParenRemarkNumber},
       {" * ", kParenRemark},
       {"2", kParenRemarkNumber},
       {" } */ (", kParenRemark}},
      {{"**)", kParenRemark}, {"!SET_UNIT", kGroup1}}}},
    {"slash_remark_spans_lines",
     {{{"x", kText}, {"/* ", kSlashRemark}, {"3", kSlashRemarkNumber}},
      {{"* / *)", kSlashRemark}},
      {{"*/", kSlashRemark}, {"1", kNumber}}}},
    {"closing_texts_in_the_root_are_plain", {{{"*/ *) } ", kText}, {"4", kNumber}}}},
};

}  // namespace vog::cases
