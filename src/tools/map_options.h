// The map options' line builder and the item list of its player count box.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vog {

inline constexpr std::array<const char*, 10> kMapPlayerCounts{"1", "2", "3", "4", "5",
                                                              "6", "7", "8", "9", "10"};

// The two header lines of a mission script, in this order: "!SET_MAP " with the folder path,
// and "!SET_MAX_PLAYER " with the player count text, each ending in CR LF. Both texts are
// written as they stand (Windows-1252 bytes): nothing is checked, quoted or converted.
std::array<std::string, 2> MapHeaderLines(std::string_view folder, std::string_view playerCount);

}  // namespace vog
