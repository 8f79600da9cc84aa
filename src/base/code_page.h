// Conversion between Windows-1252 bytes and Unicode (code points and UTF-8).
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vog {

// The Unicode character that a Windows-1252 byte stands for. Every byte has one: the five bytes
// the code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the
// same value, so any file survives the trip to text and back.
char32_t Cp1252ToUnicode(unsigned char byte);

// The byte for a Unicode character, or nothing when the code page has no such character.
std::optional<unsigned char> UnicodeToCp1252(char32_t ch);

// Windows-1252 bytes as UTF-8 text; exact and reversible.
std::string Cp1252ToUtf8(std::string_view bytes);
// The same, written to out, which has room for Cp1252Utf8Length(bytes) bytes; returns the end
// of what was written. For building one big text without a temporary per piece.
char* Cp1252ToUtf8(std::string_view bytes, char* out);

// Windows-1252 text with any mix of CR LF, CR and LF breaks as UTF-8 with one LF per break
// (CR LF and a lone CR each become LF; LF CR stays two breaks), written to out, which has room
// for Cp1252Utf8Length(bytes) bytes; returns the end. A CR that ends bytes counts as lone, so
// never cut a text between the CR and the LF of a pair.
char* Cp1252ToUtf8WithLf(std::string_view bytes, char* out);
// The same as a string of its own.
std::string Cp1252ToUtf8WithLf(std::string_view bytes);

// Decodes the UTF-8 sequence at text[i], advancing i. Ill-formed input (bad lead byte, missing
// continuation, overlong form, surrogate, beyond U+10FFFF) yields nothing and skips one byte.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& i);

// UTF-8 text as Windows-1252 bytes. A character outside the code page, and any byte that is not
// part of a well-formed UTF-8 sequence, becomes '?'.
std::string Utf8ToCp1252(std::string_view utf8);

// The length in bytes of Cp1252ToUtf8(bytes), without building it.
std::size_t Cp1252Utf8Length(std::string_view bytes);

// UTF-8 text with every character outside Windows-1252 replaced by '?': what the text looks
// like once it has been stored in the code page.
std::string Utf8RestrictToCp1252(std::string_view utf8);

}  // namespace vog
