// Builds the map and player-count header lines.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/map_options.h"

#include "base/code_page.h"
#include "base/folder_listing.h"
#include "base/vog_error.h"

namespace vog {

std::array<std::string, 2> MapHeaderLines(std::string_view folder, std::string_view playerCount) {
  return {"!SET_MAP " + std::string(folder) + "\r\n",
          "!SET_MAX_PLAYER " + std::string(playerCount) + "\r\n"};
}

std::string MapFolderText(std::string_view folderOnDisk) {
  if (folderOnDisk.find_first_of("\r\n") != std::string_view::npos) {
    throw VogError(
        "Der Ordnername enthält einen Zeilenumbruch, den die Zeile !SET_MAP nicht aufnehmen kann");
  }
  std::string text = Utf8ToCp1252(folderOnDisk);
  // Whatever the conversion turned into '?' (a byte that is no UTF-8, a character the code
  // page lacks) makes the way back differ: then a name kept as bytes stays as it is on disk.
  // A name kept as characters (Windows) has no bytes but those of the code page, in which the
  // game reads it: there such a character is '?', as in every other text of the script.
  if (NamesAreBytes() && Cp1252ToUtf8(text) != folderOnDisk) return std::string(folderOnDisk);
  return text;
}

}  // namespace vog
