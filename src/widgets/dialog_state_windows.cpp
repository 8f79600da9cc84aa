// Qt's file dialog state on Windows: registry keys of every Qt program, taken away while one of
// our dialogs lives and put back as they were.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "widgets/dialog_state.h"

namespace vog {
namespace {

// Where Qt's dialog keeps its state: QSettings(UserScope, "QtProject") in the registry, whose
// organisation-wide keys are under OrganizationDefaults. The dialog reads the FileDialog key,
// or the older single value Qt\filedialog where that key is missing, and writes the FileDialog
// key when it is destroyed. Qt stores settings of the native format in the registry whatever
// QSettings::setPath or setDefaultFormat say, so the keys themselves are taken care of here.
constexpr wchar_t kQtProject[] = L"Software\\QtProject";
constexpr wchar_t kDefaults[] = L"Software\\QtProject\\OrganizationDefaults";
constexpr wchar_t kFileDialog[] = L"Software\\QtProject\\OrganizationDefaults\\FileDialog";
constexpr wchar_t kQt[] = L"Software\\QtProject\\OrganizationDefaults\\Qt";
constexpr wchar_t kOldState[] = L"filedialog";

struct Value {
  std::wstring name;
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
};

// A key's values and subkeys, all the way down.
struct Tree {
  std::vector<Value> values;
  std::vector<std::pair<std::wstring, Tree>> keys;
};

class OpenKey {
 public:
  OpenKey(HKEY parent, const std::wstring& path, REGSAM access) {
    if (::RegOpenKeyExW(parent, path.c_str(), 0, access, &key_) != ERROR_SUCCESS) key_ = nullptr;
  }
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;
  ~OpenKey() {
    if (key_ != nullptr) ::RegCloseKey(key_);
  }
  explicit operator bool() const { return key_ != nullptr; }
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

bool Exists(const wchar_t* path) {
  return static_cast<bool>(OpenKey(HKEY_CURRENT_USER, path, KEY_READ));
}

std::optional<Value> ReadValue(HKEY key, const std::wstring& name) {
  DWORD type = REG_NONE;
  DWORD size = 0;
  if (::RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  Value value{name, type, std::vector<BYTE>(size)};
  if (::RegQueryValueExW(key, name.c_str(), nullptr, &value.type, value.data.data(), &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  value.data.resize(size);
  return value;
}

Tree ReadTree(HKEY key) {
  Tree tree;
  DWORD longestKey = 0;
  DWORD longestValue = 0;
  if (::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, &longestKey, nullptr, nullptr,
                         &longestValue, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
    return tree;
  }
  std::wstring name(std::max(longestKey, longestValue) + 1, L'\0');
  for (DWORD i = 0;; ++i) {
    DWORD length = static_cast<DWORD>(name.size());
    if (::RegEnumValueW(key, i, name.data(), &length, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS) {
      break;
    }
    if (std::optional<Value> value = ReadValue(key, name.substr(0, length))) {
      tree.values.push_back(std::move(*value));
    }
  }
  for (DWORD i = 0;; ++i) {
    DWORD length = static_cast<DWORD>(name.size());
    if (::RegEnumKeyExW(key, i, name.data(), &length, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS) {
      break;
    }
    const std::wstring sub = name.substr(0, length);
    if (const OpenKey child(key, sub, KEY_READ); child)
      tree.keys.emplace_back(sub, ReadTree(child.get()));
  }
  return tree;
}

void WriteValue(HKEY key, const Value& value) {
  ::RegSetValueExW(key, value.name.c_str(), 0, value.type, value.data.data(),
                   static_cast<DWORD>(value.data.size()));
}

void WriteTree(const std::wstring& path, const Tree& tree) {
  HKEY key = nullptr;
  if (::RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
    return;
  }
  for (const Value& value : tree.values) WriteValue(key, value);
  ::RegCloseKey(key);
  for (const auto& [name, sub] : tree.keys) WriteTree(path + L"\\" + name, sub);
}

void DeleteTree(const wchar_t* path) {
  ::RegDeleteTreeW(HKEY_CURRENT_USER, path);
  ::RegDeleteKeyW(HKEY_CURRENT_USER, path);
}

}  // namespace

struct FileDialogStateGuard::Saved {
  bool hadQtProject = false;
  bool hadDefaults = false;
  bool hadQt = false;
  std::optional<Tree> fileDialog;
  std::optional<Value> oldState;
};

FileDialogStateGuard::FileDialogStateGuard() : saved_(std::make_unique<Saved>()) {
  Saved& saved = *saved_;
  saved.hadQtProject = Exists(kQtProject);
  saved.hadDefaults = Exists(kDefaults);
  saved.hadQt = Exists(kQt);
  if (const OpenKey key(HKEY_CURRENT_USER, kFileDialog, KEY_READ); key) {
    saved.fileDialog = ReadTree(key.get());
    DeleteTree(kFileDialog);
  }
  if (const OpenKey key(HKEY_CURRENT_USER, kQt, KEY_READ | KEY_SET_VALUE); key) {
    saved.oldState = ReadValue(key.get(), kOldState);
    if (saved.oldState) ::RegDeleteValueW(key.get(), kOldState);
  }
}

FileDialogStateGuard::~FileDialogStateGuard() {
  const Saved& saved = *saved_;
  // Whatever the dialog stored goes; what was there before comes back.
  DeleteTree(kFileDialog);
  if (saved.fileDialog) WriteTree(kFileDialog, *saved.fileDialog);
  if (saved.oldState) {
    WriteTree(kQt, Tree{{*saved.oldState}, {}});
  } else if (const OpenKey key(HKEY_CURRENT_USER, kQt, KEY_SET_VALUE); key) {
    ::RegDeleteValueW(key.get(), kOldState);
  }
  // Keys that the dialog made are taken away with everything in them.
  if (!saved.hadQt && !saved.oldState) DeleteTree(kQt);
  if (!saved.hadDefaults) DeleteTree(kDefaults);
  if (!saved.hadQtProject) DeleteTree(kQtProject);
}

}  // namespace vog
