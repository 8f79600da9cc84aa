// The key and input-method filter: copies of events whose text leaves the code page.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/code_page_input.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

#include "widgets/code_page_text.h"

namespace vog {

void FilterKey(QKeyEvent* event, const std::function<void(QKeyEvent*)>& handle,
               Qt::KeyboardModifiers modifiers) {
  const QString allowed = RestrictToCodePage(event->text());
  if (allowed == event->text() && modifiers == event->modifiers()) {
    handle(event);
    return;
  }
  QKeyEvent copy(event->type(), event->key(), modifiers, event->nativeScanCode(),
                 event->nativeVirtualKey(), event->nativeModifiers(), allowed,
                 event->isAutoRepeat(), static_cast<quint16>(event->count()));
  handle(&copy);
  event->setAccepted(copy.isAccepted());
}

void FilterKey(QKeyEvent* event, const std::function<void(QKeyEvent*)>& handle) {
  FilterKey(event, handle, event->modifiers());
}

void FilterInputMethod(QInputMethodEvent* event,
                       const std::function<void(QInputMethodEvent*)>& handle) {
  const QString allowed = RestrictToCodePage(event->commitString());
  if (allowed == event->commitString()) {
    handle(event);
    return;
  }
  QInputMethodEvent copy(event->preeditString(), event->attributes());
  copy.setCommitString(allowed, event->replacementStart(), event->replacementLength());
  handle(&copy);
  event->setAccepted(copy.isAccepted());
}

}  // namespace vog
