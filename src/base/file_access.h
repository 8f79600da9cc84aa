// The one place that calls the operating system's file services; maps OS errors to the
// program's I/O codes and German messages in one table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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
// VogError carrying the code and message for an errno value.
VogError IoErrorFromErrno(int err);
// The operating system's own description of an errno value.
std::string SystemErrorText(int err);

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

}  // namespace vog
