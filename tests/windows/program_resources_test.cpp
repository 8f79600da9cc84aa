// The resources of the built vog-editor.exe as Windows and Qt look them up: the icon under the
// name Qt gives its windows' class, so that every window and the taskbar show it from the first
// frame on, not Windows' blank program icon.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WindowsProgram, TheEditorCarriesTheIconQtGivesItsWindows) {
  const std::wstring path = L"" VOG_BINARY_DIR "/vog-editor.exe";
  const HMODULE editor = ::LoadLibraryExW(
      path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(editor, nullptr) << "vog-editor.exe not built, error " << ::GetLastError();
  EXPECT_NE(::FindResourceW(editor, L"IDI_ICON1", RT_GROUP_ICON), nullptr);
  // Explorer's Properties > Details.
  EXPECT_NE(::FindResourceW(editor, MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION), nullptr);
  ::FreeLibrary(editor);
}

}  // namespace
