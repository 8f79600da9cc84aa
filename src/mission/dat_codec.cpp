// The .dat transform: read a whole file into the transfer buffer, flip its bytes, write it out.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mission/dat_codec.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

#include "base/file_replace.h"
#include "base/system_memory.h"
#include "base/whole_file.h"
#include "mission/text_file.h"

namespace vog {
namespace {

DatBytes ReservedBuffer() {
  DatBytes buffer;
  buffer.reserve(DatBufferCapacity);
  return buffer;
}

// Closes DatFile on every way out of a read step.
struct DatFileCloser {
  DatFileCloser() = default;
  DatFileCloser(const DatFileCloser&) = delete;
  DatFileCloser& operator=(const DatFileCloser&) = delete;
  ~DatFileCloser() { DatFile.close(); }
};

// Gives the buffer back to its capacity at the end of a transform, also a failed one.
struct OversizeRelease {
  OversizeRelease() = default;
  OversizeRelease(const OversizeRelease&) = delete;
  OversizeRelease& operator=(const OversizeRelease&) = delete;
  ~OversizeRelease() { ReleaseOversizeDatBuffer(); }
};

// The bytes that count; DatSize is clamped so that no caller's setting of it can reach past
// what the buffer holds.
std::size_t ValidBytes() {
  if (DatSize <= 0) return 0;
  return std::min(static_cast<std::size_t>(DatSize), DatBuffer.size());
}

// Reads the open file from its start to its end into DatBuffer.
void ReadIntoDatBuffer(const FileHandle& file) {
  const std::int64_t size = FileSize(file);
  if (!MemoryCouldHold(size)) throw VogError(kOutOfMemoryMessage);
  OutOfMemoryAsVogError([&] {
    // Within the reserved capacity this never allocates; a larger file grows the buffer.
    DatBuffer.resize(static_cast<std::size_t>(size));
    // Set only once the buffer holds that many bytes, so DatSize never reaches past it.
    DatSize = size;
    ReadToEnd(file, DatBuffer);
  });
  // A file that held more than its size said (files under /proc say 0) was read to its end.
  DatSize = static_cast<std::int64_t>(DatBuffer.size());
}

}  // namespace

DatBytes DatBuffer = ReservedBuffer();
std::int64_t DatSize = 0;
FileHandle DatFile;

void ReadDatFile(const std::string& path) {
  DatFileCloser closer;
  DatFile = OpenExistingReadWrite(path);
  ReadIntoDatBuffer(DatFile);
  if (int err = DatFile.close(); err != 0) throw FileError(err);
}

void ReadTextIntoDatBuffer(const std::string& path) {
  FileHandle file = OpenExistingReadOnly(path);
  ReadIntoDatBuffer(file);
  if (int err = file.close(); err != 0) throw FileError(err);
}

std::string_view DatBufferBytes() {
  return {reinterpret_cast<const char*>(DatBuffer.data()), ValidBytes()};
}

void FillDatBuffer(std::string_view bytes) {
  OutOfMemoryAsVogError([bytes] { DatBuffer.assign(bytes.begin(), bytes.end()); });
  DatSize = static_cast<std::int64_t>(DatBuffer.size());
}

void ReleaseOversizeDatBuffer() {
  if (DatBuffer.capacity() <= DatBufferCapacity) return;
  DatSize = 0;
  DatBytes().swap(DatBuffer);
  // The memory given back a moment ago holds the capacity; should the reservation fail all
  // the same, the buffer stays empty and the next read reserves what it needs.
  try {
    DatBuffer.reserve(DatBufferCapacity);
  } catch (const std::bad_alloc&) {
  }
}

void ScrambleDatBuffer() {
  std::uint8_t* bytes = DatBuffer.data();
  const std::size_t size = ValidBytes();
  constexpr std::uint64_t kWordMask = 0x0101010101010101ULL * DatXorMask;
  constexpr std::size_t kBlock = 64;
  std::size_t k = 0;
  // Whole blocks of fixed length: the compiler turns the inner loop into vector instructions
  // even where it would not vectorise a loop of unknown length.
  for (; k + kBlock <= size; k += kBlock) {
    for (std::size_t w = 0; w < kBlock; w += sizeof kWordMask) {
      std::uint64_t word;
      std::memcpy(&word, bytes + k + w, sizeof word);
      word ^= kWordMask;
      std::memcpy(bytes + k + w, &word, sizeof word);
    }
  }
  for (; k < size; ++k) bytes[k] ^= DatXorMask;
}

void WriteDatFile(const std::string& path) {
  ReplaceFileContents(path, DatBuffer.data(), ValidBytes(), DatFile);
}

std::string TransformToSidecar(const std::string& path) {
  const OversizeRelease release;
  std::string sidecar = path + ".txt";
  FileIdentity mission;
  {
    DatFileCloser closer;
    DatFile = OpenExistingReadWrite(path);
    mission = IdentityOf(DatFile);
    ReadIntoDatBuffer(DatFile);
    if (int err = DatFile.close(); err != 0) throw FileError(err);
  }
  ScrambleDatBuffer();
  // A failure from here on is the sidecar's, and its message names it.
  try {
    ReplaceTarget target(sidecar, false);
    // A sidecar that is a link to the mission itself would replace the mission by its text.
    if (target.exists() && target.identity() == mission) {
      throw FileError::FromCode(kIoInputIsOutput);
    }
    target.replace(DatBuffer.data(), ValidBytes(), DatFile);
  } catch (const FileError& e) {
    throw SaveFailure(sidecar, e);
  }
  return sidecar;
}

void TransformInPlace(const std::string& path) {
  const OversizeRelease release;
  // Held from the read to the write, so that no other copy of the program transforms the file
  // in between and one of the two transforms is lost.
  ReplaceTarget target(path, true);
  ReadIntoDatBuffer(target.file());
  ScrambleDatBuffer();
  target.replace(DatBuffer.data(), ValidBytes(), DatFile);
}

}  // namespace vog
