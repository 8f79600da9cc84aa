// Scratch folders, mounts, named pipes, other users and restricted child processes on POSIX
// systems, for tests that go through real files.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/file_test_support.h"

#include <grp.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace vog::test {

std::filesystem::path FsPath(const std::string& path) { return std::filesystem::path(path); }

ScratchDir::ScratchDir() {
  std::string pattern = "/tmp/vog_test_XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  ::chmod(path_.c_str(), 0755);
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  // Tests may leave read-only folders behind; open them up so they can be removed.
  for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
    if (entry.is_directory(ignored) && !entry.is_symlink(ignored)) {
      ::chmod(entry.path().c_str(), 0755);
    }
  }
  std::filesystem::remove_all(path_, ignored);
}

namespace {

// Moves this process into a mount namespace of its own, once; "" or why it failed.
const std::string& PrivateMounts() {
  static const std::string whyNot = []() -> std::string {
    if (::geteuid() != 0) return "not root: a tmpfs cannot be mounted";
    if (::unshare(CLONE_NEWNS) != 0) {
      return std::string("no mount namespace of our own: ") + std::strerror(errno);
    }
    // Without this, mounts would still travel to the namespace we came from.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      return std::string("mounts cannot be made private: ") + std::strerror(errno);
    }
    return "";
  }();
  return whyNot;
}

}  // namespace

SmallTmpfs::SmallTmpfs(std::size_t bytes) : whyNot_(PrivateMounts()) {
  if (!whyNot_.empty()) return;
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
  if (::mount("tmpfs", dir_.path().c_str(), "tmpfs", 0, options.c_str()) != 0) {
    whyNot_ = std::string("tmpfs cannot be mounted: ") + std::strerror(errno);
  }
}

SmallTmpfs::~SmallTmpfs() {
  if (mounted()) ::umount2(dir_.path().c_str(), MNT_DETACH);
}

std::uint64_t SmallTmpfs::freeBytes() const {
  struct statvfs fs {};
  if (::statvfs(dir_.path().c_str(), &fs) != 0) return 0;
  return static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize;
}

SmallBtrfs::SmallBtrfs() : mountPoint_(dir_.file("mnt")), whyNot_(PrivateMounts()) {
  if (!whyNot_.empty()) return;
  const std::string image = dir_.file("btrfs.img");
  ::mkdir(mountPoint_.c_str(), 0777);
  WriteBytes(image, Bytes{});
  if (::truncate(image.c_str(), 200LL * 1024 * 1024) != 0) {
    whyNot_ = "cannot make the image file";
  } else if (std::system(("mkfs.btrfs -q '" + image + "' >/dev/null 2>&1").c_str()) != 0) {
    whyNot_ = "mkfs.btrfs is missing or failed";
  } else if (std::system(
                 ("mount -o loop '" + image + "' '" + mountPoint_ + "' 2>/dev/null").c_str()) !=
             0) {
    whyNot_ = "no loop device to mount a btrfs image on";
  }
}

SmallBtrfs::~SmallBtrfs() {
  if (mounted()) ::umount2(mountPoint_.c_str(), MNT_DETACH);
}

std::vector<std::string> SmallBtrfs::entries() const {
  std::vector<std::string> names;
  for (auto& entry : std::filesystem::directory_iterator(mountPoint_)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

BindMount::BindMount(const std::string& source, const std::string& target)
    : target_(target), whyNot_(PrivateMounts()) {
  if (!whyNot_.empty()) return;
  if (::mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0) {
    whyNot_ = std::string("cannot bind-mount a file: ") + std::strerror(errno);
  }
}

BindMount::~BindMount() {
  if (mounted()) ::umount2(target_.c_str(), MNT_DETACH);
}

HangGuard::HangGuard(unsigned seconds) { ::alarm(seconds); }

HangGuard::~HangGuard() { ::alarm(0); }

void MakeFifo(const std::string& path) {
  if (::mkfifo(path.c_str(), 0666) != 0) throw std::runtime_error("mkfifo failed: " + path);
}

std::optional<std::uint32_t> NobodyUid() {
  const passwd* pw = ::getpwnam("nobody");
  if (pw == nullptr) return std::nullopt;
  return pw->pw_uid;
}

bool CanDropPrivileges() { return ::geteuid() != 0 || NobodyUid().has_value(); }

bool GiveToNobody(const std::string& path) {
  const passwd* pw = ::getpwnam("nobody");
  return pw != nullptr && ::chown(path.c_str(), pw->pw_uid, pw->pw_gid) == 0;
}

void MakeFolder(const std::string& path) { MakeFolder(path, 0755); }

void MakeHardLink(const std::string& existing, const std::string& link) {
  if (::link(existing.c_str(), link.c_str()) != 0) throw std::runtime_error("link failed: " + link);
}

void MakeFolder(const std::string& path, unsigned mode) {
  if (::mkdir(path.c_str(), static_cast<mode_t>(mode)) != 0 ||
      ::chmod(path.c_str(), static_cast<mode_t>(mode)) != 0) {
    throw std::runtime_error("cannot make the folder " + path);
  }
}

std::string PlantLinkAsNobody(const std::string& target, const std::string& link) {
  return OutcomeInChild(Unprivileged(), [&] {
    if (::symlink(target.c_str(), link.c_str()) != 0) throw std::runtime_error("symlink failed");
  });
}

std::string CopyForEveryUser(const std::string& program) {
  static ScratchDir folder;
  const std::string copy = folder.file(std::filesystem::path(program).filename().string());
  if (!std::filesystem::exists(copy)) {
    std::filesystem::copy_file(program, copy);
    ::chmod(copy.c_str(), 0755);
  }
  return copy;
}

namespace {

std::string SetUpChild(const ChildLimits& limits) {
  if (limits.fileSizeLimit) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{*limits.fileSizeLimit, *limits.fileSizeLimit};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return "setrlimit";
  }
  if (limits.unprivileged && ::geteuid() == 0) {
    const passwd* pw = ::getpwnam("nobody");
    if (pw == nullptr) return "no user nobody";
    if (::setgroups(0, nullptr) != 0 || ::setgid(pw->pw_gid) != 0 || ::setuid(pw->pw_uid) != 0) {
      return "cannot become nobody";
    }
  }
  return "";
}

void WriteFully(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

// Forks, sets up the child under limits and hands back what report() says there.
std::string ReportFromChild(const ChildLimits& limits, const std::function<std::string()>& report) {
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
  pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::close(fds[0]);
    std::string setup = SetUpChild(limits);
    WriteFully(fds[1], setup.empty() ? report() : "setup failed: " + setup);
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string text;
  char chunk[512];
  ssize_t n;
  while ((n = ::read(fds[0], chunk, sizeof chunk)) > 0)
    text.append(chunk, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return "child died: status " + std::to_string(status);
  return text;
}

}  // namespace

std::string OutcomeInChild(const ChildLimits& limits, const std::function<void()>& step) {
  return ReportFromChild(limits, [&] { return Outcome(step); });
}

std::string MessageInChild(const ChildLimits& limits, const std::function<void()>& step) {
  return ReportFromChild(limits, [&] { return MessageOf(step); });
}

}  // namespace vog::test
