// What the editor bench programs share: a realistic big mission, answered dialogs, painting.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <Qsci/qsciscintilla.h>

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "widgets/user_dialogs.h"

namespace vog::bench {

inline constexpr int kMissionLines = 200'000;
inline constexpr int kSmallLines = 1'000;

// Line i of a mission of the kind real ones hold, repeated with changing numbers.
std::string ScriptLine(int i);
// The decoded text of the mission: kMissionLines lines joined by CR LF, 4,973,995 bytes.
const std::string& MissionText();

// A scratch folder holding the mission as the game stores it (mission1.dat) and its decoded
// text (plain.txt), removed at exit. A child process started with VOG_BENCH_MISSION_DIR set
// uses that folder instead.
struct MissionFiles {
  std::string dir;
  std::string dat;
  std::string text;
};
const MissionFiles& Mission();

// Writes bytes to a new file in the mission's folder and returns its path.
std::string WriteScratchFile(const std::string& name, const std::string& bytes);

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

  QStringList errors;

 private:
  std::string path_;
};

// Paints the editor's screen now, the way the window system would after a change, and
// handles what that leaves queued.
void PaintNow(QsciScintilla& editor);

// A bare QScintilla widget in UTF-8 mode with the main window editor's font and size: the
// reference the editor's figures are divided by.
void MakeBareLikeTheEditor(QsciScintilla& bare);

// Runs program with args in a child process and returns what it wrote to standard output;
// empty when it could not run or failed.
std::string RunChild(const std::string& program, const std::vector<std::string>& args);

}  // namespace vog::bench
