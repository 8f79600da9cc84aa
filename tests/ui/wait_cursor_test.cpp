// The wait cursor of the main window's file commands: on from the chosen name to the end of the
// work, off again after success, failure or cancelling; never over a dialog or the error box
// (the shell fixture checks that for every window test).
// SPDX-License-Identifier: GPL-3.0-or-later
#include <Qsci/qsciscintillabase.h>

#include <QCursor>
#include <QGuiApplication>
#include <optional>
#include <string>

#include "app/gradient_button.h"
#include "editor/script_editor.h"
#include "shell_fixture.h"
#include "support/file_test_support.h"

namespace vog::test {
namespace {

enum class Ending { Succeeds, Fails, Cancelled };

struct FileCommand {
  const char* name;
  void (*run)(ShellTest& test);
  // The file the dialog answers with, and what the scratch folder holds beforehand.
  const char* chosen;
  void (*prepare)(const ScratchDir& dir);
};

void PrintTo(const FileCommand& command, std::ostream* os) { *os << command.name; }
void PrintTo(Ending ending, std::ostream* os) { *os << static_cast<int>(ending); }

class WaitCursorTest : public ShellTest {
 public:
  using ShellTest::choose;
};

void PrepareNothing(const ScratchDir&) {}
void PrepareMission(const ScratchDir& dir) {
  WriteBytes(dir.file("m.dat"), Flipped(std::string("!SET_HOUSE 11\r\n!SET_STREET")));
}
void PrepareText(const ScratchDir& dir) { WriteBytes(dir.file("m.txt"), "!SET_HOUSE 11\r\n"); }

const FileCommand kCommands[] = {
    {"Decode", [](ShellTest&) { Control<GradientButton>(Form1, "Decode")->click(); }, "m.dat",
     PrepareMission},
    {"Load1", [](ShellTest& t) { static_cast<WaitCursorTest&>(t).choose("Load1"); }, "m.txt",
     PrepareText},
    {"Save1", [](ShellTest& t) { static_cast<WaitCursorTest&>(t).choose("Save1"); }, "m",
     PrepareNothing},
    {"Button2", [](ShellTest&) { Control<GradientButton>(Form1, "Button2")->click(); }, "m.dat",
     PrepareNothing},
    {"Encode1", [](ShellTest& t) { static_cast<WaitCursorTest&>(t).choose("Encode1"); }, "m.dat",
     PrepareMission},
};

class FileCommandCursor : public WaitCursorTest,
                          public ::testing::WithParamInterface<std::tuple<FileCommand, Ending>> {};

TEST_P(FileCommandCursor, IsTheNormalOneAgainWhenTheCommandEnds) {
  const auto& [command, ending] = GetParam();
  ScratchDir dir;
  command.prepare(dir);
  switch (ending) {
    case Ending::Succeeds:
      dialogs.answers.push_back(QString::fromStdString(dir.file(command.chosen)));
      break;
    case Ending::Fails:
      // A folder that does not exist: nothing can be read from or written into it.
      dialogs.answers.push_back(QString::fromStdString(dir.file("missing/") + command.chosen));
      break;
    case Ending::Cancelled:
      dialogs.answers.push_back(std::nullopt);
      break;
  }
  command.run(*this);
  EXPECT_EQ(dialogs.errors.size(), ending == Ending::Fails ? 1U : 0U)
      << dialogs.errors.join("|").toStdString();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<FileCommand, Ending>>& info) {
  static const char* const kEndings[] = {"succeeds", "fails", "cancelled"};
  return std::string(std::get<0>(info.param).name) + "_" +
         kEndings[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Commands, FileCommandCursor,
                         ::testing::Combine(::testing::ValuesIn(kCommands),
                                            ::testing::Values(Ending::Succeeds, Ending::Fails,
                                                              Ending::Cancelled)),
                         CaseName);

// Loading and decoding put a whole file into the editor; the wait cursor is on while they do.
TEST_F(WaitCursorTest, IsOnWhileDecodeAndLoadFillTheEditor) {
  for (const FileCommand& command : {kCommands[0], kCommands[1]}) {
    ScratchDir dir;
    command.prepare(dir);
    std::optional<Qt::CursorShape> shapeWhileFilled;
    const auto connection =
        QObject::connect(MainEditor(), &QsciScintillaBase::SCN_MODIFIED, MainEditor(), [&] {
          const QCursor* cursor = QGuiApplication::overrideCursor();
          if (!shapeWhileFilled) shapeWhileFilled = cursor ? cursor->shape() : Qt::ArrowCursor;
        });
    dialogs.answers.push_back(QString::fromStdString(dir.file(command.chosen)));
    command.run(*this);
    QObject::disconnect(connection);
    EXPECT_EQ(shapeWhileFilled, Qt::WaitCursor) << command.name;
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << command.name;
  }
}

}  // namespace
}  // namespace vog::test
