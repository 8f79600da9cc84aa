// The program's I/O error codes, their German messages and the error type of every file step.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "base/vog_error.h"

namespace vog {

// I/O error codes of the program, the same on every system (any other number is the system's
// own error number, worded "E/A-Fehler <n>").
inline constexpr int kIoFileNotFound = 2;
inline constexpr int kIoInvalidName = 3;
inline constexpr int kIoTooManyFiles = 4;
inline constexpr int kIoAccessDenied = 5;
inline constexpr int kIoReadPastEnd = 100;
inline constexpr int kIoDiskFull = 101;
// The program's own findings beyond those of the file format. Like 100 and 101 they share
// their numbers with system errors, which are still worded by their own table row.
// A pipe, device or socket where a file's content is read or replaced.
inline constexpr int kIoNotRegularFile = 102;
// A file that can only be overwritten in place, on a file system that needs new space for
// every block overwritten: a full disk could leave neither the old content nor the new.
inline constexpr int kIoUnsafeOverwrite = 103;
// A symbolic link in a folder that every user may write and that keeps their files apart (the
// sticky bit, as /tmp), planted by someone other than the caller or the folder's owner: it is
// not followed, as the kernel's protected-symlinks rule would not follow it.
inline constexpr int kIoForeignLink = 104;
// A file on one of the kernel's own file systems (proc, sysfs, devtmpfs, debugfs ...), whose
// files are the kernel's settings and devices' registers, not documents.
inline constexpr int kIoKernelFileSystem = 105;
// Another copy of the program is writing the file, and did not finish in time.
inline constexpr int kIoFileLocked = 106;
// The file to be written is the file being read (through a link or as standard output).
inline constexpr int kIoInputIsOutput = 107;
// Another program holds the file open and lets nobody else open it that way (Windows).
inline constexpr int kIoSharingViolation = 108;
// Another program has locked the part of the file that was read or written (Windows).
inline constexpr int kIoLockViolation = 109;

// The German message of an I/O code ("Datei nicht gefunden", ..., "E/A-Fehler %d").
std::string IoMessage(int code);
// Maps an error number of the operating system to the program's I/O code.
int IoCodeFromOsError(int err);
// VogError carrying the code and message for an error number of the operating system. A
// number found in no row of the system's table is worded "E/A-Fehler <n>" even where it
// equals one of the codes above (EIO is 5 on POSIX systems).
VogError IoErrorFromOsError(int err);
// The operating system's own description of one of its error numbers.
std::string SystemErrorText(int err);

// What every file step throws: the program's I/O code and German message, plus the error
// number the operating system reported (0 when the failure is the program's own finding, such
// as a file that ends before its size says). Callers that word their own message (text loading
// shows the system's description) catch FileError and use osError() with SystemErrorText().
class FileError : public VogError {
 public:
  // From an error number of the operating system: code and message by its table row.
  explicit FileError(int osError);
  // From a program code (100 and up) with no system error behind it.
  static FileError FromCode(int code);

  int osError() const { return osError_; }

 private:
  FileError(int code, int osError);
  int osError_;
};

}  // namespace vog
