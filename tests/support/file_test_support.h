// Scratch folders, byte files and restricted child processes for tests that go through real files.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cerrno>
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Each helper built on a POSIX facility (child processes under limits, mounts, named pipes in
// folders, other users) exists on Windows too and says there that it cannot be set up, so a
// test that needs it skips or fails with the reason.

namespace vog::test {

// For the few expectations that differ by system (an error number, a path's form).
#ifdef _WIN32
inline constexpr bool kWindows = true;
#else
inline constexpr bool kWindows = false;
#endif

// What a path whose folder does not exist fails with: ENOENT on POSIX systems, and Windows' own
// number for a missing path there, which is the program's code 3.
inline constexpr const char* kMissingFolderMessage =
    kWindows ? "Ungültiger Dateiname" : "Datei nicht gefunden";
inline constexpr const char* kMissingFolderOutcome =
    kWindows ? "code 3: Ungültiger Dateiname" : "code 2: Datei nicht gefunden";

// The system's own error numbers for the failures tests cause, as SystemErrorText words them:
// a missing file (ENOENT and Windows' ERROR_FILE_NOT_FOUND are both 2), a missing folder in the
// path (Windows: ERROR_PATH_NOT_FOUND), a folder opened as a file (ERROR_ACCESS_DENIED).
inline constexpr int kMissingFileError = ENOENT;
inline constexpr int kMissingFolderError = kWindows ? 3 : ENOENT;
inline constexpr int kFolderError = kWindows ? 5 : EISDIR;

using Bytes = std::vector<std::uint8_t>;

// A fresh folder under /tmp (on Windows under the user's temporary folder), open to every user
// (so an unprivileged child can reach it), removed with its content at the end. Its file
// names join with "/", which Windows takes as well.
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

// A path of the program's as std::filesystem takes it: bytes on POSIX systems; on Windows from
// UTF-8 (a plain std::string would be read in the ANSI code page), in the long form beyond
// MAX_PATH.
std::filesystem::path FsPath(const std::string& path);

// Whole-file helpers; they throw std::runtime_error when the file cannot be written or read,
// so a broken fixture fails the test instead of comparing against nothing.
void WriteBytes(const std::string& path, const Bytes& bytes);
// The same for script text in a std::string or a literal; a template, so that a braced list of
// byte values still means Bytes.
template <typename Text>
requires std::convertible_to<const Text&, std::string_view>
void WriteBytes(const std::string& path, const Text& bytes) {
  const std::string_view view(bytes);
  WriteBytes(path, Bytes(view.begin(), view.end()));
}
Bytes ReadBytes(const std::string& path);
// The file's bytes in a std::string, for tests that compare against script text.
std::string ReadByteString(const std::string& path);
// size bytes that run through every byte value, so a wrong position or length shows.
Bytes PatternBytes(std::size_t size);
// The bytes each XOR 0xEF, computed independently of the codec.
Bytes Flipped(const Bytes& bytes);
std::string Flipped(std::string bytes);

// "" when step returns; "code <n>: <message>" when it throws VogError; "other: <what>" else.
std::string Outcome(const std::function<void()>& step);
// The message of the VogError step throws, or "" when it returns; other exceptions pass on.
std::string MessageOf(const std::function<void()>& step);

// How a child process is restricted before it runs its step.
struct ChildLimits {
  std::optional<std::uint64_t> fileSizeLimit;  // RLIMIT_FSIZE, with SIGXFSZ ignored
  bool unprivileged = false;                   // run as "nobody" when started as root
};
inline ChildLimits Unprivileged() { return {std::nullopt, true}; }
inline ChildLimits FileSizeLimit(std::uint64_t bytes) { return {bytes, false}; }

// Run step in a forked child under limits and return its Outcome() or its MessageOf(). A child
// that cannot set up its limits reports "setup failed: ...", one that dies "child died: ...".
std::string OutcomeInChild(const ChildLimits& limits, const std::function<void()>& step);
std::string MessageInChild(const ChildLimits& limits, const std::function<void()>& step);

// A tmpfs of a given size on a fresh folder, for a disk that really fills up. It is mounted in a
// mount namespace of this process alone, so it is gone with the process even when a test dies;
// programs the test starts see it too. Needs root: when it cannot be mounted, mounted() is
// false and whyNot() says why, for the test's skip message.
class SmallTmpfs {
 public:
  explicit SmallTmpfs(std::size_t bytes);
  SmallTmpfs(const SmallTmpfs&) = delete;
  SmallTmpfs& operator=(const SmallTmpfs&) = delete;
  ~SmallTmpfs();

  bool mounted() const { return whyNot_.empty(); }
  const std::string& whyNot() const { return whyNot_; }
  const std::string& path() const { return dir_.path(); }
  std::string file(const std::string& name) const { return dir_.file(name); }
  std::vector<std::string> entries() const { return dir_.entries(); }
  // Bytes still free for file content.
  std::uint64_t freeBytes() const;

 private:
  ScratchDir dir_;
  std::string whyNot_;
};

// A btrfs of 200 MB in an image file, mounted through a loop device in the same private mount
// namespace, for a file system that copies every block it overwrites. Needs root, mkfs.btrfs
// and a free loop device; whyNot() says which was missing.
class SmallBtrfs {
 public:
  SmallBtrfs();
  SmallBtrfs(const SmallBtrfs&) = delete;
  SmallBtrfs& operator=(const SmallBtrfs&) = delete;
  ~SmallBtrfs();

  bool mounted() const { return whyNot_.empty(); }
  const std::string& whyNot() const { return whyNot_; }
  std::string file(const std::string& name) const { return mountPoint_ + "/" + name; }
  std::vector<std::string> entries() const;

 private:
  ScratchDir dir_;
  std::string mountPoint_;
  std::string whyNot_;
};

// A file mounted over another file's name (mount --bind) in the same private mount namespace,
// for a target that no rename can replace. Needs root; whyNot() says what was missing.
class BindMount {
 public:
  BindMount(const std::string& source, const std::string& target);
  BindMount(const BindMount&) = delete;
  BindMount& operator=(const BindMount&) = delete;
  ~BindMount();

  bool mounted() const { return whyNot_.empty(); }
  const std::string& whyNot() const { return whyNot_; }

 private:
  std::string target_;
  std::string whyNot_;
};

// Ends the process with SIGALRM unless destroyed within the given seconds, so a step that
// would block forever fails its test instead of hanging the run.
class HangGuard {
 public:
  explicit HangGuard(unsigned seconds);
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;
  ~HangGuard();
};

// Makes a named pipe; throws std::runtime_error when that fails.
void MakeFifo(const std::string& path);

// The user id of "nobody", if the system has one (Windows has none).
std::optional<std::uint32_t> NobodyUid();
// Whether the file permission bits bind this process or a child made unprivileged.
bool CanDropPrivileges();
// Hands path to the user and group "nobody" (for root, so an unprivileged child owns it);
// false when that fails.
bool GiveToNobody(const std::string& path);

// Makes a folder; throws std::runtime_error when it cannot.
void MakeFolder(const std::string& path);
// Gives the file at existing a second name, a hard link; throws std::runtime_error when it
// cannot.
void MakeHardLink(const std::string& existing, const std::string& link);
// Makes a folder with exactly these permission bits (mkdir alone is cut by the umask): 01777 is
// a shared folder like /tmp. Throws std::runtime_error when it cannot. POSIX only.
void MakeFolder(const std::string& path, unsigned mode);
// Makes a symbolic link at link to target as the user "nobody" does, the way another user
// plants one in a shared folder (root only): "" or what went wrong.
std::string PlantLinkAsNobody(const std::string& target, const std::string& link);

// A copy of the program in a folder every user can enter, made once per test process, for a
// child that runs it as "nobody": the build folder may sit where only its owner can go (a
// clone in /root). The copy is removed when the test process ends.
std::string CopyForEveryUser(const std::string& program);

}  // namespace vog::test
