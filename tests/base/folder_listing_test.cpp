// Listing a folder: an empty one, and the failures of folders that cannot be read.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "base/folder_listing.h"
#include "support/file_test_support.h"

namespace vog {
namespace {

using test::ScratchDir;

TEST(ListFolder, EmptyFolderHasNoEntries) {
  ScratchDir dir;
  EXPECT_TRUE(ListFolder(dir.path()).empty());
}

TEST(ListFolder, FolderThatCannotBeListedFailsWithItsReason) {
  ScratchDir dir;
  test::WriteBytes(dir.file("plain"), "x");
  EXPECT_EQ(test::Outcome([&] { ListFolder(dir.file("missing")); }), test::kMissingFolderOutcome);
  EXPECT_EQ(test::Outcome([&] { ListFolder(dir.file("plain")); }), "code 3: Ungültiger Dateiname");
  EXPECT_EQ(test::Outcome([&] { ListFolder(std::string("a\0b", 3)); }),
            "code 3: Ungültiger Dateiname");
}

}  // namespace
}  // namespace vog
