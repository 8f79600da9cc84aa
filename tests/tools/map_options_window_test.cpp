// The map options window: its folder and file lists from the start-up folder on, entering a
// folder, and the two header lines it writes at the main editor's caret.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/script_editor.h"
#include "support/file_test_support.h"
#include "support/shell_fixture.h"
#include "support/window_layout.h"
#include "tools/map_options_window.h"

namespace vog::test {
namespace {

std::vector<std::string> TextsOf(const QListWidget* list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list->count(); ++i) texts.push_back(list->item(i)->text().toStdString());
  return texts;
}

// The separator of the platform's usual paths, and the root of the scratch folder's: "/" on
// POSIX systems, a drive letter and backslashes on Windows.
const std::string kSeparator = kWindows ? "\\" : "/";
std::string RootOf(const std::string& path) { return kWindows ? path.substr(0, 3) : "/"; }

// The levels of a path as the folder list names them: the root, then one name per folder.
std::vector<std::string> LevelNames(const std::string& path) {
  const std::string root = RootOf(path);
  std::vector<std::string> names{root};
  for (std::size_t start = root.size(); start < path.size();) {
    const std::size_t end = std::min(path.find(kSeparator, start), path.size());
    names.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

std::vector<std::string> Plus(std::vector<std::string> first,
                              const std::vector<std::string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// The windows are built with the working folder inside a scratch folder holding a few
// subfolders and files; the old working folder comes back afterwards.
class MapOptionsTest : public ShellTest {
 protected:
  void SetUp() override {
    start_ = scratch_.path() + kSeparator + "start here";
    MakeFolder(start_);
    for (const char* folder : {"maps", "Archive", "my maps", "maps/deeper"}) {
      MakeFolder(start_ + "/" + folder);
    }
    for (const char* file :
         {"b.map", "A.map", "readme.txt", "maps/one.map", "maps/Two.MAP", "my maps/x.map"}) {
      WriteBytes(start_ + "/" + file, "map");
    }
    savedFolder_ = std::filesystem::current_path();
    std::filesystem::current_path(FsPath(start_));
    ShellTest::SetUp();
  }
  void TearDown() override {
    ShellTest::TearDown();
    std::filesystem::current_path(savedFolder_);
  }

  static void Load(const std::vector<std::string>& lines) {
    ScriptDocument doc;
    doc.lines = lines;
    MainEditor()->replaceDocument(doc);
  }
  static std::vector<std::string> Lines() { return MainEditor()->document().lines; }

  // The folder-list entry with this text.
  static QListWidgetItem* Entry(const char* text) {
    const auto found =
        Control<QListWidget>(Form6, "DirectoryListBox1")->findItems(text, Qt::MatchExactly);
    return found.size() == 1 ? found.front() : nullptr;
  }
  static void DoubleClick(QListWidgetItem* entry) {
    ASSERT_NE(entry, nullptr);
    QListWidget* list = Control<QListWidget>(Form6, "DirectoryListBox1");
    list->scrollToItem(entry);
    const QPoint at = list->visualItemRect(entry).center();
    // What the system sends for a double click: press, release, double click, release.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
  }
  static void PressEnterOn(QListWidgetItem* entry) {
    ASSERT_NE(entry, nullptr);
    Control<QListWidget>(Form6, "DirectoryListBox1")->setCurrentItem(entry);
    QTest::keyClick(Control<QListWidget>(Form6, "DirectoryListBox1"), Qt::Key_Return);
  }
  void showWindow() {
    choose("MapOptions1");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form6));
  }

  ScratchDir scratch_;
  std::string start_;
  std::filesystem::path savedFolder_;
};

TEST_F(MapOptionsTest, StartsInTheWorkingFolderAndDoneWritesItAtTheCaret) {
  EXPECT_EQ(Form6->currentFolder(), start_);
  // Hidden, the window has listed nothing yet; shown, it lists the working folder.
  EXPECT_EQ(Control<QListWidget>(Form6, "DirectoryListBox1")->count(), 0);
  EXPECT_EQ(Control<QListWidget>(Form6, "FileListBox1")->count(), 0);
  showWindow();
  EXPECT_EQ(TextsOf(Control<QListWidget>(Form6, "DirectoryListBox1")),
            Plus(LevelNames(start_), {"Archive", "maps", "my maps"}));
  EXPECT_EQ(Control<QListWidget>(Form6, "DirectoryListBox1")->currentRow(),
            static_cast<int>(LevelNames(start_).size()) - 1);
  EXPECT_EQ(TextsOf(Control<QListWidget>(Form6, "FileListBox1")),
            (std::vector<std::string>{"A.map", "b.map"}));
  EXPECT_TRUE(Control<QComboBox>(Form6, "ComboBox1")->currentText().isEmpty());

  Load({"abcd"});
  MainEditor()->setCaretPosition(Position{1, 3});
  QSignalSpy changes(MainEditor(), &ScriptEditor::changed);
  showWindow();
  // A chosen map file names nothing: the map line holds the folder.
  Control<QListWidget>(Form6, "FileListBox1")->setCurrentRow(1);
  Control<QPushButton>(Form6, "Button1")->click();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"ab!SET_MAP " + start_, "!SET_MAX_PLAYER ", "cd"}));
  EXPECT_EQ(MainEditor()->caretPosition(), (Position{3, 1}));
  EXPECT_EQ(changes.count(), 2);
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(MapOptionsTest, DoneWritesTheFoldersOwnBytesAndRefusesALineBreak) {
  if (kWindows) GTEST_SKIP() << "Windows names are characters, never a line break or no UTF-8";
  const std::string windowsName = "caf\xE9";  // copied from a Windows system: no UTF-8
  const std::string brokenName = "new\nline";
  for (const std::string& name : {windowsName, brokenName}) MakeFolder(start_ + "/" + name);
  showWindow();
  const auto enter = [](const std::string& name) {
    const auto found =
        Control<QListWidget>(Form6, "DirectoryListBox1")
            ->findItems(QFile::decodeName(QByteArray::fromStdString(name)), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name;
    Form6->enterFolder(found.front());
  };

  Load({""});
  enter(windowsName);
  Control<QPushButton>(Form6, "Button1")->click();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"!SET_MAP " + start_ + "/" + windowsName,
                                               "!SET_MAX_PLAYER ", ""}));

  // Up again, into the folder whose name would split the header into broken lines.
  PressEnterOn(Entry("start here"));
  enter(brokenName);
  Load({"kept"});
  Control<QPushButton>(Form6, "Button1")->click();
  EXPECT_EQ(dialogs.errors, QStringList{"Der Ordnername enthält einen Zeilenumbruch, den die "
                                        "Zeile !SET_MAP nicht aufnehmen kann."});
  EXPECT_EQ(Lines(), std::vector<std::string>{"kept"});
}

TEST_F(MapOptionsTest, DoubleClickAndEnterMoveDownAndUpTheFolders) {
  showWindow();
  DoubleClick(Entry("maps"));
  EXPECT_EQ(Form6->currentFolder(), start_ + kSeparator + "maps");
  EXPECT_EQ(TextsOf(Control<QListWidget>(Form6, "DirectoryListBox1")),
            Plus(LevelNames(start_ + kSeparator + "maps"), {"deeper"}));
  EXPECT_EQ(TextsOf(Control<QListWidget>(Form6, "FileListBox1")),
            (std::vector<std::string>{"one.map", "Two.MAP"}));

  DoubleClick(Entry("deeper"));
  EXPECT_EQ(Form6->currentFolder(), start_ + kSeparator + "maps" + kSeparator + "deeper");
  EXPECT_TRUE(TextsOf(Control<QListWidget>(Form6, "FileListBox1")).empty());

  // Enter on a level of the path goes back up to it.
  PressEnterOn(Entry("start here"));
  EXPECT_EQ(Form6->currentFolder(), start_);
  EXPECT_EQ(TextsOf(Control<QListWidget>(Form6, "FileListBox1")),
            (std::vector<std::string>{"A.map", "b.map"}));

  PressEnterOn(Entry("my maps"));
  EXPECT_EQ(Form6->currentFolder(), start_ + kSeparator + "my maps");
  Control<QComboBox>(Form6, "ComboBox1")->setCurrentIndex(3);
  Load({""});
  Control<QPushButton>(Form6, "Button1")->click();
  // Blanks in the path are written as they are, without quotes.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"!SET_MAP " + start_ + kSeparator + "my maps",
                                               "!SET_MAX_PLAYER 4", ""}));

  PressEnterOn(Control<QListWidget>(Form6, "DirectoryListBox1")->item(0));
  EXPECT_EQ(Form6->currentFolder(), RootOf(start_));
  EXPECT_EQ(TextsOf(Control<QListWidget>(Form6, "DirectoryListBox1")).front(), RootOf(start_));
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(MapOptionsTest, FolderThatCannotBeEnteredShowsTheErrorBoxAndTheFolderStays) {
  showWindow();
  const std::vector<std::string> folders =
      TextsOf(Control<QListWidget>(Form6, "DirectoryListBox1"));
  ASSERT_TRUE(std::filesystem::remove(FsPath(start_ + "/Archive")));
  DoubleClick(Entry("Archive"));
  EXPECT_EQ(dialogs.errors, QStringList{QString(kMissingFolderMessage) + "."});
  EXPECT_EQ(Form6->currentFolder(), start_);
  EXPECT_EQ(TextsOf(Control<QListWidget>(Form6, "DirectoryListBox1")), folders);
  EXPECT_EQ(TextsOf(Control<QListWidget>(Form6, "FileListBox1")),
            (std::vector<std::string>{"A.map", "b.map"}));

  Load({""});
  Control<QPushButton>(Form6, "Button1")->click();
  EXPECT_EQ(Lines().front(), "!SET_MAP " + start_);
}

TEST_F(MapOptionsTest, ReopeningKeepsTheFolderAndPlayerCountAndShowsNewEntries) {
  showWindow();
  DoubleClick(Entry("maps"));
  Control<QComboBox>(Form6, "ComboBox1")->setEditText("four");
  Control<QPushButton>(Form6, "Button2")->click();
  EXPECT_FALSE(Form6->isVisible());
  WriteBytes(start_ + "/maps/added.map", "map");

  showWindow();
  EXPECT_EQ(Form6->currentFolder(), start_ + kSeparator + "maps");
  EXPECT_EQ(Control<QComboBox>(Form6, "ComboBox1")->currentText(), "four");
  EXPECT_EQ(TextsOf(Control<QListWidget>(Form6, "FileListBox1")),
            (std::vector<std::string>{"added.map", "one.map", "Two.MAP"}));
  Load({""});
  Control<QPushButton>(Form6, "Button1")->click();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"!SET_MAP " + start_ + kSeparator + "maps",
                                               "!SET_MAX_PLAYER four", ""}));
}

TEST_F(MapOptionsTest, ControlsSitAtTheirPlacesInTheirTabOrder) {
  ExpectPlaces(Form6, {{"DirectoryListBox1", {8, 8, 177, 129}},
                       {"FileListBox1", {192, 8, 169, 129}},
                       {"Button1", {8, 152, 97, 25}},
                       {"Button2", {112, 152, 97, 25}},
                       {"ComboBox1", {216, 152, 145, 21}}});
  EXPECT_EQ(Control<QPushButton>(Form6, "Button1")->text(), "Done");
  EXPECT_EQ(Control<QPushButton>(Form6, "Button2")->text(), "Cancel");
  EXPECT_TRUE(Control<QComboBox>(Form6, "ComboBox1")->isEditable());
  QStringList counts;
  for (int i = 0; i < Control<QComboBox>(Form6, "ComboBox1")->count(); ++i)
    counts << Control<QComboBox>(Form6, "ComboBox1")->itemText(i);
  EXPECT_EQ(counts, QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
  ExpectTabOrder(Form6, {"Button1", "Button2", "DirectoryListBox1", "FileListBox1", "ComboBox1"});
}

}  // namespace
}  // namespace vog::test
