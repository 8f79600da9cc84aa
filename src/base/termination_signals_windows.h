// What the console event handler must know of a file write under way, told by the replace code.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vog::win {

// While one lives, a console event that ends the program (Ctrl+C, Ctrl+Break, its console
// closed, the session ending) waits; it takes effect when the last one ends. For steps that
// must not be cut short: making the temporary file until it is marked for deletion, replacing
// the file by it, overwriting a file in place. Nested scopes are fine.
class DeferEndingEvents {
 public:
  DeferEndingEvents();
  DeferEndingEvents(const DeferEndingEvents&) = delete;
  DeferEndingEvents& operator=(const DeferEndingEvents&) = delete;
  ~DeferEndingEvents();
};

// The temporary file at path exists: an ending event now removes it before the program ends
// (it is also marked to vanish when its handle closes, where the file system can). Pass an
// empty path once it has been removed or has become the file.
void NoteTempFile(const std::wstring& path);

}  // namespace vog::win
