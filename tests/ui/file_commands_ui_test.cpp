// The main window's file commands with answered dialogs: files written, document shown,
// dialog names and filters, cancelling, and failures in the error box.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <functional>
#include <string>

#include "app/gradient_button.h"
#include "editor/script_editor.h"
#include "shell_fixture.h"

namespace vog::test {
namespace {

const QString kTextFilter = "Textdateien (*.txt *.TXT)";

std::string Scrambled(std::string bytes) {
  for (char& byte : bytes) byte = static_cast<char>(static_cast<unsigned char>(byte) ^ 0xEF);
  return bytes;
}

class FileCommandsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(dir.isValid());
  }
  QString path(const QString& name) const { return dir.filePath(name); }

  static void write(const QString& file, const std::string& bytes) {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
  static std::string read(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return "<missing>";
    return in.readAll().toStdString();
  }
  void answer(const QString& file) { dialogs.answers.push_back(file); }
  void cancel() { dialogs.answers.push_back(std::nullopt); }
  ScriptDocument shown() const { return MainEditor()->document(); }

  // An explicit template: the default one holds the application name, whose '/' is no
  // file-name character.
  QTemporaryDir dir{QDir::tempPath() + "/vog-shell-XXXXXX"};
};

TEST_F(FileCommandsTest, DecodeWritesTheSidecarAndShowsIt) {
  const std::string text = "!SET_HOUSE 11\r\n!SET_STREET";
  write(path("mission1.dat"), Scrambled(text));
  write(path("mission1.dat.txt"), "older sidecar, replaced");

  answer(path("mission1.dat"));
  Control<GradientButton>(Form1, "Decode")->click();

  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_EQ(read(path("mission1.dat.txt")), text);
  EXPECT_EQ(read(path("mission1.dat")), Scrambled(text));
  EXPECT_EQ(shown().lines, (std::vector<std::string>{"!SET_HOUSE 11", "!SET_STREET"}));
  ASSERT_EQ(dialogs.questions.size(), 1u);
  EXPECT_FALSE(dialogs.questions[0].save);
}

TEST_F(FileCommandsTest, SaveTextAppendsTxtAndSetsTheFilterAfterwards) {
  MainEditor()->insertAtCaret("one\rtwo");
  answer(path("a.txt"));
  choose("Save1");
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_EQ(read(path("a.txt.txt")), "one\r\ntwo");
  EXPECT_EQ(read(path("a.txt")), "<missing>");
  EXPECT_EQ(dialogs.questions[0].filter, "");
  EXPECT_EQ(Form1->SaveDialog1.filter, kTextFilter);
  EXPECT_EQ(Form1->OpenDialog1.filter, "");
}

TEST_F(FileCommandsTest, SaveAsDatScramblesTheChosenFileAndKeepsTheDocument) {
  MainEditor()->insertAtCaret("!SET_HOUSE 11\r");
  const ScriptDocument before = shown();
  answer(path("mission"));
  Control<GradientButton>(Form1, "Button2")->click();
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_EQ(read(path("mission")), Scrambled("!SET_HOUSE 11\r\n"));
  EXPECT_EQ(shown(), before);
  EXPECT_TRUE(dialogs.questions[0].save);
}

TEST_F(FileCommandsTest, EncodeTwiceGivesBackTheFileAndLeavesTheDocument) {
  const std::string bytes = "any bytes \x01\xff";
  write(path("f.dat"), bytes);
  MainEditor()->insertAtCaret("kept");
  answer(path("f.dat"));
  choose("Encode1");
  EXPECT_EQ(read(path("f.dat")), Scrambled(bytes));
  answer(path("f.dat"));
  choose("Encode1");
  EXPECT_EQ(read(path("f.dat")), bytes);
  EXPECT_EQ(shown().lines, std::vector<std::string>{"kept"});
  // The save dialog offers the name chosen last time.
  EXPECT_EQ(dialogs.questions[1].initialName, path("f.dat"));
}

TEST_F(FileCommandsTest, LoadShowsTheFileWithItsBreakStyleAndNeuEmptiesTheDocument) {
  write(path("lf.txt"), "a\nb\n");
  answer(path("lf.txt"));
  choose("Load1");
  EXPECT_EQ(shown().lines, (std::vector<std::string>{"a", "b", ""}));
  EXPECT_EQ(shown().style, LineBreakStyle::Lf);

  choose("Clear1");
  EXPECT_EQ(MainEditor()->lineCount(), 0);
  EXPECT_EQ(shown().style, LineBreakStyle::Lf);
  EXPECT_TRUE(dialogs.questions.size() == 1u) << "Neu asks nothing";
}

TEST_F(FileCommandsTest, RowCountShowsTheLinesAfterEveryLoadAndClear) {
  const auto rowCount = [] { return Control<QLabel>(Form1, "StatusBar1Panel0")->text(); };
  write(path("m.dat"), Scrambled("1\r\n2\r\n3"));
  answer(path("m.dat"));
  Control<GradientButton>(Form1, "Decode")->click();
  EXPECT_EQ(rowCount(), "Row Count 3") << "Decoden";

  // The break at the end gives the empty last line, which counts.
  write(path("five.txt"), "a\nb\nc\nd\n");
  answer(path("five.txt"));
  choose("Load1");
  EXPECT_EQ(rowCount(), "Row Count 5") << "TXT laden";

  // A load that fails leaves document and count as they were.
  answer(path("missing.txt"));
  choose("Load1");
  EXPECT_EQ(dialogs.errors.size(), 1);
  EXPECT_EQ(rowCount(), "Row Count 5") << "failed load";

  choose("Clear1");
  EXPECT_EQ(rowCount(), "Row Count 0") << "Neu";

  write(path("empty.txt"), "");
  answer(path("empty.txt"));
  choose("Load1");
  EXPECT_EQ(rowCount(), "Row Count 0") << "an empty file";
}

TEST_F(FileCommandsTest, TextFilterComesAfterTheFirstLoadAndServesDecodeToo) {
  write(path("x.txt"), "x");
  write(path("m.dat"), Scrambled("m"));
  answer(path("x.txt"));
  choose("Load1");
  answer(path("m.dat"));
  Control<GradientButton>(Form1, "Decode")->click();
  answer(path("saved"));
  Control<GradientButton>(Form1, "Button2")->click();

  ASSERT_EQ(dialogs.questions.size(), 3u);
  EXPECT_EQ(dialogs.questions[0].filter, "");
  EXPECT_EQ(dialogs.questions[1].filter, kTextFilter);
  EXPECT_EQ(dialogs.questions[1].initialName, path("x.txt"));
  EXPECT_EQ(dialogs.questions[2].filter, "") << "the save dialog has a filter of its own";
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(FileCommandsTest, EachDialogNamesItsCommandAndWhatItsButtonDoes) {
  const struct {
    std::function<void()> run;
    bool save;
    const char* title;
    const char* acceptLabel;
  } commands[] = {
      {[] { Control<GradientButton>(Form1, "Decode")->click(); }, false, "Decoden", "&Öffnen"},
      {[this] { choose("Load1"); }, false, "TXT laden", "&Öffnen"},
      {[this] { choose("Save1"); }, true, "TXT speichern", "&Speichern"},
      {[] { Control<GradientButton>(Form1, "Button2")->click(); }, true, "Save as DAT",
       "&Speichern"},
      {[this] { choose("Encode1"); }, true, "Encode DAT", "&Umwandeln"},
  };
  for (const auto& command : commands) {
    cancel();
    command.run();
    ASSERT_FALSE(dialogs.questions.empty()) << command.title;
    EXPECT_EQ(dialogs.questions.back().save, command.save) << command.title;
    EXPECT_EQ(dialogs.questions.back().title, command.title);
    EXPECT_EQ(dialogs.questions.back().acceptLabel, command.acceptLabel) << command.title;
  }
  // The captions are the dialogs' own: a switch of the menus' language leaves them.
  choose("Englisch1");
  cancel();
  choose("Load1");
  EXPECT_EQ(dialogs.questions.back().title, "TXT laden");
}

TEST_F(FileCommandsTest, CancellingAnyDialogChangesNothing) {
  MainEditor()->insertAtCaret("untouched");
  const ScriptDocument before = shown();
  const std::pair<const char*, std::function<void()>> commands[] = {
      {"Decoden", [] { Control<GradientButton>(Form1, "Decode")->click(); }},
      {"Save as DAT", [] { Control<GradientButton>(Form1, "Button2")->click(); }},
      {"TXT laden", [this] { choose("Load1"); }},
      {"TXT speichern", [this] { choose("Save1"); }},
      {"Encode DAT", [this] { choose("Encode1"); }},
  };
  for (const auto& [name, run] : commands) {
    cancel();
    run();
    EXPECT_EQ(shown(), before) << name;
    EXPECT_EQ(Form1->OpenDialog1.filter, "") << name;
    EXPECT_EQ(Form1->SaveDialog1.filter, "") << name;
    EXPECT_EQ(Form1->OpenDialog1.fileName, "") << name;
    EXPECT_EQ(Form1->SaveDialog1.fileName, "") << name;
  }
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(FileCommandsTest, MissingFileShowsTheErrorAndTheNextCommandWorks) {
  MainEditor()->insertAtCaret("still here");
  answer(path("missing.dat"));
  Control<GradientButton>(Form1, "Decode")->click();
  ASSERT_EQ(dialogs.errors, QStringList{"Datei nicht gefunden."});
  EXPECT_EQ(shown().lines, std::vector<std::string>{"still here"});
  EXPECT_EQ(read(path("missing.dat.txt")), "<missing>");

  answer(path("missing.dat"));
  choose("Encode1");
  EXPECT_EQ(dialogs.errors.size(), 2);
  EXPECT_EQ(dialogs.errors.back(), "Datei nicht gefunden.");
  EXPECT_EQ(read(path("missing.dat")), "<missing>");

  write(path("ok.txt"), "loaded");
  answer(path("ok.txt"));
  choose("Load1");
  EXPECT_EQ(dialogs.errors.size(), 2);
  EXPECT_EQ(shown().lines, std::vector<std::string>{"loaded"});
  EXPECT_TRUE(Form1->isVisible());
}

TEST_F(FileCommandsTest, FailedLoadKeepsTheDocumentButSetsTheFilter) {
  MainEditor()->insertAtCaret("kept");
  answer(path("nope.txt"));
  choose("Load1");
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_TRUE(
      dialogs.errors[0].startsWith("Datei " + path("nope.txt") + " kann nicht geöffnet werden."))
      << dialogs.errors[0].toStdString();
  EXPECT_TRUE(dialogs.errors[0].endsWith('.'));
  EXPECT_EQ(shown().lines, std::vector<std::string>{"kept"});
  EXPECT_EQ(Form1->OpenDialog1.filter, kTextFilter);
}

TEST_F(FileCommandsTest, FailedSaveLeavesTheFilterUnset) {
  answer(path("no/such/folder/a"));
  choose("Save1");
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_TRUE(dialogs.errors[0].startsWith("Datei \"" + path("no/such/folder/a.txt") +
                                           "\" kann nicht erstellt werden."))
      << dialogs.errors[0].toStdString();
  EXPECT_EQ(Form1->SaveDialog1.filter, "");
  EXPECT_EQ(Form1->SaveDialog1.fileName, path("no/such/folder/a"));
}

}  // namespace
}  // namespace vog::test
