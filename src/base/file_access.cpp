// POSIX file services behind the program's file steps, and the table of its I/O errors.
#include "base/file_access.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <memory>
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
constexpr std::array<IoErrorRow, 6> kIoErrors{{
    {kIoFileNotFound, "Datei nicht gefunden", {ENOENT}},
    {kIoInvalidName, "Ungültiger Dateiname", {ENAMETOOLONG, EINVAL, ENOTDIR}},
    {kIoTooManyFiles, "Zu viele geöffnete Dateien", {EMFILE, ENFILE}},
    {kIoAccessDenied, "Dateizugriff verweigert", {EACCES, EPERM, EROFS, EISDIR}},
    {kIoReadPastEnd, "Versuch hinter dem Dateiende zu lesen", {}},
    {kIoDiskFull, "Zu wenig Speicherplatz", {ENOSPC, EDQUOT, EFBIG}},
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

// Removes the temporary file unless the replacement went through.
class TempFileGuard {
 public:
  explicit TempFileGuard(std::string path) : path_(std::move(path)) {}
  TempFileGuard(const TempFileGuard&) = delete;
  TempFileGuard& operator=(const TempFileGuard&) = delete;
  ~TempFileGuard() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  const std::string& path() const { return path_; }
  void release() { path_.clear(); }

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

void WriteInPlace(const std::string& target, const void* data, std::size_t size,
                  FileHandle& handle) {
  handle = OpenOrThrow(target, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  WriteAll(handle, data, size);
  CloseOrThrow(handle);
}

// Creates the temporary file beside target; returns -1 with errno set when the folder
// takes none.
int CreateTempBeside(const std::string& target, std::string& tempPath) {
  tempPath = target + ".XXXXXX";
  int fd = ::mkostemp(tempPath.data(), O_CLOEXEC);
  if (fd < 0 && errno == ENAMETOOLONG) {
    // The target's name is near the longest the folder allows; a short name still works.
    tempPath = FolderOf(target) + ".vog.XXXXXX";
    fd = ::mkostemp(tempPath.data(), O_CLOEXEC);
  }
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

FileHandle::FileHandle(FileHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FileHandle::~FileHandle() { close(); }

int FileHandle::close() {
  if (fd_ < 0) return 0;
  // The descriptor is gone after close() whatever it returns, EINTR included, so it is never
  // closed twice.
  int result = ::close(std::exchange(fd_, -1));
  return result == 0 ? 0 : errno;
}

FileHandle OpenExistingReadWrite(const std::string& path) { return OpenOrThrow(path, O_RDWR); }

FileHandle OpenExistingReadOnly(const std::string& path) { return OpenOrThrow(path, O_RDONLY); }

std::int64_t FileSize(const FileHandle& file) {
  struct stat st {};
  if (::fstat(file.fd(), &st) != 0) throw FileError(errno);
  return static_cast<std::int64_t>(st.st_size);
}

void ReadExact(const FileHandle& file, void* data, std::size_t size) {
  auto* next = static_cast<unsigned char*>(data);
  while (size > 0) {
    ssize_t got = ::read(file.fd(), next, size);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw FileError(errno);
    }
    if (got == 0) throw FileError::FromCode(kIoReadPastEnd);
    next += got;
    size -= static_cast<std::size_t>(got);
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
  std::string bytes(static_cast<std::size_t>(FileSize(file)), '\0');
  ReadExact(file, bytes.data(), bytes.size());
  CloseOrThrow(file);
  return bytes;
}

void ReplaceFileContents(const std::string& path, const void* data, std::size_t size,
                         FileHandle& handle) {
  CloseOnExit closeOnExit(handle);
  std::string target = path;
  struct stat st {};
  if (::lstat(OsPath(path), &st) == 0 && S_ISLNK(st.st_mode)) {
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    // A dangling link: writing through it creates the file it names.
    if (!real) return WriteInPlace(path, data, size, handle);
    target = real.get();
  }

  bool exists = true;
  if (::stat(target.c_str(), &st) != 0) {
    if (errno != ENOENT) throw FileError(errno);
    exists = false;
  }
  if (exists && S_ISDIR(st.st_mode)) throw FileError(EISDIR);
  // A rename would replace a file the user may not write; refuse as opening it would.
  if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    throw FileError(errno);
  }
  // Devices and pipes cannot be replaced, and a second hard link would keep the old bytes.
  if (exists && (!S_ISREG(st.st_mode) || st.st_nlink > 1)) {
    return WriteInPlace(target, data, size, handle);
  }

  std::string tempPath;
  int fd = CreateTempBeside(target, tempPath);
  if (fd < 0) {
    int err = errno;
    if (FolderRefusesNewFiles(err)) return WriteInPlace(target, data, size, handle);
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
    return WriteInPlace(target, data, size, handle);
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

}  // namespace vog
