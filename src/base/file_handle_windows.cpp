// Windows file handles: wide-character paths, open, close, size, and block reads and writes.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/file_handle_windows.h"

#include <algorithm>
#include <cwctype>
#include <utility>

#include "base/file_handle.h"
#include "base/text_windows.h"

namespace vog {

namespace win {

namespace {

// The longest plain path a folder can be created under (MAX_PATH less room for an 8.3 name);
// anything longer takes the \\?\ form.
constexpr std::size_t kLongestPlainPath = MAX_PATH - 12;
// The longest name of one file or folder on every file system Windows writes (NTFS, ReFS, FAT,
// exFAT), in UTF-16 units.
constexpr std::size_t kLongestName = 255;
// One ReadFile or WriteFile moves at most this much, well within its 32-bit count.
constexpr std::size_t kMaxTransfer = std::size_t{1} << 30;

bool StartsWith(std::wstring_view text, std::wstring_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](wchar_t a, wchar_t b) { return std::towupper(a) == std::towupper(b); });
}

bool IsDriveLetterPath(std::wstring_view path) {
  return path.size() >= 3 && std::iswalpha(path[0]) && path[1] == L':' && path[2] == L'\\';
}

}  // namespace

void ThrowLastError() { throw FileError(static_cast<int>(::GetLastError())); }

std::wstring OsPath(const std::string& path) {
  if (path.find('\0') != std::string::npos) throw FileError(ERROR_INVALID_NAME);
  const std::optional<std::wstring> wide = WideFromUtf8(path);
  if (!wide) throw FileError(ERROR_INVALID_NAME);
  // A \\?\ path is taken as it stands, by us as by Windows.
  if (StartsWith(*wide, L"\\\\?\\")) return *wide;
  std::wstring full(std::max<std::size_t>(wide->size() + 1, MAX_PATH), L'\0');
  for (;;) {
    const DWORD length =
        ::GetFullPathNameW(wide->c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) ThrowLastError();
    if (length < full.size()) {
      full.resize(length);
      break;
    }
    full.resize(length);  // the size needed, with the terminating NUL
  }
  // Said here, before any file system sees it: not every one reports a name too long as such.
  for (std::size_t start = 0; start < full.size();) {
    const std::size_t end = std::min(full.find(L'\\', start), full.size());
    if (end - start > kLongestName) throw FileError(ERROR_FILENAME_EXCED_RANGE);
    start = end + 1;
  }
  return LongForm(std::move(full));
}

std::wstring LongForm(std::wstring full) {
  if (full.size() < kLongestPlainPath || StartsWith(full, L"\\\\.\\") ||
      StartsWith(full, L"\\\\?\\")) {
    return full;
  }
  if (StartsWith(full, L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

bool IsDevicePath(std::wstring_view osPath) {
  if (!StartsWith(osPath, L"\\\\.\\") && !StartsWith(osPath, L"\\\\?\\")) return false;
  const std::wstring_view rest = osPath.substr(4);
  // A drive's files (\\?\C:\...), a share's (\\?\UNC\server\share\...) and a volume's by its
  // name (\\?\Volume{...}\...) are files; everything else in these name spaces is a device,
  // the drive or the volume itself included.
  if (IsDriveLetterPath(rest) || StartsWith(rest, L"UNC\\")) return false;
  if (StartsWith(rest, L"Volume{")) {
    const std::size_t close = rest.find(L'}');
    return close == std::wstring_view::npos || close + 1 >= rest.size() || rest[close + 1] != L'\\';
  }
  return true;
}

std::wstring FolderOf(const std::wstring& osPath) {
  const std::size_t slash = osPath.rfind(L'\\');
  return slash == std::wstring::npos ? std::wstring() : osPath.substr(0, slash + 1);
}

std::wstring NameOf(const std::wstring& osPath) {
  const std::size_t slash = osPath.rfind(L'\\');
  return slash == std::wstring::npos ? osPath : osPath.substr(slash + 1);
}

FileHandle OpenOrThrow(const std::wstring& osPath, DWORD access, DWORD disposition, DWORD flags) {
  // Not inherited by programs the process starts (no security attributes).
  const HANDLE handle =
      ::CreateFileW(osPath.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, disposition, flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) ThrowLastError();
  return Owned(handle);
}

BY_HANDLE_FILE_INFORMATION InfoOf(const FileHandle& file) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(Handle(file), &info)) ThrowLastError();
  return info;
}

void RefuseWritingReadOnly(DWORD attributes, DWORD access) {
  if ((attributes & FILE_ATTRIBUTE_READONLY) && (access & (GENERIC_WRITE | FILE_WRITE_DATA))) {
    throw FileError(ERROR_ACCESS_DENIED);
  }
}

FileHandle OpenRegularFile(const std::string& path, DWORD access) {
  const std::wstring osPath = OsPath(path);
  if (IsDevicePath(osPath)) throw FileError::FromCode(kIoNotRegularFile);
  // A symbolic link or junction is followed as Windows follows it. Another reparse point is a
  // file when the driver behind it opens it as one (a OneDrive placeholder, a deduplicated
  // file); one that no driver opens (a socket, a file of the Linux subsystem) fails here with
  // ERROR_CANT_ACCESS_FILE, which reads as no regular file.
  FileHandle file = OpenOrThrow(osPath, access, OPEN_EXISTING);
  if (::GetFileType(Handle(file)) != FILE_TYPE_DISK) throw FileError::FromCode(kIoNotRegularFile);
  const DWORD attributes = InfoOf(file).dwFileAttributes;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) throw FileError(ERROR_ACCESS_DENIED);
  RefuseWritingReadOnly(attributes, access);
  return file;
}

}  // namespace win

using win::Handle;

FileHandle FileHandle::StandardInput() {
  return Borrowed(reinterpret_cast<Native>(::GetStdHandle(STD_INPUT_HANDLE)));
}

FileHandle FileHandle::StandardOutput() {
  return Borrowed(reinterpret_cast<Native>(::GetStdHandle(STD_OUTPUT_HANDLE)));
}

int FileHandle::close() {
  if (native_ == kNone) return 0;
  const auto handle = reinterpret_cast<HANDLE>(std::exchange(native_, kNone));
  if (!owned_) return 0;
  return ::CloseHandle(handle) ? 0 : static_cast<int>(::GetLastError());
}

FileHandle OpenExistingReadWrite(const std::string& path) {
  return win::OpenRegularFile(path, GENERIC_READ | GENERIC_WRITE);
}

FileHandle OpenExistingReadOnly(const std::string& path) {
  return win::OpenRegularFile(path, GENERIC_READ);
}

FileHandle OpenStreamReadOnly(const std::string& path) {
  // Anything readable: a file, a pipe (\\.\pipe\...), the console (CON), a device. Opening
  // none of them waits.
  FileHandle file = win::OpenOrThrow(win::OsPath(path), GENERIC_READ, OPEN_EXISTING);
  if (::GetFileType(Handle(file)) == FILE_TYPE_DISK &&
      (win::InfoOf(file).dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    throw FileError(ERROR_ACCESS_DENIED);
  }
  return file;
}

bool IsRegularFile(const FileHandle& file) {
  if (::GetFileType(Handle(file)) != FILE_TYPE_DISK) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  return ::GetFileInformationByHandle(Handle(file), &info) &&
         !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::int64_t FileSize(const FileHandle& file) {
  // A pipe or the console has no size, as a POSIX pipe reports none.
  if (::GetFileType(Handle(file)) != FILE_TYPE_DISK) return 0;
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(Handle(file), &size)) win::ThrowLastError();
  return size.QuadPart;
}

std::size_t ReadSome(const FileHandle& file, void* data, std::size_t size) {
  DWORD got = 0;
  if (::ReadFile(Handle(file), data, static_cast<DWORD>(std::min(size, win::kMaxTransfer)), &got,
                 nullptr)) {
    return got;
  }
  const DWORD err = ::GetLastError();
  // The writer of a pipe has closed it: its end, as a POSIX pipe reads 0 bytes.
  if (err == ERROR_BROKEN_PIPE || err == ERROR_HANDLE_EOF) return 0;
  throw FileError(static_cast<int>(err));
}

void WriteAll(const FileHandle& file, const void* data, std::size_t size) {
  const auto* next = static_cast<const unsigned char*>(data);
  while (size > 0) {
    DWORD put = 0;
    if (!::WriteFile(Handle(file), next, static_cast<DWORD>(std::min(size, win::kMaxTransfer)),
                     &put, nullptr)) {
      win::ThrowLastError();
    }
    if (put == 0) throw FileError::FromCode(kIoDiskFull);
    next += put;
    size -= put;
  }
}

FileIdentity IdentityOf(const FileHandle& file) {
  const BY_HANDLE_FILE_INFORMATION info = win::InfoOf(file);
  return {info.dwVolumeSerialNumber,
          (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

}  // namespace vog
