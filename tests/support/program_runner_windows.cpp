// Starting a built program on Windows: its command line quoted as the C run time splits it, the
// standard handles set up, CreateProcessW, and wait.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "base/text_windows.h"
#include "support/file_test_support.h"
#include "support/program_runner.h"

namespace vog::test {
namespace {

std::wstring Wide(const std::string& text) {
  const std::optional<std::wstring> wide = win::WideFromUtf8(text);
  if (!wide) ADD_FAILURE() << "no UTF-8: " << text;
  return wide.value_or(std::wstring());
}

// One argument as CommandLineToArgvW and the C run time read it back: in quotes, a quote
// escaped with a backslash, and backslashes before a quote doubled.
std::wstring Quoted(const std::wstring& arg) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

HANDLE Inherited(HANDLE handle) {
  ::SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  return handle;
}

HANDLE OpenForChild(const std::string& path, DWORD access, DWORD disposition) {
  return Inherited(::CreateFileW(Wide(path).c_str(), access,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
}

}  // namespace

std::string BuiltProgram(const std::string& name) {
  return std::string(VOG_BINARY_DIR "/") + name + ".exe";
}

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& scratchFolder, const ProgramOptions& options) {
  const std::string outPath = options.output.empty() ? scratchFolder + ".out" : options.output;
  const std::string errPath = scratchFolder + ".err";
  std::wstring commandLine = Quoted(Wide(program));
  for (const std::string& a : args) commandLine += L" " + Quoted(Wide(a));

  HANDLE inputRead = nullptr;
  HANDLE inputWrite = nullptr;
  if (options.input) {
    if (!::CreatePipe(&inputRead, &inputWrite, nullptr, 0)) ADD_FAILURE() << "CreatePipe";
    Inherited(inputRead);
  } else {
    inputRead = OpenForChild("NUL", GENERIC_READ, OPEN_EXISTING);
  }
  const HANDLE out = options.appendOutput ? OpenForChild(outPath, FILE_APPEND_DATA, OPEN_ALWAYS)
                                          : OpenForChild(outPath, GENERIC_WRITE, CREATE_ALWAYS);
  const HANDLE err = OpenForChild(errPath, GENERIC_WRITE, CREATE_ALWAYS);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = inputRead;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  // In the test's own process group: a new group would start with Ctrl+C ignored, and Wine
  // then ignores Ctrl+Break too.
  const bool started = ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &process) != FALSE;
  ::CloseHandle(inputRead);
  ::CloseHandle(out);
  ::CloseHandle(err);
  ProgramRun run;
  if (!started) {
    ADD_FAILURE() << "cannot start " << program << ": error " << ::GetLastError();
    if (inputWrite != nullptr) ::CloseHandle(inputWrite);
    return run;
  }
  std::thread feeder;
  if (options.input) {
    feeder = std::thread([pipe = inputWrite, &input = *options.input] {
      std::size_t done = 0;
      while (done < input.size()) {
        DWORD put = 0;
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(input.size() - done, 1 << 20));
        if (!::WriteFile(pipe, input.data() + done, want, &put, nullptr) || put == 0) break;
        done += put;
      }
      ::CloseHandle(pipe);
    });
  }
  if (options.whileRunning) options.whileRunning(process.dwProcessId);

  const auto limit = std::chrono::duration_cast<std::chrono::milliseconds>(options.timeLimit);
  if (::WaitForSingleObject(process.hProcess, static_cast<DWORD>(limit.count())) != WAIT_OBJECT_0) {
    run.timedOut = true;
    ::TerminateProcess(process.hProcess, 99);
    ::WaitForSingleObject(process.hProcess, INFINITE);
  }
  DWORD code = 0;
  ::GetExitCodeProcess(process.hProcess, &code);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  if (feeder.joinable()) feeder.join();
  EXPECT_FALSE(run.timedOut) << program << " still ran after the time limit: it hangs";
  run.status = run.timedOut ? -1 : static_cast<int>(code);
  if (options.output.empty()) {
    run.out = ReadByteString(outPath);
    std::filesystem::remove(std::filesystem::path(Wide(outPath)));
  }
  run.err = ReadByteString(errPath);
  std::filesystem::remove(std::filesystem::path(Wide(errPath)));
  return run;
}

}  // namespace vog::test
