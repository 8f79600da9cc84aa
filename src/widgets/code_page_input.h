// The input filter of the text controls that hold Windows-1252 text: typed and composed
// characters outside the code page become "?" before the control sees them.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <Qt>
#include <functional>

class QInputMethodEvent;
class QKeyEvent;

namespace vog {

// Each control calls these from its own keyPressEvent and inputMethodEvent, handing over its
// base class's handler: the control then always shows what will be saved. Paste and drop go
// through the controls' mime-data hooks instead (RestrictToCodePage in code_page_text.h).

// Hands the key to handle: the event itself when its text lies in the code page and modifiers
// are its own, otherwise a copy with the text restricted and those modifiers, whose acceptance
// goes back to the event.
void FilterKey(QKeyEvent* event, const std::function<void(QKeyEvent*)>& handle,
               Qt::KeyboardModifiers modifiers);
void FilterKey(QKeyEvent* event, const std::function<void(QKeyEvent*)>& handle);

// The same for an input method's event: its commit string restricted, its preedit text (shown
// while composing, never stored) left as it is.
void FilterInputMethod(QInputMethodEvent* event,
                       const std::function<void(QInputMethodEvent*)>& handle);

}  // namespace vog
