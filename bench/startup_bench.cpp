// Start-up: the editor's whole process, as installed, from its start to the end of its main
// window's first paint, against a program showing one QMainWindow holding a QsciScintilla: on
// Qt's offscreen platform, on an X server under a window manager (the xcb platform), and there
// started in a folder of 20,000 entries, where the map options window finds itself at start.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_fixtures.h"
#include "figures.h"

extern char** environ;

namespace {

long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

// The environment of a timed start: this process's, the probe loaded, the platform named.
std::vector<std::string> StartEnvironment(const char* platform) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view e(*entry);
    if (e.starts_with("LD_PRELOAD=") || e.starts_with("QT_QPA_PLATFORM=")) continue;
    entries.emplace_back(e);
  }
  entries.push_back(std::string("LD_PRELOAD=") + VOG_FIRST_PAINT_PROBE);
  entries.push_back(std::string("QT_QPA_PLATFORM=") + platform);
  return entries;
}

// Seconds from starting the program (in `folder`) to its report of its first paint; negative
// if it did not report.
double SecondsToFirstPaint(const char* program, const std::vector<std::string>& environment,
                           const std::string& folder) {
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  std::vector<char*> envp;
  envp.reserve(environment.size() + 1);
  for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
  envp.push_back(nullptr);
  char* argv[] = {const_cast<char*>(program), nullptr};
  pid_t pid = 0;
  const long long start = MonotonicNs();
  const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string output;
  if (spawned == 0) {
    char buffer[64];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) {
      output.append(buffer, static_cast<std::size_t>(got));
    }
  }
  close(out[0]);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  const long long painted = std::strtoll(output.c_str(), nullptr, 10);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || painted <= start) return -1;
  return static_cast<double>(painted - start) / 1e9;
}

// A folder of 20,000 entries as a designer's download or game folder may be: files of all
// kinds, map files among them, and subfolders.
const std::string& CrowdedFolder() {
  static const std::string folder = [] {
    std::string dir = vog::bench::ScratchFolder() + "/crowded";
    mkdir(dir.c_str(), 0755);
    for (int i = 0; i < 20'000; ++i) {
      const std::string name = dir + "/entry" + std::to_string(i);
      if (i % 10 == 0) {
        mkdir(name.c_str(), 0755);
      } else {
        const int fd = open((name + (i % 10 == 1 ? ".map" : ".txt")).c_str(),
                            O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        if (fd >= 0) close(fd);
      }
    }
    return dir;
  }();
  return folder;
}

// Each iteration starts the editor and the bare reference, one right after the other (which
// goes first alternates), and times each until it reports its first paint. A start takes only
// tens of milliseconds, so a busy spell of the machine would move a separate benchmark's median
// a lot; side by side, both starts share it.
void StartPaired(benchmark::State& state, const char* platform, const std::string& folder) {
  if (std::string_view(platform) == "xcb" && std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no X display (bench/run starts one under openbox)");
    return;
  }
  const std::vector<std::string> environment = StartEnvironment(platform);
  vog::bench::TimeSideBySide(
      state, [&] { return SecondsToFirstPaint(VOG_EDITOR_PROGRAM, environment, folder); },
      "editor_s", [&] { return SecondsToFirstPaint(VOG_BARE_PROGRAM, environment, folder); },
      "bare_s", "a program did not report its first paint");
}

void BM_StartOffscreenPaired(benchmark::State& state) { StartPaired(state, "offscreen", ""); }
BENCHMARK(BM_StartOffscreenPaired)->Iterations(8)->Repetitions(9)->Unit(benchmark::kMillisecond);

void BM_StartOnX11Paired(benchmark::State& state) { StartPaired(state, "xcb", ""); }
BENCHMARK(BM_StartOnX11Paired)->Iterations(8)->Repetitions(9)->Unit(benchmark::kMillisecond);

void BM_StartOnX11InACrowdedFolderPaired(benchmark::State& state) {
  StartPaired(state, "xcb", CrowdedFolder());
}
BENCHMARK(BM_StartOnX11InACrowdedFolderPaired)
    ->Iterations(8)
    ->Repetitions(9)
    ->Unit(benchmark::kMillisecond);

const int kFigures = vog::bench::AddFigures(
    {{.label = "start-up to first paint vs QMainWindow with QScintilla",
      .measured = "BM_StartOffscreenPaired",
      .goal = 1.3,
      .counter = "editor_s",
      .baselineCounter = "bare_s"},
     {.label = "start-up to first paint on X11 vs QMainWindow with QScintilla",
      .measured = "BM_StartOnX11Paired",
      .goal = 1.3,
      .counter = "editor_s",
      .baselineCounter = "bare_s"},
     {.label = "start-up to first paint on X11 from a folder of 20,000 entries vs QMainWindow "
               "with QScintilla",
      .measured = "BM_StartOnX11InACrowdedFolderPaired",
      .goal = 1.3,
      .counter = "editor_s",
      .baselineCounter = "bare_s"}});

}  // namespace
