// Replacing a file's whole content so that no failure loses the old one, and no link planted
// by someone else redirects the write.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "base/file_handle.h"

namespace vog {

// A file about to get new content, found once and then held: every later step works on what
// was found and checked, never on the name again.
//
// Finding it: the folder part of the path is opened as the system resolves it, and the last
// name is looked up inside that folder. A symbolic link there is followed (the file it leads
// to is the one replaced or created, and the link stays a link) except where the kernel's
// protected-symlinks rule would not follow it: in a folder every user may write that has the
// sticky bit (as /tmp), a link is followed only when it belongs to the caller or to the
// folder's owner; any other fails with kIoForeignLink. A link of the kernel's (/dev/fd/N,
// /proc/self/fd/N) counts only when its text leads to the very file it stands for, so a
// deleted file (" (deleted)") is not found. A target that is no regular file fails with
// kIoNotRegularFile, a folder with code 5, a file the user may not write with code 5, and a
// file or folder on one of the kernel's own file systems with kIoKernelFileSystem.
//
// Holding it: an existing file is locked against the other copies of this program (a lock on
// the open file, which every copy takes before it reads a file to transform it or replaces
// one) until the target is destroyed, or, once a rename has taken its name, until a background
// thread has closed it, which also frees its content; a copy that finds it locked waits up to
// five seconds and then fails with kIoFileLocked. A file replaced by another copy while this
// one waited is found again under its name, so no copy transforms content that another has
// already replaced.
class ReplaceTarget {
 public:
  // With mustExist, a missing file fails with code 2 (a transform has nothing to read); else
  // it is created by replace().
  ReplaceTarget(const std::string& path, bool mustExist);
  ReplaceTarget(ReplaceTarget&&) noexcept;
  ReplaceTarget& operator=(ReplaceTarget&&) noexcept;
  ~ReplaceTarget();

  bool exists() const;
  // The existing file, open for reading and writing from its start.
  const FileHandle& file() const;
  // The identity of the existing file; meaningful only when it exists.
  FileIdentity identity() const;

  // Replaces the content by size bytes from data; see ReplaceFileContents. Once per target.
  void replace(const void* data, std::size_t size, FileHandle& handle);

  // What was found, in the system's own terms; defined by its file.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

// Replaces the content of the file at path by size bytes from data, creating it if needed;
// the target is found and held as ReplaceTarget says.
//
// A content larger than the process's file size limit fails with code 101 before anything is
// touched. Otherwise the bytes go to a temporary file in the same folder, which is flushed to
// disk, given the old file's owner and group, its extended attributes (the access control list
// among them) and its permission bits (a new file gets 0666 less the umask) and renamed over
// the target, so the target holds either all its old bytes or all the new ones. Some targets
// are overwritten in place instead, because a rename would change something else: one with
// several hard links (the other names would keep the old bytes), one in a folder that takes no
// new file (no write permission, read-only mount), one whose owner, group or extended
// attributes the temporary file cannot be given, and one mounted over a name of its own (a
// bind mount, which no rename replaces). The in-place write first keeps the old bytes in
// memory and reserves the disk space for the new ones, so a full disk stops it before the
// first byte changes; a write that fails after all puts the old bytes back. On file systems
// that copy every overwritten block (btrfs, ZFS, bcachefs) space cannot be reserved that way,
// and the in-place write is refused with kIoUnsafeOverwrite before the file is touched.
//
// On failure the temporary file is removed and the FileError of the failing step is thrown;
// VogError "Zu wenig Arbeitsspeicher" when the old bytes of an in-place write do not fit in
// memory. The file is written through handle, which is open only during the call; the
// overload without it uses a handle of its own.
void ReplaceFileContents(const std::string& path, const void* data, std::size_t size,
                         FileHandle& handle);
void ReplaceFileContents(const std::string& path, const void* data, std::size_t size);

}  // namespace vog
