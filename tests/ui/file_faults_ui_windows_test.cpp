// The main window's file commands on Windows against a mission another program holds open without
// sharing it, and against a device name: each shows its message, and the document and the files
// come out as they went in.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "app/gradient_button.h"
#include "base/text_windows.h"
#include "editor/script_editor.h"
#include "mission/text_file.h"
#include "shell_fixture.h"
#include "support/file_test_support.h"

namespace vog::test {
namespace {

class WindowsFileFaultsTest : public ShellTest {
 public:
  using ShellTest::choose;

 protected:
  void answer(const std::string& path) { dialogs.answers.push_back(QString::fromStdString(path)); }
  ScriptDocument shown() const { return Form1->SynMemo1->document(); }
  void show(const std::string& text) { Form1->SynMemo1->replaceDocument(ParseScriptText(text)); }
};

// A command and the message it shows for the file chosen, by the reason given.
struct CommandCase {
  const char* name;
  std::function<void(WindowsFileFaultsTest&)> run;
  bool opensForWriting;  // Decoden too: it opens the mission as the transform does
  std::string (*message)(const std::string& path, const std::string& reason);
};

const CommandCase kCommands[] = {
    {"TXT laden", [](WindowsFileFaultsTest& t) { t.choose("Load1"); }, false,
     [](const std::string& p, const std::string& reason) {
       return "Datei " + p + " kann nicht geöffnet werden. " + reason;
     }},
    {"Decoden", [](WindowsFileFaultsTest&) { Form1->Decode->click(); }, true,
     [](const std::string&, const std::string& reason) { return reason; }},
    {"Encode DAT", [](WindowsFileFaultsTest& t) { t.choose("Encode1"); }, true,
     [](const std::string&, const std::string& reason) { return reason; }},
    {"Save as DAT", [](WindowsFileFaultsTest&) { Form1->Button2->click(); }, true,
     [](const std::string& p, const std::string& reason) {
       return "Datei \"" + p + "\" kann nicht erstellt werden. " + reason;
     }},
};

TEST_F(WindowsFileFaultsTest, AMissionHeldByAnotherProgramIsReportedAndKeptAsItWas) {
  ScratchDir dir;
  const std::string mission = dir.file("m.dat");
  WriteBytes(mission, Flipped(std::string("!SET_HOUSE 11\r\n")));
  show("the document");
  const ScriptDocument before = shown();
  // The game holds its mission open and lets others read it, but not write it.
  const HANDLE game = ::CreateFileW(win::WideFromUtf8(mission)->c_str(), GENERIC_READ,
                                    FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(game, INVALID_HANDLE_VALUE);
  for (const CommandCase& c : kCommands) {
    if (!c.opensForWriting) continue;
    dialogs.errors.clear();
    answer(mission);
    c.run(*this);
    // Windows' own text for the sharing violation follows the program's message where the
    // message names the file.
    const std::string reason = std::string(c.name) == "Save as DAT"
                                   ? SystemErrorText(ERROR_SHARING_VIOLATION)
                                   : "Die Datei wird von einem anderen Programm verwendet";
    EXPECT_EQ(dialogs.errors, QStringList{QString::fromStdString(c.message(mission, reason)) +
                                          (reason.back() == '.' ? "" : ".")})
        << c.name;
    EXPECT_EQ(shown(), before) << c.name;
  }
  ::CloseHandle(game);
  EXPECT_EQ(ReadByteString(mission), Flipped(std::string("!SET_HOUSE 11\r\n")));
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"m.dat"});

  // Let go, the same mission decodes.
  dialogs.errors.clear();
  answer(mission);
  Form1->Decode->click();
  EXPECT_EQ(dialogs.errors, QStringList{});
  EXPECT_EQ(shown().lines.front(), "!SET_HOUSE 11");
}

TEST_F(WindowsFileFaultsTest, DeviceNamesAreRefusedByEveryCommand) {
  ScratchDir dir;
  show("the document");
  const ScriptDocument before = shown();
  const std::string kNotRegular = "Keine reguläre Datei (Pipe, Gerät oder Socket)";
  for (const std::string& device : {std::string("NUL"), dir.file("COM1")}) {
    for (const CommandCase& c : kCommands) {
      dialogs.errors.clear();
      answer(device);
      c.run(*this);
      EXPECT_EQ(dialogs.errors, QStringList{QString::fromStdString(c.message(device, kNotRegular))})
          << c.name << " " << device;
      EXPECT_EQ(shown(), before) << c.name;
    }
  }
  EXPECT_EQ(dir.entries(), std::vector<std::string>{});
}

}  // namespace
}  // namespace vog::test
