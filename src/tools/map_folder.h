// What the map options' folder list and file list show for one folder.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace vog {

// One level of the current folder's path: the name shown and the folder it stands for.
struct FolderLevel {
  std::string name;  // the root's own path ("/", "C:\") for the first level
  std::string path;
};

struct MapFolderView {
  std::string folder;                   // absolute, in the platform's usual form
  std::vector<FolderLevel> levels;      // from the root down to the folder itself
  std::vector<std::string> subfolders;  // names, sorted
  std::vector<std::string> mapFiles;    // names of the files matching "*.map", sorted
};

// The path as its levels, root first. Empty and "." components are dropped, so "/a//b/./"
// gives "/", "/a", "/a/b"; the last level's path is the folder in its usual form.
std::vector<FolderLevel> FolderLevels(const std::string& folder);

// The path of the subfolder name inside folder.
std::string SubfolderPath(const std::string& folder, const std::string& name);

// Whether an entry name matches "*.map"; the extension in any case, as the mission files come
// from a system that ignores case in names.
bool IsMapFileName(const std::string& name);

// The order of both lists: letters compared without case, ties broken byte by byte.
bool ListsBefore(const std::string& a, const std::string& b);

// Reads the folder's entries for the two lists; hidden entries are listed like any other.
// A folder that cannot be listed fails with its FileError and nothing else happens.
MapFolderView ReadMapFolder(const std::string& folder);

}  // namespace vog
