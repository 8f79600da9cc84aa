// Every line the program itself writes passes the script check: the templates of the Create
// menu and the lines of the four generator windows over the inputs their lists offer.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/script_vocabulary.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "editor/script_check.h"
#include "editor/templates.h"
#include "line_pieces.h"
#include "tools/ai_defence.h"
#include "tools/goal_definer.h"
#include "tools/map_options.h"
#include "tools/village_builder.h"

namespace vog {
namespace {

using test::Joined;

// The text's lines as the editor cuts them: at CR LF, a lone CR or a lone LF.
std::vector<std::string> LinesOf(std::string_view text) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += text[i];
    }
  }
  return lines;
}

void ExpectClean(std::string_view text) {
  const std::vector<Finding> findings = CheckScript(LinesOf(text), ScriptVocabulary());
  EXPECT_TRUE(findings.empty()) << "\"" << text << "\": " << findings.front().message;
}

TEST(ScriptVocabularyTest, EveryTemplatePassesTheCheck) {
  for (const CommandTemplate& row : CommandTemplates()) {
    SCOPED_TRACE(row.item);
    ExpectClean(row.text);
  }
}

TEST(ScriptVocabularyTest, EveryVillageBuilderLinePassesTheCheck) {
  std::string snippet = StreetStartLine("7", "-5") + "\r\n";
  for (const StepDirection direction :
       {StepDirection::Up, StepDirection::Right, StepDirection::Down, StepDirection::Left}) {
    AppendLine(snippet, StreetStepLine(LastLine(snippet), direction));
  }
  for (int id = -1; id <= 31; ++id) {
    const HousePlacement house = HouseLines(std::to_string(id), LastLine(snippet));
    AppendLine(snippet, house.houseLine);
    AppendLine(snippet, house.streetRepeatLine);
  }
  ExpectClean(snippet);
}

TEST(ScriptVocabularyTest, EveryGoalLinePassesTheCheck) {
  for (const char* kind : kGoalKinds) {
    for (const char* target : kGoalTargets) {
      for (const char* kill : kGoalKillFlags) {
        for (const char* player : kGoalPlayers) {
          ExpectClean(Joined(GoalLinePieces(kind, target, kill, player)));
        }
      }
    }
  }
}

TEST(ScriptVocabularyTest, EveryDefenceLinePassesTheCheck) {
  for (const char* direction : kDefenceDirections) {
    for (const char* troops : kDefenceTroopTypes) {
      for (const bool yes : {false, true}) {
        for (const bool no : {false, true}) {
          ExpectClean(Joined(DefenceLinePieces({"30", "-40", direction, troops, "$10", yes, no})));
        }
      }
    }
  }
}

TEST(ScriptVocabularyTest, EveryMapHeaderPassesTheCheck) {
  for (const char* folder : {"D:\\maps", "C:\\", "/home/vog/maps/de", "D:\\Eigene Dateien\\maps"}) {
    for (const char* players : kMapPlayerCounts) {
      const auto lines = MapHeaderLines(folder, players);
      ExpectClean(lines[0] + lines[1]);
    }
  }
}

TEST(ScriptVocabularyTest, LeadingCommandWordsAreTakenFromEachLine) {
  CommandVocabulary words;
  AddLeadingCommandWords(words, "  !ONE 1\r!TWO\n\r\nno word !THREE\r\n!\r\n!four_4 x");
  EXPECT_EQ(words.words(), (std::vector<std::string>{"!ONE", "!TWO", "!four_4"}));
}

}  // namespace
}  // namespace vog
