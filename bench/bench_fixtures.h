// What the editor benchmarks share: missions on disk, answered dialogs, the bare widget they are
// measured against, keys sent through the event loop, painting, child processes.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <Qsci/qsciscintilla.h>

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/user_dialogs.h"

namespace vog {
class AccessibilitySwitch;
}

namespace vog::bench {

inline constexpr int kMissionLines = 200'000;
inline constexpr int kSmallLines = 1'000;

// A mission of `lines` lines of MissionLine, as the game stores it (.dat) and decoded (.txt),
// in a scratch folder removed at exit; made on first use. A child process started with
// VOG_BENCH_MISSION_DIR set finds the files there instead and leaves them to its parent.
struct MissionFiles {
  std::string dat;
  std::string text;
  std::size_t bytes = 0;  // of the decoded text
};
const MissionFiles& Mission(int lines = kMissionLines);
// The scratch folder itself.
const std::string& ScratchFolder();
// The decoded text of Mission(lines): its lines joined by CR LF.
const std::string& MissionText(int lines = kMissionLines);

// Writes bytes to a new file in the scratch folder and returns its path.
std::string WriteScratchFile(const std::string& name, const std::string& bytes);
// The whole content of a file; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);

// Every open dialog names `path`; nothing else is expected to be asked.
class AnsweringDialogs final : public UserDialogs {
 public:
  explicit AnsweringDialogs(std::string path) : path_(std::move(path)) {}
  std::optional<QString> openFileName(QWidget*, const FileDialogText&, const QString&,
                                      const QString&) override {
    return QString::fromStdString(path_);
  }
  std::optional<QString> saveFileName(QWidget*, const FileDialogText&, const QString&,
                                      const QString&) override {
    return std::nullopt;
  }
  void showError(QWidget*, const QString& text) override { errors.push_back(text); }
  void showMessage(QWidget*, const QString&) override {}
  void answer(std::string path) { path_ = std::move(path); }

  QStringList errors;

 private:
  std::string path_;
};

// Handles every event that is queued, paints included, the way the event loop does between two
// user actions: the natural way a change reaches the screen.
void HandleQueuedEvents();
// Paints the widget's screen now, the way the window system would after a change, and
// handles what that leaves queued.
void PaintNow(QsciScintilla& editor);

// A bare QScintilla widget as a program without our editor would show a script: UTF-8 mode, the
// main window editor's font and size, shown; nothing else set.
void MakeBareLikeTheEditor(QsciScintilla& bare);
// The same, with the notification mask and the accessible interface the editor itself has
// while no screen reader listens (see AccessibilitySwitch): for figures about what our code adds
// to the widget's own work. The switch lives as long as the returned object.
std::unique_ptr<AccessibilitySwitch> MakeQuietBare(QsciScintilla& bare);
// Loads bytes into the widget as such a program would: undo recording off, then on again with
// an empty history.
void LoadBare(QsciScintilla& bare, std::string_view bytes);

// A key pressed and released on a widget, given to its window as the window system gives one:
// the window hands it to its focus widget (the widget is given the focus first if it lacks
// it), and the event loop runs after the press and after the release.
void PressKey(QWidget& widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              const QString& text = {});
// A character typed: Enter for '\n', the character's key otherwise.
void TypeCharacter(QWidget& widget, QChar ch);

// Runs program with args (and extra environment entries "NAME=value") in a child process and
// returns what it wrote to standard output; empty when it could not run or failed.
std::string RunChild(const std::string& program, const std::vector<std::string>& args,
                     const std::vector<std::string>& environment = {});
// This program's own path.
std::string SelfPath();

}  // namespace vog::bench
