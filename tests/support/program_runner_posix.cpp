// Starting a built program on POSIX systems: fork, the streams set up, exec, and wait.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <thread>

#include "support/file_test_support.h"
#include "support/program_runner.h"

extern char** environ;

namespace vog::test {

std::string BuiltProgram(const std::string& name) { return std::string(VOG_BINARY_DIR "/") + name; }

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& scratchFolder, const ProgramOptions& options) {
  const std::string outPath = options.output.empty() ? scratchFolder + ".out" : options.output;
  const std::string errPath = scratchFolder + ".err";
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  // A program that stops reading its input must fail its test, not end the test with SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);
  int inputPipe[2] = {-1, -1};
  if (options.input && ::pipe2(inputPipe, O_CLOEXEC) != 0) ADD_FAILURE() << "pipe";
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int in = options.input ? inputPipe[0] : ::open("/dev/null", O_RDONLY);
    const int out = ::open(outPath.c_str(),
                           O_WRONLY | O_CREAT | (options.appendOutput ? O_APPEND : O_TRUNC), 0666);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (in < 0 || out < 0 || err < 0) ::_exit(120);
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGXFSZ, SIGPIPE}) std::signal(sig, SIG_DFL);
    ::execve(program.c_str(), argv.data(), environ);
    ::_exit(127);
  }
  std::thread feeder;
  if (options.input) {
    ::close(inputPipe[0]);
    feeder = std::thread([fd = inputPipe[1], &input = *options.input] {
      std::size_t done = 0;
      while (done < input.size()) {
        const ssize_t n = ::write(fd, input.data() + done, input.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
      }
      ::close(fd);
    });
  }
  if (options.whileRunning) options.whileRunning(static_cast<std::uint32_t>(pid));

  ProgramRun run;
  int wstatus = 0;
  const auto deadline = std::chrono::steady_clock::now() + options.timeLimit;
  while (::waitpid(pid, &wstatus, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      run.timedOut = true;
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &wstatus, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (feeder.joinable()) feeder.join();
  EXPECT_FALSE(run.timedOut) << program << " still ran after the time limit: it hangs";
  EXPECT_FALSE(WIFEXITED(wstatus) && WEXITSTATUS(wstatus) >= 120) << "cannot start " << program;
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  if (options.output.empty()) {
    run.out = ReadByteString(outPath);
    std::filesystem::remove(outPath);
  }
  run.err = ReadByteString(errPath);
  std::filesystem::remove(errPath);
  return run;
}

}  // namespace vog::test
