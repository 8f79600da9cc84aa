// Village snippet files: the snippet text byte for byte, lines separated by CR LF.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vog {

// The most snippet text the village builder's box takes, in bytes: far more than any village,
// little enough that the box still loads and scrolls at once.
inline constexpr std::size_t kSnippetCapacity = std::size_t{1} << 20;

// Reads a snippet file, whatever its name, as snippet text: CR LF pairs kept, every other CR
// and LF made CR LF. Fails with "Datei <path> kann nicht geöffnet werden. <reason>", or with
// "Text überschreitet Memo-Kapazität" when the text would exceed kSnippetCapacity.
std::string LoadSnippetFile(const std::string& path);

// Writes the snippet text unchanged under exactly this path, replacing the file atomically.
// Fails with "Datei \"<path>\" kann nicht erstellt werden. <reason>".
void SaveSnippetFile(const std::string& path, std::string_view snippet);

}  // namespace vog
