// Replacing a file's content on POSIX systems: the file found once inside its folder and
// locked, then a temporary file renamed over it, or an in-place overwrite that can put the old
// bytes back.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <limits.h>
#include <linux/magic.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <optional>
#include <random>
#include <sstream>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "base/file_handle_posix.h"
#include "base/file_replace.h"
#include "base/termination_signals_posix.h"
#include "base/whole_file.h"

namespace vog {

struct ReplaceTarget::State {
  FileHandle folder;  // the folder that holds the file, opened with O_PATH
  std::string name;   // the file's name inside it
  FileHandle file;    // the existing file, open and locked; closed when there is none
  struct stat st {};  // of file
  bool readable = false;
};

namespace {

using posix::CloseOrThrow;
using posix::Fd;
using posix::OsPath;
using Clock = std::chrono::steady_clock;

// The same limit the OS sets for one lookup.
constexpr int kMaxLinks = 40;
constexpr auto kLockWait = std::chrono::seconds(5);
constexpr auto kLockPoll = std::chrono::milliseconds(20);

// The old file's last name went with the rename, so closing it makes the system free its
// content there and then: several milliseconds for a few megabytes on ext4, which the command
// need not wait for. Only copies of this program waiting for its lock notice the later close,
// and they find the new file under the name. Nothing was written through it, so its close has
// nothing to report.
void CloseUnlinkedInBackground(FileHandle& file) {
  if (!file.isOpen()) return;
  try {
    std::thread([closing = std::move(file)]() mutable { closing.close(); }).detach();
  } catch (const std::system_error&) {
    // No thread to be had: the handle, moved into the failed thread's function, was closed
    // with it.
  }
}

// --- Finding the file ------------------------------------------------------------------------

// A folder opened as the OS resolves it, relative to base (AT_FDCWD or an open folder).
FileHandle OpenFolder(int base, const std::string& folder) {
  int fd;
  do {
    fd = ::openat(base, OsPath(folder), O_PATH | O_DIRECTORY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) throw FileError(errno);
  return FileHandle(fd);
}

// Opens the folder part of path (relative to base) and gives the last name in it.
FileHandle OpenFolderOf(int base, const std::string& path, std::string& name) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    name = path;
    return OpenFolder(base, ".");
  }
  name = path.substr(slash + 1);
  return OpenFolder(base, path.substr(0, slash + 1));
}

struct stat StatAt(int folder, const std::string& name, int flags) {
  struct stat st {};
  if (::fstatat(folder, OsPath(name), &st, flags) != 0) throw FileError(errno);
  return st;
}

FileIdentity IdentityOf(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

std::uint32_t FileSystemType(int fd) {
  struct statfs fs {};
  if (::fstatfs(fd, &fs) != 0) return 0;
  return static_cast<std::uint32_t>(static_cast<unsigned long>(fs.f_type) & 0xFFFFFFFFUL);
}

// The kernel's rule for following a link (fs.protected_symlinks): in a folder that is both
// writable by everyone and sticky, only a link of the follower's own or of the folder's owner.
bool MayFollow(int folder, const struct stat& link) {
  struct stat dir {};
  if (::fstat(folder, &dir) != 0) throw FileError(errno);
  if ((dir.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH)) return true;
  return link.st_uid == ::geteuid() || link.st_uid == dir.st_uid;
}

std::string LinkText(int folder, const std::string& name) {
  std::string text(PATH_MAX, '\0');
  const ssize_t length = ::readlinkat(folder, OsPath(name), text.data(), text.size());
  if (length < 0) throw FileError(errno);
  text.resize(static_cast<std::size_t>(length));
  if (text.empty()) throw FileError(ENOENT);
  return text;
}

// Whether the open file or folder is devtmpfs (/dev), which reports itself as tmpfs: the
// mount table tells them apart by the device number they share with the file.
bool OnDevtmpfs(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  std::string table;
  try {
    table = ReadWholeFile("/proc/self/mountinfo");
  } catch (const VogError&) {
    return false;
  }
  const std::string device =
      std::to_string(major(st.st_dev)) + ":" + std::to_string(minor(st.st_dev));
  std::istringstream lines(table);
  for (std::string line; std::getline(lines, line);) {
    // "id parent major:minor root mount-point options [tags] - type source options"
    std::istringstream fields(line);
    std::string id, parent, numbers;
    fields >> id >> parent >> numbers;
    if (numbers != device) continue;
    const std::size_t dash = line.find(" - ");
    if (dash != std::string::npos && line.compare(dash + 3, 9, "devtmpfs ") == 0) return true;
  }
  return false;
}

// The kernel's own file systems: their files are settings and devices' registers, which no
// command of the program may write, even when the system lets it.
bool OnKernelFileSystem(int fd) {
  constexpr std::array<std::uint32_t, 17> kKernelTypes{
      PROC_SUPER_MAGIC, SYSFS_MAGIC,  DEBUGFS_MAGIC,      TRACEFS_MAGIC,       SECURITYFS_MAGIC,
      SELINUX_MAGIC,    SMACK_MAGIC,  CGROUP_SUPER_MAGIC, CGROUP2_SUPER_MAGIC, PSTOREFS_MAGIC,
      EFIVARFS_MAGIC,   BPF_FS_MAGIC, BINFMTFS_MAGIC,     DEVPTS_SUPER_MAGIC,  NSFS_MAGIC,
      0x62656570U,  // configfs
      0x65735543U,  // fusectl
  };
  const std::uint32_t type = FileSystemType(fd);
  if (std::find(kKernelTypes.begin(), kKernelTypes.end(), type) != kKernelTypes.end()) {
    return true;
  }
  return type == TMPFS_MAGIC && OnDevtmpfs(fd);
}

// Waits for the lock on the open file that every copy of the program takes before it writes
// it: an open-file-description lock, which two opens in one process do not share either.
void LockForWriting(int fd, Clock::time_point deadline) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  for (;;) {
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EACCES) {
      // A file system without locks (some network and FUSE ones): nobody can hold one there.
      if (errno == ENOLCK || errno == EINVAL || errno == EOPNOTSUPP || errno == ENOSYS) return;
      throw FileError(errno);
    }
    if (Clock::now() >= deadline) throw FileError::FromCode(kIoFileLocked);
    std::this_thread::sleep_for(kLockPoll);
  }
}

// --- Writing a temporary file ----------------------------------------------------------------

mode_t DefaultNewFileMode() {
  // umask can only be read by setting it; the program has one thread, so the moment with
  // mask 0 is not seen by anybody else.
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

std::string RandomSuffix() {
  static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kChars - 2);
  std::string suffix(6, 'X');
  for (char& c : suffix) c = kChars[pick(random)];
  return suffix;
}

// Creates the temporary file beside the target and notes it for the signal handler; returns
// -1 with errno set when the folder takes none.
int CreateTempBeside(int folder, const std::string& name, std::string& tempName) {
  // Its name is known only once it exists; a signal until then waits.
  posix::BeginCreatingTempFile();
  int fd = -1;
  for (int tries = 0; tries < 100 && fd < 0; ++tries) {
    tempName = name + "." + RandomSuffix();
    fd = ::openat(folder, tempName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  0600);
    if (fd < 0 && errno == ENAMETOOLONG) {
      // The target's name is near the longest the folder allows; a short name still works.
      tempName = ".vog." + RandomSuffix();
      fd = ::openat(folder, tempName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0600);
    }
    if (fd < 0 && errno != EEXIST && errno != EINTR) break;
  }
  const int err = errno;
  posix::NoteTempFile(folder, fd >= 0 ? tempName : std::string());
  errno = err;
  return fd;
}

// Removes the temporary file unless the replacement went through.
class TempFileGuard {
 public:
  TempFileGuard(int folder, std::string name) : folder_(folder), name_(std::move(name)) {}
  TempFileGuard(const TempFileGuard&) = delete;
  TempFileGuard& operator=(const TempFileGuard&) = delete;
  ~TempFileGuard() { remove(); }
  const std::string& name() const { return name_; }
  // Removed before the handler forgets it, so a signal in between finds nothing left over.
  void remove() {
    if (name_.empty()) return;
    ::unlinkat(folder_, name_.c_str(), 0);
    release();
  }
  void release() {
    posix::EndTempFile();
    name_.clear();
  }

 private:
  int folder_;
  std::string name_;
};

// Closes the caller's handle on every way out of a write step.
class CloseOnExit {
 public:
  explicit CloseOnExit(FileHandle& handle) : handle_(handle) {}
  CloseOnExit(const CloseOnExit&) = delete;
  CloseOnExit& operator=(const CloseOnExit&) = delete;
  ~CloseOnExit() { handle_.close(); }

 private:
  FileHandle& handle_;
};

// The names of a file's extended attributes; nullopt when they cannot be listed. A file system
// without attributes has none.
std::optional<std::vector<std::string>> AttributeNames(int fd) {
  std::vector<char> list;
  for (;;) {
    const ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size < 0) {
      if (errno == ENOTSUP) return std::vector<std::string>{};
      return std::nullopt;
    }
    list.resize(static_cast<std::size_t>(size));
    const ssize_t got = ::flistxattr(fd, list.data(), list.size());
    if (got >= 0) {
      list.resize(static_cast<std::size_t>(got));
      break;
    }
    if (errno != ERANGE) return std::nullopt;  // grown since it was measured: measure again
  }
  std::vector<std::string> names;
  for (std::size_t at = 0; at < list.size();) {
    names.emplace_back(list.data() + at);
    at += names.back().size() + 1;
  }
  return names;
}

// Gives the temporary file exactly the extended attributes of the old one (the access control
// lists are two of them), taking away what it got from its folder that the old file lacks.
// false when one of them cannot be read or set: the replacement would lose it.
bool CopyAttributes(int from, int to) {
  const auto wanted = AttributeNames(from);
  const auto present = AttributeNames(to);
  if (!wanted || !present) return false;
  for (const std::string& name : *present) {
    if (std::find(wanted->begin(), wanted->end(), name) == wanted->end() &&
        ::fremovexattr(to, name.c_str()) != 0) {
      return false;
    }
  }
  for (const std::string& name : *wanted) {
    std::vector<char> value;
    ssize_t got;
    do {
      const ssize_t size = ::fgetxattr(from, name.c_str(), nullptr, 0);
      if (size < 0) return false;
      value.resize(static_cast<std::size_t>(size));
      got = ::fgetxattr(from, name.c_str(), value.data(), value.size());
    } while (got < 0 && errno == ERANGE);
    if (got < 0 ||
        ::fsetxattr(to, name.c_str(), value.data(), static_cast<std::size_t>(got), 0) != 0) {
      return false;
    }
  }
  return true;
}

// A content beyond the process's file size limit cannot be written; said before anything is
// touched, so that no failure half way has to be undone.
void CheckFileSizeLimit(std::size_t size) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      size > limit.rlim_cur) {
    throw FileError(EFBIG);
  }
}

bool FolderRefusesNewFiles(int err) { return err == EACCES || err == EPERM || err == EROFS; }

// --- Overwriting in place --------------------------------------------------------------------

// Writes size bytes at offset; done counts what went out, also when it throws.
void WriteAt(int fd, const void* data, std::size_t size, off_t offset, std::size_t& done) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  done = 0;
  while (done < size) {
    const ssize_t put = ::pwrite(fd, bytes + done, size - done, offset + static_cast<off_t>(done));
    if (put < 0) {
      if (errno == EINTR) continue;
      throw FileError(errno);
    }
    if (put == 0) throw FileError::FromCode(kIoDiskFull);
    done += static_cast<std::size_t>(put);
  }
}

// File systems that write every overwritten block somewhere new: overwriting needs free space
// that posix_fallocate does not reserve, and putting the old bytes back would need it again.
bool CopiesOnWrite(int fd) {
  constexpr std::array<std::uint32_t, 3> kCopyOnWrite{
      BTRFS_SUPER_MAGIC,
      0x2FC12FC1U,  // ZFS
      0xCA451A4EU,  // bcachefs
  };
  const std::uint32_t type = FileSystemType(fd);
  return std::find(kCopyOnWrite.begin(), kCopyOnWrite.end(), type) != kCopyOnWrite.end();
}

// Puts the old bytes back over the first `changed` bytes after a failed overwrite and gives
// the file its old length; the errno of a failing step, 0 when the file holds its old content
// again. Writing over blocks that already hold data needs no new space, so a full disk does
// not stop this.
int PutBack(int fd, const std::string& old, std::size_t changed) {
  try {
    std::size_t done = 0;
    WriteAt(fd, old.data(), std::min(changed, old.size()), 0, done);
  } catch (const FileError& e) {
    return e.osError() != 0 ? e.osError() : ENOSPC;
  }
  if (::ftruncate(fd, static_cast<off_t>(old.size())) != 0 || ::fsync(fd) != 0) return errno;
  return 0;
}

// Writes the bytes over the held file in place, keeping every name, the owner and every
// attribute. No failure loses the old content: it is held in memory, the space for the new
// content is reserved before the first byte changes, and a write that fails after all is
// undone.
void OverwriteInPlace(ReplaceTarget::State& target, const void* data, std::size_t size,
                      FileHandle& handle) {
  // Reading the old bytes needs a file opened for reading too.
  if (!target.readable) throw FileError(EACCES);
  handle = std::move(target.file);
  const int fd = Fd(handle);
  if (CopiesOnWrite(fd)) throw FileError::FromCode(kIoUnsafeOverwrite);
  // From here until the file is whole again, new or old, an ending signal waits: the
  // reservation can make the file longer, and the write changes it byte by byte.
  posix::DeferEndingSignals deferSignals;
  if (::lseek(fd, 0, SEEK_SET) != 0) throw FileError(errno);
  const std::string old = ReadAllBytes(handle);

  if (size > 0) {
    int err;
    do {
      err = ::posix_fallocate(fd, 0, static_cast<off_t>(size));
    } while (err == EINTR);
    if (err != 0) {
      // A reservation that failed half way may have made the file longer; shortening needs
      // no space.
      if (FileSize(handle) != static_cast<std::int64_t>(old.size())) {
        (void)::ftruncate(fd, static_cast<off_t>(old.size()));
      }
      throw FileError(err);
    }
  }
  try {
    std::size_t done = 0;
    WriteAt(fd, data, size, 0, done);
    if (size < old.size() && ::ftruncate(fd, static_cast<off_t>(size)) != 0) {
      throw FileError(errno);
    }
    if (::fsync(fd) != 0) throw FileError(errno);
  } catch (const FileError& e) {
    // Only the bytes a write was asked for can have changed.
    if (const int err = PutBack(fd, old, size); err != 0) {
      throw VogError(e.message() + ". Der alte Inhalt konnte nicht zurückgeschrieben werden: " +
                         SystemErrorText(err),
                     e.ioCode());
    }
    throw;
  }
  CloseOrThrow(handle);
}

// Finds the file path names, as ReplaceTarget says. false when it changed while it was looked
// at or while its lock was awaited (another writer replaced it): look again.
bool Find(const std::string& path, bool mustExist, Clock::time_point deadline,
          ReplaceTarget::State& found) {
  found.folder = OpenFolderOf(AT_FDCWD, path, found.name);
  // The file a kernel's link stands for, to be reached by its text.
  std::optional<FileIdentity> linkedFile;
  struct stat st {};
  bool exists = false;
  for (int links = 0;; ++links) {
    if (found.name.empty()) throw FileError(EISDIR);  // the path ends in a slash
    if (::fstatat(Fd(found.folder), OsPath(found.name), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) throw FileError(errno);
      break;
    }
    if (!S_ISLNK(st.st_mode)) {
      exists = true;
      break;
    }
    if (links == kMaxLinks) throw FileError(ELOOP);
    if (!MayFollow(Fd(found.folder), st)) throw FileError::FromCode(kIoForeignLink);
    const std::string text = LinkText(Fd(found.folder), found.name);
    if (FileSystemType(Fd(found.folder)) == PROC_SUPER_MAGIC) {
      // /proc/self/fd/N names an open file by a text that need not lead to it (" (deleted)",
      // "pipe:[...]"); the file itself decides what kind of target it is.
      const struct stat real = StatAt(Fd(found.folder), found.name, 0);
      if (S_ISDIR(real.st_mode)) throw FileError(EISDIR);
      if (!S_ISREG(real.st_mode)) throw FileError::FromCode(kIoNotRegularFile);
      linkedFile = IdentityOf(real);
    }
    // A relative link is read from the folder that holds it.
    const int base = text.starts_with('/') ? AT_FDCWD : Fd(found.folder);
    FileHandle next = OpenFolderOf(base, text, found.name);
    found.folder = std::move(next);
  }
  if (linkedFile && (!exists || IdentityOf(st) != *linkedFile)) throw FileError(ENOENT);

  if (!exists) {
    if (mustExist) throw FileError(ENOENT);
    if (OnKernelFileSystem(Fd(found.folder))) throw FileError::FromCode(kIoKernelFileSystem);
    found.file.close();
    return true;
  }
  if (S_ISDIR(st.st_mode)) throw FileError(EISDIR);
  // A pipe or a device has no content to replace, and opening one can wait forever.
  if (!S_ISREG(st.st_mode)) throw FileError::FromCode(kIoNotRegularFile);
  if (OnKernelFileSystem(Fd(found.folder))) throw FileError::FromCode(kIoKernelFileSystem);

  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int fd = ::openat(Fd(found.folder), found.name.c_str(), O_RDWR | kFlags);
  found.readable = fd >= 0;
  if (fd < 0 && errno == EACCES && !mustExist) {
    // A file its user may write but not read is still replaced whole.
    fd = ::openat(Fd(found.folder), found.name.c_str(), O_WRONLY | kFlags);
  }
  if (fd < 0) {
    // Made a link, or removed, since it was looked at.
    if (errno == ELOOP || errno == ENOENT) return false;
    throw FileError(errno);
  }
  found.file = FileHandle(fd);
  found.st = posix::StatOf(found.file);
  if (IdentityOf(found.st) != IdentityOf(st)) return false;
  if (OnKernelFileSystem(fd)) throw FileError::FromCode(kIoKernelFileSystem);
  posix::StopNonBlocking(found.file);

  LockForWriting(fd, deadline);
  // Whoever held the lock may have replaced the file by a new one under the same name.
  struct stat now {};
  if (::fstatat(Fd(found.folder), found.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 ||
      IdentityOf(now) != IdentityOf(found.st)) {
    return false;
  }
  found.st = posix::StatOf(found.file);
  return true;
}

}  // namespace

ReplaceTarget::ReplaceTarget(const std::string& path, bool mustExist)
    : state_(std::make_unique<State>()) {
  const Clock::time_point deadline = Clock::now() + kLockWait;
  while (!Find(path, mustExist, deadline, *state_)) {
    if (Clock::now() >= deadline) throw FileError::FromCode(kIoFileLocked);
    *state_ = State();
  }
}

ReplaceTarget::ReplaceTarget(ReplaceTarget&&) noexcept = default;
ReplaceTarget& ReplaceTarget::operator=(ReplaceTarget&&) noexcept = default;
ReplaceTarget::~ReplaceTarget() = default;

bool ReplaceTarget::exists() const { return state_->file.isOpen(); }

const FileHandle& ReplaceTarget::file() const { return state_->file; }

FileIdentity ReplaceTarget::identity() const { return IdentityOf(state_->st); }

void ReplaceTarget::replace(const void* data, std::size_t size, FileHandle& handle) {
  CloseOnExit closeOnExit(handle);
  CheckFileSizeLimit(size);
  State& target = *state_;
  const bool exists = target.file.isOpen();
  const struct stat& st = target.st;
  // A rename would leave the other names of the file with the old bytes.
  if (exists && st.st_nlink > 1) return OverwriteInPlace(target, data, size, handle);

  const int folder = Fd(target.folder);
  std::string tempName;
  const int fd = CreateTempBeside(folder, target.name, tempName);
  if (fd < 0) {
    const int err = errno;
    if (exists && FolderRefusesNewFiles(err)) return OverwriteInPlace(target, data, size, handle);
    throw FileError(err);
  }
  handle = FileHandle(fd);
  TempFileGuard temp(folder, tempName);

  // What the temporary file cannot be given, a rename would take from the file; writing in
  // place keeps it.
  const auto writeInPlace = [&] {
    handle.close();
    temp.remove();
    OverwriteInPlace(target, data, size, handle);
  };
  if (exists && (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) &&
      ::fchown(fd, st.st_uid, st.st_gid) != 0) {
    return writeInPlace();
  }
  WriteAll(handle, data, size);
  if (::fsync(fd) != 0) throw FileError(errno);
  // After the content: writing takes away a program's capabilities and set-user-ID bit.
  if (exists && !CopyAttributes(Fd(target.file), fd)) return writeInPlace();
  if (::fchmod(fd, exists ? (st.st_mode & 07777) : DefaultNewFileMode()) != 0) {
    throw FileError(errno);
  }
  CloseOrThrow(handle);
  if (::renameat(folder, temp.name().c_str(), folder, target.name.c_str()) != 0) {
    const int err = errno;
    // A file mounted over its name (a bind mount) cannot be renamed over.
    if (exists && (err == EBUSY || err == EXDEV)) return writeInPlace();
    throw FileError(err);
  }
  temp.release();
  CloseUnlinkedInBackground(target.file);
}

void ReplaceFileContents(const std::string& path, const void* data, std::size_t size,
                         FileHandle& handle) {
  CloseOnExit closeOnExit(handle);
  CheckFileSizeLimit(size);
  ReplaceTarget(path, false).replace(data, size, handle);
}

void ReplaceFileContents(const std::string& path, const void* data, std::size_t size) {
  FileHandle handle;
  ReplaceFileContents(path, data, size, handle);
}

}  // namespace vog
