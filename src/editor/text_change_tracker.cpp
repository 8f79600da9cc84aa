// The text-change tracker: announcements of the widget turned into one report per change.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/text_change_tracker.h"

#include <algorithm>
#include <utility>

namespace vog {

using Sci = QsciScintillaBase;

namespace {

// Laying out a line costs this many times or more per byte (measured: 80 ns for text whose
// pieces the widget has measured before, up to a microsecond for new text) what counting a
// byte of the text before a change costs (5 to 10 ns).
constexpr long kLayoutAgainstCount = 16;

}  // namespace

TextChangeTracker& TextChangeTracker::Of(QsciScintillaBase& widget) {
  if (auto* tracker = widget.findChild<TextChangeTracker*>(QString(), Qt::FindDirectChildrenOnly)) {
    return *tracker;
  }
  return *new TextChangeTracker(widget);
}

TextChangeTracker::TextChangeTracker(QsciScintillaBase& widget) : QObject(&widget), sci_(widget) {
  setObjectName("TextChangeTracker");
  connect(&widget, &QsciScintillaBase::SCN_MODIFIED, this, &TextChangeTracker::onModified);
}

void TextChangeTracker::onModified(int position, int type, const char*, int length, int, int, int,
                                   int, int, int) {
  if ((type & (Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE)) == 0) {
    // The change's own notification, with the full mask or when asked for: the widget holds
    // the change and has not laid anything of it out yet.
    if ((type & (Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT)) != 0 && inProgress_) {
      change_.inPlace = true;
      complete();
    }
    return;
  }
  complete();
  change_ = TextChange{};
  change_.kind = (type & Sci::SC_MOD_BEFOREINSERT) != 0 ? TextChange::Kind::Inserted
                                                        : TextChange::Kind::Deleted;
  change_.position = position;
  change_.length = length;
  change_.firstLine = change_.lastLine = sci_.lineAt(position);
  change_.replacing = replacing_ > 0;
  linesBefore_ = sci_.lineCount();
  inProgress_ = true;
  if (!change_.replacing) askForInPlaceReport(position);
  queueCompletion();
  emit aboutToChange(change_);
}

void TextChangeTracker::askForInPlaceReport(WidgetPos position) {
  constexpr int kMadeNotifications = Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT;
  const int mask = sci_.modificationMask();
  if ((mask & kMadeNotifications) == kMadeNotifications) return;  // they come anyway
  const WidgetLine line = change_.firstLine;
  const WidgetPos lineLength =
      (line + 1 < linesBefore_ ? sci_.lineStart(line + 1) : sci_.length()) - sci_.lineStart(line);
  if (lineLength * kLayoutAgainstCount < position) return;
  maskBefore_ = mask;
  // Only the two bits: any SC_PERFORMED_* bit would let every other notification through.
  sci_.setModificationMask(mask | kMadeNotifications);
}

void TextChangeTracker::complete() {
  if (maskBefore_ >= 0) {
    sci_.setModificationMask(std::exchange(maskBefore_, -1));
  }
  if (!inProgress_) return;
  inProgress_ = false;
  change_.linesAdded = sci_.lineCount() - linesBefore_;
  change_.lastLine = change_.firstLine + std::max(change_.linesAdded, 0);
  // A copy: a subscriber's call into the widget may announce the next change.
  const TextChange change = change_;
  emit changed(change);
  if (change.inPlace) emit changedInPlace(change);
}

// A change made outside any call that completes it (a context-menu command, a message sent to
// the widget directly) is reported once the event that made it is over.
void TextChangeTracker::queueCompletion() {
  if (completionQueued_) return;
  completionQueued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        completionQueued_ = false;
        complete();
      },
      Qt::QueuedConnection);
}

TextChangeTracker::Replacement::Replacement(TextChangeTracker& tracker) : tracker_(tracker) {
  tracker_.complete();
  ++tracker_.replacing_;
}

TextChangeTracker::Replacement::~Replacement() {
  tracker_.complete();
  if (--tracker_.replacing_ == 0) emit tracker_.replaced();
}

}  // namespace vog
