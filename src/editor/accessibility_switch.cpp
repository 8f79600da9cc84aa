// The notification mask and accessible interface of an editor, following QAccessible's state.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/accessibility_switch.h"

#include <QAccessibleWidget>
#include <algorithm>
#include <vector>

#include "editor/scintilla_calls.h"

namespace vog {
namespace {

// Whether assistive technology listens, as the activation observers last heard it. Qt reports
// every change to every observer; QAccessible::isActive() gives the state at the start.
bool& Listening() {
  static bool listening = QAccessible::isActive();
  return listening;
}

// The editors whose accessible interface this file decides.
std::vector<const QObject*>& SwitchedEditors() {
  static std::vector<const QObject*> editors;
  return editors;
}

// Consulted before QScintilla's own factory (Qt asks the factory installed last first). While
// nobody listens, a switched editor gets a plain widget interface: QScintilla's would count the
// characters up to the caret after every update of the screen, for nobody.
QAccessibleInterface* PlainWhileInactive(const QString&, QObject* object) {
  if (Listening()) return nullptr;
  const auto& editors = SwitchedEditors();
  if (std::find(editors.begin(), editors.end(), object) == editors.end()) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::EditableText);
}

// Forgets the interface Qt keeps for the editor, so the next query makes the right kind.
void DropCachedInterface(QWidget& editor) {
  if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&editor)) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
  }
}

}  // namespace

AccessibilitySwitch::AccessibilitySwitch(QsciScintillaBase& editor) : editor_(editor) {
  // QScintilla installs its factory when its first widget is made, which has happened by now;
  // installed after it, ours is asked first.
  static const bool installed = [] {
    QAccessible::installFactory(PlainWhileInactive);
    return true;
  }();
  (void)installed;
  SwitchedEditors().push_back(&editor_);
  QAccessible::installActivationObserver(this);
  // Nothing has asked for the new editor's interface yet, so there is none to drop.
  setMask(Listening());
}

AccessibilitySwitch::~AccessibilitySwitch() {
  QAccessible::removeActivationObserver(this);
  auto& editors = SwitchedEditors();
  editors.erase(std::remove(editors.begin(), editors.end(), &editor_), editors.end());
}

int AccessibilitySwitch::NotificationMask(bool accessibilityActive) {
  // The mask is tested against a notification's whole type, so any SC_PERFORMED_* bit here
  // would let every costly after-change notification through again.
  return accessibilityActive
             ? QsciScintillaBase::SC_MODEVENTMASKALL
             : QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE;
}

void AccessibilitySwitch::accessibilityActiveChanged(bool active) {
  Listening() = active;
  setMask(active);
  DropCachedInterface(editor_);
}

void AccessibilitySwitch::setMask(bool active) {
  ScintillaCalls(editor_).setModificationMask(NotificationMask(active));
}

}  // namespace vog
