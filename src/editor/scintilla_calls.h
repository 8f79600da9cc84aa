// A typed face for the messages the program sends the editor widget: positions and lines go in
// and come out as they are, and one place turns a failed allocation of the widget into an error.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <Qsci/qsciscintillabase.h>

#include <QColor>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vog {

// A byte offset into the widget's UTF-8 text.
using WidgetPos = long;
// A line of the widget's text, counted from 0 as the widget counts (document line n is widget
// line n - 1).
using WidgetLine = int;

// The calls are the widget's own messages, one each; they can be made on a const widget, as
// QScintilla's SendScintilla can. Texts read in place stay valid until the text next changes.
// They go through the widget's direct function, whose arguments and result are as wide as a
// pointer on every system: SendScintilla passes them as long, which 64-bit Windows keeps at 32
// bits, and would cut the address of a text read in place.
class ScintillaCalls {
 public:
  using Sci = QsciScintillaBase;

  explicit ScintillaCalls(const QsciScintillaBase& widget)
      : direct_(reinterpret_cast<Direct>(reinterpret_cast<std::uintptr_t>(
            widget.SendScintillaPtrResult(Sci::SCI_GETDIRECTFUNCTION)))),
        target_(reinterpret_cast<std::intptr_t>(
            widget.SendScintillaPtrResult(Sci::SCI_GETDIRECTPOINTER))) {}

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
        reinterpret_cast<const char*>(call(Sci::SCI_GETRANGEPOINTER, unsignedOf(from), to - from));
    return std::string_view(data, static_cast<std::size_t>(to - from));
  }
  std::string_view lineText(WidgetLine line) const { return range(lineStart(line), lineEnd(line)); }
  // Where the widget's text is split in memory: before this position and from it on, the text
  // can be read in place without moving the rest.
  WidgetPos gapPosition() const { return send(Sci::SCI_GETGAPPOSITION); }
  // The whole text, read in place: made one piece first, which moves the bytes after the gap.
  std::string_view text() const {
    const WidgetPos size = length();
    const auto* data = reinterpret_cast<const char*>(call(Sci::SCI_GETCHARACTERPOINTER));
    return std::string_view(data, static_cast<std::size_t>(size));
  }

  // --- Changing the text ---
  // Replaces [from, to) by text.
  void replace(WidgetPos from, WidgetPos to, std::string_view text) const {
    send(Sci::SCI_SETTARGETRANGE, unsignedOf(from), to);
    call(Sci::SCI_REPLACETARGET, text.size(), pointerOf(text.data()));
  }
  void append(std::string_view text) const {
    call(Sci::SCI_APPENDTEXT, text.size(), pointerOf(text.data()));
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
  // The line shown at the top.
  WidgetLine firstShownLine() const {
    return static_cast<WidgetLine>(
        send(Sci::SCI_DOCLINEFROMVISIBLE, unsignedOf(send(Sci::SCI_GETFIRSTVISIBLELINE))));
  }
  // How many whole lines the view shows.
  WidgetLine linesOnScreen() const { return static_cast<WidgetLine>(send(Sci::SCI_LINESONSCREEN)); }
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
    call(Sci::SCI_STYLESETFONT, unsignedOf(style), pointerOf(family));
  }
  void setStyleSize(int style, int points) const {
    send(Sci::SCI_STYLESETSIZE, unsignedOf(style), points);
  }
  void setStyleBold(int style, bool bold) const {
    send(Sci::SCI_STYLESETBOLD, unsignedOf(style), bold ? 1 : 0);
  }
  void setStyleColours(int style, const QColor& foreground, const QColor& background) const {
    call(Sci::SCI_STYLESETFORE, unsignedOf(style), colourOf(foreground));
    call(Sci::SCI_STYLESETBACK, unsignedOf(style), colourOf(background));
  }
  // Where the text the widget holds styles for ends.
  WidgetPos endStyled() const { return send(Sci::SCI_GETENDSTYLED); }
  // Writes one style byte for each of the next `count` bytes from the styling position on.
  void setStyles(std::size_t count, const unsigned char* styles) const {
    call(Sci::SCI_SETSTYLINGEX, count, pointerOf(styles));
  }
  void setIndicatorLook(int indicator, int look, const QColor& colour) const {
    send(Sci::SCI_INDICSETSTYLE, unsignedOf(indicator), look);
    call(Sci::SCI_INDICSETFORE, unsignedOf(indicator), colourOf(colour));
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
  int modificationMask() const { return static_cast<int>(send(Sci::SCI_GETMODEVENTMASK)); }
  void setModificationMask(int mask) const { send(Sci::SCI_SETMODEVENTMASK, unsignedOf(mask)); }
  void setSetting(unsigned int message, long value) const { send(message, unsignedOf(value)); }

 private:
  // Scintilla's own type of the direct function (SciFnDirect).
  using Direct = std::intptr_t (*)(std::intptr_t, unsigned int, std::uintptr_t, std::intptr_t);

  template <class Integer>
  static std::uintptr_t unsignedOf(Integer value) {
    return static_cast<std::uintptr_t>(value);
  }
  static std::intptr_t pointerOf(const void* data) { return reinterpret_cast<std::intptr_t>(data); }
  // A colour as the widget takes it: red in the lowest byte.
  static std::intptr_t colourOf(const QColor& colour) {
    return (colour.blue() << 16) | (colour.green() << 8) | colour.red();
  }
  std::intptr_t call(unsigned int message, std::uintptr_t wParam = 0,
                     std::intptr_t lParam = 0) const {
    return direct_(target_, message, wParam, lParam);
  }
  // Positions, lines and counts, all of which fit a long.
  long send(unsigned int message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) const {
    return static_cast<long>(call(message, wParam, lParam));
  }

  Direct direct_;
  std::intptr_t target_;
};

}  // namespace vog
