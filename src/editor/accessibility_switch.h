// Keeps QScintilla's accessibility work, which costs time in proportion to the caret's place in
// the document, to the times when assistive technology is listening.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <Qsci/qsciscintillabase.h>

#include <QAccessible>

namespace vog {

// While no screen reader is listening (QAccessible::isActive() false at the start, then what the
// activation observers hear) the editor gets only the two before-change notifications and a
// plain accessible interface, so neither an edit nor a caret move counts characters from the
// start of the document. While one listens, it gets every notification and QScintilla's own
// text interface, so text changes and caret moves are announced.
//
// With the narrow mask QScintilla raises no textChanged() or linesChanged(): whoever needs to
// know of edits takes them from the editor's TextChangeTracker, which reads the
// SC_MOD_BEFOREINSERT / SC_MOD_BEFOREDELETE notifications that come in both states.
class AccessibilitySwitch : public QAccessible::ActivationObserver {
 public:
  explicit AccessibilitySwitch(QsciScintillaBase& editor);
  ~AccessibilitySwitch() override;
  AccessibilitySwitch(const AccessibilitySwitch&) = delete;
  AccessibilitySwitch& operator=(const AccessibilitySwitch&) = delete;

  void accessibilityActiveChanged(bool active) override;

  // The modification events the editor asks for in each state.
  static int NotificationMask(bool accessibilityActive);

 private:
  void setMask(bool active);

  QsciScintillaBase& editor_;
};

}  // namespace vog
