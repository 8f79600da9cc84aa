// Folder listing and the working folder through Windows' wide-character calls.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <memory>
#include <string_view>

#include "base/file_handle_windows.h"
#include "base/folder_listing.h"
#include "base/text_windows.h"

namespace vog {

bool NamesAreBytes() { return false; }

std::string WorkingFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetCurrentDirectoryW(static_cast<DWORD>(path.size()), path.data());
    if (length == 0) win::ThrowLastError();
    if (length < path.size()) {
      path.resize(length);
      return win::Utf8FromWide(path);
    }
    path.resize(length);
  }
}

std::vector<FolderEntry> ListFolder(const std::string& path) {
  std::wstring pattern = win::OsPath(path);
  if (pattern.empty() || pattern.back() != L'\\') pattern += L'\\';
  const std::wstring folder = pattern;
  pattern += L'*';
  WIN32_FIND_DATAW found{};
  const HANDLE raw = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                        FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  std::vector<FolderEntry> entries;
  if (raw == INVALID_HANDLE_VALUE) {
    // A drive's root folder has no "." and "..", so an empty one matches nothing.
    if (::GetLastError() == ERROR_FILE_NOT_FOUND) return entries;
    win::ThrowLastError();
  }
  const auto close = [](HANDLE search) { ::FindClose(search); };
  std::unique_ptr<void, decltype(close)> search(raw, close);
  do {
    const std::wstring_view name(found.cFileName);
    if (name == L"." || name == L"..") continue;
    bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (isFolder && (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
      // A link or junction counts as what it leads to; one that leads nowhere is no folder.
      const DWORD target = ::GetFileAttributesW((folder + found.cFileName).c_str());
      isFolder = target != INVALID_FILE_ATTRIBUTES && (target & FILE_ATTRIBUTE_DIRECTORY);
    }
    entries.push_back({win::Utf8FromWide(name), isFolder});
  } while (::FindNextFileW(search.get(), &found));
  if (::GetLastError() != ERROR_NO_MORE_FILES) win::ThrowLastError();
  return entries;
}

}  // namespace vog
