// Running one of the built programs as a user or git would: arguments, standard input, standard
// output and error captured, and its exit status.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vog::test {

// The path of a program of the build ("vog-dat": build/vog-dat, on Windows vog-dat.exe).
std::string BuiltProgram(const std::string& name);

struct ProgramOptions {
  std::optional<std::string> input;  // fed to standard input through a pipe; else it is empty
  std::string output;                // standard output goes to this file instead of being kept
  bool appendOutput = false;         // that file opened for appending, as the shell's >>
  // Called with the process id once it runs, for tests that act on a running program.
  std::function<void(std::uint32_t)> whileRunning;
  std::chrono::seconds timeLimit{10};
};

struct ProgramRun {
  int status = -1;  // exit status; -1 when it did not exit by itself (a signal, the time limit)
  bool timedOut = false;
  std::string out;  // standard output, unless it went to options.output
  std::string err;
};

// Runs program with args; the captured streams go through files next to scratchFolder. A run
// longer than the time limit is ended, and fails the test as hanging.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& scratchFolder, const ProgramOptions& options = {});

}  // namespace vog::test
