// The .dat transform through the shared buffer: bytes, sizes, names and what a failure leaves.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mission/dat_codec.h"

#include <gtest/gtest.h>

#include <string>

#include "support/file_test_support.h"

namespace vog {
namespace {

using test::Bytes;
using test::Flipped;
using test::PatternBytes;
using test::ReadBytes;
using test::ScratchDir;
using test::WriteBytes;

const Bytes kScriptLine = {0x21, 0x53, 0x45, 0x54, 0x5F, 0x48, 0x4F, 0x55,
                           0x53, 0x45, 0x20, 0x31, 0x31, 0x0D, 0x0A};
const Bytes kMissionLine = {0xCE, 0xBC, 0xAA, 0xBB, 0xB0, 0xA7, 0xA0, 0xBA,
                            0xBC, 0xAA, 0xCF, 0xDE, 0xDE, 0xE2, 0xE5};

class DatCodecTest : public ::testing::Test {
 protected:
  ScratchDir dir;
};

TEST_F(DatCodecTest, WorkedExampleGoesBothWays) {
  std::string text = dir.file("mission1.dat");
  WriteBytes(text, kScriptLine);
  TransformInPlace(text);
  EXPECT_EQ(ReadBytes(text), kMissionLine);

  std::string sidecar = TransformToSidecar(text);
  EXPECT_EQ(ReadBytes(sidecar), kScriptLine);
  EXPECT_EQ(ReadBytes(text), kMissionLine) << "decoding must leave the mission file alone";
}

TEST_F(DatCodecTest, EmptyFileGivesEmptyResult) {
  std::string path = dir.file("empty.dat");
  WriteBytes(path, {});
  std::string sidecar = TransformToSidecar(path);
  EXPECT_EQ(DatSize, 0);
  EXPECT_EQ(ReadBytes(sidecar), Bytes{});
  TransformInPlace(path);
  EXPECT_EQ(ReadBytes(path), Bytes{});
}

TEST_F(DatCodecTest, TwiceInPlaceRestoresEveryByteValue) {
  std::string path = dir.file("all.dat");
  Bytes bytes = PatternBytes(1000);
  WriteBytes(path, bytes);
  TransformInPlace(path);
  EXPECT_EQ(ReadBytes(path), Flipped(bytes));
  TransformInPlace(path);
  EXPECT_EQ(ReadBytes(path), bytes);
}

// Sizes around the block the transform works in, the buffer's capacity and beyond it.
class DatCodecSizes : public DatCodecTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(DatCodecSizes, TransformsEveryByteOfTheFile) {
  std::string path = dir.file("m.dat");
  Bytes bytes = PatternBytes(GetParam());
  WriteBytes(path, bytes);
  std::string sidecar = TransformToSidecar(path);
  // A file beyond the capacity does not stay resident once its transform is over.
  EXPECT_EQ(DatSize, GetParam() <= DatBufferCapacity ? static_cast<std::int64_t>(GetParam()) : 0);
  EXPECT_EQ(DatBuffer.capacity(), DatBufferCapacity);
  Bytes out = ReadBytes(sidecar);
  ASSERT_EQ(out.size(), bytes.size());
  EXPECT_TRUE(out == Flipped(bytes)) << "some byte was not transformed";
  TransformInPlace(path);
  EXPECT_EQ(DatBuffer.capacity(), DatBufferCapacity);
  EXPECT_TRUE(ReadBytes(path) == Flipped(bytes));
}

INSTANTIATE_TEST_SUITE_P(Sizes, DatCodecSizes,
                         ::testing::Values(1, 63, 64, 65, 200, DatBufferCapacity, 6'000'000));

TEST_F(DatCodecTest, SmallFileAfterLargeOneWritesOnlyItsOwnBytes) {
  std::string large = dir.file("large.dat");
  std::string small = dir.file("small.dat");
  WriteBytes(large, PatternBytes(6'000'000));
  WriteBytes(small, kScriptLine);
  TransformToSidecar(large);
  EXPECT_EQ(ReadBytes(TransformToSidecar(small)), kMissionLine);
  TransformInPlace(small);
  EXPECT_EQ(ReadBytes(small), kMissionLine);
}

TEST_F(DatCodecTest, ExistingSidecarIsReplaced) {
  std::string path = dir.file("m.dat");
  WriteBytes(path, kMissionLine);
  WriteBytes(path + ".txt", PatternBytes(5000));
  TransformToSidecar(path);
  EXPECT_EQ(ReadBytes(path + ".txt"), kScriptLine);
}

TEST_F(DatCodecTest, SidecarNameIsThePathWithTxtAppended) {
  for (const char* name : {"mission1.dat", "notes.txt", "noext", "a.DAT"}) {
    std::string path = dir.file(name);
    WriteBytes(path, kMissionLine);
    EXPECT_EQ(TransformToSidecar(path), path + ".txt");
    EXPECT_EQ(ReadBytes(path + ".txt"), kScriptLine) << name;
  }
}

TEST_F(DatCodecTest, HandleIsClosedAfterEveryStep) {
  std::string path = dir.file("m.dat");
  WriteBytes(path, kScriptLine);
  TransformInPlace(path);
  EXPECT_FALSE(DatFile.isOpen());
  EXPECT_NE(test::Outcome([&] { ReadDatFile(dir.file("missing")); }), "");
  EXPECT_FALSE(DatFile.isOpen());
  EXPECT_NE(test::Outcome([&] { WriteDatFile(dir.file("no/such/folder")); }), "");
  EXPECT_FALSE(DatFile.isOpen());
}

// What remains in the buffer and on disk after each kind of failing step.
TEST_F(DatCodecTest, FailedOpenForReadingKeepsBufferAndFiles) {
  std::string path = dir.file("m.dat");
  WriteBytes(path, kScriptLine);
  ReadDatFile(path);
  ScrambleDatBuffer();
  EXPECT_EQ(test::Outcome([&] { TransformToSidecar(dir.file("missing.dat")); }),
            "code 2: Datei nicht gefunden");
  EXPECT_EQ(DatSize, 15);
  EXPECT_EQ(Bytes(DatBuffer.begin(), DatBuffer.begin() + 15), kMissionLine);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"m.dat"});
}

TEST_F(DatCodecTest, FailedCreateForWritingKeepsTransformedBytesAndCreatesNothing) {
  std::string path = dir.file("m.dat");
  WriteBytes(path, kScriptLine);
  ReadDatFile(path);
  ScrambleDatBuffer();
  EXPECT_EQ(test::Outcome([&] { WriteDatFile(dir.file("gone/m.dat")); }),
            test::kMissingFolderOutcome);
  EXPECT_EQ(Bytes(DatBuffer.begin(), DatBuffer.begin() + DatSize), kMissionLine);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"m.dat"});
}

TEST(ScrambleDatBuffer, StaysWithinTheBytesTheBufferHolds) {
  DatBuffer.assign(kScriptLine.begin(), kScriptLine.end());
  DatSize = 1'000'000;  // a stale size must not reach past the buffer
  ScrambleDatBuffer();
  EXPECT_EQ(Bytes(DatBuffer.begin(), DatBuffer.end()), kMissionLine);
  DatSize = 0;
  ScrambleDatBuffer();
  EXPECT_EQ(Bytes(DatBuffer.begin(), DatBuffer.end()), kMissionLine);
}

}  // namespace
}  // namespace vog
