// The widget's failed allocations as the program's error.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/scintilla_calls.h"

#include "base/vog_error.h"

namespace vog {

void ScintillaCalls::throwIfAllocationFailed() const {
  if (send(Sci::SCI_GETSTATUS) != Sci::SC_STATUS_BADALLOC) return;
  send(Sci::SCI_SETSTATUS, unsignedOf(Sci::SC_STATUS_OK));
  throw VogError(kOutOfMemoryMessage);
}

}  // namespace vog
