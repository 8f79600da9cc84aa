// Splits a folder's path into levels and sorts its subfolders and map files for the lists.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/map_folder.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string_view>
#include <utility>

#include "base/folder_listing.h"

namespace vog {

namespace {

// Paths are UTF-8 on Windows and bytes elsewhere; std::filesystem takes both as char8_t text
// (a plain std::string would be read in the ANSI code page on Windows).
std::filesystem::path PathOf(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string TextOf(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

unsigned char FoldCase(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

}  // namespace

std::vector<FolderLevel> FolderLevels(const std::string& folder) {
  // Lexical only: the path names a folder the user entered through the lists, never "..".
  const std::filesystem::path path = PathOf(folder);
  std::filesystem::path level = path.root_path();
  std::vector<FolderLevel> levels;
  if (!level.empty()) levels.push_back({TextOf(level), TextOf(level)});
  for (const std::filesystem::path& part : path.relative_path()) {
    if (part.empty() || part == ".") continue;
    level /= part;
    levels.push_back({TextOf(part), TextOf(level)});
  }
  return levels;
}

std::string SubfolderPath(const std::string& folder, const std::string& name) {
  return TextOf(PathOf(folder) / PathOf(name));
}

bool IsMapFileName(const std::string& name) {
  constexpr std::string_view kExtension = ".map";
  if (name.size() < kExtension.size()) return false;
  return std::equal(kExtension.begin(), kExtension.end(), name.end() - kExtension.size(),
                    name.end(), [](char want, char have) {
                      return FoldCase(static_cast<unsigned char>(have)) ==
                             static_cast<unsigned char>(want);
                    });
}

bool ListsBefore(const std::string& a, const std::string& b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const unsigned char l = FoldCase(static_cast<unsigned char>(a[i]));
    const unsigned char r = FoldCase(static_cast<unsigned char>(b[i]));
    if (l != r) return l < r;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

MapFolderView ReadMapFolder(const std::string& folder) {
  MapFolderView view;
  view.levels = FolderLevels(folder);
  view.folder = view.levels.empty() ? folder : view.levels.back().path;
  for (FolderEntry& entry : ListFolder(view.folder)) {
    if (entry.isFolder) {
      view.subfolders.push_back(std::move(entry.name));
    } else if (IsMapFileName(entry.name)) {
      view.mapFiles.push_back(std::move(entry.name));
    }
  }
  std::sort(view.subfolders.begin(), view.subfolders.end(), ListsBefore);
  std::sort(view.mapFiles.begin(), view.mapFiles.end(), ListsBefore);
  return view;
}

}  // namespace vog
