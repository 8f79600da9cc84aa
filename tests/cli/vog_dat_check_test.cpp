// vog-dat check, run as a git hook or CI job would run it: the lines it prints for the typo
// script, how it reads missions and text files, and its exit status.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/check_cases.h"
#include "support/file_test_support.h"
#include "support/program_runner.h"

namespace vog {
namespace {

using test::Flipped;
using test::ReadByteString;
using test::ScratchDir;
using test::WriteBytes;

struct CheckRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the built vog-dat with standard output going to `output` (a file beside the scratch
// folder unless named) and standard error captured.
CheckRun VogDat(const ScratchDir& dir, const std::vector<std::string>& args,
                std::string output = "") {
  test::ProgramOptions options;
  options.output = output;
  const test::ProgramRun run =
      test::RunProgram(test::BuiltProgram("vog-dat"), args, dir.path(), options);
  return {run.status, run.out, run.err};
}

std::string TypoScriptText() {
  std::string text;
  for (const std::string& line : cases::kTypoScript) text += line + "\r\n";
  return text;
}

// The lines vog-dat check prints for the typo script under this name.
std::string TypoScriptReport(const std::string& name) {
  std::string report;
  for (const Finding& f : cases::kTypoScriptFindings) {
    report += name + ":" + std::to_string(f.line) + ":" + std::to_string(f.column) +
              ": warning: " + f.message + "\n";
  }
  return report;
}

TEST(VogDatCheck, PrintsEachFindingAsACompilerWouldAndExitsOne) {
  ScratchDir dir;
  const std::string text = dir.file("mission1.txt");
  const std::string mission = dir.file("mission2.DAT");
  WriteBytes(text, TypoScriptText());
  WriteBytes(mission, Flipped(TypoScriptText()));
  const CheckRun run = VogDat(dir, {"check", text, mission});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, TypoScriptReport(text) + TypoScriptReport(mission));
  // Checking changes nothing and leaves nothing behind.
  EXPECT_EQ(ReadByteString(text), TypoScriptText());
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"mission1.txt", "mission2.DAT"}));
}

TEST(VogDatCheck, CleanFilesPrintNothingAndExitZero) {
  ScratchDir dir;
  WriteBytes(dir.file("a.txt"), "!SET_HOUSE 11\n{ !SET_FOO }\n// !SET_FOO\n");
  WriteBytes(dir.file("b.dat"), Flipped(std::string("!SET_MAP D:\\maps\r\n!SET_MAX_PLAYER 4")));
  WriteBytes(dir.file("empty.txt"), "");
  const CheckRun run =
      VogDat(dir, {"check", dir.file("a.txt"), dir.file("b.dat"), dir.file("empty.txt")});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
}

TEST(VogDatCheck, OnlyANameEndingInDatIsDecoded) {
  ScratchDir dir;
  const std::string scrambled = Flipped(std::string("!SET_HUOSE 1"));
  struct Case {
    const char* name;
    std::string bytes;
  };
  // A decoded mission's sidecar is text; ".dat" in any case is a mission.
  const Case cases[] = {{"m.dat.txt", "!SET_HUOSE 1"}, {"m.Dat", scrambled}, {"m.dAT", scrambled}};
  for (const Case& c : cases) {
    WriteBytes(dir.file(c.name), c.bytes);
    const CheckRun run = VogDat(dir, {"check", dir.file(c.name)});
    EXPECT_EQ(run.out, dir.file(c.name) +
                           ":1:1: warning: Unbekannter Befehl !SET_HUOSE \u2013 meinten Sie "
                           "!SET_HOUSE?\n")
        << c.name;
    EXPECT_EQ(run.status, 1) << c.name;
  }
}

TEST(VogDatCheck, LinesEndAsTheEditorCutsThemAndColumnsCountCharacters) {
  ScratchDir dir;
  // CR, LF and CR LF each end a line; the Windows-1252 letter before the word is one column.
  WriteBytes(dir.file("s.txt"), "a\rb\nc\r\n\xE4 !SET_FOO");
  const CheckRun run = VogDat(dir, {"check", dir.file("s.txt")});
  EXPECT_EQ(run.out, dir.file("s.txt") + ":4:3: warning: Unbekannter Befehl !SET_FOO\n");
  EXPECT_EQ(run.status, 1);
}

TEST(VogDatCheck, AFileThatCannotBeReadIsReportedAndTheOthersAreChecked) {
  ScratchDir dir;
  WriteBytes(dir.file("clean.txt"), "!SET_HOUSE 1");
  WriteBytes(dir.file("typo.txt"), "!SET_FOO");
  std::filesystem::create_directory(dir.file("folder.txt"));
  const std::string missing = dir.file("missing.dat");
  CheckRun run = VogDat(dir, {"check", missing, dir.file("typo.txt"), dir.file("folder.txt")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, dir.file("typo.txt") + ":1:1: warning: Unbekannter Befehl !SET_FOO\n");
  EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1),
            "vog-dat: " + missing + ": Datei nicht gefunden.\n");
  EXPECT_NE(run.err.find("vog-dat: " + dir.file("folder.txt") + ": "), std::string::npos)
      << run.err;

  // A failure alone is enough for status 1, clean files or not.
  run = VogDat(dir, {"check", dir.file("clean.txt"), missing});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
}

TEST(VogDatCheck, UsageHelpAndOutputThatCannotBeWritten) {
  ScratchDir dir;
  CheckRun run = VogDat(dir, {"check"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("vog-dat --help"), std::string::npos) << run.err;

  run = VogDat(dir, {"--help"});
  EXPECT_NE(run.out.find("  check FILE...   "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("FILE:LINE:COLUMN: warning: MESSAGE"), std::string::npos) << run.out;

  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  WriteBytes(dir.file("typo.txt"), "!SET_FOO");
  run = VogDat(dir, {"check", dir.file("typo.txt")}, "/dev/full");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err.rfind("vog-dat: Standardausgabe kann nicht geschrieben werden. ", 0), 0u)
      << run.err;
}

}  // namespace
}  // namespace vog
