// POSIX file handles: open, close, size, and block reads and writes.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "base/file_handle.h"
#include "base/file_handle_posix.h"

namespace vog {

namespace posix {

const char* OsPath(const std::string& path) {
  if (path.find('\0') != std::string::npos) throw FileError(EINVAL);
  return path.c_str();
}

FileHandle OpenOrThrow(const std::string& path, int flags, mode_t mode) {
  const char* osPath = OsPath(path);
  int fd;
  do {
    fd = ::open(osPath, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) throw FileError(errno);
  return FileHandle(fd);
}

void CloseOrThrow(FileHandle& file) {
  if (int err = file.close(); err != 0) throw FileError(err);
}

struct stat StatOf(const FileHandle& file) {
  struct stat st {};
  if (::fstat(Fd(file), &st) != 0) throw FileError(errno);
  return st;
}

// Regular files ignore the flag anyway, but a stream read must wait for its data.
void StopNonBlocking(const FileHandle& file) {
  const int flags = ::fcntl(Fd(file), F_GETFL);
  if (flags < 0 || ::fcntl(Fd(file), F_SETFL, flags & ~O_NONBLOCK) != 0) throw FileError(errno);
}

// Opening a pipe or a device can wait forever (a named pipe for its writer, a serial line for
// its carrier), so the file is opened without waiting, and looked at again once open, in case
// the name has been given to something else in between.
FileHandle OpenRegularFile(const std::string& path, int flags) {
  // Not opened at all where the name already shows it: opening some devices does something
  // (a tape rewinds), and a socket cannot be opened.
  struct stat named {};
  if (::stat(OsPath(path), &named) == 0 && !S_ISREG(named.st_mode) && !S_ISDIR(named.st_mode)) {
    throw FileError::FromCode(kIoNotRegularFile);
  }
  FileHandle file = OpenOrThrow(path, flags | O_NONBLOCK);
  const struct stat st = StatOf(file);
  if (S_ISDIR(st.st_mode)) throw FileError(EISDIR);
  if (!S_ISREG(st.st_mode)) throw FileError::FromCode(kIoNotRegularFile);
  StopNonBlocking(file);
  return file;
}

}  // namespace posix

using posix::Fd;

FileHandle FileHandle::StandardInput() { return Borrowed(STDIN_FILENO); }

FileHandle FileHandle::StandardOutput() { return Borrowed(STDOUT_FILENO); }

int FileHandle::close() {
  if (native_ == kNone) return 0;
  const int fd = static_cast<int>(std::exchange(native_, kNone));
  if (!owned_) return 0;
  // The descriptor is gone after close() whatever it returns, EINTR included, so it is never
  // closed twice.
  return ::close(fd) == 0 ? 0 : errno;
}

FileHandle OpenExistingReadWrite(const std::string& path) {
  return posix::OpenRegularFile(path, O_RDWR);
}

FileHandle OpenExistingReadOnly(const std::string& path) {
  return posix::OpenRegularFile(path, O_RDONLY);
}

FileHandle OpenStreamReadOnly(const std::string& path) {
  struct stat st {};
  if (::stat(posix::OsPath(path), &st) == 0 && S_ISFIFO(st.st_mode)) {
    // A named pipe has its content only once a writer comes; cat waits for it, and so do we.
    return posix::OpenOrThrow(path, O_RDONLY);
  }
  FileHandle file = posix::OpenOrThrow(path, O_RDONLY | O_NONBLOCK);
  if (S_ISDIR(posix::StatOf(file).st_mode)) throw FileError(EISDIR);
  posix::StopNonBlocking(file);
  return file;
}

bool IsRegularFile(const FileHandle& file) { return S_ISREG(posix::StatOf(file).st_mode); }

std::int64_t FileSize(const FileHandle& file) {
  return static_cast<std::int64_t>(posix::StatOf(file).st_size);
}

std::size_t ReadSome(const FileHandle& file, void* data, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(Fd(file), data, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) throw FileError(errno);
  }
}

void WriteAll(const FileHandle& file, const void* data, std::size_t size) {
  const auto* next = static_cast<const unsigned char*>(data);
  while (size > 0) {
    ssize_t put = ::write(Fd(file), next, size);
    if (put < 0) {
      if (errno == EINTR) continue;
      throw FileError(errno);
    }
    if (put == 0) throw FileError::FromCode(kIoDiskFull);
    // A short count is not yet a failure: the next request either goes on or reports why.
    next += put;
    size -= static_cast<std::size_t>(put);
  }
}

FileIdentity IdentityOf(const FileHandle& file) {
  const struct stat st = posix::StatOf(file);
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

}  // namespace vog
