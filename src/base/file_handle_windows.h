// The Windows calls behind file handles that the other Windows files of the file layer share.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "base/file_handle.h"

namespace vog::win {

// The HANDLE of an open file handle.
inline HANDLE Handle(const FileHandle& file) { return reinterpret_cast<HANDLE>(file.native()); }
inline FileHandle Owned(HANDLE handle) {
  return FileHandle(reinterpret_cast<FileHandle::Native>(handle));
}
// FileError of GetLastError().
[[noreturn]] void ThrowLastError();

// The path as the wide-character calls take it: whole and absolute (relative to the working
// folder, "/" as "\"), with the \\?\ prefix once it is too long for the plain form, so that
// any length Windows accepts works. A NUL byte, or bytes that are no UTF-8, fail with
// ERROR_INVALID_NAME (code 3) instead of naming another file.
std::wstring OsPath(const std::string& path);
// An absolute path in the form the wide-character calls take at any length: once it is too
// long for the plain form, with the prefix \\?\ (or \\?\UNC\ for a share).
std::wstring LongForm(std::wstring full);
// Whether an absolute path from OsPath names a device (NUL, CON, COM1, LPT1, \\.\pipe\...,
// \\.\PhysicalDrive0, a raw volume) instead of a file on a file system. Windows turns the
// reserved names into device paths in any folder (C:\missions\nul.dat is NUL).
bool IsDevicePath(std::wstring_view osPath);
// The folder part of an OsPath, with its last backslash, and the name after it.
std::wstring FolderOf(const std::wstring& osPath);
std::wstring NameOf(const std::wstring& osPath);

// CreateFileW shared for reading, writing and deleting, so that opening a file never stops
// another program (or another copy of this one) from using or replacing it; FileError of
// GetLastError on failure.
FileHandle OpenOrThrow(const std::wstring& osPath, DWORD access, DWORD disposition,
                       DWORD flags = FILE_ATTRIBUTE_NORMAL);
BY_HANDLE_FILE_INFORMATION InfoOf(const FileHandle& file);
// A file with the read-only attribute is never written: Windows refuses to open one for
// writing, and so does this where the system lets an administrator (Wine run as root). Throws
// ERROR_ACCESS_DENIED.
void RefuseWritingReadOnly(DWORD attributes, DWORD access);
// Opens an existing regular file: a device fails with kIoNotRegularFile before it is opened
// (opening some does something), anything else that is no file on a disk after, and a folder
// with ERROR_ACCESS_DENIED (code 5).
FileHandle OpenRegularFile(const std::string& path, DWORD access);

}  // namespace vog::win
