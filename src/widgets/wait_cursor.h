// The wait cursor over the program's windows while a long command runs.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vog {

// Shows the wait cursor over every window of the program from its construction to its end,
// also when the command it guards ends in an error, so that the error box comes up with the
// normal cursor. Nests: each one takes off only its own. Nothing else changes: no event is
// processed meanwhile, so the command stays one event.
class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace vog
