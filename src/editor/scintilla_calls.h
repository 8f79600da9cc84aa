// A typed face for the messages the program sends the editor widget: positions and lines go in
// and come out as they are, and one place turns a failed allocation of the widget into an error.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <Qsci/qsciscintillabase.h>

#include <QColor>
#include <cstddef>
#include <string_view>

namespace vog {

// A byte offset into the widget's UTF-8 text.
using WidgetPos = long;
// A line of the widget's text, counted from 0 as the widget counts (document line n is widget
// line n - 1).
using WidgetLine = int;

// The calls are the widget's own messages, one each; they can be made on a const widget, as
// QScintilla's SendScintilla can. Texts read in place stay valid until the text next changes.
class ScintillaCalls {
 public:
  using Sci = QsciScintillaBase;

  explicit ScintillaCalls(const QsciScintillaBase& widget) : widget_(&widget) {}

  // --- The text ---
  WidgetPos length() const { return send(Sci::SCI_GETLENGTH); }
  WidgetLine lineCount() const { return static_cast<WidgetLine>(send(Sci::SCI_GETLINECOUNT)); }
  WidgetLine lineAt(WidgetPos pos) const {
    return static_cast<WidgetLine>(send(Sci::SCI_LINEFROMPOSITION, unsignedOf(pos)));
  }
  WidgetPos lineStart(WidgetLine line) const {
    return send(Sci::SCI_POSITIONFROMLINE, unsignedOf(line));
  }
  // Where the line's text ends, before its break.
  WidgetPos lineEnd(WidgetLine line) const {
    return send(Sci::SCI_GETLINEENDPOSITION, unsignedOf(line));
  }
  // The bytes from `from` to `to`, read in place.
  std::string_view range(WidgetPos from, WidgetPos to) const {
    const auto* data =
        reinterpret_cast<const char*>(send(Sci::SCI_GETRANGEPOINTER, unsignedOf(from), to - from));
    return std::string_view(data, static_cast<std::size_t>(to - from));
  }
  std::string_view lineText(WidgetLine line) const { return range(lineStart(line), lineEnd(line)); }
  // The whole text, read in place.
  std::string_view text() const {
    const WidgetPos size = length();
    const auto* data = reinterpret_cast<const char*>(send(Sci::SCI_GETCHARACTERPOINTER));
    return std::string_view(data, static_cast<std::size_t>(size));
  }

  // --- Changing the text ---
  // Replaces [from, to) by text.
  void replace(WidgetPos from, WidgetPos to, std::string_view text) const {
    send(Sci::SCI_SETTARGETRANGE, unsignedOf(from), to);
    widget_->SendScintilla(Sci::SCI_REPLACETARGET, text.size(), text.data());
  }
  void append(std::string_view text) const {
    widget_->SendScintilla(Sci::SCI_APPENDTEXT, text.size(), text.data());
  }
  void clearAll() const { send(Sci::SCI_CLEARALL); }
  // Takes room for a text of `bytes` bytes in one piece.
  void allocate(std::size_t bytes) const { send(Sci::SCI_ALLOCATE, unsignedOf(bytes)); }
  // The widget reports a failed allocation in its status instead of throwing: this throws
  // VogError "Zu wenig Arbeitsspeicher" for it, once, and clears the status.
  void throwIfAllocationFailed() const;
  void setUndoCollection(bool collect) const { send(Sci::SCI_SETUNDOCOLLECTION, collect ? 1 : 0); }
  void emptyUndoBuffer() const { send(Sci::SCI_EMPTYUNDOBUFFER); }
  bool canUndo() const { return send(Sci::SCI_CANUNDO) != 0; }

  // --- Caret and selections ---
  WidgetPos caret() const { return send(Sci::SCI_GETCURRENTPOS); }
  WidgetPos anchor() const { return send(Sci::SCI_GETANCHOR); }
  WidgetPos selectionStart() const { return send(Sci::SCI_GETSELECTIONSTART); }
  int selectionCount() const { return static_cast<int>(send(Sci::SCI_GETSELECTIONS)); }
  int mainSelection() const { return static_cast<int>(send(Sci::SCI_GETMAINSELECTION)); }
  WidgetPos selectionCaret(int n) const { return send(Sci::SCI_GETSELECTIONNCARET, unsignedOf(n)); }
  WidgetPos selectionAnchor(int n) const {
    return send(Sci::SCI_GETSELECTIONNANCHOR, unsignedOf(n));
  }
  // How far right of its line's end the caret or anchor of selection n stands, in columns.
  long caretVirtualSpace(int n) const {
    return send(Sci::SCI_GETSELECTIONNCARETVIRTUALSPACE, unsignedOf(n));
  }
  long anchorVirtualSpace(int n) const {
    return send(Sci::SCI_GETSELECTIONNANCHORVIRTUALSPACE, unsignedOf(n));
  }
  void setCaretVirtualSpace(int n, long columns) const {
    send(Sci::SCI_SETSELECTIONNCARETVIRTUALSPACE, unsignedOf(n), columns);
  }
  void setAnchorVirtualSpace(int n, long columns) const {
    send(Sci::SCI_SETSELECTIONNANCHORVIRTUALSPACE, unsignedOf(n), columns);
  }
  // One empty selection at pos, without virtual space.
  void setEmptySelection(WidgetPos pos) const { send(Sci::SCI_SETEMPTYSELECTION, unsignedOf(pos)); }
  void select(WidgetPos anchor, WidgetPos caret) const {
    send(Sci::SCI_SETSEL, unsignedOf(anchor), caret);
  }
  // The caret to pos with nothing selected, scrolled into view.
  void goTo(WidgetPos pos) const { send(Sci::SCI_GOTOPOS, unsignedOf(pos)); }
  void scrollCaretIntoView() const { send(Sci::SCI_SCROLLCARET); }
  void setFirstVisibleLine(WidgetLine line) const {
    send(Sci::SCI_SETFIRSTVISIBLELINE, unsignedOf(line));
  }
  void setHorizontalOffset(int pixels) const { send(Sci::SCI_SETXOFFSET, unsignedOf(pixels)); }

  // --- Characters per line ---
  // Keeps, or stops keeping, the count of characters before every line.
  void keepCharactersPerLine(bool keep) const {
    send(keep ? Sci::SCI_ALLOCATELINECHARACTERINDEX : Sci::SCI_RELEASELINECHARACTERINDEX,
         unsignedOf(Sci::SC_LINECHARACTERINDEX_UTF32));
  }
  // The characters before the line, by the count kept; a line past the last gives them all.
  long charactersBeforeLine(WidgetLine line) const {
    return send(Sci::SCI_INDEXPOSITIONFROMLINE, unsignedOf(line), Sci::SC_LINECHARACTERINDEX_UTF32);
  }

  // --- Styles, indicators and settings ---
  void setStyleFont(int style, const char* family) const {
    widget_->SendScintilla(Sci::SCI_STYLESETFONT, unsignedOf(style), family);
  }
  void setStyleSize(int style, int points) const {
    send(Sci::SCI_STYLESETSIZE, unsignedOf(style), points);
  }
  void setStyleBold(int style, bool bold) const {
    send(Sci::SCI_STYLESETBOLD, unsignedOf(style), bold ? 1 : 0);
  }
  void setStyleColours(int style, const QColor& foreground, const QColor& background) const {
    widget_->SendScintilla(Sci::SCI_STYLESETFORE, unsignedOf(style), foreground);
    widget_->SendScintilla(Sci::SCI_STYLESETBACK, unsignedOf(style), background);
  }
  // Writes one style byte for each of the next `count` bytes from the styling position on.
  void setStyles(std::size_t count, const unsigned char* styles) const {
    widget_->SendScintilla(Sci::SCI_SETSTYLINGEX, count, reinterpret_cast<const char*>(styles));
  }
  void setIndicatorLook(int indicator, int look, const QColor& colour) const {
    send(Sci::SCI_INDICSETSTYLE, unsignedOf(indicator), look);
    widget_->SendScintilla(Sci::SCI_INDICSETFORE, unsignedOf(indicator), colour);
  }
  void clearIndicator(int indicator, WidgetPos from, long length) const {
    send(Sci::SCI_SETINDICATORCURRENT, unsignedOf(indicator));
    send(Sci::SCI_INDICATORCLEARRANGE, unsignedOf(from), length);
  }
  // Fills with the indicator last cleared or filled.
  void fillIndicator(WidgetPos from, long length) const {
    send(Sci::SCI_INDICATORFILLRANGE, unsignedOf(from), length);
  }
  // The modification notifications the widget sends (SC_MOD_... bits).
  void setModificationMask(int mask) const { send(Sci::SCI_SETMODEVENTMASK, unsignedOf(mask)); }
  void setSetting(unsigned int message, long value) const { send(message, unsignedOf(value)); }

 private:
  template <class Integer>
  static unsigned long unsignedOf(Integer value) {
    return static_cast<unsigned long>(value);
  }
  long send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const {
    return widget_->SendScintilla(message, wParam, lParam);
  }

  const QsciScintillaBase* widget_;
};

}  // namespace vog
