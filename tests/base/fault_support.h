// Scratch folders, byte files and child processes for tests that make file steps fail.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vog::test {

using Bytes = std::vector<std::uint8_t>;

// A fresh folder under /tmp, open to every user (so an unprivileged child can reach it),
// removed with its content at the end.
class ScratchDir {
 public:
  ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  ~ScratchDir();

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // Names of the entries in the folder, sorted; shows left-over temporary files.
  std::vector<std::string> entries() const;

 private:
  std::string path_;
};

void WriteBytes(const std::string& path, const Bytes& bytes);
Bytes ReadBytes(const std::string& path);
// size bytes that run through every byte value, so a wrong position or length shows.
Bytes PatternBytes(std::size_t size);
// The bytes each XOR 0xEF, computed independently of the codec.
Bytes Flipped(const Bytes& bytes);

// "" when step returns; "code <n>: <message>" when it throws VogError; "other: <what>" else.
std::string Outcome(const std::function<void()>& step);

// How a child process is restricted before it runs its step.
struct ChildLimits {
  std::optional<std::uint64_t> fileSizeLimit;  // RLIMIT_FSIZE, with SIGXFSZ ignored
  bool unprivileged = false;                   // run as "nobody" when started as root
};
inline ChildLimits Unprivileged() { return {std::nullopt, true}; }
inline ChildLimits FileSizeLimit(std::uint64_t bytes) { return {bytes, false}; }

// Runs step in a forked child under limits and returns its Outcome(). A child that cannot set
// up its limits returns "setup failed: ...".
std::string OutcomeInChild(const ChildLimits& limits, const std::function<void()>& step);

// The user id of "nobody", if the system has one.
std::optional<uid_t> NobodyUid();
// Whether the file permission bits bind this process or a child made unprivileged.
bool CanDropPrivileges();

}  // namespace vog::test
