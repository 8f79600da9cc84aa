// Replacing a file's whole content so that no failure loses the old one.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

#include "base/file_handle.h"

namespace vog {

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
// ones, so a full disk or a file size limit stops it before the first byte changes; a write
// that fails after all puts the old bytes back. On file systems that copy every overwritten
// block (btrfs, ZFS, bcachefs) space cannot be reserved that way, and the in-place write is
// refused with kIoUnsafeOverwrite before the file is touched.
//
// On failure the temporary file is removed and the FileError of the failing step is thrown;
// VogError "Zu wenig Arbeitsspeicher" when the old bytes of an in-place write do not fit in
// memory. The file is written through handle, which is open only during the call; the
// overload without it uses a handle of its own.
void ReplaceFileContents(const std::string& path, const void* data, std::size_t size,
                         FileHandle& handle);
void ReplaceFileContents(const std::string& path, const void* data, std::size_t size);

}  // namespace vog
