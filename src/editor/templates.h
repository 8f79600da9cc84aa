// The command templates that the Create menu's items insert at the caret.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace vog {

// One Create menu item: its name, where it sits, its captions and the template it inserts.
// Lines of the text are separated by a single CR; there is no break after the last line.
struct CommandTemplate {
  std::string_view item;     // object name, e.g. "Storehouse1"
  std::string_view text;     // the template
  std::string_view menu;     // object name of the submenu that holds the item
  std::string_view caption;  // start caption (UTF-8)
  std::string_view english;  // caption in the English set; "" where the set leaves it
  std::string_view german;   // caption in the German set; "" where the set leaves it
};

// The 112 templates in menu order.
std::span<const CommandTemplate> CommandTemplates();

// The template of this menu item, if it has one.
std::optional<std::string_view> TemplateFor(std::string_view item);

}  // namespace vog
