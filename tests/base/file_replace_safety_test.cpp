// Replacing a file where others can interfere or a rename would change something: links
// planted in shared folders, access control lists and extended attributes, bind mounts, files
// of the kernel's own file systems, and a content beyond the file size limit.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/file_handle.h"
#include "base/file_replace.h"
#include "support/file_test_support.h"

namespace vog {
namespace {

using test::ReadByteString;
using test::ScratchDir;
using test::WriteBytes;

const std::string kForeignLink =
    "code 104: Symbolischer Link eines anderen Benutzers in einem für alle beschreibbaren "
    "Ordner; ihm wird nicht gefolgt";
const std::string kKernelFileSystem =
    "code 105: Datei eines Dateisystems des Kernels (/proc, /sys, /dev ...); dort wird nichts "
    "geschrieben";

void Replace(const std::string& path, const std::string& text) {
  ReplaceFileContents(path, text.data(), text.size());
}

struct stat LinkStat(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) throw std::runtime_error("lstat " + path);
  return st;
}

// --- Links planted in a shared folder --------------------------------------------------------

// Who made the shared folder and who planted the link in it; the caller is root.
struct PlantedLinkCase {
  const char* name;
  bool folderOfNobody;  // the shared folder belongs to "nobody", else to the caller
  bool linkOfNobody;    // "nobody" planted the link, else the caller did
  bool followed;        // what the kernel's protected-symlinks rule does with it
};

class PlantedLink : public ::testing::TestWithParam<PlantedLinkCase> {};

TEST_P(PlantedLink, IsFollowedOnlyWhereTheKernelsRuleWould) {
  if (::geteuid() != 0 || !test::NobodyUid()) {
    GTEST_SKIP() << "needs root and the user nobody to plant a link as another user";
  }
  const PlantedLinkCase& c = GetParam();
  ScratchDir dir;
  // A folder like /tmp: every user may write it, the sticky bit keeps their files apart.
  const std::string shared = dir.file("shared");
  test::MakeFolder(shared, 01777);
  if (c.folderOfNobody) {
    ASSERT_TRUE(test::GiveToNobody(shared));
  }
  // The caller's own file elsewhere, and a link to it under the name the caller will write.
  const std::string precious = dir.file("precious.txt");
  WriteBytes(precious, "the caller's own file");
  const std::string link = shared + "/m.dat.txt";
  if (c.linkOfNobody) {
    ASSERT_EQ(test::PlantLinkAsNobody(precious, link), "");
  } else {
    ASSERT_EQ(::symlink(precious.c_str(), link.c_str()), 0);
  }

  const std::string outcome = test::Outcome([&] { Replace(link, "written through the link"); });
  if (c.followed) {
    EXPECT_EQ(outcome, "");
    EXPECT_EQ(ReadByteString(precious), "written through the link");
  } else {
    EXPECT_EQ(outcome, kForeignLink);
    EXPECT_EQ(ReadByteString(precious), "the caller's own file");
  }
  EXPECT_TRUE(S_ISLNK(LinkStat(link).st_mode)) << "the link stays a link";
  EXPECT_EQ(std::vector<std::string>{"m.dat.txt"}, [&] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(shared)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }());
}

INSTANTIATE_TEST_SUITE_P(Cases, PlantedLink,
                         ::testing::Values(PlantedLinkCase{"AnotherUsersLink", false, true, false},
                                           PlantedLinkCase{"OwnLink", false, false, true},
                                           PlantedLinkCase{"TheFolderOwnersLink", true, true,
                                                           true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KernelLinks, ADeletedFileIsNotFoundByItsDescriptorsLink) {
  ScratchDir dir;
  const std::string path = dir.file("m.dat");
  WriteBytes(path, "old");
  const FileHandle open = OpenExistingReadWrite(path);
  ASSERT_EQ(::unlink(path.c_str()), 0);
  // The kernel's link reads "<path> (deleted)", a name nothing has.
  const std::string byDescriptor = "/proc/self/fd/" + std::to_string(open.native());
  EXPECT_EQ(test::Outcome([&] { ReplaceTarget(byDescriptor, true); }),
            "code 2: Datei nicht gefunden");
  EXPECT_EQ(test::Outcome([&] { Replace(byDescriptor, "new"); }), "code 2: Datei nicht gefunden");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{});

  // A file that is still there is reached through the same kind of link.
  WriteBytes(path, "old");
  const FileHandle there = OpenExistingReadWrite(path);
  Replace("/proc/self/fd/" + std::to_string(there.native()), "new");
  EXPECT_EQ(ReadByteString(path), "new");
}

// --- Extended attributes and access control lists --------------------------------------------

// One entry of a POSIX access control list as the kernel stores it in system.posix_acl_access.
struct AclEntry {
  std::uint16_t tag;
  std::uint16_t permissions;
  std::uint32_t id;
};
constexpr std::uint16_t kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kMask = 0x10,
                        kOther = 0x20;
constexpr std::uint32_t kNoId = 0xFFFFFFFF;

std::string AclValue(std::initializer_list<AclEntry> entries) {
  std::string value;
  const auto put = [&value](auto number) {
    for (std::size_t i = 0; i < sizeof number; ++i) {
      value += static_cast<char>((number >> (8 * i)) & 0xFF);
    }
  };
  put(std::uint32_t{2});  // the format's version
  for (const AclEntry& e : entries) {
    put(e.tag);
    put(e.permissions);
    put(e.id);
  }
  return value;
}

void SetAttribute(const std::string& path, const char* name, const std::string& value) {
  if (::setxattr(path.c_str(), name, value.data(), value.size(), 0) != 0) {
    throw std::runtime_error(std::string("setxattr ") + name + ": " + std::strerror(errno));
  }
}

// The attribute's value, or "<none>".
std::string Attribute(const std::string& path, const char* name) {
  std::string value(4096, '\0');
  const ssize_t size = ::getxattr(path.c_str(), name, value.data(), value.size());
  if (size < 0) return "<none>";
  value.resize(static_cast<std::size_t>(size));
  return value;
}

struct stat StatOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) throw std::runtime_error("stat " + path);
  return st;
}

TEST(ReplaceKeepsAttributes, AclAndUserAttributeStayAndTheOtherUserStillWrites) {
  const auto nobody = test::NobodyUid();
  if (!nobody) GTEST_SKIP() << "no user nobody to grant access to";
  ScratchDir dir;
  const std::string path = dir.file("f.dat");
  WriteBytes(path, "old content");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  // setfacl -m u:nobody:rw f.dat; setfattr -n user.note -v kept f.dat
  const std::string acl = AclValue({{kUserObj, 6, kNoId},
                                    {kUser, 6, *nobody},
                                    {kGroupObj, 4, kNoId},
                                    {kMask, 6, kNoId},
                                    {kOther, 0, kNoId}});
  try {
    SetAttribute(path, "system.posix_acl_access", acl);
    SetAttribute(path, "user.note", "kept");
  } catch (const std::runtime_error& e) {
    GTEST_SKIP() << "this file system takes no such attributes: " << e.what();
  }
  const mode_t mode = StatOf(path).st_mode & 07777;

  Replace(path, "new content");
  EXPECT_EQ(ReadByteString(path), "new content");
  EXPECT_EQ(Attribute(path, "system.posix_acl_access"), acl);
  EXPECT_EQ(Attribute(path, "user.note"), "kept");
  EXPECT_EQ(StatOf(path).st_mode & 07777, mode) << "the group gained or lost a permission";
  if (::geteuid() == 0) {
    // Through the list, and only through it, nobody may write the file.
    EXPECT_EQ(test::OutcomeInChild(test::Unprivileged(), [&] { OpenExistingReadWrite(path); }), "");
  }
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"f.dat"});
}

TEST(ReplaceKeepsAttributes, OneTheNewFileCannotBeGivenIsKeptByWritingInPlace) {
  if (::geteuid() != 0 || !test::NobodyUid()) {
    GTEST_SKIP() << "needs root to set a security attribute and nobody to replace the file";
  }
  ScratchDir dir;
  const std::string folder = dir.file("shared");
  test::MakeFolder(folder, 0777);
  const std::string path = folder + "/f.dat";
  WriteBytes(path, "old content");
  ASSERT_TRUE(test::GiveToNobody(path));
  try {
    // Only a privileged process may set the security namespace; nobody cannot copy it.
    SetAttribute(path, "security.vogtest", "label");
  } catch (const std::runtime_error& e) {
    GTEST_SKIP() << e.what();
  }
  const ino_t inode = StatOf(path).st_ino;

  EXPECT_EQ(test::OutcomeInChild(test::Unprivileged(), [&] { Replace(path, "new content"); }), "");
  EXPECT_EQ(ReadByteString(path), "new content");
  EXPECT_EQ(Attribute(path, "security.vogtest"), "label");
  EXPECT_EQ(StatOf(path).st_ino, inode) << "replaced by a new file, which lost the attribute";
}

// --- A rename that cannot replace the target -------------------------------------------------

TEST(BindMountedFile, IsOverwrittenInPlace) {
  ScratchDir dir;
  const std::string source = dir.file("source.dat");
  const std::string target = dir.file("m.dat");
  WriteBytes(source, "old content of the mounted file");
  WriteBytes(target, "covered");
  test::BindMount mount(source, target);
  if (!mount.mounted()) GTEST_SKIP() << mount.whyNot();

  EXPECT_EQ(test::Outcome([&] { Replace(target, "new"); }), "");
  EXPECT_EQ(ReadByteString(target), "new");
  EXPECT_EQ(ReadByteString(source), "new") << "the mounted file itself holds the content";
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"m.dat", "source.dat"}));
}

// --- Files of the kernel's own file systems --------------------------------------------------

TEST(KernelFileSystems, EveryWriteIsRefusedBeforeAnythingIsWritten) {
  // As root a write there would reach the kernel's settings; these targets are harmless ones
  // (the child's own name, and names that do not exist) that show the refusal.
  for (const char* path : {"/proc/self/comm", "/proc/self/vog-new", "/sys/kernel/vog-new"}) {
    if (!std::filesystem::exists(std::filesystem::path(path).parent_path())) continue;
    EXPECT_EQ(test::OutcomeInChild({}, [&] { Replace(path, "written"); }), kKernelFileSystem)
        << path;
    EXPECT_EQ(test::OutcomeInChild({}, [&] { ReplaceTarget(path, false); }), kKernelFileSystem)
        << path;
  }
  EXPECT_FALSE(std::filesystem::exists("/sys/kernel/vog-new"));

  // A tmpfs under /dev is an ordinary file system, unlike /dev itself.
  if (std::filesystem::is_directory("/dev/shm") && ::access("/dev/shm", W_OK) == 0) {
    const std::string shm = "/dev/shm/vog-test-" + std::to_string(::getpid());
    EXPECT_EQ(test::Outcome([&] { Replace(shm, "in memory"); }), "");
    EXPECT_EQ(ReadByteString(shm), "in memory");
    std::filesystem::remove(shm);
  }
}

}  // namespace
}  // namespace vog
