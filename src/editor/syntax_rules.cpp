// The Vog script language's colouring rules, with the colour values as the rule set stores them.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/syntax_rules.h"

namespace vog {
namespace {

constexpr StoredColour kWhite = 16777215;  // #FFFFFF

// All ASCII punctuation except the underscore; the same in every range.
constexpr std::string_view kDelimiters = "!\"#$%&'()*+,-./:;<=>?@[\\]^`{|}~";

constexpr std::string_view kGroup1[] = {
    "!SET_HOUSE", "!SET_HOUSE_DAMAGE", "!SET_STREET",    "!SET_GROUP",
    "!SET_UNIT",  "!SET_FIELD",        "!SET_WINEFIELD",
};
constexpr std::string_view kGroup2[] = {"!ADD_WARE", "!ADD_WARE_TO_SECOND", "!ADD_WEAPON"};
// The one word with an inner space colours "!SET_AI_CHARACTER" only before " TROUP_PARAM";
// the empty word has no effect.
constexpr std::string_view kGroup3[] = {
    "!SET_CURR_PLAYER", "!ENABLE_PLAYER", "!SET_HUMAN_PLAYER",
    "!SET_AI_PLAYER",   "!SET_ALLIANCE",  "!SET_AI_CHARACTER TROUP_PARAM",
    "!SET_MAP_COLOR",   "!SET_NEW_REMAP", "",
};
constexpr std::string_view kGroup4[] = {"!SET_MAP", "!SET_MAX_PLAYER"};
constexpr std::string_view kGroup5[] = {"!SET_AI_ATTACK", "!SET_ATTACK_POSITION", "!SEND_GROUP",
                                        "!COPY_AI_ATTACK"};

constexpr KeywordGroup kRootKeywords[] = {
    {{183, kWhite, "BI"}, kGroup1},       // #B70000
    {{9633939, kWhite, "BI"}, kGroup2},   // #930093
    {{16711680, kWhite, "BI"}, kGroup3},  // #0000FF
    {{6553600, kWhite, "BI"}, kGroup4},   // #000064
    {{6946922, kWhite, ""}, kGroup5},     // #6A006A
};

constexpr StoredColour kRemark = 8388608;  // #000080

constexpr SyntaxRange kRootRanges[] = {
    // Line comment: #008040, numbers #008080.
    {.def = {4227072, kWhite, ""},
     .num = {8421376, kWhite, ""},
     .openSymbol = "//",
     .closeSymbol = "",
     .delimiterChars = kDelimiters,
     .anyTerm = true,
     .closeOnEol = true},
    // String: #FF8000, numbers #FF0000. There is no escape character.
    {.def = {33023, kWhite, ""},
     .num = {255, kWhite, ""},
     .openSymbol = "\"",
     .closeSymbol = "\"",
     .delimiterChars = kDelimiters,
     .anyTerm = true},
    // The three remarks: #000080 throughout.
    {.def = {kRemark, kWhite, ""},
     .num = {kRemark, kWhite, ""},
     .openSymbol = "{",
     .closeSymbol = "}",
     .delimiterChars = kDelimiters,
     .anyTerm = true},
    {.def = {kRemark, kWhite, ""},
     .num = {kRemark, kWhite, ""},
     .openSymbol = "(*",
     .closeSymbol = "*)",
     .delimiterChars = kDelimiters,
     .anyTerm = true},
    {.def = {kRemark, kWhite, ""},
     .num = {kRemark, kWhite, ""},
     .openSymbol = "/*",
     .closeSymbol = "*/",
     .delimiterChars = kDelimiters,
     .anyTerm = true},
};

constexpr std::string_view kSampleWords[] = {
    "!SET_HOUSE", "!SET_STREET", "!ADD_WARE",      "!SET_CURR_PLAYER",
    "!SET_MAP",   "!SET_UNIT",   "!SET_AI_ATTACK", "!SEND_GROUP",
};

constexpr SyntaxRules kVogSyntax{
    .name = "Vog Syntax",
    .fileTypeName = "VOGSyn",
    .version = 1,
    .revision = 0,
    .versionType = "Release",
    .sampleWords = kSampleWords,
    .root = {.def = {0, kWhite, ""},    // #000000
             .num = {128, kWhite, ""},  // #800000
             .delimiterChars = kDelimiters,
             .keywords = kRootKeywords,
             .ranges = kRootRanges},
};

}  // namespace

const SyntaxRules& VogSyntax() { return kVogSyntax; }

}  // namespace vog
