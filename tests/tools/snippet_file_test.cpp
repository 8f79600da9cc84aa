// Village snippet files on disk: bytes kept, breaks made CR LF, the box's capacity.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/snippet_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "base/io_errors.h"
#include "support/file_test_support.h"
#include "tools/village_builder.h"

namespace vog {
namespace {

using test::MessageOf;
using test::ReadByteString;
using test::ScratchDir;
using test::WriteBytes;

std::string EveryByte() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

TEST(SnippetFile, LoadKeepsEveryByteAndMakesLoneBreaksCrLf) {
  ScratchDir dir;
  const std::string path = dir.file("any.name");
  WriteBytes(path, EveryByte() + "\r\n");
  std::string expected = EveryByte();
  expected.replace(0x0d, 1, "\r\n");
  expected.replace(0x0a, 1, "\r\n");
  expected += "\r\n";
  EXPECT_EQ(LoadSnippetFile(path), expected);
}

TEST(SnippetFile, SaveWritesTheTextAsItStands) {
  ScratchDir dir;
  const std::string path = dir.file("a.vset");
  WriteBytes(path, std::string(5000, 'o'));
  SaveSnippetFile(path, EveryByte());
  EXPECT_EQ(ReadByteString(path), EveryByte());
  EXPECT_EQ(dir.entries().size(), 1U);
}

TEST(SnippetFile, TextBeyondTheCapacityIsRefused) {
  ScratchDir dir;
  const std::string path = dir.file("big.vset");
  WriteBytes(path, std::string(kSnippetCapacity, 'x'));
  EXPECT_EQ(LoadSnippetFile(path).size(), kSnippetCapacity);

  WriteBytes(path, std::string(kSnippetCapacity + 1, 'x'));
  EXPECT_EQ(MessageOf([&] { LoadSnippetFile(path); }), "Text überschreitet Memo-Kapazität");
  // Within the limit on disk, beyond it once every LF is a CR LF.
  WriteBytes(path, std::string(kSnippetCapacity - 1, 'x') + "\n");
  EXPECT_EQ(MessageOf([&] { LoadSnippetFile(path); }), "Text überschreitet Memo-Kapazität");
}

TEST(SnippetFile, FileThatAnnouncesNoSizeIsReadToItsEnd) {
  // Files under /proc announce 0 bytes and hold text all the same.
  const std::string expected = SnippetTextFromFile(ReadByteString("/proc/version"));
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(LoadSnippetFile("/proc/version"), expected);
}

TEST(SnippetFile, FailuresNameThePath) {
  ScratchDir dir;
  const std::string missing = dir.file("missing.vset");
  EXPECT_EQ(MessageOf([&] { LoadSnippetFile(missing); }),
            "Datei " + missing + " kann nicht geöffnet werden. " + SystemErrorText(ENOENT));
  const std::string inMissing = dir.file("no/a.vset");
  EXPECT_EQ(MessageOf([&] { SaveSnippetFile(inMissing, "x"); }),
            "Datei \"" + inMissing + "\" kann nicht erstellt werden. " +
                SystemErrorText(test::kMissingFolderError));
}

}  // namespace
}  // namespace vog
