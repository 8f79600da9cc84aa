// The main window's file commands under hostile conditions: a nearly full disk, pipes where
// files are expected, and too little memory for a load. The document and the files on disk must
// come out of every failure as they went in.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <cerrno>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/gradient_button.h"
#include "base/io_errors.h"
#include "editor/script_editor.h"
#include "mission/text_file.h"
#include "shell_fixture.h"
#include "support/file_test_support.h"

namespace vog::test {
namespace {

class FileFaultsTest : public ShellTest {
 public:
  using ShellTest::choose;

 protected:
  void answer(const std::string& path) { dialogs.answers.push_back(QString::fromStdString(path)); }
  ScriptDocument shown() const { return MainEditor()->document(); }
  void show(const std::string& text) { MainEditor()->replaceDocument(ParseScriptText(text)); }
};

// A script of about the given size in bytes, CR LF breaks.
std::string ScriptOfSize(std::size_t bytes) {
  std::string text;
  for (int i = 0; text.size() < bytes; ++i) text += "!SET_HOUSE " + std::to_string(i % 60) + "\r\n";
  text.resize(bytes);
  return text;
}

TEST_F(FileFaultsTest, SaveAsDatOntoAMissionOnANearlyFullDiskReplacesItWhole) {
  SmallTmpfs disk(1024 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
  const std::string mission = disk.file("m.dat");
  const std::string oldMission = Flipped(ScriptOfSize(100'000));
  WriteBytes(mission, oldMission);

  // Room for the new mission once, not twice.
  const std::string text = ScriptOfSize(disk.freeBytes() - 16 * 1024);
  ASSERT_GT(2 * text.size(), disk.freeBytes() + oldMission.size());
  show(text);
  const ScriptDocument before = shown();
  answer(mission);
  Control<GradientButton>(Form1, "Button2")->click();

  EXPECT_EQ(dialogs.errors, QStringList{});
  EXPECT_TRUE(ReadByteString(mission) == Flipped(text)) << "the game reads a broken mission";
  EXPECT_EQ(shown(), before);
  EXPECT_EQ(disk.entries(), std::vector<std::string>{"m.dat"});

  // No room even for one copy: the old mission stays as it was.
  const std::string tooBig = ScriptOfSize(disk.freeBytes() + text.size() + 64 * 1024);
  show(tooBig);
  answer(mission);
  Control<GradientButton>(Form1, "Button2")->click();
  EXPECT_EQ(dialogs.errors, QStringList{"Zu wenig Speicherplatz."});
  EXPECT_TRUE(ReadByteString(mission) == Flipped(text));
  EXPECT_EQ(shown().lines.size(), ParseScriptText(tooBig).lines.size());
  EXPECT_EQ(disk.entries(), std::vector<std::string>{"m.dat"});
}

// A command given a named pipe, and the message it must show instead of waiting for a writer.
struct PipeCase {
  const char* name;
  std::function<void(FileFaultsTest&)> run;
  const char* chosen;  // the name given to the dialog, inside the scratch folder
  std::string (*message)(const std::string& pipe);
};

const std::string kNotRegular = "Keine reguläre Datei (Pipe, Gerät oder Socket)";

const PipeCase kPipeCases[] = {
    {"TXT laden", [](FileFaultsTest& t) { t.choose("Load1"); }, "fifo",
     [](const std::string& p) {
       return "Datei " + p + " kann nicht geöffnet werden. " + kNotRegular;
     }},
    {"Decoden", [](FileFaultsTest&) { Control<GradientButton>(Form1, "Decode")->click(); }, "fifo",
     [](const std::string&) { return kNotRegular; }},
    {"Encode DAT", [](FileFaultsTest& t) { t.choose("Encode1"); }, "fifo",
     [](const std::string&) { return kNotRegular; }},
    {"Save as DAT", [](FileFaultsTest&) { Control<GradientButton>(Form1, "Button2")->click(); },
     "fifo",
     [](const std::string& p) {
       return "Datei \"" + p + "\" kann nicht erstellt werden. " + kNotRegular;
     }},
    {"TXT speichern", [](FileFaultsTest& t) { t.choose("Save1"); }, "fifo.txt",
     [](const std::string& p) {
       return "Datei \"" + p + ".txt\" kann nicht erstellt werden. " + kNotRegular;
     }},
};

TEST_F(FileFaultsTest, NamedPipesAreRefusedAtOnceAndTheEditorStaysUsable) {
  ScratchDir dir;
  MakeFifo(dir.file("fifo"));
  MakeFifo(dir.file("fifo.txt.txt"));
  WriteBytes(dir.file("real.txt"), "loaded afterwards");
  show("the document");
  const ScriptDocument before = shown();

  // Opening a named pipe the plain way waits for a writer, for ever.
  HangGuard guard(10);
  for (const PipeCase& c : kPipeCases) {
    dialogs.errors.clear();
    const std::string chosen = dir.file(c.chosen);
    answer(chosen);
    c.run(*this);
    EXPECT_EQ(dialogs.errors, QStringList{QString::fromStdString(c.message(chosen))}) << c.name;
    EXPECT_EQ(shown(), before) << c.name;
  }
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"fifo", "fifo.txt.txt", "real.txt"}));
  struct stat st {};
  ASSERT_EQ(::stat(dir.file("fifo").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));

  dialogs.errors.clear();
  answer(dir.file("real.txt"));
  choose("Load1");
  EXPECT_EQ(dialogs.errors, QStringList{});
  EXPECT_EQ(shown().lines, std::vector<std::string>{"loaded afterwards"});
}

TEST_F(FileFaultsTest, ControlCharactersOfAFileNameShowEscapedInTheErrorBox) {
  ScratchDir dir;
  answer(dir.file("\x1B[31mRED\x1B]0;x\a.txt"));
  choose("Load1");
  EXPECT_EQ(dialogs.errors,
            QStringList{QString::fromStdString(
                "Datei '" + dir.path() + "/'$'\\033''[31mRED'$'\\033'']0;x'$'\\a''.txt' kann " +
                "nicht geöffnet werden. " + SystemErrorText(ENOENT) + ".")});
}

// Lowers this process's address-space limit to what it uses now plus headroom, for its
// lifetime: every allocation beyond that fails as on a machine out of memory.
class AddressSpaceLimit {
 public:
  explicit AddressSpaceLimit(std::size_t headroom) {
    // Big blocks are given back to the system when freed instead of kept for reuse, so that
    // what earlier loads left behind is not counted as in use and then handed out again.
    static const bool mapEachBigBlock = ::mallopt(M_MMAP_THRESHOLD, 256 * 1024) != 0;
    (void)mapEachBigBlock;
    ::malloc_trim(0);
    ::getrlimit(RLIMIT_AS, &old_);
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    const rlimit lowered{pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) + headroom,
                         old_.rlim_max};
    ::setrlimit(RLIMIT_AS, &lowered);
  }
  AddressSpaceLimit(const AddressSpaceLimit&) = delete;
  AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;
  ~AddressSpaceLimit() { ::setrlimit(RLIMIT_AS, &old_); }

 private:
  rlimit old_{};
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAllocationFailuresThrow = false;
#else
constexpr bool kAllocationFailuresThrow = true;
#endif

// Loading under every amount of free memory from none to plenty: each load either shows the
// whole file or reports the lack of memory and keeps the document as it was, wherever the
// allocation fails: reading, cutting into lines, converting, or inside the editor widget.
TEST_F(FileFaultsTest, LoadWithTooLittleMemoryReportsItAndKeepsTheDocument) {
  if (!kAllocationFailuresThrow) {
    GTEST_SKIP() << "AddressSanitizer ends the process when an allocation fails";
  }
  ScratchDir dir;
  const std::string text = ScriptOfSize(5'000'000);
  WriteBytes(dir.file("big.txt"), text);
  WriteBytes(dir.file("big.dat"), Flipped(text));
  const ScriptDocument loaded = ParseScriptText(text);

  const std::pair<const char*, std::function<void()>> commands[] = {
      {"TXT laden", [&] { answer(dir.file("big.txt")), choose("Load1"); }},
      {"Decoden",
       [&] { answer(dir.file("big.dat")), Control<GradientButton>(Form1, "Decode")->click(); }},
  };
  for (const auto& [name, run] : commands) {
    int failed = 0;
    int succeeded = 0;
    for (std::size_t headroom = 0; headroom <= 60'000'000; headroom += 3'000'000) {
      SCOPED_TRACE(std::string(name) + " with " + std::to_string(headroom) + " bytes free");
      show("old\nscript");
      dialogs.errors.clear();
      {
        AddressSpaceLimit limit(headroom);
        run();
      }
      if (dialogs.errors.isEmpty()) {
        ++succeeded;
        EXPECT_TRUE(shown() == loaded);
      } else {
        ++failed;
        EXPECT_EQ(dialogs.errors, QStringList{"Zu wenig Arbeitsspeicher."});
        EXPECT_EQ(shown().lines, (std::vector<std::string>{"old", "script"}));
        EXPECT_EQ(shown().style, LineBreakStyle::Lf);
      }
    }
    // Both ends of the range were reached, so every step of a load had its turn to fail.
    EXPECT_GT(failed, 0) << name;
    EXPECT_GT(succeeded, 0) << name;
  }
}

TEST_F(FileFaultsTest, HugeSparseFileReportsTooLittleMemory) {
  if (!kAllocationFailuresThrow) {
    GTEST_SKIP() << "AddressSanitizer ends the process when an allocation fails";
  }
  ScratchDir dir;
  const std::string huge = dir.file("huge.txt");
  WriteBytes(huge, "");
  ASSERT_EQ(::truncate(huge.c_str(), 100LL << 30), 0) << "a sparse file of 100 GB";
  show("kept");
  const ScriptDocument before = shown();
  // Without a limit, a machine that promises any amount of memory would try to read it all.
  AddressSpaceLimit limit(256'000'000);
  answer(huge);
  choose("Load1");
  answer(huge);
  Control<GradientButton>(Form1, "Decode")->click();
  EXPECT_EQ(dialogs.errors,
            (QStringList{"Zu wenig Arbeitsspeicher.", "Zu wenig Arbeitsspeicher."}));
  EXPECT_EQ(shown(), before);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"huge.txt"});
}

}  // namespace
}  // namespace vog::test
