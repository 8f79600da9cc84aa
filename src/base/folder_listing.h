// The working folder and the entries of a folder, as the map options' lists show them.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "base/io_errors.h"

namespace vog {

// Whether the system keeps a name as bytes of the creator's choosing (POSIX), which may be no
// UTF-8, rather than as characters (Windows, whose UTF-16 names come here as UTF-8).
bool NamesAreBytes();

// The process's working folder as an absolute path in the platform's usual form.
std::string WorkingFolder();

// One entry of a folder listing.
struct FolderEntry {
  std::string name;
  bool isFolder = false;  // a folder, or a symbolic link to one
};

// The entries of the folder at path, without "." and "..", in the order the OS gives them.
// A folder that cannot be opened or read fails with the FileError of the OS's reason.
std::vector<FolderEntry> ListFolder(const std::string& path);

}  // namespace vog
