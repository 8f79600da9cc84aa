// The shared pieces of the editor benchmarks.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench_fixtures.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

#include "app/main_window.h"
#include "editor/accessibility_switch.h"
#include "editor/script_editor.h"
#include "mission/dat_codec.h"
#include "script_generator.h"

extern char** environ;

namespace vog::bench {
namespace {

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::perror(path.c_str());
    std::exit(1);
  }
}

// The scratch folder of this run, removed at exit by the process that made it.
struct Scratch {
  Scratch() {
    if (const char* given = std::getenv("VOG_BENCH_MISSION_DIR")) {
      dir = given;
      owned = false;
      return;
    }
    char pattern[] = "/tmp/vog-editor-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) {
      std::perror("mkdtemp");
      std::exit(1);
    }
    dir = made;
    // Children started from here find the missions made here.
    setenv("VOG_BENCH_MISSION_DIR", dir.c_str(), 1);
  }
  ~Scratch() {
    if (owned) QDir(QString::fromStdString(dir)).removeRecursively();
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  std::string dir;
  bool owned = true;
};

}  // namespace

const std::string& ScratchFolder() {
  static const Scratch scratch;
  return scratch.dir;
}

const std::string& MissionText(int lines) {
  static std::map<int, std::string> texts;
  auto [it, fresh] = texts.try_emplace(lines);
  if (fresh) it->second = JoinLines(MissionLines(lines), "\r\n");
  return it->second;
}

const MissionFiles& Mission(int lines) {
  static std::map<int, MissionFiles> missions;
  auto [it, fresh] = missions.try_emplace(lines);
  if (!fresh) return it->second;
  MissionFiles& files = it->second;
  const std::string base = ScratchFolder() + "/mission-" + std::to_string(lines);
  files.dat = base + ".dat";
  files.text = base + ".txt";
  std::ifstream existing(files.dat, std::ios::binary | std::ios::ate);
  if (existing) {  // made by the parent process
    files.bytes = static_cast<std::size_t>(existing.tellg());
    return files;
  }
  std::string bytes = MissionText(lines);
  files.bytes = bytes.size();
  WriteFile(files.text, bytes);
  for (char& c : bytes) c = static_cast<char>(static_cast<unsigned char>(c) ^ DatXorMask);
  WriteFile(files.dat, bytes);
  return files;
}

std::string WriteScratchFile(const std::string& name, const std::string& bytes) {
  std::string path = ScratchFolder() + "/" + name;
  WriteFile(path, bytes);
  return path;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

void HandleQueuedEvents() {
  // Posted events first (the widget's update requests are posted), then what they posted.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

void PaintNow(QsciScintilla& editor) {
  editor.viewport()->repaint();
  QCoreApplication::processEvents();
}

void MakeBareLikeTheEditor(QsciScintilla& bare) {
  AnsweringDialogs dialogs("");
  TForm1 window(dialogs);
  window.show();
  QCoreApplication::processEvents();
  bare.setUtf8(true);
  bare.setFont(window.SynMemo1->font());
  bare.resize(window.SynMemo1->size());
  bare.show();
  QCoreApplication::processEvents();
}

std::unique_ptr<AccessibilitySwitch> MakeQuietBare(QsciScintilla& bare) {
  // Before the widget is shown, as the editor makes its own: showing asks for the accessible
  // interface, and once QScintilla's is made it stays, counting the characters up to the caret
  // after every update of the screen.
  auto quiet = std::make_unique<AccessibilitySwitch>(bare);
  MakeBareLikeTheEditor(bare);
  if (!QAccessible::isActive()) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&bare);
    if (iface != nullptr && iface->textInterface() != nullptr) {
      std::fputs("the bare widget kept QScintilla's accessible text interface\n", stderr);
      std::exit(1);
    }
  }
  return quiet;
}

void LoadBare(QsciScintilla& bare, std::string_view bytes) {
  bare.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0UL);
  bare.SendScintilla(QsciScintillaBase::SCI_CLEARALL);
  bare.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()),
                     bytes.data());
  bare.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1UL);
  bare.SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
}

void PressKey(QWidget& widget, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  // The widget's window routes the key to its focus widget, as it does a key from the window
  // system: shortcuts and their overrides first, modifiers pressed and released around it, and
  // the event loop run after each press and release.
  if (widget.window()->focusWidget() != &widget) widget.setFocus();
  QTest::sendKeyEvent(QTest::Click, widget.window()->windowHandle(), static_cast<Qt::Key>(key),
                      text, modifiers);
}

void TypeCharacter(QWidget& widget, QChar ch) {
  if (ch == '\n') {
    PressKey(widget, Qt::Key_Return, Qt::NoModifier, "\r");
    return;
  }
  const QChar upper = ch.toUpper();
  const int key = upper.unicode() < 0x80 ? upper.unicode() : int(Qt::Key_unknown);
  PressKey(widget, key, Qt::NoModifier, QString(ch));
}

std::string SelfPath() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

std::string RunChild(const std::string& program, const std::vector<std::string>& args,
                     const std::vector<std::string>& environment) {
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) entries.emplace_back(*entry);
  for (const std::string& extra : environment) {
    const std::string name = extra.substr(0, extra.find('=') + 1);
    std::erase_if(entries, [&](const std::string& e) { return e.starts_with(name); });
    entries.push_back(extra);
  }
  std::vector<char*> envp;
  envp.reserve(entries.size() + 1);
  for (std::string& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  const int spawned =
      posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string output;
  if (spawned == 0) {
    char buffer[4096];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) {
      output.append(buffer, static_cast<std::size_t>(got));
    }
  }
  close(out[0]);
  if (spawned != 0) return {};
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? output : std::string();
}

}  // namespace vog::bench
