// What the POSIX signal handler must know of a file write under way, told by the replace code.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vog::posix {

// From now on an ending signal waits: the temporary file is being made and has no name yet.
void BeginCreatingTempFile();
// The temporary file exists as name inside the folder folderFd (AT_FDCWD for a name that is a
// whole path): an ending signal now removes it and ends the program. Pass an empty name when
// none was made; a name too long to note for the handler counts as none.
void NoteTempFile(int folderFd, const std::string& name);
// Nothing is left to remove; a signal that waited acts now.
void EndTempFile();

// While it lives, an ending signal waits; it takes effect when the scope ends. For steps that
// must not be cut short, such as overwriting a file in place.
class DeferEndingSignals {
 public:
  DeferEndingSignals();
  DeferEndingSignals(const DeferEndingSignals&) = delete;
  DeferEndingSignals& operator=(const DeferEndingSignals&) = delete;
  ~DeferEndingSignals();
};

}  // namespace vog::posix
