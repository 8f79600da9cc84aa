// Loading and saving village snippet files through the text-file rules of the program.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/snippet_file.h"

#include <optional>

#include "base/vog_error.h"
#include "mission/text_file.h"
#include "tools/village_builder.h"

namespace vog {
namespace {

[[noreturn]] void ThrowTooLarge() { throw VogError(kSnippetTooLargeMessage); }

}  // namespace

std::string LoadSnippetFile(const std::string& path) {
  // A file larger than the box is refused without reading it whole; line breaks made CR LF
  // can still push a file within the limit over it.
  const std::optional<std::string> bytes = ReadTextFile(path, kSnippetCapacity);
  if (!bytes) ThrowTooLarge();
  std::string text = SnippetTextFromFile(*bytes);
  if (text.size() > kSnippetCapacity) ThrowTooLarge();
  return text;
}

void SaveSnippetFile(const std::string& path, std::string_view snippet) {
  WriteTextFile(path, snippet);
}

}  // namespace vog
