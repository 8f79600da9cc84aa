// The one place that calls the operating system's file services; maps OS errors to the
// program's I/O codes and German messages in one table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/vog_error.h"

namespace vog {

// I/O error codes of the program (any other number is an OS error number).
inline constexpr int kIoFileNotFound = 2;
inline constexpr int kIoInvalidName = 3;
inline constexpr int kIoTooManyFiles = 4;
inline constexpr int kIoAccessDenied = 5;
inline constexpr int kIoReadPastEnd = 100;
inline constexpr int kIoDiskFull = 101;

// The German message of an I/O code ("Datei nicht gefunden", ..., "E/A-Fehler %d").
std::string IoMessage(int code);
// Maps an errno value to the program's I/O code.
int IoCodeFromErrno(int err);
// VogError carrying the code and message for an errno value. An errno
// found in no row of the table is worded "E/A-Fehler <errno>" even where its number equals
// one of the codes above (EIO is 5).
VogError IoErrorFromErrno(int err);
// The operating system's own description of an errno value.
std::string SystemErrorText(int err);

// What every function below throws: the program's I/O code and German message, plus the
// errno the OS reported (0 when the failure is the program's own finding, such as a file
// that ends before its size says). Callers that word their own message (text loading shows
// the OS description) catch FileError and use osErrno() with SystemErrorText().
class FileError : public VogError {
 public:
  // From an errno value: code and message by IoCodeFromErrno / IoMessage.
  explicit FileError(int osErrno);
  // From a program code (100 or 101) with no errno behind it.
  static FileError FromCode(int code);

  int osErrno() const { return osErrno_; }

 private:
  FileError(int code, int osErrno);
  int osErrno_;
};

// An open file; closes itself. Move-only.
class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(int fd) : fd_(fd) {}
  FileHandle(FileHandle&& other) noexcept;
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle();

  bool isOpen() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  // Closes the file; returns errno of a failing close, 0 on success.
  int close();

 private:
  int fd_ = -1;
};

// Paths are passed to the OS unchanged and whole: any length the OS accepts works, and a name
// it rejects as too long fails with code 3. A path holding a NUL byte cannot be passed whole,
// so it fails with code 3 too instead of naming a different, shorter file.

// Opens an existing file for reading and writing (a write-protected file fails with code 5).
FileHandle OpenExistingReadWrite(const std::string& path);
// Opens an existing file for reading only.
FileHandle OpenExistingReadOnly(const std::string& path);
// The size in bytes of the open file.
std::int64_t FileSize(const FileHandle& file);
// Reads exactly size bytes; a file that ends sooner fails with code 100.
void ReadExact(const FileHandle& file, void* data, std::size_t size);
// Writes exactly size bytes; the OS taking fewer (disk full, file size limit) fails with 101.
void WriteAll(const FileHandle& file, const void* data, std::size_t size);

// Every byte of an existing file, opened read-only and closed again before returning.
std::string ReadWholeFile(const std::string& path);

// Replaces the content of the file at path by size bytes from data, creating it if needed.
// The bytes go to a temporary file in the same folder, which is flushed to disk, given the
// old file's permission bits (a new file gets 0666 less the umask) and renamed over the
// target, so the target holds either all its old bytes or all the new ones. A symbolic link
// stays a link: the file it points to is the one replaced. Where the folder takes no new file
// (no write permission, read-only mount) but the target itself can be written, and for
// targets that are not regular files, the bytes are written in place instead. On failure the
// temporary file is removed and the FileError of the failing step is thrown. The file is
// written through handle, which is open only during the call; the overload without it uses
// a handle of its own.
void ReplaceFileContents(const std::string& path, const void* data, std::size_t size,
                         FileHandle& handle);
void ReplaceFileContents(const std::string& path, const void* data, std::size_t size);

// The process's working folder as an absolute path in the platform's usual form.
std::string WorkingFolder();

// One entry of a folder listing.
struct FolderEntry {
  std::string name;
  bool isFolder = false;  // a folder, or a symbolic link to one
};

// The entries of the folder at path, without "." and "..", in the order the OS gives them.
// A folder that cannot be opened or read fails with the FileError of the OS's reason.
std::vector<FolderEntry> ListFolder(const std::string& path);

}  // namespace vog
