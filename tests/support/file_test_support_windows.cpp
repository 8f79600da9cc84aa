// Scratch folders and a hang guard on Windows; the POSIX facilities (mounts, named pipes in
// folders, other users, child processes under limits) report that Windows has none.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>

#include "base/text_windows.h"
#include "support/file_test_support.h"

namespace vog::test {
namespace {

std::wstring Wide(const std::string& path) {
  const std::optional<std::wstring> wide = win::WideFromUtf8(path);
  if (!wide) throw std::runtime_error("no UTF-8 path: " + path);
  return *wide;
}

constexpr char kNotOnWindows[] = "Windows has no such facility for a test";

}  // namespace

std::filesystem::path FsPath(const std::string& path) {
  std::wstring wide = Wide(path);
  if (wide.size() >= MAX_PATH - 12 && wide.size() > 2 && wide[1] == L':') {
    for (wchar_t& c : wide) c = c == L'/' ? L'\\' : c;
    wide = L"\\\\?\\" + wide;
  }
  return std::filesystem::path(wide);
}

ScratchDir::ScratchDir() {
  wchar_t temp[MAX_PATH + 1];
  const DWORD length = ::GetTempPathW(MAX_PATH + 1, temp);
  if (length == 0 || length > MAX_PATH) throw std::runtime_error("no temporary folder");
  std::random_device random;
  for (int tries = 0; tries < 100; ++tries) {
    const std::wstring folder =
        std::wstring(temp, length) + L"vog_test_" + std::to_wstring(random() % 100'000'000);
    if (::CreateDirectoryW(folder.c_str(), nullptr)) {
      path_ = win::Utf8FromWide(folder);
      return;
    }
    if (::GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  throw std::runtime_error("cannot make a scratch folder");
}

ScratchDir::~ScratchDir() {
  // The long form, so that paths beyond MAX_PATH inside go too.
  const std::filesystem::path root(L"\\\\?\\" + Wide(path_));
  std::error_code ignored;
  // Tests leave read-only files behind; take the attribute away so they can be removed.
  std::filesystem::recursive_directory_iterator entry(root, ignored);
  for (; !ignored && entry != std::filesystem::recursive_directory_iterator();
       entry.increment(ignored)) {
    ::SetFileAttributesW(entry->path().c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  std::filesystem::remove_all(root, ignored);
}

SmallTmpfs::SmallTmpfs(std::size_t) : whyNot_(kNotOnWindows) {}
SmallTmpfs::~SmallTmpfs() = default;
std::uint64_t SmallTmpfs::freeBytes() const { return 0; }

SmallBtrfs::SmallBtrfs() : whyNot_(kNotOnWindows) {}
SmallBtrfs::~SmallBtrfs() = default;
std::vector<std::string> SmallBtrfs::entries() const { return {}; }

BindMount::BindMount(const std::string&, const std::string&) : whyNot_(kNotOnWindows) {}
BindMount::~BindMount() = default;

namespace {

HANDLE gHangTimer = nullptr;

void CALLBACK OnHang(void*, BOOLEAN) {
  std::fputs("HangGuard: the step still runs; the test hangs\n", stderr);
  std::fflush(stderr);
  ::TerminateProcess(::GetCurrentProcess(), 3);
}

}  // namespace

HangGuard::HangGuard(unsigned seconds) {
  ::CreateTimerQueueTimer(&gHangTimer, nullptr, OnHang, nullptr, seconds * 1000, 0,
                          WT_EXECUTEONLYONCE);
}

HangGuard::~HangGuard() {
  if (gHangTimer != nullptr) ::DeleteTimerQueueTimer(nullptr, gHangTimer, INVALID_HANDLE_VALUE);
  gHangTimer = nullptr;
}

void MakeFifo(const std::string&) { throw std::runtime_error("no named pipes in folders"); }

std::optional<std::uint32_t> NobodyUid() { return std::nullopt; }

bool CanDropPrivileges() { return false; }

bool GiveToNobody(const std::string&) { return false; }

void MakeFolder(const std::string& path) {
  if (!::CreateDirectoryW(Wide(path).c_str(), nullptr)) {
    throw std::runtime_error("cannot make the folder " + path);
  }
}

void MakeHardLink(const std::string& existing, const std::string& link) {
  if (!::CreateHardLinkW(Wide(link).c_str(), Wide(existing).c_str(), nullptr)) {
    throw std::runtime_error("CreateHardLinkW failed: " + link);
  }
}

void MakeFolder(const std::string& path, unsigned) {
  throw std::runtime_error("no permission bits on Windows: " + path);
}

std::string PlantLinkAsNobody(const std::string&, const std::string&) { return kNotOnWindows; }

std::string CopyForEveryUser(const std::string& program) { return program; }

std::string OutcomeInChild(const ChildLimits&, const std::function<void()>&) {
  return std::string("setup failed: ") + kNotOnWindows;
}

std::string MessageInChild(const ChildLimits&, const std::function<void()>&) {
  return std::string("setup failed: ") + kNotOnWindows;
}

}  // namespace vog::test
