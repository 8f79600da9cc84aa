// Builds the map and player-count header lines.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/map_options.h"

namespace vog {

std::array<std::string, 2> MapHeaderLines(std::string_view folder, std::string_view playerCount) {
  return {"!SET_MAP " + std::string(folder) + "\r\n",
          "!SET_MAX_PLAYER " + std::string(playerCount) + "\r\n"};
}

}  // namespace vog
