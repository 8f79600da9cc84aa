// The main window's file steps on POSIX systems: a write-protected mission keeps its bytes.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "mission/file_commands.h"
#include "support/file_test_support.h"

namespace vog {
namespace {

using test::Flipped;
using test::MessageInChild;
using test::ReadByteString;
using test::ScratchDir;
using test::WriteBytes;

TEST(SaveDocumentAsDat, WriteProtectedMissionKeepsItsBytes) {
  if (!test::CanDropPrivileges()) GTEST_SKIP() << "cannot drop to an unprivileged user here";
  ScratchDir dir;
  const std::string mission = dir.file("m.dat");
  WriteBytes(mission, Flipped("!OLD"));
  std::filesystem::permissions(mission, std::filesystem::perms::owner_read |
                                            std::filesystem::perms::group_read |
                                            std::filesystem::perms::others_read);
  std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
  if (::geteuid() == 0) {
    ASSERT_TRUE(test::GiveToNobody(mission));
    ASSERT_TRUE(test::GiveToNobody(dir.path()));
  }
  const std::string message = MessageInChild(test::Unprivileged(), [&] {
    SaveDocumentAsDat(mission, ScriptDocument{{"!NEW"}, LineBreakStyle::CrLf});
  });
  EXPECT_THAT(message,
              ::testing::StartsWith("Datei \"" + mission + "\" kann nicht erstellt werden. "));
  // Neither the plain text nor a half-done rewrite may take the mission's place.
  EXPECT_EQ(ReadByteString(mission), Flipped("!OLD"));
}

}  // namespace
}  // namespace vog
