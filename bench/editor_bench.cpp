// Speed of the editor on big missions: decoding and showing one, and inserting a template.
#include <benchmark/benchmark.h>

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QSize>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "widgets/user_dialogs.h"
#include "editor/script_editor.h"
#include "editor/templates.h"
#include "figures.h"
#include "mission/dat_codec.h"
#include "mission/file_commands.h"
#include "mission/text_file.h"

namespace {

constexpr int kMissionLines = 200'000;
constexpr int kSmallLines = 1'000;

// Lines of the kind a real mission holds, repeated with changing numbers.
std::string ScriptLine(int i) {
  switch (i % 8) {
    case 0:
      return "!SET_HOUSE " + std::to_string(i % 60);
    case 1:
      return "!SET_STREET " + std::to_string(i % 256) + " " + std::to_string((i * 7) % 256);
    case 2:
      return "!SET_AI_CHARACTER TROUP_PARAM " + std::to_string(i % 8) + " " +
             std::to_string(i % 20) + " " + std::to_string(i % 5);
    case 3:
      return "!SET_WORKER " + std::to_string(i % 30) + " " + std::to_string(i % 100) + " " +
             std::to_string((i * 11) % 256) + " " + std::to_string((i * 13) % 256);
    case 4:
      return "!SET_AI_DEFENSE " + std::to_string(i % 8) + " " + std::to_string(i % 200) + " " +
             std::to_string((i * 3) % 200);
    case 5:
      return "!SET_WARE " + std::to_string(i % 40) + " " + std::to_string(i % 500);
    case 6:
      return "!SET_AI_CHARACTER TARGET " + std::to_string(i % 8) + " " +
             std::to_string((i * 5) % 256) + " " + std::to_string((i * 9) % 256);
    default:
      return "!SET_PLAYER " + std::to_string(i % 8) + " TYPE " + std::to_string(i % 3);
  }
}

// The decoded text of the mission: kMissionLines lines joined by CR LF, 4,973,995 bytes.
const std::string& MissionText() {
  static const std::string text = [] {
    std::vector<std::string> lines;
    lines.reserve(kMissionLines);
    for (int i = 0; i < kMissionLines; ++i) lines.push_back(ScriptLine(i));
    return vog::JoinScriptText(lines, vog::LineBreakStyle::CrLf);
  }();
  return text;
}

// The mission as the game stores it, written once to a temporary folder.
class MissionFile {
 public:
  MissionFile() {
    char pattern[] = "/tmp/vog-editor-bench-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (dir == nullptr) {
      std::perror("mkdtemp");
      std::exit(1);
    }
    dir_ = dir;
    path_ = dir_ + "/mission1.dat";
    std::string bytes = MissionText();
    for (char& c : bytes) c = static_cast<char>(static_cast<unsigned char>(c) ^ vog::DatXorMask);
    std::ofstream(path_, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  ~MissionFile() { QDir(QString::fromStdString(dir_)).removeRecursively(); }
  MissionFile(const MissionFile&) = delete;
  MissionFile& operator=(const MissionFile&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string dir_;
  std::string path_;
};

const MissionFile& Mission() {
  static const MissionFile file;
  return file;
}

// Every open dialog names the mission; nothing else is expected to be asked.
class MissionDialogs final : public vog::UserDialogs {
 public:
  std::optional<QString> openFileName(QWidget*, const QString&, const QString&) override {
    return QString::fromStdString(Mission().path());
  }
  std::optional<QString> saveFileName(QWidget*, const QString&, const QString&) override {
    return std::nullopt;
  }
  void showError(QWidget*, const QString& text) override { errors.push_back(text); }
  void showMessage(QWidget*, const QString&) override {}

  QStringList errors;
};

// Paints the first screen now, the way the window system would after the load.
void PaintNow(QsciScintilla& editor) {
  editor.viewport()->repaint();
  QCoreApplication::processEvents();
}

// "Decoden" as the user runs it, through the main window, until the first screen is painted.
void BM_DecodeAndShowMission(benchmark::State& state) {
  MissionDialogs dialogs;
  vog::TForm1 window(dialogs);
  window.show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    window.DecodeClick();
    PaintNow(*window.SynMemo1);
  }
  if (!dialogs.errors.isEmpty()) {
    state.SkipWithError(dialogs.errors.front().toStdString().c_str());
  } else if (window.SynMemo1->lineCount() != kMissionLines) {
    state.SkipWithError("the decoded mission does not have all its lines");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(MissionText().size()));
}
BENCHMARK(BM_DecodeAndShowMission)->Unit(benchmark::kMillisecond);

// The widget alone loading the decoded bytes into an editor of the same size and painting.
void BM_QScintillaLoadAndPaint(benchmark::State& state) {
  // The same look as the main window's editor: its size and its font.
  MissionDialogs dialogs;
  QSize size;
  QFont font;
  {
    vog::TForm1 window(dialogs);
    window.show();
    QCoreApplication::processEvents();
    size = window.SynMemo1->size();
    font = window.SynMemo1->font();
  }
  QsciScintilla editor;
  editor.setUtf8(true);
  editor.setFont(font);
  editor.resize(size);
  editor.show();
  QCoreApplication::processEvents();
  const std::string& text = MissionText();
  for (auto _ : state) {
    editor.SendScintilla(QsciScintillaBase::SCI_CLEARALL);
    editor.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(text.size()),
                         text.data());
    PaintNow(editor);
  }
  if (editor.lines() != kMissionLines) state.SkipWithError("not all lines were loaded");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_QScintillaLoadAndPaint)->Unit(benchmark::kMillisecond);

// The two halves of "Decoden", for telling apart where its time goes: the file steps alone
// (scramble to the sidecar, read it back into lines) ...
void BM_DecodeMissionFileSteps(benchmark::State& state) {
  for (auto _ : state) {
    vog::ScriptDocument doc = vog::DecodeMission(Mission().path());
    benchmark::DoNotOptimize(doc.lines.data());
  }
}
BENCHMARK(BM_DecodeMissionFileSteps)->Unit(benchmark::kMillisecond);

// ... and handing the lines to the shown editor until it is painted.
void BM_ShowDecodedMission(benchmark::State& state) {
  const vog::ScriptDocument doc = vog::ParseScriptText(MissionText());
  MissionDialogs dialogs;
  vog::TForm1 window(dialogs);
  window.show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    window.SynMemo1->replaceDocument(doc);
    PaintNow(*window.SynMemo1);
  }
}
BENCHMARK(BM_ShowDecodedMission)->Unit(benchmark::kMillisecond);

// Inserting the AI1 template into the middle of a document of state.range(0) lines, until the
// screen shows it. The undo after each insertion keeps the size constant and is not timed.
void BM_InsertAi1Template(benchmark::State& state) {
  const auto lines = static_cast<int>(state.range(0));
  vog::ScriptDocument doc;
  doc.lines.clear();
  for (int i = 0; i < lines; ++i) doc.lines.push_back(ScriptLine(i));
  const std::string_view ai1 = vog::TemplateFor("AI1").value();

  MissionDialogs dialogs;
  vog::TForm1 window(dialogs);
  window.show();
  vog::ScriptEditor& editor = *window.SynMemo1;
  editor.replaceDocument(doc);
  const vog::Position middle{lines / 2, 4};
  editor.setCaretPosition(middle);
  PaintNow(editor);
  for (auto _ : state) {
    editor.insertAtCaret(ai1);
    PaintNow(editor);
    state.PauseTiming();
    editor.undo();
    editor.setCaretPosition(middle);
    PaintNow(editor);
    state.ResumeTiming();
  }
  if (editor.lineCount() != lines) state.SkipWithError("the undo did not restore the document");
}
BENCHMARK(BM_InsertAi1Template)
    ->Arg(kSmallLines)
    ->Arg(kMissionLines)
    ->Unit(benchmark::kMicrosecond);

// The same insertion into the widget alone, as a reference: what the library itself costs
// on a big document, whatever our editor does around it.
void BM_QScintillaInsertAi1Template(benchmark::State& state) {
  const auto lines = static_cast<int>(state.range(0));
  std::string text;
  for (int i = 0; i < lines; ++i) {
    if (i > 0) text.push_back('\n');
    text += ScriptLine(i);
  }
  std::string ai1(vog::TemplateFor("AI1").value());
  for (char& c : ai1) c = c == '\r' ? '\n' : c;

  QsciScintilla editor;
  editor.setUtf8(true);
  editor.resize(400, 400);
  editor.show();
  editor.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(text.size()),
                       text.data());
  editor.SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
  const long middle = editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE,
                                           static_cast<unsigned long>(lines / 2 - 1)) +
                      3;
  editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(middle));
  PaintNow(editor);
  for (auto _ : state) {
    editor.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, static_cast<unsigned long>(middle),
                         ai1.c_str());
    editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS,
                         static_cast<unsigned long>(middle + static_cast<long>(ai1.size())));
    PaintNow(editor);
    state.PauseTiming();
    editor.SendScintilla(QsciScintillaBase::SCI_UNDO);
    editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(middle));
    PaintNow(editor);
    state.ResumeTiming();
  }
  if (editor.lines() != lines) state.SkipWithError("the undo did not restore the document");
}
BENCHMARK(BM_QScintillaInsertAi1Template)
    ->Arg(kSmallLines)
    ->Arg(kMissionLines)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  QApplication::setApplicationName("Vog-ERV/ORD Decoder");
  return vog::bench::RunWithFigures(
      argc, argv,
      {{"decode 5 MB mission and show vs QScintilla load+paint", "BM_DecodeAndShowMission",
        "BM_QScintillaLoadAndPaint", 2.0},
       {"insert AI1 template: 200,000 vs 1,000 lines", "BM_InsertAi1Template/200000",
        "BM_InsertAi1Template/1000", 2.0}});
}
