// The shared pieces of the editor bench programs.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench_fixtures.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "app/main_window.h"
#include "editor/script_editor.h"
#include "mission/dat_codec.h"
#include "mission/text_file.h"

extern char** environ;

namespace vog::bench {

std::string ScriptLine(int i) {
  switch (i % 8) {
    case 0:
      return "!SET_HOUSE " + std::to_string(i % 60);
    case 1:
      return "!SET_STREET " + std::to_string(i % 256) + " " + std::to_string((i * 7) % 256);
    case 2:
      return "!SET_AI_CHARACTER TROUP_PARAM " + std::to_string(i % 8) + " " +
             std::to_string(i % 20) + " " + std::to_string(i % 5);
    case 3:
      return "!SET_WORKER " + std::to_string(i % 30) + " " + std::to_string(i % 100) + " " +
             std::to_string((i * 11) % 256) + " " + std::to_string((i * 13) % 256);
    case 4:
      return "!SET_AI_DEFENSE " + std::to_string(i % 8) + " " + std::to_string(i % 200) + " " +
             std::to_string((i * 3) % 200);
    case 5:
      return "!SET_WARE " + std::to_string(i % 40) + " " + std::to_string(i % 500);
    case 6:
      return "!SET_AI_CHARACTER TARGET " + std::to_string(i % 8) + " " +
             std::to_string((i * 5) % 256) + " " + std::to_string((i * 9) % 256);
    default:
      return "!SET_PLAYER " + std::to_string(i % 8) + " TYPE " + std::to_string(i % 3);
  }
}

const std::string& MissionText() {
  static const std::string text = [] {
    std::vector<std::string> lines;
    lines.reserve(kMissionLines);
    for (int i = 0; i < kMissionLines; ++i) lines.push_back(ScriptLine(i));
    return JoinScriptText(lines, LineBreakStyle::CrLf);
  }();
  return text;
}

namespace {

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::perror(path.c_str());
    std::exit(1);
  }
}

struct ScratchFolder {
  ScratchFolder() {
    // A child process of a bench program uses its parent's folder and leaves it to the parent.
    if (const char* given = std::getenv("VOG_BENCH_MISSION_DIR")) {
      files = {given, std::string(given) + "/mission1.dat", std::string(given) + "/plain.txt"};
      owned = false;
      return;
    }
    char pattern[] = "/tmp/vog-editor-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) {
      std::perror("mkdtemp");
      std::exit(1);
    }
    files.dir = made;
    files.dat = files.dir + "/mission1.dat";
    files.text = files.dir + "/plain.txt";
    std::string bytes = MissionText();
    WriteFile(files.text, bytes);
    for (char& c : bytes) c = static_cast<char>(static_cast<unsigned char>(c) ^ DatXorMask);
    WriteFile(files.dat, bytes);
  }
  ~ScratchFolder() {
    if (owned) QDir(QString::fromStdString(files.dir)).removeRecursively();
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  MissionFiles files;
  bool owned = true;
};

}  // namespace

const MissionFiles& Mission() {
  static const ScratchFolder folder;
  return folder.files;
}

std::string WriteScratchFile(const std::string& name, const std::string& bytes) {
  const std::string path = Mission().dir + "/" + name;
  WriteFile(path, bytes);
  return path;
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
}

std::string RunChild(const std::string& program, const std::vector<std::string>& args) {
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
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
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
