// Road and house lines of the village builder, and the snippet text rules they rely on.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/village_builder.h"

#include <algorithm>
#include <array>

#include "base/line_breaks.h"
#include "base/parse_strict_int.h"
#include "base/vog_error.h"

namespace vog {
namespace {

// The snippet's lines are always separated by CR LF.
constexpr std::string_view kCrLf = LineBreakBytes(LineBreakStyle::CrLf);

// House types whose house stands one column right of the road end.
constexpr std::array<std::int32_t, 21> kShiftedHouseIds = {
    1, 2, 3, 7, 8, 10, 11, 12, 13, 14, 15, 16, 19, 20, 21, 22, 23, 24, 25, 27, 28};
constexpr std::int32_t kHighestKnownHouseId = 29;

bool IsSeparator(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 1 && byte <= 32;
}

// A neighbouring coordinate. One beyond the 32-bit range is refused the way a typed number of
// that size would be, rather than wrapping round to the other edge of the range.
std::int32_t Coordinate(std::int64_t value) { return ParseStrictInt(std::to_string(value)); }

std::string HouseLine(std::string_view idText, Tile house) {
  std::string line = "!SET_HOUSE ";
  line += idText;
  line += ' ';
  line += FormatInt(house.x);
  line += ' ';
  line += FormatInt(house.y);
  return line;
}

std::string StreetRepeatLine(Tile tile) {
  return "!SET_STREET  " + FormatInt(tile.x) + " " + FormatInt(tile.y);
}

}  // namespace

std::string StreetLine(Tile tile) {
  return "!SET_STREET " + FormatInt(tile.x) + " " + FormatInt(tile.y);
}

std::string StreetStartLine(std::string_view xText, std::string_view yText) {
  const std::int32_t x = ParseStrictInt(xText);
  const std::int32_t y = ParseStrictInt(yText);
  return StreetLine({x, y});
}

const std::string& LineFields::at(std::size_t index) const {
  if (index >= fields_.size()) {
    throw VogError("Listenindex überschreitet das Maximum (" + std::to_string(index) + ")");
  }
  return fields_[index];
}

LineFields LastTwoFields(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t pos = 0;
  const auto skipSeparators = [&] {
    while (pos < line.size() && IsSeparator(line[pos])) ++pos;
  };

  skipSeparators();
  while (pos < line.size()) {
    std::string field;
    if (line[pos] == '"') {
      ++pos;
      while (pos < line.size()) {
        if (line[pos] == '"') {
          if (pos + 1 < line.size() && line[pos + 1] == '"') {
            field += '"';
            pos += 2;
            continue;
          }
          ++pos;
          break;
        }
        field += line[pos++];
      }
    } else {
      const std::size_t start = pos;
      while (pos < line.size() && !IsSeparator(line[pos]) && line[pos] != ',') ++pos;
      field.assign(line.substr(start, pos - start));
    }
    fields.push_back(std::move(field));

    skipSeparators();
    if (pos < line.size() && line[pos] == ',') {
      ++pos;
      if (pos == line.size()) fields.emplace_back();
      skipSeparators();
    }
  }

  if (fields.size() > 2) fields.erase(fields.begin(), fields.end() - 2);
  return LineFields(std::move(fields));
}

Tile TileOfLine(std::string_view line) {
  const LineFields fields = LastTwoFields(line);
  const std::int32_t x = ParseStrictInt(fields.at(0));
  const std::int32_t y = ParseStrictInt(fields.at(1));
  return {x, y};
}

std::string StreetStepLine(std::string_view lastLine, StepDirection direction) {
  const Tile end = TileOfLine(lastLine);
  std::int64_t x = end.x;
  std::int64_t y = end.y;
  switch (direction) {
    case StepDirection::Up:
      --y;
      break;
    case StepDirection::Right:
      ++x;
      break;
    case StepDirection::Down:
      ++y;
      break;
    case StepDirection::Left:
      --x;
      break;
  }
  return StreetLine({Coordinate(x), Coordinate(y)});
}

HousePlacement HouseLines(std::string_view idText, std::string_view lastLine) {
  const std::int32_t id = ParseStrictInt(idText);
  const bool shifted =
      std::find(kShiftedHouseIds.begin(), kShiftedHouseIds.end(), id) != kShiftedHouseIds.end();
  const Tile end = TileOfLine(lastLine);
  const Tile house{Coordinate(std::int64_t{end.x} + (shifted ? 1 : 0)),
                   Coordinate(std::int64_t{end.y} - 1)};
  return {HouseLine(idText, house), StreetRepeatLine(end), id, id > kHighestKnownHouseId};
}

std::string UnknownHouseMessage(std::int32_t id) {
  return "The Build ID " + FormatInt(id) + " dosn\u00b4t exist!";
}

std::string_view LastLine(std::string_view snippet) {
  if (snippet.ends_with(kCrLf)) snippet.remove_suffix(kCrLf.size());
  const std::size_t lastBreak = snippet.rfind(kCrLf);
  if (lastBreak == std::string_view::npos) return snippet;
  return snippet.substr(lastBreak + kCrLf.size());
}

void AppendLine(std::string& snippet, std::string_view line) {
  if (snippet.empty() || snippet.ends_with(kCrLf)) {
    snippet += line;
    snippet += kCrLf;
  } else {
    snippet += kCrLf;
    snippet += line;
  }
}

std::string SnippetTextFromFile(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 16);
  ForEachLine(bytes, [&text](TextLine line) {
    text += line.text;
    if (!line.lineBreak.empty()) text += kCrLf;
  });
  return text;
}

std::string SnippetFileName(std::string_view chosenName) {
  std::string name(chosenName);
  name += ".vset";
  return name;
}

}  // namespace vog
