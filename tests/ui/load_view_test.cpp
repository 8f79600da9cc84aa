// Showing a loaded file in the main window: the wait cursor while the editor takes the text and
// lays it out, and nothing of it left once the command is over.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <string>

#include "editor/script_editor.h"
#include "shell_fixture.h"

namespace vog::test {
namespace {

// The override cursor's shape whenever the editor reports a text change or paints.
class CursorWatch : public QObject {
 public:
  explicit CursorWatch(ScriptEditor& editor) {
    connect(&editor.textChanges(), &TextChangeTracker::changed, this, [this] { look(); });
    editor.viewport()->installEventFilter(this);
  }
  std::vector<Qt::CursorShape> seen;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) look();
    return false;
  }

 private:
  void look() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    seen.push_back(cursor ? cursor->shape() : Qt::ArrowCursor);
  }
};

class LoadViewTest : public ShellTest {
 protected:
  QString write(const QString& name, const std::string& bytes) {
    QFile out(dir.filePath(name));
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return out.fileName();
  }

  QTemporaryDir dir{QDir::tempPath() + "/vog-load-XXXXXX"};
};

TEST_F(LoadViewTest, TheWaitCursorShowsWhileALongLineLoadsAndPaints) {
  // Long enough that laying it out is felt; the editor keeps it as one line, byte for byte.
  std::string line;
  while (line.size() < 200'000) line += "!SET_STREET 12 34 \xe4 ";
  const QString text = write("long.txt", line);
  std::string mission = "!SET_HOUSE 11\r\n!SET_STREET";
  for (char& c : mission) c = static_cast<char>(static_cast<unsigned char>(c) ^ 0xEF);
  const QString dat = write("m.dat", mission);

  for (const auto& [command, file] : {std::pair{"TXT laden", text}, std::pair{"Decoden", dat}}) {
    SCOPED_TRACE(command);
    CursorWatch watch(*MainEditor());
    dialogs.answers.push_back(file);
    if (std::string_view(command) == "Decoden") {
      Form1->DecodeClick();
    } else {
      choose("Load1");
    }
    ASSERT_TRUE(dialogs.errors.isEmpty());
    ASSERT_FALSE(watch.seen.empty());
    for (const Qt::CursorShape shape : watch.seen) EXPECT_EQ(shape, Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  }
  dialogs.answers.push_back(text);
  choose("Load1");
  EXPECT_EQ(MainEditor()->lineCount(), 1);
  EXPECT_EQ(MainEditor()->lineBytes(1), line);
}

}  // namespace
}  // namespace vog::test
