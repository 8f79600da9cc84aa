// The word search: the first occurrence of a text, exactly as typed, in a document's text.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace vog {

// Where `text` first occurs in `document`, the bytes of a document's lines with a line break
// between each two: the offset of the leftmost occurrence, case-sensitive and byte for byte,
// also inside a longer word. Since no line holds a line break, a text that holds one (or an
// empty text) occurs nowhere, and every occurrence lies within one line: the first line that
// holds the text, at its leftmost place there.
//
// Searching the bytes of UTF-8 text for the UTF-8 bytes of a text finds the same place as
// searching the characters: a character's first byte never looks like any other byte of one.
std::optional<std::size_t> FirstOccurrence(std::string_view document, std::string_view text);

// The same for a document held in two pieces, `before` followed by `after`, as the editor
// widget holds its text on each side of the gap it inserts into: an occurrence may run across
// the seam. The offset counts from the start of `before`.
std::optional<std::size_t> FirstOccurrence(std::string_view before, std::string_view after,
                                           std::string_view text);

}  // namespace vog
