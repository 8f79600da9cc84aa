// Keeping Qt's file dialog from carrying anything from one run of the program to the next.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

namespace vog {

// Qt's file dialog reads and stores its history, last folder and view in settings it shares
// with every Qt program of the user: a file on POSIX systems (~/.config/QtProject.conf), the
// registry on Windows (HKEY_CURRENT_USER\Software\QtProject). While one of these lives, a
// dialog finds none of that state and none that it stores outlives it: build it before the
// dialog and let it go after the dialog is destroyed. What another program keeps there stays
// as it was.
class FileDialogStateGuard {
 public:
  FileDialogStateGuard();
  FileDialogStateGuard(const FileDialogStateGuard&) = delete;
  FileDialogStateGuard& operator=(const FileDialogStateGuard&) = delete;
  ~FileDialogStateGuard();

  // What was there before, in the system's own terms; defined by its file.
  struct Saved;

 private:
  std::unique_ptr<Saved> saved_;
};

}  // namespace vog
