// Gathers the script vocabulary from the colouring rules, the templates and the generators'
// line builders.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/script_vocabulary.h"

#include <string>
#include <vector>

#include "editor/script_check.h"
#include "editor/syntax_rules.h"
#include "editor/templates.h"
#include "tools/ai_defence.h"
#include "tools/goal_definer.h"
#include "tools/map_options.h"
#include "tools/village_builder.h"

namespace vog {
namespace {

std::string Joined(const std::vector<std::string>& pieces) {
  std::string text;
  for (const std::string& piece : pieces) text += piece;
  return text;
}

// Each generator's lines built from inputs its window accepts: the command words are fixed
// parts of the lines, the same whatever the numbers and names.
void AddGeneratorWords(CommandVocabulary& vocabulary) {
  AddLeadingCommandWords(vocabulary, StreetStartLine("0", "0"));
  const std::string road = StreetLine(Tile{});
  AddLeadingCommandWords(vocabulary, StreetStepLine(road, StepDirection::Up));
  const HousePlacement house = HouseLines("0", road);
  AddLeadingCommandWords(vocabulary, house.houseLine);
  AddLeadingCommandWords(vocabulary, house.streetRepeatLine);
  for (const char* kind : kGoalKinds) {
    AddLeadingCommandWords(vocabulary, Joined(GoalLinePieces(kind, kGoalTargets[0],
                                                             kGoalKillFlags[0], kGoalPlayers[0])));
  }
  AddLeadingCommandWords(vocabulary,
                         Joined(DefenceLinePieces(DefenceInputs{.x = "0",
                                                                .y = "0",
                                                                .direction = kDefenceDirections[0],
                                                                .troopType = kDefenceTroopTypes[0],
                                                                .radius = "0",
                                                                .attackYes = true})));
  for (const std::string& line : MapHeaderLines(".", kMapPlayerCounts[0])) {
    AddLeadingCommandWords(vocabulary, line);
  }
}

}  // namespace

void AddLeadingCommandWords(CommandVocabulary& vocabulary, std::string_view text) {
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    std::size_t at = start;
    while (at < end && text[at] == ' ') ++at;
    if (const std::size_t length = CommandWordLength(text.substr(0, end), at); length > 0) {
      vocabulary.add(text.substr(at, length));
    }
    start = end + 1;
  }
}

const CommandVocabulary& ScriptVocabulary() {
  static const CommandVocabulary vocabulary = [] {
    CommandVocabulary words;
    for (const KeywordGroup& group : VogSyntax().root.keywords) {
      for (const std::string_view word : group.words) AddLeadingCommandWords(words, word);
    }
    for (const CommandTemplate& row : CommandTemplates()) AddLeadingCommandWords(words, row.text);
    AddGeneratorWords(words);
    return words;
  }();
  return vocabulary;
}

}  // namespace vog
