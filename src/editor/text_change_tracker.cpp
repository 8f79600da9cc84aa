// The text-change tracker: announcements of the widget turned into one report per change.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/text_change_tracker.h"

#include <algorithm>

namespace vog {

using Sci = QsciScintillaBase;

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
    // With the full notification mask the change's own notification comes too.
    if ((type & (Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT)) != 0) complete();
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
  queueCompletion();
  emit aboutToChange(change_);
}

void TextChangeTracker::complete() {
  if (!inProgress_) return;
  inProgress_ = false;
  change_.linesAdded = sci_.lineCount() - linesBefore_;
  change_.lastLine = change_.firstLine + std::max(change_.linesAdded, 0);
  emit changed(change_);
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
