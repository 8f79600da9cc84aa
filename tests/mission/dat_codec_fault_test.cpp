// The .dat transform under a full disk, a missing file or folder, a folder given as a file and
// a write-protected file: each reports its message and loses nothing.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "mission/dat_codec.h"
#include "support/file_test_support.h"

namespace vog {
namespace {

using test::Bytes;
using test::ReadBytes;
using test::ScratchDir;
using test::WriteBytes;

TEST(DatCodecFault, DiskFullLeavesTheOriginalWholeAndNoTemporaryFile) {
  ScratchDir dir;
  std::string path = dir.file("big.dat");
  Bytes original = test::PatternBytes(200'000);
  WriteBytes(path, original);
  WriteBytes(path + ".txt", {'o', 'l', 'd'});

  // The file size limit makes every write beyond 64 KiB fail as a full disk would.
  auto limit = test::FileSizeLimit(64 * 1024);
  EXPECT_EQ(test::OutcomeInChild(limit, [&] { TransformInPlace(path); }),
            "code 101: Zu wenig Speicherplatz");
  EXPECT_EQ(test::OutcomeInChild(limit, [&] { TransformToSidecar(path); }),
            "code 101: Zu wenig Speicherplatz");

  EXPECT_TRUE(ReadBytes(path) == original) << "the mission file lost bytes";
  EXPECT_EQ(ReadBytes(path + ".txt"), (Bytes{'o', 'l', 'd'}));
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"big.dat", "big.dat.txt"}));
}

struct FaultCase {
  const char* name;
  const char* path;  // inside the scratch folder
  const char* outcome;
};

class DatCodecPathFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(DatCodecPathFault, ReportsAndChangesNothing) {
  ScratchDir dir;
  WriteBytes(dir.file("m.dat"), {1, 2, 3});
  ASSERT_EQ(::mkdir(dir.file("folder.dat").c_str(), 0755), 0);
  const auto before = dir.entries();
  const std::string path = dir.file(GetParam().path);

  EXPECT_EQ(test::Outcome([&] { TransformInPlace(path); }), GetParam().outcome);
  EXPECT_EQ(test::Outcome([&] { TransformToSidecar(path); }), GetParam().outcome);
  EXPECT_EQ(dir.entries(), before);
  EXPECT_EQ(ReadBytes(dir.file("m.dat")), (Bytes{1, 2, 3}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DatCodecPathFault,
    ::testing::Values(FaultCase{"MissingFile", "none.dat", "code 2: Datei nicht gefunden"},
                      FaultCase{"MissingFolder", "none/m.dat", "code 2: Datei nicht gefunden"},
                      FaultCase{"FolderAsFile", "folder.dat", "code 5: Dateizugriff verweigert"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DatCodecFault, WriteProtectedSourceIsRefusedAtOpen) {
  if (!test::CanDropPrivileges()) {
    GTEST_SKIP() << "running as root with no user nobody: permission bits cannot bind";
  }
  ScratchDir dir;
  std::string path = dir.file("m.dat");
  WriteBytes(path, {1, 2, 3});
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);

  const auto unprivileged = test::Unprivileged();
  EXPECT_EQ(test::OutcomeInChild(unprivileged, [&] { ReadDatFile(path); }),
            "code 5: Dateizugriff verweigert");
  EXPECT_EQ(test::OutcomeInChild(unprivileged, [&] { TransformInPlace(path); }),
            "code 5: Dateizugriff verweigert");
  EXPECT_EQ(test::OutcomeInChild(unprivileged, [&] { TransformToSidecar(path); }),
            "code 5: Dateizugriff verweigert");
  EXPECT_EQ(ReadBytes(path), (Bytes{1, 2, 3}));
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"m.dat"});
}

}  // namespace
}  // namespace vog
