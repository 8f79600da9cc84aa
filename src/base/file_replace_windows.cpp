// Replacing a file's content on Windows: the file found once and locked, then a temporary file
// put in its place by ReplaceFileW, or an in-place overwrite that can put the old bytes back.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>
#include <utility>

#include "base/file_handle_windows.h"
#include "base/file_replace.h"
#include "base/termination_signals_windows.h"
#include "base/whole_file.h"

namespace vog {

struct ReplaceTarget::State {
  std::wstring path;  // the file's own path (links resolved), in the wide calls' form
  FileHandle file;    // the existing file, open and locked; closed when there is none
  BY_HANDLE_FILE_INFORMATION info{};  // of file
  bool readable = false;
};

namespace {

using win::Handle;
using win::ThrowLastError;
using Clock = std::chrono::steady_clock;

// Not named by mingw-w64's headers.
constexpr DWORD kFileAttributeIntegrityStream = 0x8000;
constexpr auto kLockWait = std::chrono::seconds(5);
constexpr auto kLockPoll = std::chrono::milliseconds(20);
// The byte every copy of the program locks, far beyond the end of any file. Windows' locks bind
// every reader and writer of the locked bytes; a lock on the content would make other
// programs' reads fail while a copy of ours holds it. This one binds the copies of this program
// only, as the advisory locks of POSIX systems do.
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFF;
constexpr DWORD kLockOffsetLow = 0xFFFFFFFE;

// --- Finding the file ------------------------------------------------------------------------

FileIdentity IdentityOf(const BY_HANDLE_FILE_INFORMATION& info) {
  return {info.dwVolumeSerialNumber,
          (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

// The path of the open file with links and junctions resolved, or fallback where Windows
// cannot name it (a volume without a drive letter).
std::wstring FinalPathOf(const FileHandle& file, const std::wstring& fallback) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetFinalPathNameByHandleW(Handle(file), path.data(), static_cast<DWORD>(path.size()),
                                    FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) return fallback;
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(length);
  }
}

// Waits for the lock every copy of the program takes before it reads a file to transform it or
// replaces it.
void LockForWriting(const FileHandle& file, Clock::time_point deadline) {
  for (;;) {
    OVERLAPPED at{};
    at.Offset = kLockOffsetLow;
    at.OffsetHigh = kLockOffsetHigh;
    if (::LockFileEx(Handle(file), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                     &at)) {
      return;
    }
    const DWORD err = ::GetLastError();
    // A file system without locks (some network ones): nobody can hold one there.
    if (err == ERROR_NOT_SUPPORTED || err == ERROR_INVALID_FUNCTION) return;
    if (err != ERROR_LOCK_VIOLATION && err != ERROR_IO_PENDING)
      throw FileError(static_cast<int>(err));
    if (Clock::now() >= deadline) throw FileError::FromCode(kIoFileLocked);
    std::this_thread::sleep_for(kLockPoll);
  }
}

// Finds the file path names, as ReplaceTarget says. false when it changed while its lock was
// awaited (another writer replaced it): look again.
bool Find(const std::string& path, bool mustExist, Clock::time_point deadline,
          ReplaceTarget::State& found) {
  const std::wstring osPath = win::OsPath(path);
  if (win::IsDevicePath(osPath)) throw FileError::FromCode(kIoNotRegularFile);
  if (win::NameOf(osPath).empty()) throw FileError(ERROR_ACCESS_DENIED);  // a folder's path
  constexpr DWORD kAll = GENERIC_READ | GENERIC_WRITE;
  HANDLE handle =
      ::CreateFileW(osPath.c_str(), kAll, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  found.readable = handle != INVALID_HANDLE_VALUE;
  if (handle == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_ACCESS_DENIED && !mustExist) {
    // A file its user may write but not read is still replaced whole.
    handle = ::CreateFileW(osPath.c_str(), GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD err = ::GetLastError();
    if (err != ERROR_FILE_NOT_FOUND || mustExist) throw FileError(static_cast<int>(err));
    found.path = osPath;
    found.file.close();
    return true;
  }
  found.file = win::Owned(handle);
  if (::GetFileType(handle) != FILE_TYPE_DISK) throw FileError::FromCode(kIoNotRegularFile);
  found.info = win::InfoOf(found.file);
  if (found.info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) throw FileError(ERROR_ACCESS_DENIED);
  win::RefuseWritingReadOnly(found.info.dwFileAttributes, GENERIC_WRITE);
  // A link is followed: the file it leads to is replaced, and the link stays a link.
  found.path = win::LongForm(FinalPathOf(found.file, osPath));

  LockForWriting(found.file, deadline);
  // Whoever held the lock may have replaced the file by a new one under the same name.
  try {
    const FileHandle now = win::OpenOrThrow(found.path, FILE_READ_ATTRIBUTES, OPEN_EXISTING);
    if (IdentityOf(win::InfoOf(now)) != IdentityOf(found.info)) return false;
  } catch (const FileError& e) {
    if (e.osError() == ERROR_FILE_NOT_FOUND) return false;
    throw;
  }
  found.info = win::InfoOf(found.file);
  return true;
}

// --- Writing a temporary file ----------------------------------------------------------------

std::wstring RandomSuffix() {
  static constexpr wchar_t kChars[] =
      L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kChars) - 2);
  std::wstring suffix(6, L'X');
  for (wchar_t& c : suffix) c = kChars[pick(random)];
  return suffix;
}

// A name in folder beside name that no file has yet: the name, a dot and six random
// characters, or ".vog." and six characters where that would be longer than a name may be.
std::wstring FreeNameBeside(const std::wstring& folder, const std::wstring& name) {
  constexpr std::size_t kLongestName = 255;
  for (;;) {
    const std::wstring suffix = RandomSuffix();
    const std::wstring candidate = name.size() + 7 <= kLongestName ? folder + name + L"." + suffix
                                                                   : folder + L".vog." + suffix;
    const std::wstring path = win::LongForm(candidate);
    if (::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return path;
  }
}

// Removes a file's name at once, also while other programs still have the file open (their
// handles keep its content until they close it), where the file system can: POSIX semantics,
// NTFS since Windows 10 1709. Elsewhere the name stays until the last handle closes.
void RemoveName(const std::wstring& path) {
  const HANDLE file =
      ::CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    ::DeleteFileW(path.c_str());
    return;
  }
  // FILE_DISPOSITION_INFO_EX with FILE_DISPOSITION_FLAG_DELETE | ..._POSIX_SEMANTICS, which
  // mingw-w64 declares for newer targets only.
  constexpr auto kDispositionInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(21);
  const DWORD posixDelete = 0x1 | 0x2;
  if (!::SetFileInformationByHandle(file, kDispositionInfoEx, const_cast<DWORD*>(&posixDelete),
                                    sizeof posixDelete)) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    ::SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
  }
  ::CloseHandle(file);
}

// Marks the open file to vanish when its last handle closes, or takes the mark away. A mark
// that a file system does not take leaves the removal to the event handler and the guard.
bool MarkForDeletion(const FileHandle& file, bool deleteIt) {
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = deleteIt ? TRUE : FALSE;
  return ::SetFileInformationByHandle(Handle(file), FileDispositionInfo, &disposition,
                                      sizeof disposition) != FALSE;
}

// The temporary file beside the target, written through the caller's handle and made and
// removed under the event handler's eye. It vanishes when the program ends before it has
// become the file, even when the program is killed: it is marked for deletion while open.
class TempFile {
 public:
  explicit TempFile(FileHandle& file) : file_(file) {}
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() { remove(); }

  // Makes the file; false with the reason in GetLastError() when the folder takes none.
  bool create(const std::wstring& folder, const std::wstring& name) {
    win::DeferEndingEvents defer;
    for (int tries = 0; tries < 100; ++tries) {
      path_ = FreeNameBeside(folder, name);
      const HANDLE handle = ::CreateFileW(path_.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (handle != INVALID_HANDLE_VALUE) {
        file_ = win::Owned(handle);
        marked_ = MarkForDeletion(file_, true);
        win::NoteTempFile(path_);
        return true;
      }
      if (::GetLastError() != ERROR_FILE_EXISTS) break;
    }
    path_.clear();
    return false;
  }

  const std::wstring& path() const { return path_; }
  // Unmarked and closed: ready to take the target's place. Call inside DeferEndingEvents.
  void close() {
    if (marked_) marked_ = !MarkForDeletion(file_, false);
    if (const int err = file_.close(); err != 0) throw FileError(err);
  }
  void remove() {
    if (path_.empty()) return;
    win::DeferEndingEvents defer;
    // A file still marked goes with its handle.
    const bool goesWithHandle = file_.isOpen() && marked_;
    file_.close();
    if (!goesWithHandle) RemoveName(path_);
    released();
  }
  // It has become the file, or is gone.
  void released() {
    path_.clear();
    win::NoteTempFile(std::wstring());
  }

 private:
  FileHandle& file_;
  std::wstring path_;
  bool marked_ = false;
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

bool FolderRefusesNewFiles(DWORD err) {
  return err == ERROR_ACCESS_DENIED || err == ERROR_WRITE_PROTECT;
}

// What ReplaceFileW reports when it cannot put the new file in the old one's place but an
// overwrite in place still can: the old file is open in a program that does not let it be
// renamed, or it may be written but not removed.
bool ReplaceRefused(DWORD err) {
  return err == ERROR_UNABLE_TO_REMOVE_REPLACED || err == ERROR_ACCESS_DENIED ||
         err == ERROR_SHARING_VIOLATION || err == ERROR_NOT_SUPPORTED ||
         err == ERROR_INVALID_FUNCTION || err == ERROR_INVALID_PARAMETER;
}

// --- Overwriting in place --------------------------------------------------------------------

void SetLength(const FileHandle& file, std::uint64_t length) {
  LARGE_INTEGER at{};
  at.QuadPart = static_cast<LONGLONG>(length);
  if (!::SetFilePointerEx(Handle(file), at, nullptr, FILE_BEGIN) || !::SetEndOfFile(Handle(file))) {
    ThrowLastError();
  }
}

// Writes size bytes at the file's start; done counts what went out, also when it throws.
void WriteFromStart(const FileHandle& file, const void* data, std::size_t size, std::size_t& done) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  done = 0;
  while (done < size) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(done & 0xFFFFFFFFU);
    at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(done) >> 32);
    DWORD put = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size - done, 1U << 30));
    if (!::WriteFile(Handle(file), bytes + done, want, &put, &at)) ThrowLastError();
    if (put == 0) throw FileError::FromCode(kIoDiskFull);
    done += put;
  }
}

// Files whose overwritten blocks are written somewhere new (compressed, sparse, or checked by
// an integrity stream): overwriting needs free space that no reservation holds for them.
bool CopiesOnWrite(const BY_HANDLE_FILE_INFORMATION& info) {
  return (info.dwFileAttributes & (FILE_ATTRIBUTE_COMPRESSED | FILE_ATTRIBUTE_SPARSE_FILE |
                                   kFileAttributeIntegrityStream)) != 0;
}

// Puts the old bytes back over the first `changed` bytes after a failed overwrite and gives
// the file its old length; the error of a failing step, 0 when the file holds its old content
// again.
int PutBack(const FileHandle& file, const std::string& old, std::size_t changed) {
  try {
    std::size_t done = 0;
    WriteFromStart(file, old.data(), std::min(changed, old.size()), done);
    SetLength(file, old.size());
    if (!::FlushFileBuffers(Handle(file))) ThrowLastError();
  } catch (const FileError& e) {
    return e.osError() != 0 ? e.osError() : ERROR_DISK_FULL;
  }
  return 0;
}

// Writes the bytes over the held file in place, keeping every name, its attributes and its
// security. No failure loses the old content: it is held in memory, the space for the new
// content is taken before the first byte changes, and a write that fails after all is undone.
void OverwriteInPlace(ReplaceTarget::State& target, const void* data, std::size_t size,
                      FileHandle& handle) {
  // Reading the old bytes needs a file opened for reading too.
  if (!target.readable) throw FileError(ERROR_ACCESS_DENIED);
  handle = std::move(target.file);
  if (CopiesOnWrite(target.info)) throw FileError::FromCode(kIoUnsafeOverwrite);
  // From here until the file is whole again, new or old, an ending event waits.
  win::DeferEndingEvents defer;
  LARGE_INTEGER start{};
  if (!::SetFilePointerEx(Handle(handle), start, nullptr, FILE_BEGIN)) ThrowLastError();
  const std::string old = ReadAllBytes(handle);

  if (size > old.size()) {
    // Making the file that long takes its clusters now: a full disk stops it here.
    try {
      SetLength(handle, size);
    } catch (const FileError&) {
      if (FileSize(handle) != static_cast<std::int64_t>(old.size())) {
        try {
          SetLength(handle, old.size());
        } catch (const FileError&) {
        }
      }
      throw;
    }
  }
  try {
    std::size_t done = 0;
    WriteFromStart(handle, data, size, done);
    if (size < old.size()) SetLength(handle, size);
    if (!::FlushFileBuffers(Handle(handle))) ThrowLastError();
  } catch (const FileError& e) {
    // Only the bytes a write was asked for can have changed.
    if (const int err = PutBack(handle, old, size); err != 0) {
      throw VogError(e.message() + ". Der alte Inhalt konnte nicht zurückgeschrieben werden: " +
                         SystemErrorText(err),
                     e.ioCode());
    }
    throw;
  }
  if (const int err = handle.close(); err != 0) throw FileError(err);
}

// Puts the flushed and closed temporary file in the existing target's place. ReplaceFileW
// gives it the old file's attributes, security, creation time and other streams; the old file
// is renamed to a backup name first, so that no failure half way leaves the target's name
// empty, and is removed once the new file holds the name. false when Windows refuses the
// replacement in a way an overwrite in place still gets past.
bool PutInPlaceOfExisting(ReplaceTarget::State& target, TempFile& temp) {
  // Given first, so that they stay also where ReplaceFileW does not carry them over.
  constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                          FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  if (const DWORD kept = target.info.dwFileAttributes & kKept; kept != 0) {
    ::SetFileAttributesW(temp.path().c_str(), kept);
  }
  const std::wstring folder = win::FolderOf(target.path);
  const std::wstring backup = FreeNameBeside(folder, win::NameOf(target.path));
  if (::ReplaceFileW(target.path.c_str(), temp.path().c_str(), backup.c_str(), 0, nullptr,
                     nullptr)) {
    temp.released();
    // The old file, which this copy (and perhaps another program) still holds open.
    RemoveName(backup);
    return true;
  }
  const DWORD err = ::GetLastError();
  if (err == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
    // The old file was moved to the backup name and the new one could not follow it: the old
    // one goes back.
    ::MoveFileExW(backup.c_str(), target.path.c_str(), MOVEFILE_WRITE_THROUGH);
  }
  if (ReplaceRefused(err)) return false;
  throw FileError(static_cast<int>(err));
}

}  // namespace

ReplaceTarget::ReplaceTarget(const std::string& path, bool mustExist)
    : state_(std::make_unique<State>()) {
  const Clock::time_point deadline = Clock::now() + kLockWait;
  while (!Find(path, mustExist, deadline, *state_)) {
    if (Clock::now() >= deadline) throw FileError::FromCode(kIoFileLocked);
    *state_ = State();
  }
}

ReplaceTarget::ReplaceTarget(ReplaceTarget&&) noexcept = default;
ReplaceTarget& ReplaceTarget::operator=(ReplaceTarget&&) noexcept = default;
ReplaceTarget::~ReplaceTarget() = default;

bool ReplaceTarget::exists() const { return state_->file.isOpen(); }

const FileHandle& ReplaceTarget::file() const { return state_->file; }

FileIdentity ReplaceTarget::identity() const { return IdentityOf(state_->info); }

void ReplaceTarget::replace(const void* data, std::size_t size, FileHandle& handle) {
  CloseOnExit closeOnExit(handle);
  State& target = *state_;
  const bool exists = target.file.isOpen();
  // A replacement would leave the other names of the file with the old bytes.
  if (exists && target.info.nNumberOfLinks > 1) return OverwriteInPlace(target, data, size, handle);

  TempFile temp(handle);
  if (!temp.create(win::FolderOf(target.path), win::NameOf(target.path))) {
    const DWORD err = ::GetLastError();
    if (exists && FolderRefusesNewFiles(err)) return OverwriteInPlace(target, data, size, handle);
    throw FileError(static_cast<int>(err));
  }
  WriteAll(handle, data, size);
  if (!::FlushFileBuffers(Handle(handle))) ThrowLastError();

  win::DeferEndingEvents defer;
  temp.close();
  if (!exists) {
    if (!::MoveFileExW(temp.path().c_str(), target.path.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      ThrowLastError();
    }
    temp.released();
    return;
  }
  if (!PutInPlaceOfExisting(target, temp)) {
    temp.remove();
    OverwriteInPlace(target, data, size, handle);
  }
}

void ReplaceFileContents(const std::string& path, const void* data, std::size_t size,
                         FileHandle& handle) {
  CloseOnExit closeOnExit(handle);
  ReplaceTarget(path, false).replace(data, size, handle);
}

void ReplaceFileContents(const std::string& path, const void* data, std::size_t size) {
  FileHandle handle;
  ReplaceFileContents(path, data, size, handle);
}

}  // namespace vog
