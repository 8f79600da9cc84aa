// Open files: the handle that closes itself, the ways to open one, and block reads and writes.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/io_errors.h"

namespace vog {

// An open file; closes itself. Move-only.
class FileHandle {
 public:
  // The operating system's own handle of an open file (a POSIX descriptor, a Windows HANDLE),
  // in an integer wide enough for either. Only the system's own files look inside it.
  using Native = std::intptr_t;
  static constexpr Native kNone = -1;

  FileHandle() = default;
  // Takes over an open native handle; it is closed with the FileHandle.
  explicit FileHandle(Native native) : native_(native) {}
  // A handle the process already has: used, never closed.
  static FileHandle Borrowed(Native native);
  // The process's standard input and output, borrowed.
  static FileHandle StandardInput();
  static FileHandle StandardOutput();
  FileHandle(FileHandle&& other) noexcept;
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle();

  bool isOpen() const { return native_ != kNone; }
  Native native() const { return native_; }
  // Closes the file; returns the system's error number of a failing close, 0 on success.
  int close();

 private:
  Native native_ = kNone;
  bool owned_ = true;
};

// Paths are passed to the OS unchanged and whole: any length the OS accepts works, and a name
// it rejects as too long fails with code 3. A path holding a NUL byte cannot be passed whole,
// so it fails with code 3 too instead of naming a different, shorter file.

// Both open without waiting and accept only a regular file or a link to one: a pipe, device
// or socket fails with kIoNotRegularFile (instead of blocking in open until a writer comes),
// a folder with code 5.
// Opens an existing file for reading and writing (a write-protected file fails with code 5).
FileHandle OpenExistingReadWrite(const std::string& path);
// Opens an existing file for reading only.
FileHandle OpenExistingReadOnly(const std::string& path);
// Opens anything readable as a stream, for reading only: a regular file, a pipe, a terminal,
// a device. A named pipe is opened as cat opens it, waiting for its writer; everything else
// is opened without waiting. A folder fails with code 5.
FileHandle OpenStreamReadOnly(const std::string& path);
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

// Which file an open handle reaches, whatever name it was opened by: two handles of one file
// (through a link, a second hard link, or a redirection) have the same identity.
struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t file = 0;
  bool operator==(const FileIdentity&) const = default;
};
FileIdentity IdentityOf(const FileHandle& file);

}  // namespace vog
