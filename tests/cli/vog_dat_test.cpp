// The built vog-dat program, driven as a user or git would run it: the commands, failures,
// usage, and files of every size, the same on every system.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/file_test_support.h"
#include "support/program_runner.h"

namespace vog {
namespace {

using test::Flipped;
using test::ProgramRun;
using test::ReadByteString;
using test::ScratchDir;
using test::WriteBytes;

const std::string kPlain("\x21\x53\x45\x54\x5F\x48\x4F\x55\x53\x45\x20\x31\x31\x0D\x0A", 15);
const std::string kDat("\xCE\xBC\xAA\xBB\xB0\xA7\xA0\xBA\xBC\xAA\xCF\xDE\xDE\xE2\xE5", 15);

ProgramRun RunVogDat(const ScratchDir& dir, const std::vector<std::string>& args) {
  return test::RunProgram(test::BuiltProgram("vog-dat"), args, dir.path());
}

TEST(VogDat, EncodeScramblesInPlaceAndTwiceRestores) {
  ScratchDir dir;
  WriteBytes(dir.file("m.dat"), kPlain);
  ProgramRun run = RunVogDat(dir, {"encode", dir.file("m.dat")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ReadByteString(dir.file("m.dat")), kDat);
  run = RunVogDat(dir, {"encode", dir.file("m.dat")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadByteString(dir.file("m.dat")), kPlain);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"m.dat"});
}

TEST(VogDat, DecodeWritesSidecarAndLeavesTheMission) {
  ScratchDir dir;
  WriteBytes(dir.file("mission1.dat"), kDat);
  WriteBytes(dir.file("mission1.dat.txt"), "an older sidecar, longer than the new one");
  const ProgramRun run = RunVogDat(dir, {"decode", dir.file("mission1.dat")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ReadByteString(dir.file("mission1.dat.txt")), kPlain);
  EXPECT_EQ(ReadByteString(dir.file("mission1.dat")), kDat);
}

TEST(VogDat, CatPrintsTransformedBytesAndWritesNothing) {
  ScratchDir dir;
  WriteBytes(dir.file("m.dat"), kDat);
  const ProgramRun run = RunVogDat(dir, {"cat", dir.file("m.dat")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, kPlain);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ReadByteString(dir.file("m.dat")), kDat);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"m.dat"});
}

TEST(VogDat, FailingFileIsReportedAndTheOthersAreStillProcessed) {
  ScratchDir dir;
  WriteBytes(dir.file("a.dat"), kDat);
  WriteBytes(dir.file("b.dat"), Flipped("second"));
  const std::string missing = dir.file("missing.dat");

  ProgramRun run = RunVogDat(dir, {"decode", dir.file("a.dat"), missing, dir.file("b.dat")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "vog-dat: " + missing + ": Datei nicht gefunden.\n");
  EXPECT_EQ(ReadByteString(dir.file("a.dat.txt")), kPlain);
  EXPECT_EQ(ReadByteString(dir.file("b.dat.txt")), "second");
  EXPECT_FALSE(std::filesystem::exists(missing + ".txt"));

  run = RunVogDat(dir, {"encode", missing, dir.file("a.dat")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "vog-dat: " + missing + ": Datei nicht gefunden.\n");
  EXPECT_EQ(ReadByteString(dir.file("a.dat")), kPlain);
  EXPECT_FALSE(std::filesystem::exists(missing));

  run = RunVogDat(dir, {"cat", missing});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "vog-dat: " + missing + ": Datei nicht gefunden.\n");
}

TEST(VogDat, UsageErrorsExitTwoWithAHint) {
  const std::vector<std::vector<std::string>> cases = {
      {}, {"frobnicate", "x"}, {"decode"}, {"encode"}, {"cat"}, {"cat", "a", "b"}, {"--bogus"},
  };
  ScratchDir dir;
  for (const auto& args : cases) {
    std::string shown;
    for (const auto& a : args) shown += " " + a;
    const ProgramRun run = RunVogDat(dir, args);
    EXPECT_EQ(run.status, 2) << "vog-dat" << shown;
    EXPECT_EQ(run.out, "") << "vog-dat" << shown;
    EXPECT_NE(run.err.find("vog-dat --help"), std::string::npos) << "vog-dat" << shown << "\n"
                                                                 << run.err;
  }
  EXPECT_TRUE(dir.entries().empty());
}

TEST(VogDat, HelpAndVersion) {
  ScratchDir dir;
  ProgramRun run = RunVogDat(dir, {"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  for (const char* word : {"Usage: vog-dat", "decode", "encode", "cat"}) {
    EXPECT_NE(run.out.find(word), std::string::npos) << word;
  }
  run = RunVogDat(dir, {"--version"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1), "vog-dat 1.0.1\n");
  EXPECT_NE(run.out.find("License GPL-3.0-or-later"), std::string::npos) << run.out;
}

TEST(VogDat, TransformsFilesOfEverySizeInFull) {
  ScratchDir dir;
  for (const std::size_t size : {std::size_t{0}, std::size_t{5'120'000}, std::size_t{6'000'000}}) {
    SCOPED_TRACE(size);
    std::string plain(size, '\0');
    for (std::size_t i = 0; i < size; ++i) plain[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    const std::string path = dir.file("big" + std::to_string(size) + ".dat");
    WriteBytes(path, plain);

    ProgramRun run = RunVogDat(dir, {"encode", path});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(ReadByteString(path) == Flipped(plain));
    run = RunVogDat(dir, {"cat", path});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.size(), size);
    EXPECT_TRUE(run.out == plain);
    run = RunVogDat(dir, {"decode", path});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(ReadByteString(path + ".txt") == plain);
  }
}

}  // namespace
}  // namespace vog
