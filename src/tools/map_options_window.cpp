// The map options window TForm6: the folder list, the map file list, the player count and
// the "Done" command.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/map_options_window.h"

#include <QKeyEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <array>
#include <utility>

#include "base/folder_listing.h"
#include "base/vog_error.h"
#include "tools/map_options.h"
#include "widgets/code_page_text.h"
#include "widgets/dialog_controls.h"

namespace vog {

namespace {

// Item data of a folder-list entry: the folder it stands for, and how deep it is indented.
constexpr int kFolderPathRole = Qt::UserRole;
constexpr int kIndentRole = Qt::UserRole + 1;
constexpr int kIndentStep = 8;

// Indents each entry of the folder list by its level, so the path reads as a staircase down
// to the current folder with its subfolders one step further in.
class IndentedEntries : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem indented(option);
    indented.rect.adjust(indentOf(index), 0, 0, 0);
    QStyledItemDelegate::paint(painter, indented, index);
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QStyledItemDelegate::sizeHint(option, index) + QSize(indentOf(index), 0);
  }

 private:
  static int indentOf(const QModelIndex& index) {
    return index.data(kIndentRole).toInt() * kIndentStep;
  }
};

// The working folder at start-up; when the OS cannot name it (it was deleted), the root.
std::string StartFolder() {
  try {
    return WorkingFolder();
  } catch (const VogError&) {
    return "/";
  }
}

// The folder's lists, or only its levels when it cannot be listed: the window must come up
// whatever folder the program was started in.
MapFolderView StartView(const std::string& folder) {
  try {
    return ReadMapFolder(folder);
  } catch (const VogError&) {
    MapFolderView view;
    view.levels = FolderLevels(folder);
    view.folder = view.levels.empty() ? folder : view.levels.back().path;
    return view;
  }
}

}  // namespace

TForm6::TForm6(UserDialogs& dialogs, InsertPiecesAtCaret insertPieces, QWidget* parent)
    : GeneratorWindow(dialogs, std::move(insertPieces), parent) {
  setupUi(this);
  DirectoryListBox1->setItemDelegate(new IndentedEntries(DirectoryListBox1));
  SetItems(ComboBox1, ItemTexts(kMapPlayerCounts));
  Button1->setFocus();
  placeOnScreen({192, 114});
  // Listed when first shown: a folder of many thousands of entries must not slow the
  // program's start, and a window nobody opens lists nothing.
  view_.folder = StartFolder();

  bind(Button1, &QPushButton::clicked, &TForm6::Button1Click);
  bind(Button2, &QPushButton::clicked, &TForm6::Button2Click);
  connect(DirectoryListBox1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* entry) {
    Guarded(this, dialogs_, [this, entry] { enterFolder(entry); })();
  });
  DirectoryListBox1->installEventFilter(this);
}

void TForm6::showFolder(const MapFolderView& view) {
  view_ = view;
  const QIcon openFolder = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closedFolder = style()->standardIcon(QStyle::SP_DirClosedIcon);

  DirectoryListBox1->clear();
  int depth = 0;
  for (const FolderLevel& level : view_.levels) {
    auto* entry = new QListWidgetItem(openFolder, FromPath(level.name), DirectoryListBox1);
    entry->setData(kFolderPathRole, QByteArray::fromStdString(level.path));
    entry->setData(kIndentRole, depth++);
  }
  for (const std::string& name : view_.subfolders) {
    auto* entry = new QListWidgetItem(closedFolder, FromPath(name), DirectoryListBox1);
    entry->setData(kFolderPathRole, QByteArray::fromStdString(SubfolderPath(view_.folder, name)));
    entry->setData(kIndentRole, depth);
  }
  // The current folder is the chosen entry, as the list was last entered there.
  DirectoryListBox1->setCurrentRow(static_cast<int>(view_.levels.size()) - 1);
  if (QListWidgetItem* current = DirectoryListBox1->currentItem()) {
    DirectoryListBox1->scrollToItem(current, QAbstractItemView::PositionAtCenter);
  }

  FileListBox1->clear();
  for (const std::string& name : view_.mapFiles) FileListBox1->addItem(FromPath(name));
}

void TForm6::enterFolder(QListWidgetItem* entry) {
  if (entry == nullptr) return;
  const std::string folder = entry->data(kFolderPathRole).toByteArray().toStdString();
  // Read first: a folder that cannot be listed leaves both lists and the current folder as
  // they were.
  showFolder(ReadMapFolder(folder));
}

bool TForm6::eventFilter(QObject* watched, QEvent* event) {
  if (watched == DirectoryListBox1 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Guarded(this, dialogs_, [this] { enterFolder(DirectoryListBox1->currentItem()); })();
      return true;
    }
  }
  return SecondaryWindow::eventFilter(watched, event);
}

void TForm6::showEvent(QShowEvent* event) {
  if (!listed_) {
    listed_ = true;
    showFolder(StartView(view_.folder));
  } else {
    // Showing the window again shows what the current folder holds now; if it can no longer
    // be listed the lists stay as they were, and entering a folder reports why.
    try {
      showFolder(ReadMapFolder(view_.folder));
    } catch (const VogError&) {
    }
  }
  SecondaryWindow::showEvent(event);
}

void TForm6::Button1Click() {
  const std::array<std::string, 2> lines =
      MapHeaderLines(MapFolderText(view_.folder), ToCp1252(ComboBox1->currentText()));
  insertIntoScript({lines.begin(), lines.end()});
}

void TForm6::Button2Click() { close(); }

}  // namespace vog
