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

// The folder as the map line writes it, from the bytes of its name on disk: a name that reads
// as UTF-8 and has only characters of Windows-1252 in those characters' Windows-1252 bytes
// (what the game names that folder), any other name byte for byte, so that no byte of it is
// lost. On Windows, whose names are characters, a character the code page lacks is '?'. A
// name holding CR or LF would break the header into wrong lines: VogError.
std::string MapFolderText(std::string_view folderOnDisk);

}  // namespace vog
