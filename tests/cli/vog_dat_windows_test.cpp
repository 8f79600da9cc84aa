// The built vog-dat.exe on Windows: names in any script and long paths from its command line,
// a mission held open or read-only, device names, cat's output in binary, and no temporary
// file left when it is stopped by Ctrl+Break or killed outright in the middle of a write.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "base/text_windows.h"
#include "support/file_test_support.h"
#include "support/program_runner.h"

namespace vog {
namespace {

using test::Flipped;
using test::ProgramOptions;
using test::ProgramRun;
using test::ReadByteString;
using test::ScratchDir;
using test::WriteBytes;

std::wstring Wide(const std::string& path) { return *win::WideFromUtf8(path); }

ProgramRun RunVogDat(const ScratchDir& dir, const std::vector<std::string>& args,
                     const ProgramOptions& options = {}) {
  return test::RunProgram(test::BuiltProgram("vog-dat"), args, dir.path(), options);
}

TEST(VogDatWindows, NamesInAnyScriptAndLongPathsArriveWhole) {
  ScratchDir dir;
  std::string folder = dir.path();
  for (int i = 0; i < 3; ++i) {
    folder += "\\" + std::string(90, static_cast<char>('a' + i));
    test::MakeFolder(folder);
  }
  const std::string mission = folder + "\\Müller's Ωμέγα Мир 日本 😀 & more.dat";
  ASSERT_GT(mission.size(), static_cast<std::size_t>(MAX_PATH));
  WriteBytes(mission, Flipped(std::string("!SET_HOUSE 11\r\n")));
  ProgramRun run = RunVogDat(dir, {"decode", mission});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadByteString(mission + ".txt"), "!SET_HOUSE 11\r\n");
  run = RunVogDat(dir, {"encode", mission + ".txt"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadByteString(mission + ".txt"), ReadByteString(mission));
  // Messages name the file as given, in UTF-8.
  run = RunVogDat(dir, {"cat", folder + "\\fehlt-ä.dat"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "vog-dat: " + folder + "\\fehlt-ä.dat: Datei nicht gefunden.\n");
}

TEST(VogDatWindows, CatWritesBytesAsTheyAreWithoutLineBreakTranslation) {
  ScratchDir dir;
  const std::string bytes(
      "a\nb\r\nc\x1A"
      "d\r",
      9);
  WriteBytes(dir.file("m.dat"), Flipped(bytes));
  ProgramOptions input;
  input.input = Flipped(bytes);
  EXPECT_EQ(RunVogDat(dir, {"cat", dir.file("m.dat")}).out, bytes);
  EXPECT_EQ(RunVogDat(dir, {"cat", "-"}, input).out, bytes);
  // The null device as input is empty, as output it takes everything.
  EXPECT_EQ(RunVogDat(dir, {"cat", "NUL"}).status, 0);
  ProgramOptions discarded;
  discarded.output = "NUL";
  EXPECT_EQ(RunVogDat(dir, {"cat", dir.file("m.dat")}, discarded).status, 0);
}

TEST(VogDatWindows, HeldReadOnlyAndDeviceFilesAreReportedAndTheOthersStillProcessed) {
  ScratchDir dir;
  const std::string held = dir.file("held.dat");
  const std::string readOnly = dir.file("read-only.dat");
  const std::string fine = dir.file("fine.dat");
  for (const std::string& path : {held, readOnly, fine}) WriteBytes(path, std::string("plain"));
  ASSERT_TRUE(::SetFileAttributesW(Wide(readOnly).c_str(), FILE_ATTRIBUTE_READONLY));
  // Another program holds held.dat and lets others only read it.
  const HANDLE other = ::CreateFileW(Wide(held).c_str(), GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);

  const ProgramRun run = RunVogDat(dir, {"encode", held, readOnly, "NUL", dir.file("COM1"), fine});
  ::CloseHandle(other);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "vog-dat: " + held + ": Die Datei wird von einem anderen Programm verwendet.\n" +
                "vog-dat: " + readOnly + ": Dateizugriff verweigert.\n" +
                "vog-dat: NUL: Keine reguläre Datei (Pipe, Gerät oder Socket)\n" + "vog-dat: " +
                dir.file("COM1") + ": Keine reguläre Datei (Pipe, Gerät oder Socket)\n");
  EXPECT_EQ(ReadByteString(held), "plain");
  EXPECT_EQ(ReadByteString(readOnly), "plain");
  EXPECT_EQ(ReadByteString(fine), Flipped(std::string("plain")));
  // cat only reads: the read-only and the held mission both print.
  EXPECT_EQ(RunVogDat(dir, {"cat", readOnly}).out, Flipped(std::string("plain")));
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"fine.dat", "held.dat", "read-only.dat"}));
}

// A mission big enough that vog-dat is still writing its temporary file when the test acts.
class VogDatStopped : public ::testing::Test {
 protected:
  void SetUp() override {
    original_ = std::string(128 << 20, 'o');
    WriteBytes(mission(), original_);
  }
  std::string mission() const { return dir_.file("big.dat"); }

  // Runs encode and calls stop with its process id once its temporary file is there.
  ProgramRun encodeStoppedBy(const std::function<bool(DWORD pid)>& stop) {
    ProgramOptions options;
    options.timeLimit = std::chrono::seconds(60);
    options.whileRunning = [&](std::uint32_t pid) {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (dir_.entries().size() < 2 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      ASSERT_EQ(dir_.entries().size(), 2u) << "vog-dat wrote no temporary file";
      stopped_ = stop(pid);
    };
    return test::RunProgram(test::BuiltProgram("vog-dat"), {"encode", mission()}, output_.path(),
                            options);
  }
  // The mission is whole, old or new, and nothing is left beside it.
  void expectNothingLost() {
    const std::string result = ReadByteString(mission());
    EXPECT_TRUE(result == original_ || result == Flipped(original_)) << "the mission is broken";
    EXPECT_EQ(dir_.entries(), std::vector<std::string>{"big.dat"});
  }

  ScratchDir dir_;
  ScratchDir output_;
  std::string original_;
  bool stopped_ = false;
};

// Ctrl+Break as Windows delivers it: a thread of the program runs kernel32's CtrlRoutine, which
// calls the program's console handlers in turn. Started here directly, so that no console is
// needed (Wine cannot send console events to a process without one).
bool SendCtrlBreak(DWORD pid) {
  const auto routine = reinterpret_cast<LPTHREAD_START_ROUTINE>(reinterpret_cast<void*>(
      ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "CtrlRoutine")));
  if (routine == nullptr) return false;
  const HANDLE process = ::OpenProcess(PROCESS_ALL_ACCESS, FALSE, pid);
  if (process == nullptr) return false;
  const HANDLE thread = ::CreateRemoteThread(process, nullptr, 0, routine,
                                             reinterpret_cast<void*>(CTRL_BREAK_EVENT), 0, nullptr);
  ::CloseHandle(process);
  if (thread == nullptr) return false;
  ::CloseHandle(thread);
  return true;
}

TEST_F(VogDatStopped, ByCtrlBreakLeavesNoTemporaryFile) {
  const ProgramRun run = encodeStoppedBy(SendCtrlBreak);
  if (!stopped_)
    GTEST_SKIP() << "no console to send Ctrl+Break through (error " << ::GetLastError() << ")";
  EXPECT_EQ(static_cast<DWORD>(run.status), static_cast<DWORD>(STATUS_CONTROL_C_EXIT));
  expectNothingLost();
}

TEST_F(VogDatStopped, ByTerminateProcessLeavesNoTemporaryFile) {
  // Task Manager's End task, or a session that ends it: no handler runs at all.
  const ProgramRun run = encodeStoppedBy([](DWORD pid) {
    const HANDLE process = ::OpenProcess(PROCESS_TERMINATE, FALSE, pid);
    const bool ended = process != nullptr && ::TerminateProcess(process, 7);
    if (process != nullptr) ::CloseHandle(process);
    return ended;
  });
  ASSERT_TRUE(stopped_);
  EXPECT_EQ(run.status, 7);
  expectNothingLost();
}

}  // namespace
}  // namespace vog
