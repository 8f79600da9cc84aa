// The one owner of the editor widget's modification notifications: every change of its text,
// reported once the widget holds it, to whatever keeps state per line.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include "editor/scintilla_calls.h"

namespace vog {

// One change of the widget's text. Positions and lengths are the widget's own (UTF-8 bytes),
// lines are widget lines (0-based), as Scintilla's styling, marker and indicator messages take
// them.
struct TextChange {
  enum class Kind { Inserted, Deleted };
  Kind kind = Kind::Inserted;
  WidgetPos position = 0;  // where the text went in or came out
  WidgetPos length = 0;    // how many bytes
  // Line count afterwards minus before; negative when lines went away. 0 in aboutToChange(),
  // where it is not known yet.
  int linesAdded = 0;
  // The lines that hold changed text once the change is done: from the line the change begins
  // in down to the last line it inserted (firstLine itself for a deletion, which joins lines).
  // Every other line kept its text; those below moved by linesAdded.
  WidgetLine firstLine = 0;
  WidgetLine lastLine = 0;
  // Part of loading or clearing the whole document; replaced() follows the last such change.
  bool replacing = false;
};

// Scintilla announces every change before it makes it, whatever the widget's notification mask
// (see AccessibilitySwitch), and makes it at once; so a change is in the widget by the next
// announcement, and by the time the call or event that made it returns. The tracker reports it
// then: changed() comes for every change of the text, in order, before the next one begins, and
// at the latest when the event loop next runs. Subscribers connect to its signals once; they may
// read the widget, but must not change its text.
//
// Subscribers today: the editor (the gutter follows the line count; edits raise its changed()
// notification) and the colouring (the range in effect at each line's end moves with its line).
class TextChangeTracker : public QObject {
  Q_OBJECT

 public:
  // The widget's tracker, made on first use; it lives as long as the widget.
  static TextChangeTracker& Of(QsciScintillaBase& widget);

  // Reports the change in progress, if any, now. Call it before reading state that must include
  // the last change, such as before styling: it is always safe outside a call into the widget.
  void complete();

  // Marks the changes of a load or clear of the whole document from its creation to its end;
  // at the end replaced() follows.
  class Replacement {
   public:
    explicit Replacement(TextChangeTracker& tracker);
    ~Replacement();
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

   private:
    TextChangeTracker& tracker_;
  };

 signals:
  // Before a change: the widget still holds the old text (a deletion's bytes can be read).
  void aboutToChange(const vog::TextChange& change);
  // Once the widget holds the change; the lines firstLine .. lastLine are the ones to look at
  // again.
  void changed(const vog::TextChange& change);
  // A load or clear has replaced the whole document: every line is new.
  void replaced();

 private:
  explicit TextChangeTracker(QsciScintillaBase& widget);

  void onModified(int position, int type, const char* text, int length, int linesAdded, int line,
                  int foldNow, int foldPrev, int token, int annotationLinesAdded);
  void queueCompletion();

  ScintillaCalls sci_;
  bool inProgress_ = false;  // announced, not yet reported
  TextChange change_;
  WidgetLine linesBefore_ = 0;
  bool completionQueued_ = false;
  int replacing_ = 0;
};

}  // namespace vog
