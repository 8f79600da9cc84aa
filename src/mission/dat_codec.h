// The .dat mission transform and the one process-wide transfer buffer it runs through.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/cache_line_allocator.h"
#include "base/file_handle.h"

namespace vog {

inline constexpr std::size_t DatBufferCapacity = 5'120'000;
inline constexpr std::uint8_t DatXorMask = 0xEF;

// The transfer buffer's bytes, on a cache line so that reading a file into them is quick.
using DatBytes = std::vector<std::uint8_t, CacheLineAllocator<std::uint8_t>>;
// Holds the bytes of the file last read; reserved once at DatBufferCapacity and grown only
// for a larger file, so no mission is refused or cut, and given back to the capacity once the
// transform of such a file is over. Its size is that of the file last read.
extern DatBytes DatBuffer;
// Number of meaningful bytes in DatBuffer: the size of the file last read. Never more than
// DatBuffer holds.
extern std::int64_t DatSize;
// The only handle the codec reads and writes through; open only during one read or write step.
extern FileHandle DatFile;

// Reads the whole existing regular file (opened for reading and writing, so a write-protected
// file fails with code 5; a pipe or device fails with kIoNotRegularFile) into DatBuffer. Throws
// FileError; "Zu wenig Arbeitsspeicher" when a file beyond the capacity does not fit in memory.
void ReadDatFile(const std::string& path);
// Reads the whole existing regular file, opened for reading only as a text file is loaded, into
// DatBuffer: how "Decoden" takes the sidecar it has just written back from disk without holding
// the mission a second time in memory. Throws FileError, or "Zu wenig Arbeitsspeicher" as
// ReadDatFile does.
void ReadTextIntoDatBuffer(const std::string& path);
// The first DatSize bytes of DatBuffer.
std::string_view DatBufferBytes();
// Puts bytes that are already in memory into DatBuffer, as reading a file holding them would.
// "Zu wenig Arbeitsspeicher" when they do not fit.
void FillDatBuffer(std::string_view bytes);
// Gives the memory of a file beyond the capacity back, so that a big mission does not stay
// resident for the rest of the run; the buffer then holds nothing (DatSize 0). Within the
// capacity it does nothing. The transforms below call it when they end, also when they fail.
void ReleaseOversizeDatBuffer();
// XORs the first DatSize bytes of DatBuffer with DatXorMask.
void ScrambleDatBuffer();
// Replaces the file's content by the first DatSize bytes of DatBuffer, atomically where the
// folder allows it (see ReplaceFileContents): on failure the file keeps its old bytes.
void WriteDatFile(const std::string& path);
// Read, scramble, write to path + ".txt"; returns that sidecar path. A failure to write the
// sidecar names it, as SaveFailure words it; a sidecar that is the mission itself (a symbolic
// or hard link to it) fails so with kIoInputIsOutput before anything is written.
std::string TransformToSidecar(const std::string& path);
// Read, scramble, write back over the same file, which is found and held (locked against other
// copies of the program) from the read to the write, as ReplaceTarget says.
void TransformInPlace(const std::string& path);

}  // namespace vog
