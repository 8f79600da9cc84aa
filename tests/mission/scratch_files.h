// A fresh folder per test, whole-file helpers and a forked child for steps that need another
// user or limit, for tests that go through real files.
#pragma once

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "base/vog_error.h"

namespace vog::testing {

class ScratchDir {
 public:
  ScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    path_ =
        std::filesystem::temp_directory_path() / ("vog-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(file.good()) << path;
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file.good()) << path;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Every byte XOR the mission mask, written out independently of the codec under test.
inline std::string Xored(std::string bytes) {
  for (char& c : bytes) c = static_cast<char>(static_cast<unsigned char>(c) ^ 0xEF);
  return bytes;
}

// The message of the VogError a step throws, or "" when it succeeds.
inline std::string MessageOf(const std::function<void()>& step) {
  try {
    step();
  } catch (const VogError& e) {
    return e.message();
  }
  return {};
}

// Runs step in a forked child (after prepare, which may drop privileges there) and hands back
// the message it failed with; "" when it succeeded. A "!" prefix marks a failed preparation.
inline std::string MessageInChild(const std::function<bool()>& prepare,
                                  const std::function<void()>& step) {
  int fds[2];
  if (::pipe(fds) != 0) return "!pipe";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    const std::string message = prepare() ? MessageOf(step) : "!prepare";
    const ssize_t ignored = ::write(fds[1], message.data(), message.size());
    (void)ignored;
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string message;
  char chunk[512];
  for (ssize_t got; (got = ::read(fds[0], chunk, sizeof chunk)) > 0;) message.append(chunk, got);
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return message;
}

constexpr uid_t kNobody = 65534;

inline bool BecomeNobody() {
  if (::geteuid() != 0) return true;  // Permission bits already apply to this user.
  return ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

}  // namespace vog::testing
