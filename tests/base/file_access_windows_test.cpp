// The Windows side of the file layer: its table of GetLastError codes, device names, files held
// open or locked by another program, read-only and hidden files, names in any script, and paths
// beyond MAX_PATH.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "base/file_handle.h"
#include "base/file_replace.h"
#include "base/folder_listing.h"
#include "base/io_errors.h"
#include "base/text_windows.h"
#include "base/whole_file.h"
#include "support/file_test_support.h"

namespace vog {
namespace {

using test::Outcome;
using test::ReadByteString;
using test::ScratchDir;
using test::WriteBytes;

std::wstring Wide(const std::string& path) { return *win::WideFromUtf8(path); }

struct ErrorCase {
  DWORD err;
  int code;
  const char* message;
};

class WindowsErrorTable : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(WindowsErrorTable, MapsTheCodeToTheProgramsCodeAndMessage) {
  const ErrorCase& c = GetParam();
  const FileError error(static_cast<int>(c.err));
  EXPECT_EQ(error.ioCode(), c.code);
  EXPECT_EQ(error.message(), c.message);
  EXPECT_EQ(error.osError(), static_cast<int>(c.err));
  EXPECT_FALSE(SystemErrorText(static_cast<int>(c.err)).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowsErrorTable,
    ::testing::Values(
        ErrorCase{ERROR_FILE_NOT_FOUND, 2, "Datei nicht gefunden"},
        ErrorCase{ERROR_PATH_NOT_FOUND, 3, "Ungültiger Dateiname"},
        ErrorCase{ERROR_INVALID_NAME, 3, "Ungültiger Dateiname"},
        ErrorCase{ERROR_FILENAME_EXCED_RANGE, 3, "Ungültiger Dateiname"},
        ErrorCase{ERROR_TOO_MANY_OPEN_FILES, 4, "Zu viele geöffnete Dateien"},
        ErrorCase{ERROR_ACCESS_DENIED, 5, "Dateizugriff verweigert"},
        ErrorCase{ERROR_WRITE_PROTECT, 5, "Dateizugriff verweigert"},
        ErrorCase{ERROR_DISK_FULL, 101, "Zu wenig Speicherplatz"},
        ErrorCase{ERROR_HANDLE_DISK_FULL, 101, "Zu wenig Speicherplatz"},
        ErrorCase{ERROR_CANT_ACCESS_FILE, 102, "Keine reguläre Datei (Pipe, Gerät oder Socket)"},
        ErrorCase{ERROR_SHARING_VIOLATION, 108,
                  "Die Datei wird von einem anderen Programm verwendet"},
        ErrorCase{ERROR_LOCK_VIOLATION, 109, "Die Datei ist von einem anderen Programm gesperrt"},
        // An unlisted code keeps its number, also one that equals a program code.
        ErrorCase{ERROR_NOT_READY, 21, "E/A-Fehler 21"},
        ErrorCase{ERROR_INVALID_HANDLE, 6, "E/A-Fehler 6"}));

// The steps that open an existing file or write one, each as a test outcome.
struct Step {
  const char* name;
  void (*run)(const std::string& path);
};
const Step kSteps[] = {
    {"read", [](const std::string& path) { ReadWholeFile(path); }},
    {"open for writing", [](const std::string& path) { OpenExistingReadWrite(path); }},
    {"replace", [](const std::string& path) { ReplaceFileContents(path, "new", 3); }},
    {"transform", [](const std::string& path) { ReplaceTarget(path, true); }},
};

TEST(WindowsDevices, AreRefusedByEveryFileStepWithoutBeingOpened) {
  ScratchDir dir;
  // Windows makes the reserved names devices in every folder; the \\.\ and \\?\ name spaces
  // hold devices, pipes, disks and volumes.
  const std::vector<std::string> devices{
      "NUL",
      "CON",
      dir.file("nul"),
      dir.file("COM1"),
      "LPT1",
      "aux",
      "\\\\.\\pipe\\vog-test",
      "\\\\.\\PhysicalDrive0",
      "\\\\.\\C:",
      "\\\\?\\C:",
      "\\\\?\\GLOBALROOT\\Device\\Null",
  };
  for (const std::string& device : devices) {
    for (const Step& step : kSteps) {
      EXPECT_EQ(Outcome([&] { step.run(device); }),
                "code 102: Keine reguläre Datei (Pipe, Gerät oder Socket)")
          << step.name << " " << device;
    }
  }
  EXPECT_EQ(dir.entries(), std::vector<std::string>{});
  // Read as a stream, a device is read like any input: NUL is empty.
  EXPECT_EQ(ReadAllBytes(OpenStreamReadOnly("NUL")), "");
}

// Another program's open handle on the file, with the sharing it allows.
class OtherProgramsHandle {
 public:
  OtherProgramsHandle(const std::string& path, DWORD share)
      : handle_(::CreateFileW(Wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  OtherProgramsHandle(const OtherProgramsHandle&) = delete;
  OtherProgramsHandle& operator=(const OtherProgramsHandle&) = delete;
  ~OtherProgramsHandle() { ::CloseHandle(handle_); }
  bool open() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE handle() const { return handle_; }

 private:
  HANDLE handle_;
};

TEST(WindowsSharing, AFileHeldWithoutSharingIsReportedAndKeepsItsBytes) {
  ScratchDir dir;
  const std::string path = dir.file("held.dat");
  WriteBytes(path, "the game's mission");
  constexpr char kInUse[] = "code 108: Die Datei wird von einem anderen Programm verwendet";
  {
    // Shared for reading only, as many programs hold a file they have loaded.
    const OtherProgramsHandle other(path, FILE_SHARE_READ);
    ASSERT_TRUE(other.open());
    EXPECT_EQ(ReadWholeFile(path), "the game's mission");
    for (const Step& step : kSteps) {
      if (std::string(step.name) == "read") continue;
      EXPECT_EQ(Outcome([&] { step.run(path); }), kInUse) << step.name;
    }
  }
  {
    // Shared with nobody: not even reading gets in.
    const OtherProgramsHandle other(path, 0);
    ASSERT_TRUE(other.open());
    for (const Step& step : kSteps)
      EXPECT_EQ(Outcome([&] { step.run(path); }), kInUse) << step.name;
  }
  EXPECT_EQ(ReadByteString(path), "the game's mission");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"held.dat"});
}

TEST(WindowsSharing, AFileSharedForWritingIsReplacedWhileTheOtherProgramHoldsIt) {
  ScratchDir dir;
  const std::string path = dir.file("shared.dat");
  WriteBytes(path, "old");
  {
    const OtherProgramsHandle other(path, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    ASSERT_TRUE(other.open());
    ReplaceFileContents(path, "new", 3);
    EXPECT_EQ(ReadByteString(path), "new");
    // The other program still reads the old content through its handle; where the file system
    // cannot take a name from an open file (Wine, FAT, Windows before 10), the old file keeps
    // a name of its own beside it until that handle closes.
    char old[4] = {};
    DWORD got = 0;
    ASSERT_TRUE(::ReadFile(other.handle(), old, 3, &got, nullptr));
    EXPECT_STREQ(old, "old");
  }
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"shared.dat"});
}

TEST(WindowsSharing, BytesLockedByAnotherProgramAreReportedAsLocked) {
  ScratchDir dir;
  const std::string path = dir.file("locked.dat");
  WriteBytes(path, "locked content");
  const OtherProgramsHandle other(path, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
  ASSERT_TRUE(other.open());
  OVERLAPPED from{};
  ASSERT_TRUE(::LockFileEx(other.handle(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0,
                           100, 0, &from));
  {
    // Windows makes every other handle's read of locked bytes fail; Wine checks no such lock.
    const OtherProgramsHandle reader(path, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    char probe[4];
    DWORD got = 0;
    if (::ReadFile(reader.handle(), probe, sizeof probe, &got, nullptr)) {
      ::UnlockFileEx(other.handle(), 0, 100, 0, &from);
      GTEST_SKIP() << "this system (Wine) does not enforce byte-range locks on reads";
    }
  }
  EXPECT_EQ(Outcome([&] { ReadWholeFile(path); }),
            "code 109: Die Datei ist von einem anderen Programm gesperrt");
  ::UnlockFileEx(other.handle(), 0, 100, 0, &from);
  EXPECT_EQ(ReadWholeFile(path), "locked content");
}

TEST(WindowsAttributes, AReadOnlyFileIsRefusedAndAHiddenOneStaysHidden) {
  ScratchDir dir;
  const std::string readOnly = dir.file("read-only.dat");
  WriteBytes(readOnly, "keep");
  ASSERT_TRUE(::SetFileAttributesW(Wide(readOnly).c_str(), FILE_ATTRIBUTE_READONLY));
  for (const Step& step : kSteps) {
    if (std::string(step.name) == "read") continue;
    EXPECT_EQ(Outcome([&] { step.run(readOnly); }), "code 5: Dateizugriff verweigert") << step.name;
  }
  EXPECT_EQ(ReadWholeFile(readOnly), "keep");

  const std::string hidden = dir.file("hidden.dat");
  WriteBytes(hidden, "old");
  ASSERT_TRUE(::SetFileAttributesW(Wide(hidden).c_str(), FILE_ATTRIBUTE_HIDDEN));
  ReplaceFileContents(hidden, "new", 3);
  EXPECT_EQ(ReadByteString(hidden), "new");
  EXPECT_TRUE(::GetFileAttributesW(Wide(hidden).c_str()) & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"hidden.dat", "read-only.dat"}));
}

TEST(WindowsNames, NamesInAnyScriptAreWrittenReadAndListedAsTheyAre) {
  ScratchDir dir;
  const std::string name = "Müller Ωμέγα Мир 日本 😀.dat";
  ReplaceFileContents(dir.file(name), "bytes", 5);
  EXPECT_EQ(ReadWholeFile(dir.file(name)), "bytes");
  ReplaceFileContents(dir.file(name), "newer", 5);
  EXPECT_EQ(ReadWholeFile(dir.file(name)), "newer");
  ASSERT_EQ(ListFolder(dir.path()).size(), 1u);
  EXPECT_EQ(ListFolder(dir.path()).front().name, name);
  // Bytes that are no UTF-8 name no file at all.
  EXPECT_EQ(Outcome([&] { ReplaceFileContents(dir.file("bad\xFF.dat"), "x", 1); }),
            "code 3: Ungültiger Dateiname");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{name});
}

TEST(WindowsPaths, LongPathsWorkWrittenAbsoluteRelativeAndWithTheLongPrefix) {
  ScratchDir dir;
  std::string deep = dir.path();
  std::string relative = ".";
  for (int i = 0; i < 4; ++i) {
    const std::string part = std::string(80, static_cast<char>('a' + i));
    deep += "\\" + part;
    relative += "\\" + part;
    test::MakeFolder(deep);
  }
  ASSERT_GT(deep.size(), static_cast<std::size_t>(MAX_PATH));
  const std::string file = deep + "\\" + std::string(200, 'f') + ".dat";
  ReplaceFileContents(file, "one", 3);
  EXPECT_EQ(ReadWholeFile(file), "one");
  EXPECT_EQ(ReadWholeFile("\\\\?\\" + file), "one");
  {
    ReplaceTarget target("\\\\?\\" + file, true);
    FileHandle handle;
    target.replace("two", 3, handle);
  }
  EXPECT_EQ(ReadWholeFile(file), "two");

  wchar_t current[MAX_PATH];
  ASSERT_NE(::GetCurrentDirectoryW(MAX_PATH, current), 0u);
  ASSERT_TRUE(::SetCurrentDirectoryW(Wide(dir.path()).c_str()));
  const std::string fromHere = relative + "\\" + std::string(200, 'f') + ".dat";
  EXPECT_EQ(ReadWholeFile(fromHere), "two");
  ReplaceFileContents(fromHere, "three", 5);
  ::SetCurrentDirectoryW(current);
  EXPECT_EQ(ReadWholeFile(file), "three");
  ASSERT_EQ(ListFolder(deep).size(), 1u);
}

TEST(WindowsPaths, TheWorkingFolderHasADriveLetterAndBackslashes) {
  const std::string folder = WorkingFolder();
  ASSERT_GE(folder.size(), 3u);
  EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(folder[0]))) << folder;
  EXPECT_EQ(folder.substr(1, 2), ":\\") << folder;
  EXPECT_EQ(folder.find('/'), std::string::npos) << folder;
}

}  // namespace
}  // namespace vog
