// The village builder window driven through its controls by name: enabled states, roads,
// houses, failures in the error box, the snippet's bytes and its files.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/village_builder_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cerrno>
#include <string>
#include <vector>

#include "base/code_page.h"
#include "base/io_errors.h"
#include "editor/script_editor.h"
#include "support/file_test_support.h"
#include "tools/snippet_box.h"
#include "tools/snippet_file.h"
#include "ui/scripted_dialogs.h"
#include "ui/shell_fixture.h"

namespace vog::test {
namespace {

const char* const kArrows[] = {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4"};

std::string EveryByte() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

std::string ReadFile(const QString& path) {
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) return "<missing>";
  return in.readAll().toStdString();
}

void WriteFile(const QString& path, const std::string& bytes) {
  QFile out(path);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// The scripted dialogs, and what the snippet held when a message box came up.
class RecordingDialogs final : public UserDialogs {
 public:
  std::optional<QString> openFileName(QWidget* parent, const FileDialogText& text,
                                      const QString& initialName, const QString& filter) override {
    return scripted.openFileName(parent, text, initialName, filter);
  }
  std::optional<QString> saveFileName(QWidget* parent, const FileDialogText& text,
                                      const QString& initialName, const QString& filter) override {
    return scripted.saveFileName(parent, text, initialName, filter);
  }
  void showError(QWidget* parent, const QString& text) override {
    scripted.showError(parent, text);
  }
  void showMessage(QWidget* parent, const QString& text) override {
    snippetAtMessage = parent->findChild<SnippetBox*>("Memo1")->text();
    scripted.showMessage(parent, text);
  }

  ScriptedDialogs scripted;
  std::string snippetAtMessage;
};

class VillageBuilderTest : public testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(dialogs.scripted.unexpectedDialogs, 0); }

  template <class T = QWidget>
  T* control(const char* name) {
    T* found = form.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // A click as the user makes it: a disabled button takes none.
  void click(const char* name) {
    QAbstractButton* button = control<QAbstractButton>(name);
    ASSERT_NE(button, nullptr);
    button->click();
  }
  void type(const char* name, const QString& text) { control<QLineEdit>(name)->setText(text); }
  void startRoad(const QString& x, const QString& y) {
    type("Edit1", x);
    type("Edit2", y);
    click("Button5");
  }
  std::string snippet() { return control<SnippetBox>("Memo1")->text(); }
  void setSnippet(const std::string& bytes) { control<SnippetBox>("Memo1")->setText(bytes, false); }
  bool enabled(const char* name) { return control(name)->isEnabled(); }
  // All four arrows share one state; a mixed state shows as a failure here.
  bool arrowsEnabled() {
    const bool first = enabled(kArrows[0]);
    for (const char* arrow : kArrows) EXPECT_EQ(enabled(arrow), first) << arrow;
    return first;
  }
  const QStringList& errors() const { return dialogs.scripted.errors; }
  const QStringList& messages() const { return dialogs.scripted.messages; }

  RecordingDialogs dialogs;
  std::vector<std::string> inserted;
  TForm3 form{dialogs, [this](const std::vector<std::string>& pieces) {
                inserted.insert(inserted.end(), pieces.begin(), pieces.end());
              }};
};

TEST_F(VillageBuilderTest, ControlsSitWhereTheLayoutPutsThem) {
  const struct {
    const char* name;
    QRect geometry;
    const char* caption;
  } cases[] = {
      {"SpeedButton1", {56, 8, 41, 41}, ""},
      {"SpeedButton4", {8, 56, 41, 41}, ""},
      {"Image1", {56, 56, 41, 41}, ""},
      {"SpeedButton2", {104, 56, 41, 41}, ""},
      {"SpeedButton3", {56, 104, 41, 41}, ""},
      {"Edit1", {8, 168, 57, 21}, ""},
      {"Edit2", {72, 168, 57, 21}, ""},
      {"Button5", {8, 192, 121, 17}, "Go"},
      {"GroupBox1", {136, 160, 153, 57}, "Info"},
      {"Edit3", {176, 8, 113, 21}, ""},
      {"Button1", {160, 40, 129, 17}, "Place House"},
      {"GroupBox2", {160, 64, 129, 81}, "Building Info"},
      {"Memo1", {296, 8, 145, 177}, ""},
      {"Button2", {296, 192, 145, 25}, "Add to Script"},
      {"Button6", {448, 8, 177, 17}, "Save text"},
      {"Button7", {448, 32, 177, 17}, "Load text"},
      {"Button4", {448, 56, 177, 17}, "Select text"},
      {"Button3", {448, 80, 177, 17}, "Delete text"},
      {"GroupBox3", {448, 96, 169, 121}, "Info"},
      {"Memo2", {8, 16, 153, 97}, ""},
  };
  for (const auto& c : cases) {
    QWidget* widget = control(c.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->geometry(), c.geometry) << c.name;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      EXPECT_EQ(button->text(), c.caption) << c.name;
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
      EXPECT_EQ(group->title(), c.caption) << c.name;
    }
  }
  for (const char* arrow : kArrows) {
    EXPECT_FALSE(control<QAbstractButton>(arrow)->icon().isNull()) << arrow;
  }
  EXPECT_FALSE(control<QLabel>("Image1")->pixmap().isNull());
  EXPECT_TRUE(control<QLabel>("Image1")->hasScaledContents());
  EXPECT_EQ(control(("Memo2"))->parentWidget(), control("GroupBox3"));

  const struct {
    const char* name;
    QPoint at;
    const char* text;
  } labels[] = {
      {"Label1", {8, 152}, "X"}, {"Label2", {72, 152}, "Y"}, {"Label5", {160, 12}, "ID:"}};
  for (const auto& label : labels) {
    EXPECT_EQ(control<QLabel>(label.name)->pos(), label.at) << label.name;
    EXPECT_EQ(control<QLabel>(label.name)->text(), label.text) << label.name;
  }

  const auto texts = [](QGroupBox* group) {
    QStringList shown;
    for (const QLabel* label : group->findChildren<QLabel*>()) {
      shown << label->text();
      // Nothing is cut off at the frame.
      EXPECT_LE(label->geometry().right(), group->width() - 1) << label->text().toStdString();
      EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
    }
    return shown;
  };
  EXPECT_EQ(texts(control<QGroupBox>("GroupBox1")),
            (QStringList{"Just put in Start position X+Y", "and press go! Happy Scriptin'!"}));
  EXPECT_EQ(texts(control<QGroupBox>("GroupBox2")),
            (QStringList{"Enter the buidling ID u ", "want to place. This tool",
                         "places the build above", "the street ;)"}));
  EXPECT_EQ(form.font().pointSize(), 8);
}

TEST_F(VillageBuilderTest, InfoBoxHoldsItsSixLinesAndTakesNoInput) {
  auto* memo2 = control<QPlainTextEdit>("Memo2");
  EXPECT_EQ(memo2->toPlainText().split('\n'),
            (QStringList{"To avoid bugs and issues, ", "i've added this box. Build ",
                         "the script u want to add to ", "ur existin' script, select the",
                         "position u want to add it ", "and click \"Add to script\"!"}));
  EXPECT_FALSE(memo2->isEnabled());
  EXPECT_EQ(memo2->palette().color(QPalette::Disabled, QPalette::Base),
            memo2->palette().color(QPalette::Disabled, QPalette::Button));
}

TEST_F(VillageBuilderTest, TabWalksTheControlsInTheirOrder) {
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  EXPECT_EQ(QApplication::focusWidget(), control("Button5"));

  QStringList order{QApplication::focusWidget()->objectName()};
  for (int i = 0; i < 11; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    order << QApplication::focusWidget()->objectName();
  }
  EXPECT_EQ(order, (QStringList{"Button5", "Edit1", "Edit2", "Edit3", "Button1", "Memo1", "Button2",
                                "Button3", "Button4", "Button6", "Button7", "Button5"}));
  // Tab left the snippet box without typing into it.
  EXPECT_EQ(snippet(), "\r\n");
}

TEST_F(VillageBuilderTest, GoEnablesTheArrowsForTheRestOfTheRun) {
  EXPECT_FALSE(arrowsEnabled());
  for (const char* name : {"Button5", "Button1", "Button2", "Button3", "Button4", "Button6",
                           "Button7", "Edit1", "Edit2", "Edit3", "Memo1"}) {
    EXPECT_TRUE(enabled(name)) << name;
  }
  EXPECT_EQ(control<QLineEdit>("Edit1")->text(), "");
  EXPECT_EQ(snippet(), "\r\n");

  // An arrow does nothing while disabled.
  click("SpeedButton1");
  EXPECT_EQ(snippet(), "\r\n");

  // A failed Go changes nothing.
  const struct {
    const char* x;
    const char* y;
    const char* message;
  } failures[] = {
      {"", "", "'' ist kein gültiger Integerwert."},
      {"5 ", "1", "'5 ' ist kein gültiger Integerwert."},
      {"5", "y", "'y' ist kein gültiger Integerwert."},
  };
  for (const auto& f : failures) {
    startRoad(f.x, f.y);
    EXPECT_EQ(errors().back(), f.message);
    EXPECT_TRUE(enabled("Button5"));
    EXPECT_FALSE(arrowsEnabled());
    EXPECT_EQ(snippet(), "\r\n");
  }
  EXPECT_EQ(errors().size(), static_cast<qsizetype>(std::size(failures)));

  startRoad("007", " 5");
  EXPECT_EQ(snippet(), "!SET_STREET 7 5\r\n");
  EXPECT_FALSE(enabled("Button5"));
  EXPECT_TRUE(arrowsEnabled());

  // Any change of X or Y enables Go again; nothing disables the arrows.
  type("Edit2", " 5 ");
  EXPECT_TRUE(enabled("Button5"));
  click("Button5");
  EXPECT_EQ(errors().back(), "' 5 ' ist kein gültiger Integerwert.");
  EXPECT_TRUE(arrowsEnabled());
  click("Button3");
  EXPECT_EQ(snippet(), "");
  control<SnippetBox>("Memo1")->appendPlainText("typed by hand");
  form.show();
  form.hide();
  form.show();
  EXPECT_TRUE(arrowsEnabled());
  EXPECT_TRUE(enabled("Button5"));
  type("Edit1", "1");
  type("Edit2", "2");
  click("Button5");
  EXPECT_FALSE(enabled("Button5"));
  type("Edit1", "3");
  EXPECT_TRUE(enabled("Button5"));
}

TEST_F(VillageBuilderTest, RoadGrowsOneTileAtATimeFromTheLastLine) {
  startRoad("10", "20");
  for (const char* arrow : {"SpeedButton1", "SpeedButton1", "SpeedButton2", "SpeedButton3",
                            "SpeedButton4", "SpeedButton4"}) {
    click(arrow);
  }
  EXPECT_EQ(snippet(),
            "!SET_STREET 10 20\r\n"
            "!SET_STREET 10 19\r\n"
            "!SET_STREET 10 18\r\n"
            "!SET_STREET 11 18\r\n"
            "!SET_STREET 11 19\r\n"
            "!SET_STREET 10 19\r\n"
            "!SET_STREET 9 19\r\n");
  EXPECT_TRUE(errors().empty());
  // The caret follows the end, where a later Go puts its line.
  auto* memo = control<SnippetBox>("Memo1");
  EXPECT_EQ(memo->textCursor().position(), memo->document()->characterCount() - 1);
}

TEST_F(VillageBuilderTest, StepsReadWhateverTheLastLineHolds) {
  // Typed by hand, without a final break; a second Go joins its line to it.
  setSnippet("12 34");
  click("SpeedButton1");  // disabled: nothing yet
  startRoad("1", "2");
  EXPECT_EQ(snippet(), "!SET_STREET 1 212 34");
  setSnippet("!SET_STREET 12,34");
  click("SpeedButton2");
  EXPECT_EQ(snippet(), "!SET_STREET 12,34\r\n!SET_STREET 13 34");
  type("Edit1", "5");
  click("Button5");
  EXPECT_EQ(snippet(), "!SET_STREET 12,34\r\n!SET_STREET 13 34!SET_STREET 5 2");
  click("SpeedButton3");
  EXPECT_EQ(snippet(), "!SET_STREET 12,34\r\n!SET_STREET 13 34!SET_STREET 5 2\r\n!SET_STREET 5 3");

  // Failures append nothing.
  const struct {
    std::string text;
    const char* message;
  } failures[] = {
      {"!SET_STREET 1 2\r\n\r\n", "Listenindex überschreitet das Maximum (0)"},
      {"", "Listenindex überschreitet das Maximum (0)"},
      {"!SET_STREET 1 2\r\n12", "Listenindex überschreitet das Maximum (1)"},
      {"!SET_STREET 12 34 // end", "'//' ist kein gültiger Integerwert."},
      // The message shows the field as the box shows it.
      {"!SET_STREET 1 Stra\xdf"
       "e",
       "'Stra\u00dfe' ist kein gültiger Integerwert."},
  };
  for (const auto& f : failures) {
    setSnippet(f.text);
    click("SpeedButton1");
    EXPECT_EQ(errors().back(), QString::fromUtf8(f.message)) << f.text;
    EXPECT_EQ(snippet(), f.text);
  }
}

TEST_F(VillageBuilderTest, HouseStandsAboveTheRoadEndWhichIsRepeated) {
  startRoad("10", "20");
  type("Edit3", "13");
  click("Button1");
  type("Edit3", "07");
  click("Button1");
  type("Edit3", "-1");
  click("Button1");
  // The next step goes on from the road end, not from the house.
  click("SpeedButton1");
  EXPECT_EQ(snippet(),
            "!SET_STREET 10 20\r\n"
            "!SET_HOUSE 13 11 19\r\n"
            "!SET_STREET  10 20\r\n"
            "!SET_HOUSE 07 11 19\r\n"
            "!SET_STREET  10 20\r\n"
            "!SET_HOUSE -1 10 19\r\n"
            "!SET_STREET  10 20\r\n"
            "!SET_STREET 10 19\r\n");
  EXPECT_TRUE(errors().empty());
  EXPECT_TRUE(messages().empty());
}

TEST_F(VillageBuilderTest, UnknownHouseIdIsToldAfterItsLinesAreAppended) {
  startRoad("10", "20");
  type("Edit3", "29");
  click("Button1");
  EXPECT_TRUE(messages().empty());
  type("Edit3", "30");
  click("Button1");
  const std::string expected =
      "!SET_STREET 10 20\r\n!SET_HOUSE 29 10 19\r\n!SET_STREET  10 20\r\n"
      "!SET_HOUSE 30 10 19\r\n!SET_STREET  10 20\r\n";
  EXPECT_EQ(snippet(), expected);
  EXPECT_EQ(dialogs.snippetAtMessage, expected);
  EXPECT_EQ(messages(), QStringList{QString::fromUtf8("The Build ID 30 dosn\u00b4t exist!")});
  EXPECT_TRUE(errors().empty());
}

TEST_F(VillageBuilderTest, FailedHouseAppendsNothing) {
  type("Edit3", "13");
  click("Button1");
  EXPECT_EQ(errors().back(), "Listenindex überschreitet das Maximum (0)");
  EXPECT_EQ(snippet(), "\r\n");

  startRoad("10", "20");
  for (const char* id : {"", "x", "13 "}) {
    type("Edit3", id);
    click("Button1");
    EXPECT_EQ(errors().back(), QString("'%1' ist kein gültiger Integerwert.").arg(id));
    EXPECT_EQ(snippet(), "!SET_STREET 10 20\r\n");
  }
  EXPECT_TRUE(messages().empty());
}

TEST_F(VillageBuilderTest, GoInsertsAtTheCaretBeforeTheSelection) {
  setSnippet("AB\r\nCD");
  auto* memo = control<SnippetBox>("Memo1");
  QTextCursor cursor = memo->textCursor();
  cursor.setPosition(4);                           // from the start of the second line ...
  cursor.setPosition(1, QTextCursor::KeepAnchor);  // ... back to after "A"
  memo->setTextCursor(cursor);
  startRoad("1", "2");
  EXPECT_EQ(snippet(), "A!SET_STREET 1 2B\r\nCD");
  EXPECT_FALSE(memo->textCursor().hasSelection());
  EXPECT_EQ(memo->textCursor().position(), 1 + 15);
}

TEST_F(VillageBuilderTest, AddToScriptHandsOverTheWholeSnippetOnce) {
  startRoad("10", "20");
  click("SpeedButton2");
  click("Button2");
  EXPECT_EQ(inserted, (std::vector<std::string>{"!SET_STREET 10 20\r\n!SET_STREET 11 20\r\n"}));
  EXPECT_EQ(snippet(), "!SET_STREET 10 20\r\n!SET_STREET 11 20\r\n");
}

TEST_F(VillageBuilderTest, SelectTextSelectsAllAndFocusesTheBox) {
  setSnippet("!SET_STREET 1 2\r\nX");
  click("Button4");
  auto* memo = control<SnippetBox>("Memo1");
  EXPECT_EQ(memo->textCursor().selectedText().size(), 17);
  EXPECT_EQ(form.focusWidget(), memo);
}

TEST_F(VillageBuilderTest, DeleteTextEmptiesTheBoxAsOneUndoableStep) {
  setSnippet("!SET_STREET 1 2\r\n");
  click("Button3");
  EXPECT_EQ(snippet(), "");
  EXPECT_TRUE(dialogs.scripted.questions.empty());
  control<SnippetBox>("Memo1")->undo();
  EXPECT_EQ(snippet(), "!SET_STREET 1 2\r\n");
}

TEST_F(VillageBuilderTest, TypedAndPastedTextKeepsToTheCodePage) {
  auto* memo = control<SnippetBox>("Memo1");
  setSnippet("");
  for (const QChar typed : QString::fromUtf8("a\u20ac\u03a9")) {
    QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_unknown, QString(typed), Qt::NoModifier);
  }
  QTest::keyClick(memo, Qt::Key_Return, Qt::ShiftModifier);
  QApplication::clipboard()->setText(QString::fromUtf8("\u2028b\u00e4\u4e2d\r\nc"));
  memo->paste();
  EXPECT_EQ(snippet(), "a\x80?\r\n?b\xe4?\r\nc");
}

class SnippetFileTest : public VillageBuilderTest {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  QString path(const QString& name) const { return dir.filePath(name); }
  void answer(const QString& name) { dialogs.scripted.answers.push_back(name); }
  const auto& questions() const { return dialogs.scripted.questions; }

  QTemporaryDir dir{QDir::tempPath() + "/vog-village-XXXXXX"};
};

TEST_F(SnippetFileTest, EveryByteValueSurvivesLoadShowAndSave) {
  WriteFile(path("all.bytes"), EveryByte());
  answer(path("all.bytes"));
  click("Button7");
  ASSERT_TRUE(errors().empty()) << errors().join("; ").toStdString();

  // Lone CR and LF came in as CR LF; every other byte as it was, and shown as the main
  // editor shows it.
  std::string expected = EveryByte();
  expected.replace(0x0d, 1, "\r\n");
  expected.replace(0x0a, 1, "\r\n");
  EXPECT_EQ(snippet(), expected);
  QString shown = control<QPlainTextEdit>("Memo1")->document()->toRawText();
  shown.replace(QChar(0x2029), "\r\n");
  EXPECT_EQ(shown.toStdString(), Cp1252ToUtf8(expected));
  EXPECT_TRUE(shown.contains(QChar(0x20ac)));  // 0x80

  answer(path("copy"));
  click("Button6");
  EXPECT_EQ(ReadFile(path("copy.vset")), expected);

  // And back again, unchanged now that every break is CR LF.
  click("Button3");
  answer(path("copy.vset"));
  click("Button7");
  EXPECT_EQ(snippet(), expected);
  EXPECT_TRUE(errors().empty());
}

TEST_F(SnippetFileTest, SaveAlwaysAppendsTheExtensionAndThenFilters) {
  startRoad("10", "20");
  answer(path("a"));
  click("Button6");
  answer(path("a.vset"));
  click("Button6");
  EXPECT_EQ(ReadFile(path("a.vset")), "!SET_STREET 10 20\r\n");
  EXPECT_EQ(ReadFile(path("a.vset.vset")), "!SET_STREET 10 20\r\n");
  ASSERT_EQ(questions().size(), 2U);
  EXPECT_TRUE(questions()[0].save);
  EXPECT_EQ(questions()[0].title, "Save text");
  EXPECT_EQ(questions()[0].acceptLabel, "&Speichern");
  EXPECT_EQ(questions()[0].filter, "");
  EXPECT_EQ(questions()[1].filter, kSnippetSaveFilter);
  EXPECT_EQ(questions()[1].initialName, path("a"));
  // Nothing left beside the files.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);

  // Cancelling writes nothing and asks nothing else.
  dialogs.scripted.answers.push_back(std::nullopt);
  click("Button6");
  EXPECT_TRUE(errors().empty());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(SnippetFileTest, SaveFailureLeavesFilterAndSnippetAsTheyWere) {
  setSnippet("!SET_STREET 1 2");
  answer(path("missing/a"));
  click("Button6");
  const std::string target = path("missing/a.vset").toStdString();
  EXPECT_EQ(
      errors(),
      QStringList{QString::fromStdString("Datei \"" + target + "\" kann nicht erstellt werden. " +
                                         SystemErrorText(test::kMissingFolderError) + ".")});
  EXPECT_EQ(form.SaveDialog1.filter, "");
  EXPECT_EQ(snippet(), "!SET_STREET 1 2");
}

TEST_F(SnippetFileTest, LoadTakesAnyNameAndSetsTheFilterFirst) {
  WriteFile(path("road.txt"), "!SET_STREET 1 2\n!SET_STREET 1 1\r\n");
  answer(path("road.txt"));
  click("Button7");
  EXPECT_EQ(snippet(), "!SET_STREET 1 2\r\n!SET_STREET 1 1\r\n");
  EXPECT_FALSE(questions()[0].save);
  EXPECT_EQ(questions()[0].title, "Load text");
  EXPECT_EQ(questions()[0].acceptLabel, "&Öffnen");
  EXPECT_EQ(questions()[0].filter, "");
  EXPECT_EQ(form.OpenDialog1.filter, kSnippetOpenFilter);
  // A load replaces the snippet as one step the user can undo.
  control<SnippetBox>("Memo1")->undo();
  EXPECT_EQ(snippet(), "\r\n");
}

TEST_F(SnippetFileTest, LoadFailuresLeaveTheSnippetAsItWas) {
  setSnippet("!SET_STREET 1 2\r\n");
  WriteFile(path("big.vset"), std::string(kSnippetCapacity + 1, 'x'));
  const std::string missing = path("missing.vset").toStdString();
  const struct {
    QString chosen;
    std::string message;
  } cases[] = {
      {path("missing.vset"),
       "Datei " + missing + " kann nicht geöffnet werden. " + SystemErrorText(ENOENT) + "."},
      {path("big.vset"), "Text überschreitet Memo-Kapazität."},
  };
  for (const auto& c : cases) {
    answer(c.chosen);
    click("Button7");
    EXPECT_EQ(errors().back().toStdString(), c.message);
    EXPECT_EQ(snippet(), "!SET_STREET 1 2\r\n");
  }
  // The filter was set before the file was read.
  EXPECT_EQ(questions()[1].filter, kSnippetOpenFilter);
  EXPECT_EQ(form.OpenDialog1.filter, kSnippetOpenFilter);

  dialogs.scripted.answers.push_back(std::nullopt);
  click("Button7");
  EXPECT_EQ(errors().size(), 2);
  EXPECT_EQ(snippet(), "!SET_STREET 1 2\r\n");
}

// One limit for every way into the snippet, so that whatever "Save text" writes, "Load text"
// takes back: typing, an input method, a paste and the window's own lines stop at it alike.
TEST_F(SnippetFileTest, NoWayInMakesTheSnippetLargerThanLoadTakes) {
  auto* memo = control<SnippetBox>("Memo1");
  const QString tooLarge = "Text überschreitet Memo-Kapazität.";
  const auto refused = [&] {
    QCoreApplication::processEvents();  // the box reports once its event is over
    const bool said = !errors().isEmpty() && errors().back() == tooLarge;
    dialogs.scripted.errors.clear();
    return said;
  };
  std::string almostFull;
  while (almostFull.size() + 19 < kSnippetCapacity) almostFull += "!SET_STREET 10 20\r\n";
  almostFull.append(kSnippetCapacity - 1 - almostFull.size(), 'x');

  setSnippet("");
  QApplication::clipboard()->setText(QString::fromStdString(almostFull + "yy"));
  memo->paste();
  EXPECT_TRUE(refused());
  EXPECT_EQ(snippet(), "");
  QApplication::clipboard()->setText(QString::fromStdString(almostFull));
  memo->paste();
  EXPECT_FALSE(refused());
  ASSERT_EQ(memo->byteSize(), kSnippetCapacity - 1);

  QTest::keyClicks(memo, "z");  // the last byte that fits
  EXPECT_FALSE(refused());
  QTest::keyClicks(memo, "w");
  EXPECT_TRUE(refused());
  QInputMethodEvent commit;
  commit.setCommitString(QString::fromUtf8("\u00ea"));
  QCoreApplication::sendEvent(memo, &commit);
  EXPECT_TRUE(refused());
  startRoad("1", "2");  // "Go" inserts at the caret
  EXPECT_TRUE(refused());
  EXPECT_FALSE(arrowsEnabled());
  EXPECT_EQ(snippet(), almostFull + "z");
  // Taking bytes away makes room again, and a break takes two.
  QTest::keyClick(memo, Qt::Key_Backspace);
  QTest::keyClick(memo, Qt::Key_Return);
  EXPECT_TRUE(refused());
  QTest::keyClick(memo, Qt::Key_Backspace);
  QTest::keyClick(memo, Qt::Key_Return);
  EXPECT_FALSE(refused());

  answer(path("full"));
  click("Button6");
  EXPECT_EQ(ReadFile(path("full.vset")).size(), kSnippetCapacity);
  click("Button3");
  answer(path("full.vset"));
  click("Button7");
  EXPECT_TRUE(errors().empty()) << errors().join("; ").toStdString();
  EXPECT_EQ(memo->byteSize(), kSnippetCapacity);
  EXPECT_EQ(snippet(), ReadFile(path("full.vset")));
}

// With the windows of the program: the snippet lands at the main editor's caret.
TEST_F(ShellTest, AddToScriptInsertsTheSnippetAtTheMainEditorsCaret) {
  ScriptEditor* editor = MainEditor();
  editor->replaceDocument(ParseScriptText("!A\r\n!B"));
  editor->setCaretPosition({2, 1});
  QSignalSpy changes(editor, &ScriptEditor::changed);

  Control<QLineEdit>(Form3, "Edit1")->setText("10");
  Control<QLineEdit>(Form3, "Edit2")->setText("20");
  Control<QPushButton>(Form3, "Button5")->click();
  Control<QToolButton>(Form3, "SpeedButton1")->click();
  Control<QPushButton>(Form3, "Button2")->click();
  EXPECT_EQ(editor->document().lines,
            (std::vector<std::string>{"!A", "!SET_STREET 10 20", "!SET_STREET 10 19", "!B"}));
  EXPECT_EQ(changes.count(), 1);

  // After "Delete text" there is nothing to add: no change at all.
  Control<QPushButton>(Form3, "Button3")->click();
  Control<QPushButton>(Form3, "Button2")->click();
  EXPECT_EQ(editor->document().lines.size(), 4U);
  EXPECT_EQ(changes.count(), 1);
  EXPECT_TRUE(dialogs.errors.empty());
}

}  // namespace
}  // namespace vog::test
