// The village builder's line building: road and house lines from the snippet's last line.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vog {

// A road tile. X grows to the right, Y downward.
struct Tile {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const Tile&) const = default;
};

enum class StepDirection { Up, Right, Down, Left };

// "!SET_STREET X Y", the numbers in plain decimal.
std::string StreetLine(Tile tile);

// Reads X from the X box's text and then Y from the Y box's text (ParseStrictInt) and returns
// the street line of that tile.
std::string StreetStartLine(std::string_view xText, std::string_view yText);

// What is left of a line's fields after all but the last two are dropped: zero, one or two
// fields. Reading a field that is not there fails like an index past the end of a list.
class LineFields {
 public:
  explicit LineFields(std::vector<std::string> fields) : fields_(std::move(fields)) {}

  std::size_t size() const { return fields_.size(); }
  // Throws VogError "Listenindex überschreitet das Maximum (<index>)" past the end.
  const std::string& at(std::size_t index) const;
  const std::vector<std::string>& fields() const { return fields_; }

 private:
  std::vector<std::string> fields_;
};

// Splits a line the way comma-separated text is read and keeps the last two fields. Bytes 1
// to 32 separate fields, a run of them counting once and none making a field at either end;
// a comma separates too, taking the separator bytes around it, so two commas enclose an
// empty field, a leading comma makes an empty first field and a comma as the very last byte
// an empty last one. A field opening with a double quote runs to the matching closing quote
// (to the end of the line if there is none); the quotes go, and a doubled quote inside is one.
LineFields LastTwoFields(std::string_view line);

// The tile a line ends on: its last two fields read as X and then Y, each fetched and read
// in turn, so "abc" fails as a non-integer and "12" as a missing field 1.
Tile TileOfLine(std::string_view line);

// The street line of the tile next to the one the last line ends on.
std::string StreetStepLine(std::string_view lastLine, StepDirection direction);

// What placing a house appends, and whether its ID is one the game does not know.
struct HousePlacement {
  std::string houseLine;         // "!SET_HOUSE <ID as typed> <house X> <Y-1>"
  std::string streetRepeatLine;  // "!SET_STREET  X Y": the road end again
  std::int32_t id = 0;           // the ID box read as an integer
  bool idAboveKnown = false;     // id > 29
};

// Reads the ID box's text, then the road end from the last line, and builds the lines of a
// house one row above the road end: one column to the right of it for the house types that
// stand shifted, in its column for all others.
HousePlacement HouseLines(std::string_view idText, std::string_view lastLine);

// "The Build ID <id> dosn´t exist!", as UTF-8.
std::string UnknownHouseMessage(std::int32_t id);

// The last line of a snippet (lines separated by CR LF): the text after the final break, or,
// when the text ends with a break, the line before it. Only one empty line is skipped.
std::string_view LastLine(std::string_view snippet);

// Adds line at the end of the snippet so that it becomes the last line: line and CR LF when
// the snippet is empty or ends with a line break, CR LF and line otherwise.
void AppendLine(std::string& snippet, std::string_view line);

// Snippet file bytes as snippet text: CR LF pairs kept, every other CR and LF made CR LF.
std::string SnippetTextFromFile(std::string_view bytes);

// What refuses a text that would make the snippet larger than its box takes, whichever way it
// comes in: typed, pasted, dropped, appended by the window, or loaded.
inline constexpr char kSnippetTooLargeMessage[] = "Text überschreitet Memo-Kapazität";

// The name a snippet is saved under: the chosen name with ".vset" appended, always.
std::string SnippetFileName(std::string_view chosenName);

}  // namespace vog
