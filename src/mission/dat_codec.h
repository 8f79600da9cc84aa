// The .dat mission transform and the one process-wide transfer buffer it runs through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/file_access.h"

namespace vog {

inline constexpr std::size_t DatBufferCapacity = 5'120'000;
inline constexpr std::uint8_t DatXorMask = 0xEF;

// Holds the bytes of the file last read; reserved once at DatBufferCapacity and grown only
// for a larger file, so no mission is refused or cut. Only the first DatSize bytes count.
extern std::vector<std::uint8_t> DatBuffer;
// Number of meaningful bytes in DatBuffer: the size of the file last read.
extern std::int64_t DatSize;
// The only handle the codec reads and writes through; open only during one read or write step.
extern FileHandle DatFile;

// Reads the whole existing file (opened for reading and writing) into DatBuffer.
void ReadDatFile(const std::string& path);
// XORs the first DatSize bytes of DatBuffer with DatXorMask.
void ScrambleDatBuffer();
// Replaces the file's content by the first DatSize bytes of DatBuffer.
void WriteDatFile(const std::string& path);
// Read, scramble, write to path + ".txt"; returns that sidecar path.
std::string TransformToSidecar(const std::string& path);
// Read, scramble, write back over the same file.
void TransformInPlace(const std::string& path);

}  // namespace vog
