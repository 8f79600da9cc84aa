// Text crossing between Qt's strings and the program's bytes: Windows-1252 script text, UTF-8
// messages and inputs, and file names as the operating system spells them.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace vog {

// Windows-1252 bytes as Qt text, through the program's one code-page table: every byte value
// has its character, so the trip back gives every byte again.
QString FromCp1252(std::string_view bytes);

// Qt text as the script stores it: Windows-1252 bytes, each character the code page lacks
// written as "?".
std::string ToCp1252(const QString& text);

// The same, or nothing when a character of the text has no byte in the code page: for a text
// that must match the script exactly, such as a search text.
std::optional<std::string> ToCp1252Exactly(const QString& text);

// The text with every character outside the code page made "?": what it looks like once it has
// been stored. The QByteArray form takes and gives UTF-8.
QString RestrictToCodePage(const QString& text);
QByteArray RestrictToCodePage(const QByteArray& utf8);

// Qt text as UTF-8 bytes, the form the window-free code reads inputs and messages in.
std::string ToUtf8(const QString& text);

// A file name chosen in a dialog as the file layer takes it, UTF-8 on every system, and back.
// (QFile::encodeName would be the ANSI code page on Windows, which has no room for most
// characters of a name; on other systems it is UTF-8 too.)
std::string ToPath(const QString& name);
QString FromPath(std::string_view path);

}  // namespace vog
