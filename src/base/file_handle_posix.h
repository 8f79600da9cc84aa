// The POSIX calls behind file handles that the other POSIX files of the file layer share.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

#include "base/file_handle.h"

namespace vog::posix {

// The descriptor of an open handle.
inline int Fd(const FileHandle& file) { return static_cast<int>(file.native()); }
// The path as the OS takes it; a NUL inside would silently cut it to a different name, so it
// fails with EINVAL.
const char* OsPath(const std::string& path);
// open() with O_CLOEXEC, retried on EINTR; FileError of the errno on failure.
FileHandle OpenOrThrow(const std::string& path, int flags, mode_t mode = 0);
// Closes the handle; FileError of a failing close.
void CloseOrThrow(FileHandle& file);
// fstat() of the open file; FileError on failure.
struct stat StatOf(const FileHandle& file);
// Back to blocking reads and writes once an open has not waited.
void StopNonBlocking(const FileHandle& file);
// Opens a regular file, or a link to one, without waiting; a pipe, device or socket fails with
// kIoNotRegularFile and a folder with EISDIR.
FileHandle OpenRegularFile(const std::string& path, int flags);

}  // namespace vog::posix
