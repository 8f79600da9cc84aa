// POSIX file services behind the program's file steps, and the table of its I/O errors.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/file_access.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/sysinfo.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

namespace vog {
namespace {

struct IoErrorRow {
  int code;
  const char* message;
  std::array<int, 4> errnos;  // the OS errors reported under this code; 0 pads the row
};

// The one table of the program's I/O errors. An errno found in no row is reported under its
// own number as "E/A-Fehler <n>".
constexpr std::array<IoErrorRow, 8> kIoErrors{{
    {kIoFileNotFound, "Datei nicht gefunden", {ENOENT}},
    {kIoInvalidName, "Ungültiger Dateiname", {ENAMETOOLONG, EINVAL, ENOTDIR}},
    {kIoTooManyFiles, "Zu viele geöffnete Dateien", {EMFILE, ENFILE}},
    {kIoAccessDenied, "Dateizugriff verweigert", {EACCES, EPERM, EROFS, EISDIR}},
    {kIoReadPastEnd, "Versuch hinter dem Dateiende zu lesen", {}},
    {kIoDiskFull, "Zu wenig Speicherplatz", {ENOSPC, EDQUOT, EFBIG}},
    {kIoNotRegularFile, "Keine reguläre Datei (Pipe, Gerät oder Socket)", {}},
    {kIoUnsafeOverwrite,
     "Die Datei kann nur an Ort und Stelle überschrieben werden, und dieses Dateisystem (btrfs, "
     "ZFS, bcachefs) könnte dabei bei vollem Datenträger den alten Inhalt verlieren",
     {}},
}};

const IoErrorRow* RowForErrno(int err) {
  for (const IoErrorRow& row : kIoErrors) {
    for (int e : row.errnos) {
      if (e != 0 && e == err) return &row;
    }
  }
  return nullptr;
}

// Worded from the errno, not from the code: an unlisted errno can share its number with one
// of the program's codes (EIO is 5), and must still read "E/A-Fehler 5", not "Dateizugriff
// verweigert".
std::string MessageForErrno(int err) {
  const IoErrorRow* row = RowForErrno(err);
  return row ? row->message : "E/A-Fehler " + std::to_string(err);
}

// The path as the OS takes it; a NUL inside would silently cut it to a different name.
const char* OsPath(const std::string& path) {
  if (path.find('\0') != std::string::npos) throw FileError(EINVAL);
  return path.c_str();
}

FileHandle OpenOrThrow(const std::string& path, int flags, mode_t mode = 0) {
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
  if (::fstat(file.fd(), &st) != 0) throw FileError(errno);
  return st;
}

// Back to blocking reads and writes once the open has not waited; regular files ignore the
// flag anyway, but a stream read must wait for its data.
void StopNonBlocking(const FileHandle& file) {
  const int flags = ::fcntl(file.fd(), F_GETFL);
  if (flags < 0 || ::fcntl(file.fd(), F_SETFL, flags & ~O_NONBLOCK) != 0) throw FileError(errno);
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

// The whole content of an open file; a file too big for memory fails with "Zu wenig
// Arbeitsspeicher".
std::string ReadAll(const FileHandle& file) {
  std::string bytes;
  const std::int64_t size = FileSize(file);
  if (!MemoryCouldHold(size)) throw VogError(kOutOfMemoryMessage);
  try {
    bytes.resize(static_cast<std::size_t>(size));
    ReadToEnd(file, bytes);
  } catch (const std::bad_alloc&) {
    throw VogError(kOutOfMemoryMessage);
  } catch (const std::length_error&) {
    throw VogError(kOutOfMemoryMessage);
  }
  return bytes;
}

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

// --- Signals while a file is written -------------------------------------------------------
//
// A signal handler may only look at lock-free atomics and make async-signal-safe calls, so
// what it needs is prepared here beforehand: the path of the temporary file being written, or
// the note that a step is under way that must not be cut short (creating the temporary file,
// whose name is known only afterwards; overwriting a file in place). A signal in such a step
// waits in gDeferredSignal and is acted on by whoever comes next: the step when it ends, or the
// handler itself when it finds the step over already (it may run on another thread).

enum WriteState : int {
  kNoWrite,
  kCreatingTempFile,
  kWritingTempFile,
  kOverwritingInPlace,
};
std::atomic<int> gWriteState{kNoWrite};
std::atomic<int> gDeferredSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);
char gTempFilePath[PATH_MAX];  // valid while gWriteState is kWritingTempFile

constexpr std::array<int, 3> kEndingSignals{SIGINT, SIGTERM, SIGHUP};

// Taken, and so used once, by the first ending signal.
using SignalRequest = void (*)(int);
std::atomic<SignalRequest> gFirstSignalRequest{nullptr};
static_assert(std::atomic<SignalRequest>::is_always_lock_free);

// Ends the program the way sig would have without our handler. Async-signal-safe.
void EndBySignal(int sig) {
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  ::sigaction(sig, &byDefault, nullptr);
  // Inside the handler sig is blocked, so it ends the program as soon as the handler returns.
  ::raise(sig);
}

// Acts on a signal that had to wait, as the handler would have, if there is one. Async-signal-
// safe.
void ActOnDeferredSignal(int state) {
  if (state != kNoWrite && state != kWritingTempFile) return;
  const int sig = gDeferredSignal.exchange(0);
  if (sig == 0) return;
  if (state == kWritingTempFile) ::unlink(gTempFilePath);
  EndBySignal(sig);
}

void EnterWriteState(int state) {
  gWriteState.store(state);
  ActOnDeferredSignal(state);
}

void OnEndingSignal(int sig) {
  const int savedErrno = errno;
  if (const SignalRequest request = gFirstSignalRequest.exchange(nullptr)) {
    request(sig);
    errno = savedErrno;
    return;
  }
  const int state = gWriteState.load();
  if (state == kNoWrite || state == kWritingTempFile) {
    if (state == kWritingTempFile) ::unlink(gTempFilePath);
    EndBySignal(sig);
  } else {
    gDeferredSignal.store(sig);
    // The step may have ended meanwhile on another thread, without seeing the signal.
    ActOnDeferredSignal(gWriteState.load());
  }
  errno = savedErrno;
}

// While it lives, an ending signal waits; it takes effect when the scope ends.
class DeferEndingSignals {
 public:
  DeferEndingSignals() { EnterWriteState(kOverwritingInPlace); }
  DeferEndingSignals(const DeferEndingSignals&) = delete;
  DeferEndingSignals& operator=(const DeferEndingSignals&) = delete;
  ~DeferEndingSignals() { EnterWriteState(kNoWrite); }
};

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
    EnterWriteState(kNoWrite);
  }
  const std::string& path() const { return path_; }
  void release() {
    EnterWriteState(kNoWrite);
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
  if (::fstatfs(file.fd(), &fs) != 0) return false;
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
    return e.osErrno() != 0 ? e.osErrno() : ENOSPC;
  }
  if (::ftruncate(fd, static_cast<off_t>(old.size())) != 0 || ::fsync(fd) != 0) return errno;
  return 0;
}

// Writes the bytes over an existing regular file in place, keeping every name and the owner.
// No failure loses the old content: it is held in memory, the space for the new content is
// reserved before the first byte changes, and a write that fails after all is undone.
void OverwriteInPlace(const std::string& target, const void* data, std::size_t size,
                      FileHandle& handle) {
  handle = OpenRegularFile(target, O_RDWR);
  if (CopiesOnWrite(handle)) throw FileError::FromCode(kIoUnsafeOverwrite);
  // From here until the file is whole again, new or old, an ending signal waits: the
  // reservation can make the file longer, and the write changes it byte by byte.
  DeferEndingSignals deferSignals;
  const std::string old = ReadAll(handle);

  const int fd = handle.fd();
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
  gWriteState.store(kCreatingTempFile);
  tempPath = target + ".XXXXXX";
  int fd = ::mkostemp(tempPath.data(), O_CLOEXEC);
  if (fd < 0 && errno == ENAMETOOLONG) {
    // The target's name is near the longest the folder allows; a short name still works.
    tempPath = FolderOf(target) + ".vog.XXXXXX";
    fd = ::mkostemp(tempPath.data(), O_CLOEXEC);
  }
  const int err = errno;
  if (fd >= 0 && tempPath.size() < sizeof gTempFilePath) {
    std::memcpy(gTempFilePath, tempPath.c_str(), tempPath.size() + 1);
    EnterWriteState(kWritingTempFile);
  } else {
    // No file, or a name too long for the OS to have made it under: nothing to remove.
    EnterWriteState(kNoWrite);
  }
  errno = err;
  return fd;
}

bool FolderRefusesNewFiles(int err) { return err == EACCES || err == EPERM || err == EROFS; }

}  // namespace

std::string IoMessage(int code) {
  for (const IoErrorRow& row : kIoErrors) {
    if (row.code == code) return row.message;
  }
  return "E/A-Fehler " + std::to_string(code);
}

int IoCodeFromErrno(int err) {
  const IoErrorRow* row = RowForErrno(err);
  return row ? row->code : err;
}

VogError IoErrorFromErrno(int err) { return VogError(MessageForErrno(err), IoCodeFromErrno(err)); }

std::string SystemErrorText(int err) { return std::system_category().message(err); }

FileError::FileError(int osErrno)
    : VogError(MessageForErrno(osErrno), IoCodeFromErrno(osErrno)), osErrno_(osErrno) {}

FileError::FileError(int code, int osErrno) : VogError(IoMessage(code), code), osErrno_(osErrno) {}

FileError FileError::FromCode(int code) { return FileError(code, 0); }

FileHandle::FileHandle(FileHandle&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), owned_(other.owned_) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    owned_ = other.owned_;
  }
  return *this;
}

FileHandle::~FileHandle() { close(); }

FileHandle FileHandle::Borrowed(int fd) {
  FileHandle handle(fd);
  handle.owned_ = false;
  return handle;
}

int FileHandle::close() {
  if (fd_ < 0) return 0;
  const int fd = std::exchange(fd_, -1);
  if (!owned_) return 0;
  // The descriptor is gone after close() whatever it returns, EINTR included, so it is never
  // closed twice.
  return ::close(fd) == 0 ? 0 : errno;
}

FileHandle OpenExistingReadWrite(const std::string& path) { return OpenRegularFile(path, O_RDWR); }

FileHandle OpenExistingReadOnly(const std::string& path) { return OpenRegularFile(path, O_RDONLY); }

FileHandle OpenStreamReadOnly(const std::string& path) {
  struct stat st {};
  if (::stat(OsPath(path), &st) == 0 && S_ISFIFO(st.st_mode)) {
    // A named pipe has its content only once a writer comes; cat waits for it, and so do we.
    return OpenOrThrow(path, O_RDONLY);
  }
  FileHandle file = OpenOrThrow(path, O_RDONLY | O_NONBLOCK);
  if (S_ISDIR(StatOf(file).st_mode)) throw FileError(EISDIR);
  StopNonBlocking(file);
  return file;
}

bool MemoryCouldHold(std::int64_t bytes) {
  struct sysinfo info {};
  if (::sysinfo(&info) != 0 || bytes < 0) return true;
  // In units of mem_unit, so that nothing overflows.
  const std::uint64_t units = static_cast<std::uint64_t>(bytes) / std::max(info.mem_unit, 1U);
  return units <= static_cast<std::uint64_t>(info.totalram) + info.totalswap;
}

bool IsRegularFile(const FileHandle& file) { return S_ISREG(StatOf(file).st_mode); }

std::int64_t FileSize(const FileHandle& file) {
  return static_cast<std::int64_t>(StatOf(file).st_size);
}

void ReadExact(const FileHandle& file, void* data, std::size_t size) {
  auto* next = static_cast<unsigned char*>(data);
  while (size > 0) {
    const std::size_t got = ReadSome(file, next, size);
    if (got == 0) throw FileError::FromCode(kIoReadPastEnd);
    next += got;
    size -= got;
  }
}

std::size_t ReadSome(const FileHandle& file, void* data, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(file.fd(), data, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) throw FileError(errno);
  }
}

void WriteAll(const FileHandle& file, const void* data, std::size_t size) {
  const auto* next = static_cast<const unsigned char*>(data);
  while (size > 0) {
    ssize_t put = ::write(file.fd(), next, size);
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

std::string ReadWholeFile(const std::string& path) {
  FileHandle file = OpenExistingReadOnly(path);
  std::string bytes = ReadAll(file);
  CloseOrThrow(file);
  return bytes;
}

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

std::string WorkingFolder() {
  std::string path(256, '\0');
  while (::getcwd(path.data(), path.size()) == nullptr) {
    if (errno != ERANGE) throw FileError(errno);
    path.resize(path.size() * 2);
  }
  path.resize(std::char_traits<char>::length(path.c_str()));
  return path;
}

std::vector<FolderEntry> ListFolder(const std::string& path) {
  DIR* raw = ::opendir(OsPath(path));
  if (raw == nullptr) throw FileError(errno);
  const auto close = [](DIR* stream) { ::closedir(stream); };
  std::unique_ptr<DIR, decltype(close)> folder(raw, close);
  const int fd = ::dirfd(raw);

  std::vector<FolderEntry> entries;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(folder.get());
    if (entry == nullptr) {
      if (errno != 0) throw FileError(errno);
      break;
    }
    const std::string_view name(entry->d_name);
    if (name == "." || name == "..") continue;
    bool isFolder = entry->d_type == DT_DIR;
    if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
      // A link counts as what it points to; one that points nowhere is no folder.
      struct stat st {};
      isFolder = ::fstatat(fd, entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
    }
    entries.push_back({std::string(name), isFolder});
  }
  return entries;
}

void SetFirstEndingSignalRequest(void (*request)(int sig)) { gFirstSignalRequest.store(request); }

void ProtectFileWritesFromSignals() {
  struct sigaction handler {};
  handler.sa_handler = OnEndingSignal;
  sigemptyset(&handler.sa_mask);
  // One handler at a time: a second signal waits until the first is dealt with.
  for (int sig : kEndingSignals) sigaddset(&handler.sa_mask, sig);
  handler.sa_flags = SA_RESTART;
  for (int sig : kEndingSignals) {
    struct sigaction current {};
    if (::sigaction(sig, nullptr, &current) != 0) continue;
    // nohup and background jobs start programs with such signals ignored; keep it so.
    if (current.sa_handler == SIG_IGN) continue;
    ::sigaction(sig, &handler, nullptr);
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGXFSZ, &ignore, nullptr);
}

}  // namespace vog
