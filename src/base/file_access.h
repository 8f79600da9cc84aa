// The one place that calls the operating system's file services; maps OS errors to the
// program's I/O codes and German messages in one table.
// SPDX-License-Identifier: GPL-3.0-or-later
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
// The program's own findings beyond those of the file format. Like 100 and 101 they share
// their numbers with OS errors, which are still worded by their errno.
// A pipe, device or socket where a file's content is read or replaced.
inline constexpr int kIoNotRegularFile = 102;
// A file that can only be overwritten in place, on a file system that needs new space for
// every block overwritten: a full disk could leave neither the old content nor the new.
inline constexpr int kIoUnsafeOverwrite = 103;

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
  // A descriptor the process already has (standard input or output): used, never closed.
  static FileHandle Borrowed(int fd);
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
  bool owned_ = true;
};

// Paths are passed to the OS unchanged and whole: any length the OS accepts works, and a name
// it rejects as too long fails with code 3. A path holding a NUL byte cannot be passed whole,
// so it fails with code 3 too instead of naming a different, shorter file.

// Both open without waiting and accept only a regular file or a link to one: a pipe, device
// or socket fails with kIoNotRegularFile (instead of blocking in open until a writer comes),
// a folder with EISDIR.
// Opens an existing file for reading and writing (a write-protected file fails with code 5).
FileHandle OpenExistingReadWrite(const std::string& path);
// Opens an existing file for reading only.
FileHandle OpenExistingReadOnly(const std::string& path);
// Opens anything readable as a stream, for reading only: a regular file, a pipe, a terminal,
// a device. A named pipe is opened as cat opens it, waiting for its writer; everything else
// is opened without waiting. A folder fails with EISDIR.
FileHandle OpenStreamReadOnly(const std::string& path);
// Whether this machine's memory and swap together could hold that many bytes. Reading a file
// bigger than that is refused up front: where the system promises memory it does not have,
// trying would fill all of it before failing.
bool MemoryCouldHold(std::int64_t bytes);
// Whether the open file is a regular file.
bool IsRegularFile(const FileHandle& file);
// The size in bytes of the open file.
std::int64_t FileSize(const FileHandle& file);
// Reads exactly size bytes; a file that ends sooner fails with code 100.
void ReadExact(const FileHandle& file, void* data, std::size_t size);
// Reads what is there, up to size bytes; 0 only at the end of the file.
std::size_t ReadSome(const FileHandle& file, void* data, std::size_t size);
// Writes exactly size bytes; the OS taking fewer (disk full, file size limit) fails with 101.
void WriteAll(const FileHandle& file, const void* data, std::size_t size);

// Reads an open file to its end into bytes, which already hold the size() bytes FileSize
// announced: a file that ends sooner fails with code 100, and one that holds more (files under
// /proc announce 0 bytes) is read on until it ends. Bytes is std::string or a vector of bytes.
template <class Bytes>
void ReadToEnd(const FileHandle& file, Bytes& bytes) {
  ReadExact(file, bytes.data(), bytes.size());
  char probe[4096];
  for (;;) {
    const std::size_t got = ReadSome(file, probe, sizeof probe);
    if (got == 0) return;
    bytes.insert(bytes.end(), probe, probe + got);
  }
}

// Every byte of an existing regular file, opened read-only and closed again before returning.
std::string ReadWholeFile(const std::string& path);

// Replaces the content of the file at path by size bytes from data, creating it if needed.
// Symbolic links are followed: the file they name is the one replaced (or created), and the
// link stays a link. A target that is not a regular file fails with kIoNotRegularFile, and
// one the user may not write with code 5, before anything is written.
//
// The bytes go to a temporary file in the same folder, which is flushed to disk, given the
// old file's permission bits (a new file gets 0666 less the umask) and renamed over the
// target, so the target holds either all its old bytes or all the new ones. Three kinds of
// target are overwritten in place instead: one with several hard links (a rename would leave
// the other names with the old bytes), one in a folder that takes no new file (no write
// permission, read-only mount), and one whose owner the temporary file cannot be given. The
// in-place write first keeps the old bytes in memory and reserves the disk space for the new
// ones (posix_fallocate), so a full disk or a file size limit stops it before the first byte
// changes; a write that fails after all puts the old bytes back. On file systems that copy
// every overwritten block (btrfs, ZFS, bcachefs) space cannot be reserved that way, and the
// in-place write is refused with kIoUnsafeOverwrite before the file is touched.
//
// On failure the temporary file is removed and the FileError of the failing step is thrown;
// VogError "Zu wenig Arbeitsspeicher" when the old bytes of an in-place write do not fit in
// memory. The file is written through handle, which is open only during the call; the
// overload without it uses a handle of its own.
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

// Makes SIGINT, SIGTERM and SIGHUP safe for the files being written: the temporary file of a
// replacement under way is removed before the signal ends the program, and an in-place
// overwrite finishes (or puts the old bytes back) first. A file size limit (SIGXFSZ) becomes a
// failing write, reported like a full disk, instead of ending the program. Signals ignored
// when the program started stay ignored. Called once at start-up by each program.
void ProtectFileWritesFromSignals();

// For a program with an event loop, in which every write runs to its end inside one event:
// the first of those signals only calls request, whatever is being written, and the program
// ends when its loop gets to it; a further one is handled as above. request runs inside the
// signal handler and must be async-signal-safe. Set it before ProtectFileWritesFromSignals,
// so that no signal finds the handler without it.
void SetFirstEndingSignalRequest(void (*request)(int sig));

}  // namespace vog
