// The command templates of the Create menu as one constant table, in menu order.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/templates.h"

#include <algorithm>
#include <array>

namespace vog {
namespace {

// Template lines are joined by a single CR: the insertion treats it as a line break, and no
// template ends with one, so an insertion in mid-line leaves no empty line behind.
constexpr std::array kTemplates{
#define VOG_CREATE_ITEM(menu, name, caption, english, german, text) \
  CommandTemplate{#name, text, #menu, caption, english, german},
#include "editor/create_items.def"
};
static_assert(kTemplates.size() == 112, "one template per command item of the Create menu");

}  // namespace

std::span<const CommandTemplate> CommandTemplates() { return kTemplates; }

std::optional<std::string_view> TemplateFor(std::string_view item) {
  const auto found = std::find_if(kTemplates.begin(), kTemplates.end(),
                                  [item](const CommandTemplate& row) { return row.item == item; });
  if (found == kTemplates.end()) return std::nullopt;
  return found->text;
}

}  // namespace vog
