// The .dat transform under a missing file or folder, a folder given as a file and a sidecar that
// is a second name of the mission: each reports its message and loses nothing.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mission/dat_codec.h"
#include "support/file_test_support.h"

namespace vog {
namespace {

using test::Bytes;
using test::Flipped;
using test::ReadBytes;
using test::ScratchDir;
using test::WriteBytes;

struct FaultCase {
  const char* name;
  const char* path;  // inside the scratch folder
  const char* outcome;
};

class DatCodecPathFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(DatCodecPathFault, ReportsAndChangesNothing) {
  ScratchDir dir;
  WriteBytes(dir.file("m.dat"), {1, 2, 3});
  test::MakeFolder(dir.file("folder.dat"));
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
                      FaultCase{"MissingFolder", "none/m.dat", test::kMissingFolderOutcome},
                      FaultCase{"FolderAsFile", "folder.dat", "code 5: Dateizugriff verweigert"}),
    [](const auto& info) { return std::string(info.param.name); });

std::string CannotCreate(const std::string& path, const std::string& reason) {
  return "Datei \"" + path + "\" kann nicht erstellt werden. " + reason;
}

TEST(DatCodecFault, SidecarThatIsAHardLinkToTheMissionIsRefusedAndTheMissionKept) {
  ScratchDir dir;
  const std::string path = dir.file("m.dat");
  WriteBytes(path, Flipped(std::string("!SET_HOUSE 11")));
  test::MakeHardLink(path, path + ".txt");
  EXPECT_EQ(test::MessageOf([&] { TransformToSidecar(path); }),
            CannotCreate(path + ".txt", "Eingabedatei ist Ausgabedatei"));
  EXPECT_EQ(test::ReadByteString(path), Flipped(std::string("!SET_HOUSE 11")));
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"m.dat", "m.dat.txt"}));
}

}  // namespace
}  // namespace vog
