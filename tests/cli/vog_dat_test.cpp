// The built vog-dat program, driven as a user or git would run it.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "mission/scratch_files.h"

extern char** environ;

namespace vog {
namespace {

using vog::testing::ReadBytes;
using vog::testing::ScratchDir;
using vog::testing::WriteBytes;
using vog::testing::Xored;

const std::string kPlain("\x21\x53\x45\x54\x5F\x48\x4F\x55\x53\x45\x20\x31\x31\x0D\x0A", 15);
const std::string kDat("\xCE\xBC\xAA\xBB\xB0\xA7\xA0\xBA\xBC\xAA\xCF\xDE\xDE\xE2\xE5", 15);

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the built vog-dat with stdout and stderr captured in files of the scratch folder.
Outcome RunVogDat(const ScratchDir& dir, const std::vector<std::string>& args) {
  const std::string program = VOG_BINARY_DIR "/vog-dat";
  const std::string outPath =
      (dir.path().parent_path() / (dir.path().filename().string() + ".out")).string();
  const std::string errPath =
      (dir.path().parent_path() / (dir.path().filename().string() + ".err")).string();
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  pid_t pid = 0;
  Outcome run;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(rc, 0) << "cannot start " << program;
  if (rc != 0) return run;
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  EXPECT_TRUE(WIFEXITED(wstatus)) << "vog-dat did not exit normally";
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  run.out = ReadBytes(outPath);
  run.err = ReadBytes(errPath);
  std::filesystem::remove(outPath);
  std::filesystem::remove(errPath);
  return run;
}

std::vector<std::string> FilesIn(const ScratchDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(VogDat, EncodeScramblesInPlaceAndTwiceRestores) {
  ScratchDir dir;
  WriteBytes(dir / "m.dat", kPlain);
  Outcome run = RunVogDat(dir, {"encode", dir / "m.dat"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ReadBytes(dir / "m.dat"), kDat);
  run = RunVogDat(dir, {"encode", dir / "m.dat"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes(dir / "m.dat"), kPlain);
  EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"m.dat"});
}

TEST(VogDat, DecodeWritesSidecarAndLeavesTheMission) {
  ScratchDir dir;
  WriteBytes(dir / "mission1.dat", kDat);
  WriteBytes(dir / "mission1.dat.txt", "an older sidecar, longer than the new one");
  const Outcome run = RunVogDat(dir, {"decode", dir / "mission1.dat"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ReadBytes(dir / "mission1.dat.txt"), kPlain);
  EXPECT_EQ(ReadBytes(dir / "mission1.dat"), kDat);
}

TEST(VogDat, CatPrintsTransformedBytesAndWritesNothing) {
  ScratchDir dir;
  WriteBytes(dir / "m.dat", kDat);
  const Outcome run = RunVogDat(dir, {"cat", dir / "m.dat"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, kPlain);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ReadBytes(dir / "m.dat"), kDat);
  EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"m.dat"});
}

TEST(VogDat, FailingFileIsReportedAndTheOthersAreStillProcessed) {
  ScratchDir dir;
  WriteBytes(dir / "a.dat", kDat);
  WriteBytes(dir / "b.dat", Xored("second"));
  const std::string missing = dir / "missing.dat";

  Outcome run = RunVogDat(dir, {"decode", dir / "a.dat", missing, dir / "b.dat"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "vog-dat: " + missing + ": Datei nicht gefunden.\n");
  EXPECT_EQ(ReadBytes(dir / "a.dat.txt"), kPlain);
  EXPECT_EQ(ReadBytes(dir / "b.dat.txt"), "second");
  EXPECT_FALSE(std::filesystem::exists(missing + ".txt"));

  run = RunVogDat(dir, {"encode", missing, dir / "a.dat"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "vog-dat: " + missing + ": Datei nicht gefunden.\n");
  EXPECT_EQ(ReadBytes(dir / "a.dat"), kPlain);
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
    const Outcome run = RunVogDat(dir, args);
    EXPECT_EQ(run.status, 2) << "vog-dat" << shown;
    EXPECT_EQ(run.out, "") << "vog-dat" << shown;
    EXPECT_NE(run.err.find("vog-dat --help"), std::string::npos) << "vog-dat" << shown << "\n"
                                                                 << run.err;
  }
  EXPECT_TRUE(FilesIn(dir).empty());
}

TEST(VogDat, HelpAndVersion) {
  ScratchDir dir;
  Outcome run = RunVogDat(dir, {"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  for (const char* word : {"Usage: vog-dat", "decode", "encode", "cat"}) {
    EXPECT_NE(run.out.find(word), std::string::npos) << word;
  }
  run = RunVogDat(dir, {"--version"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "vog-dat 1.0.1\n");
}

TEST(VogDat, TransformsFilesOfEverySizeInFull) {
  ScratchDir dir;
  for (const std::size_t size : {std::size_t{0}, std::size_t{5'120'000}, std::size_t{6'000'000}}) {
    SCOPED_TRACE(size);
    std::string plain(size, '\0');
    for (std::size_t i = 0; i < size; ++i) plain[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    const std::string path = dir / ("big" + std::to_string(size) + ".dat");
    WriteBytes(path, plain);

    Outcome run = RunVogDat(dir, {"encode", path});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(ReadBytes(path) == Xored(plain));
    run = RunVogDat(dir, {"cat", path});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.size(), size);
    EXPECT_TRUE(run.out == plain);
    run = RunVogDat(dir, {"decode", path});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(ReadBytes(path + ".txt") == plain);
  }
}

}  // namespace
}  // namespace vog
