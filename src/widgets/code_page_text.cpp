// The conversions between Qt text and Windows-1252, UTF-8 and file-name bytes.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/code_page_text.h"

#include <QList>

#include "base/code_page.h"

namespace vog {
namespace {

std::string_view ViewOf(const QByteArray& bytes) {
  return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString FromUtf8(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace

QString FromCp1252(std::string_view bytes) { return FromUtf8(Cp1252ToUtf8(bytes)); }

std::string ToCp1252(const QString& text) { return Utf8ToCp1252(ViewOf(text.toUtf8())); }

std::optional<std::string> ToCp1252Exactly(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (const char32_t ch : text.toUcs4()) {
    const std::optional<unsigned char> byte = UnicodeToCp1252(ch);
    if (!byte) return std::nullopt;
    bytes.push_back(static_cast<char>(*byte));
  }
  return bytes;
}

QString RestrictToCodePage(const QString& text) {
  return FromUtf8(Utf8RestrictToCp1252(ViewOf(text.toUtf8())));
}

QByteArray RestrictToCodePage(const QByteArray& utf8) {
  return QByteArray::fromStdString(Utf8RestrictToCp1252(ViewOf(utf8)));
}

std::string ToUtf8(const QString& text) { return text.toUtf8().toStdString(); }

std::string ToPath(const QString& name) { return ToUtf8(name); }

QString FromPath(std::string_view path) { return FromUtf8(path); }

}  // namespace vog
