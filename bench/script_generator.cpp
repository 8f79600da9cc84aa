// The benchmark scripts: a mission's lines by number, varied lines from a seeded generator, and
// long lines of four kinds.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "script_generator.h"

#include <array>
#include <random>
#include <utility>

namespace vog::bench {
namespace {

// A generator whose numbers are the same on every platform: std::mt19937's output is fixed by
// the standard, the distributions' are not.
class Draw {
 public:
  explicit Draw(unsigned seed) : random_(seed) {}
  unsigned below(unsigned n) { return static_cast<unsigned>(random_() % n); }
  template <class T, std::size_t N>
  const T& from(const std::array<T, N>& items) {
    return items[below(static_cast<unsigned>(N))];
  }

 private:
  std::mt19937 random_;
};

constexpr std::array<std::string_view, 20> kCommands = {
    "!SET_HOUSE",       "!SET_STREET",    "!SET_GROUP",
    "!SET_UNIT",        "!ADD_WARE",      "!ADD_WEAPON",
    "!SET_CURR_PLAYER", "!SET_MAP",       "!SET_AI_CHARACTER TROUP_PARAM",
    "!SET_MAX_PLAYER",  "!SEND_GROUP",    "!SET_AI_ATTACK",
    "!SET_ALLIANCE",    "!ADD_GOAL",      "!SET_AI_DEFENSE",
    "!SET_AI_PLAYER",   "!ADD_LOST_GOAL", "!SET_AI_RECRUIT_COUNT",
    "!SET_WORKER",      "!SET_TREE"};  // the last two are no commands of the game

constexpr std::array<std::string_view, 16> kWords = {
    "village", "north", "gate", "wood", "stone",  "attack", "wave", "defend",
    "the",     "at",    "of",   "road", "castle", "river",  "farm", "player"};

std::string Number(Draw& draw) {
  static constexpr std::array<unsigned, 4> kLimits = {10, 100, 1000, 100000};
  return std::to_string(draw.below(draw.from(kLimits)));
}

std::string Words(Draw& draw, unsigned atLeast, unsigned more) {
  std::string text;
  for (unsigned n = atLeast + draw.below(more + 1); n > 0; --n) {
    if (!text.empty()) text += ' ';
    text += draw.from(kWords);
  }
  return text;
}

// The pieces one after the other.
template <class... Pieces>
std::string Cat(const Pieces&... pieces) {
  std::string text;
  (text.append(pieces), ...);
  return text;
}

std::string Lowered(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// A word of random letters, two to eight of them.
std::string RandomWord(Draw& draw) {
  std::string word(2 + draw.below(7), 'a');
  for (char& c : word) c = static_cast<char>('a' + draw.below(26));
  return word;
}

}  // namespace

std::string MissionLine(int i) {
  const auto n = [i](int mod, int mul = 1) { return std::to_string((i * mul) % mod); };
  switch (i % 400) {
    case 0:
      return "{ Village " + n(97) + ": houses, roads and the first troops";
    case 1:
      return "  (built by the map options window, " + n(12) + " players)";
    case 2:
      return "}";
    default:
      break;
  }
  switch (i % 12) {
    case 0:
      return "!SET_HOUSE " + n(60) + " " + n(256, 7) + " " + n(256, 13);
    case 1:
      return "!SET_STREET " + n(256) + " " + n(256, 7);
    case 2:
      return "!SET_AI_CHARACTER TROUP_PARAM " + n(8) + " " + n(20) + " " + n(5);
    case 3:
      return "!ADD_WARE " + n(40) + " " + n(500);
    case 4:
      return "!SET_CURR_PLAYER " + n(8);
    case 5:
      return "!SET_GROUP " + n(30) + " " + n(100) + " " + n(256, 11) + " " + n(256, 13);
    case 6:
      return "// player " + n(8) + " defends the pass at " + n(256, 3);
    case 7:
      return "!SET_AI_DEFENSE " + n(8) + " " + n(200) + " " + n(200, 3);
    case 8:
      return "!SET_AI_ATTACK TARGET " + n(8) + " " + n(256, 5) + " " + n(256, 9);
    case 9:
      return "!SET_MAP " + n(8) + " " + n(3);
    case 10:
      return "!SET_UNIT " + n(30) + " " + n(256, 3) + " " + n(256, 5);
    default:
      return "!ADD_GOAL " + n(12) + " " + n(40);
  }
}

std::vector<std::string> MissionLines(int count) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) lines.push_back(MissionLine(i));
  return lines;
}

std::vector<std::string> MissionLinesOfSize(std::size_t bytes) {
  std::vector<std::string> lines;
  std::size_t size = 0;
  for (int i = 0; size < bytes; ++i) {
    lines.push_back(MissionLine(i));
    size += lines.back().size() + 2;
  }
  return lines;
}

std::vector<std::string> VariedLines(int count, unsigned seed) {
  Draw draw(seed);
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(count) + 4);
  while (static_cast<int>(lines.size()) < count) {
    const unsigned kind = draw.below(100);
    if (kind < 10) {
      lines.emplace_back();
    } else if (kind < 22) {
      lines.push_back(
          Cat(std::string_view("// "), Words(draw, 1, 5), draw.below(2) ? Number(draw) : ""));
    } else if (kind < 30) {
      lines.push_back(Cat(draw.from(kCommands), std::string_view(" "), Number(draw),
                          std::string_view(" \""), Words(draw, 1, 4), std::string_view(" "),
                          Number(draw), std::string_view("\"")));
    } else if (kind < 34) {
      lines.push_back(Cat(std::string_view("{ "), Words(draw, 1, 6), std::string_view(" }")));
    } else if (kind < 35) {
      lines.push_back(Cat(std::string_view("{ "), Words(draw, 2, 4)));
      for (unsigned n = 1 + draw.below(3); n > 0; --n) {
        lines.push_back(Cat(std::string_view("  "), Words(draw, 2, 6)));
      }
      lines.emplace_back("}");
    } else if (kind < 36) {
      lines.push_back(Cat(std::string_view("(* "), Words(draw, 1, 4), std::string_view(" "),
                          Number(draw), std::string_view(" *)")));
    } else {
      std::string line(draw.from(kCommands));
      if (draw.below(20) == 0) line = Lowered(line);
      for (unsigned n = draw.below(6); n > 0; --n) {
        line += ' ';
        line += Number(draw);
      }
      if (draw.below(10) == 0) line += Cat(std::string_view("  // "), Words(draw, 1, 3));
      lines.push_back(std::move(line));
    }
  }
  lines.resize(static_cast<std::size_t>(count));
  return lines;
}

std::vector<std::string> VariedLinesOfSize(std::size_t bytes) {
  // The lines drawn are the same whatever the count, so more are drawn until they suffice.
  for (int count = static_cast<int>(bytes / 16) + 1;; count *= 2) {
    std::vector<std::string> lines = VariedLines(count);
    std::size_t size = 0;
    std::size_t taken = 0;
    while (taken < lines.size() && size < bytes) size += lines[taken++].size() + 2;
    if (size >= bytes) {
      lines.resize(taken);
      return lines;
    }
  }
}

std::string_view NameOf(LongLineKind kind) {
  switch (kind) {
    case LongLineKind::RepeatedCommands:
      return "repeated commands";
    case LongLineKind::DistinctTokens:
      return "distinct tokens";
    case LongLineKind::Comment:
      return "comment";
    case LongLineKind::Remark:
      break;
  }
  return "remark";
}

std::string LongLine(LongLineKind kind, std::size_t bytes) {
  Draw draw(7);
  std::string line;
  line.reserve(bytes + 64);
  switch (kind) {
    case LongLineKind::RepeatedCommands:
      for (int i = 0; line.size() < bytes; ++i) {
        line +=
            "!SET_STREET " + std::to_string(i % 256) + " " + std::to_string((i * 7) % 256) + " ";
      }
      break;
    case LongLineKind::DistinctTokens:
      while (line.size() < bytes) {
        line += draw.below(3) == 0 ? std::to_string(draw.below(1'000'000)) : RandomWord(draw);
        line += ' ';
      }
      break;
    case LongLineKind::Comment:
      line.append("//");
      while (line.size() < bytes) {
        line += ' ';
        line += RandomWord(draw);
      }
      break;
    case LongLineKind::Remark:
      line.push_back('{');
      while (line.size() + 2 < bytes) {
        line += ' ';
        line += RandomWord(draw);
      }
      line.resize(bytes - 2);
      line += " }";
      break;
  }
  line.resize(bytes);
  return line;
}

std::size_t MistypeCommands(std::vector<std::string>& lines, std::size_t every) {
  std::size_t changed = 0;
  for (std::size_t i = every / 2; i < lines.size(); i += every) {
    std::string& line = lines[i];
    if (line.size() < 4 || line[0] != '!') continue;
    std::swap(line[2], line[3]);
    ++changed;
  }
  return changed;
}

std::string JoinLines(const std::vector<std::string>& lines, std::string_view lineBreak) {
  std::size_t size = 0;
  for (const std::string& line : lines) size += line.size() + lineBreak.size();
  std::string text;
  text.reserve(size);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += lineBreak;
    text += lines[i];
  }
  return text;
}

}  // namespace vog::bench
