// The command templates that the Create menu's items insert at the caret.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace vog {

// One template: the Create menu item that inserts it and its text. Lines are separated by a
// single CR; there is no break after the last line.
struct CommandTemplate {
  std::string_view item;
  std::string_view text;
};

// The 112 templates in menu order.
std::span<const CommandTemplate> CommandTemplates();

// The template of this menu item, if it has one.
std::optional<std::string_view> TemplateFor(std::string_view item);

}  // namespace vog
