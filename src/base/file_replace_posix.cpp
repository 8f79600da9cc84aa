// Replacing a file's content on POSIX systems: a temporary file renamed over it, or an
// in-place overwrite that can put the old bytes back.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

#include "base/file_handle_posix.h"
#include "base/file_replace.h"
#include "base/termination_signals_posix.h"
#include "base/whole_file.h"

namespace vog {
namespace {

using posix::CloseOrThrow;
using posix::OsPath;

mode_t DefaultNewFileMode() {
  // umask can only be read by setting it; the program has one thread, so the moment with
  // mask 0 is not seen by anybody else.
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The path symbolic links lead to, whether or not a file is there; path itself when it is no
// link. Replacing that file keeps every link pointing at it.
std::string FollowLinks(const std::string& path) {
  std::string current = path;
  // The same limit the OS sets for one lookup.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(OsPath(current), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    std::string text(PATH_MAX, '\0');
    const ssize_t length = ::readlink(current.c_str(), text.data(), text.size());
    if (length < 0) throw FileError(errno);
    text.resize(static_cast<std::size_t>(length));
    current = text.starts_with('/') ? text : FolderOf(current).append(text);
  }
  throw FileError(ELOOP);
}

// Removes the temporary file unless the replacement went through.
class TempFileGuard {
 public:
  explicit TempFileGuard(std::string path) : path_(std::move(path)) {}
  TempFileGuard(const TempFileGuard&) = delete;
  TempFileGuard& operator=(const TempFileGuard&) = delete;
  ~TempFileGuard() {
    if (path_.empty()) return;
    // Removed before the handler forgets it, so a signal in between finds nothing left over.
    ::unlink(path_.c_str());
    posix::EndTempFile();
  }
  const std::string& path() const { return path_; }
  void release() {
    posix::EndTempFile();
    path_.clear();
  }

 private:
  std::string path_;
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

// --- Overwriting in place ------------------------------------------------------------------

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
bool CopiesOnWrite(const FileHandle& file) {
  struct statfs fs {};
  if (::fstatfs(posix::Fd(file), &fs) != 0) return false;
  constexpr std::array<unsigned long, 3> kCopyOnWrite{
      0x9123683EUL,  // btrfs
      0x2FC12FC1UL,  // ZFS
      0xCA451A4EUL,  // bcachefs
  };
  const auto type = static_cast<unsigned long>(fs.f_type) & 0xFFFFFFFFUL;
  return std::find(kCopyOnWrite.begin(), kCopyOnWrite.end(), type) != kCopyOnWrite.end();
}

// Puts the old bytes back after a failed overwrite; the errno of a failing step, 0 when the
// file holds its old content again. Writing over blocks that already hold data needs no new
// space, so a full disk does not stop this.
int PutBack(int fd, const std::string& old) {
  try {
    std::size_t done = 0;
    WriteAt(fd, old.data(), old.size(), 0, done);
  } catch (const FileError& e) {
    return e.osError() != 0 ? e.osError() : ENOSPC;
  }
  if (::ftruncate(fd, static_cast<off_t>(old.size())) != 0 || ::fsync(fd) != 0) return errno;
  return 0;
}

// Writes the bytes over an existing regular file in place, keeping every name and the owner.
// No failure loses the old content: it is held in memory, the space for the new content is
// reserved before the first byte changes, and a write that fails after all is undone.
void OverwriteInPlace(const std::string& target, const void* data, std::size_t size,
                      FileHandle& handle) {
  handle = posix::OpenRegularFile(target, O_RDWR);
  if (CopiesOnWrite(handle)) throw FileError::FromCode(kIoUnsafeOverwrite);
  // From here until the file is whole again, new or old, an ending signal waits: the
  // reservation can make the file longer, and the write changes it byte by byte.
  posix::DeferEndingSignals deferSignals;
  const std::string old = ReadAllBytes(handle);

  const int fd = posix::Fd(handle);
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
    if (const int err = PutBack(fd, old); err != 0) {
      throw VogError(e.message() + ". Der alte Inhalt konnte nicht zurückgeschrieben werden: " +
                         SystemErrorText(err),
                     e.ioCode());
    }
    throw;
  }
  CloseOrThrow(handle);
}

// Creates the temporary file beside target and notes it for the signal handler; returns -1
// with errno set when the folder takes none.
int CreateTempBeside(const std::string& target, std::string& tempPath) {
  // Its name is known only once it exists; a signal until then waits.
  posix::BeginCreatingTempFile();
  tempPath = target + ".XXXXXX";
  int fd = ::mkostemp(tempPath.data(), O_CLOEXEC);
  if (fd < 0 && errno == ENAMETOOLONG) {
    // The target's name is near the longest the folder allows; a short name still works.
    tempPath = FolderOf(target) + ".vog.XXXXXX";
    fd = ::mkostemp(tempPath.data(), O_CLOEXEC);
  }
  const int err = errno;
  posix::NoteTempFile(AT_FDCWD, fd >= 0 ? tempPath : std::string());
  errno = err;
  return fd;
}

bool FolderRefusesNewFiles(int err) { return err == EACCES || err == EPERM || err == EROFS; }

}  // namespace

void ReplaceFileContents(const std::string& path, const void* data, std::size_t size,
                         FileHandle& handle) {
  CloseOnExit closeOnExit(handle);
  const std::string target = FollowLinks(path);

  struct stat st {};
  bool exists = true;
  if (::stat(OsPath(target), &st) != 0) {
    if (errno != ENOENT) throw FileError(errno);
    exists = false;
  }
  if (exists) {
    if (S_ISDIR(st.st_mode)) throw FileError(EISDIR);
    // A pipe or a device has no content to replace, and opening one for writing can wait
    // forever for a reader.
    if (!S_ISREG(st.st_mode)) throw FileError::FromCode(kIoNotRegularFile);
    // A rename would replace a file the user may not write; refuse as opening it would.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) throw FileError(errno);
    // A rename would leave the other names of the file with the old bytes.
    if (st.st_nlink > 1) return OverwriteInPlace(target, data, size, handle);
  }

  std::string tempPath;
  int fd = CreateTempBeside(target, tempPath);
  if (fd < 0) {
    int err = errno;
    if (exists && FolderRefusesNewFiles(err)) return OverwriteInPlace(target, data, size, handle);
    throw FileError(err);
  }
  handle = FileHandle(fd);
  TempFileGuard temp(tempPath);

  if (exists && (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) &&
      ::fchown(fd, st.st_uid, st.st_gid) != 0) {
    // The replacement would change who owns the file; writing in place keeps the owner.
    handle.close();
    ::unlink(temp.path().c_str());
    temp.release();
    return OverwriteInPlace(target, data, size, handle);
  }

  WriteAll(handle, data, size);
  if (::fsync(fd) != 0) throw FileError(errno);
  if (::fchmod(fd, exists ? (st.st_mode & 07777) : DefaultNewFileMode()) != 0) {
    throw FileError(errno);
  }
  CloseOrThrow(handle);
  if (::rename(temp.path().c_str(), target.c_str()) != 0) throw FileError(errno);
  temp.release();
}

void ReplaceFileContents(const std::string& path, const void* data, std::size_t size) {
  FileHandle handle;
  ReplaceFileContents(path, data, size, handle);
}

}  // namespace vog
