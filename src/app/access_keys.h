// Access keys ('&' marks) for the captions of one menu.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace vog {

// Captions of one menu in order (separators "-") -> display texts for Qt with an '&' before the
// chosen access key and any literal '&' doubled. Each item gets the first letter or digit of its
// caption that is still free within that menu, compared case-insensitively. Only ASCII letters
// and digits count, so a mark never splits a UTF-8 character; an item with none free gets no
// mark. Separators come back unchanged.
std::vector<std::string> WithAccessKeys(const std::vector<std::string>& captions);

}  // namespace vog
