// The .dat transform on POSIX systems: an in-place transform keeps permission bits and
// symbolic links.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "mission/dat_codec.h"
#include "support/file_test_support.h"

namespace vog {
namespace {

using test::Bytes;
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

TEST_F(DatCodecTest, InPlaceKeepsPermissionBitsAndSymbolicLinks) {
  std::string real = dir.file("real.dat");
  WriteBytes(real, kScriptLine);
  ASSERT_EQ(::chmod(real.c_str(), 0604), 0);
  std::string link = dir.file("link.dat");
  ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);

  TransformInPlace(link);
  struct stat st {};
  ASSERT_EQ(::lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  EXPECT_EQ(ReadBytes(real), kMissionLine);
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"link.dat", "real.dat"}));
}

}  // namespace
}  // namespace vog
