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
  // Reported from inside the widget, once the text is changed and before the widget goes on to
  // lay out or show anything of it (see TextChangeTracker): styles written now are the ones it
  // first lays the changed lines out with.
  bool inPlace = false;
};

// Scintilla announces every change before it makes it, whatever the widget's notification mask
// (see AccessibilitySwitch), and makes it at once; so a change is in the widget by the next
// announcement, and by the time the call or event that made it returns. The tracker reports it
// then: changed() comes for every change of the text, in order, before the next one begins, and
// at the latest when the event loop next runs. Subscribers connect to its signals once; they may
// read the widget, but must not change its text.
//
// The widget lays the line of a change out at once (to place the caret) and again at the next
// paint if its styles changed in between, and it gives new text style 0; on a line of a
// megabyte each layout takes most of a second. So a change is reported in place, from the
// widget's own notification that the text is changed, whenever that notification is cheap
// against laying the line out: always while the widget sends it anyway (the full mask), and
// else for a change into a line that is long for its place in the text, for which the tracker
// asks the widget for that one notification. It costs a count of the characters before the
// change (QScintilla's accessibility code makes it), where a layout costs far more per byte of
// the line. Changes of a load or clear are never asked for in place.
//
// Subscribers today: the editor (the gutter follows the line count; edits raise its changed()
// notification; a change reported in place is styled at once), the colouring (the range in
// effect at each line's end moves with its line) and the check marks.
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
  // Right after changed() for a change reported in place, once every subscriber has heard of
  // it: what styles the changed lines may do it now, before the widget lays them out.
  void changedInPlace(const vog::TextChange& change);
  // A load or clear has replaced the whole document: every line is new.
  void replaced();

 private:
  explicit TextChangeTracker(QsciScintillaBase& widget);

  void onModified(int position, int type, const char* text, int length, int linesAdded, int line,
                  int foldNow, int foldPrev, int token, int annotationLinesAdded);
  void queueCompletion();
  // Asks the widget for the notification that the change announced at `position` is made, when
  // that is cheap against laying out the change's line; the mask goes back in complete().
  void askForInPlaceReport(WidgetPos position);

  ScintillaCalls sci_;
  bool inProgress_ = false;  // announced, not yet reported
  TextChange change_;
  WidgetLine linesBefore_ = 0;
  bool completionQueued_ = false;
  int replacing_ = 0;
  int maskBefore_ = -1;  // the widget's mask while the report in place is asked for, else -1
};

}  // namespace vog
