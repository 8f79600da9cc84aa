// Tests of the Windows-1252 conversion: every byte both ways and the '?' rule.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/code_page.h"

#include <gtest/gtest.h>

#include <string>

#include "system_code_page.h"

namespace vog {
namespace {

bool IsUnassigned(unsigned char byte) {
  return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

TEST(CodePage, EveryAssignedByteMatchesTheSystemTable) {
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    if (IsUnassigned(byte)) continue;
    EXPECT_EQ(Cp1252ToUtf8(std::string(1, static_cast<char>(byte))), test::SystemCp1252ToUtf8(byte))
        << "byte " << b;
  }
}

TEST(CodePage, UnassignedBytesMapToTheControlOfTheSameValue) {
  for (const unsigned char byte : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
    EXPECT_EQ(Cp1252ToUnicode(byte), static_cast<char32_t>(byte));
    EXPECT_EQ(UnicodeToCp1252(byte), byte);
  }
}

TEST(CodePage, EveryByteRoundTripsAlone) {
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    EXPECT_EQ(UnicodeToCp1252(Cp1252ToUnicode(byte)), byte) << "byte " << b;
    const std::string one(1, static_cast<char>(byte));
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(one)), one) << "byte " << b;
  }
}

TEST(CodePage, AllBytesInOneTextRoundTripAndLengthIsPredicted) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::string utf8 = Cp1252ToUtf8(all);
  EXPECT_EQ(Cp1252Utf8Length(all), utf8.size());
  EXPECT_EQ(Utf8ToCp1252(utf8), all);
  EXPECT_EQ(Utf8RestrictToCp1252(utf8), utf8);
}

struct Utf8Case {
  const char* name;
  std::string utf8;
  std::string cp1252;
};

class CodePageFromUtf8 : public testing::TestWithParam<Utf8Case> {};

TEST_P(CodePageFromUtf8, Converts) {
  EXPECT_EQ(Utf8ToCp1252(GetParam().utf8), GetParam().cp1252);
  EXPECT_EQ(Utf8RestrictToCp1252(GetParam().utf8), Cp1252ToUtf8(GetParam().cp1252));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CodePageFromUtf8,
    testing::Values(Utf8Case{"euro_and_umlauts_stay", "\xe2\x82\xac \xc3\xa4\xc3\x9f \xe2\x80\x9e",
                             "\x80 \xe4\xdf \x84"},
                    Utf8Case{"greek_omega_becomes_question_mark", "a\xce\xa9z", "a?z"},
                    Utf8Case{"character_beyond_the_bmp_is_one_question_mark", "a\xf0\x9f\x98\x80z",
                             "a?z"},
                    Utf8Case{"nul_survives", std::string("a\0b", 3), std::string("a\0b", 3)},
                    Utf8Case{"stray_continuation_byte", "a\x80z", "a?z"},
                    Utf8Case{"truncated_sequence_at_the_end", "a\xe2\x82", "a??"},
                    Utf8Case{"overlong_form", "\xc0\xaf", "??"},
                    Utf8Case{"encoded_surrogate", "\xed\xa0\x80", "???"}),
    [](const testing::TestParamInfo<Utf8Case>& info) { return info.param.name; });

// The conversions copy ASCII a machine word at a time; a high byte anywhere in or around the
// first words must still be converted on its own, and nothing may be lost at the word edges.
TEST(CodePage, HighBytesAtEveryPlaceOfShortTextsConvertLikeSingleBytes) {
  for (const unsigned char high : {0x80, 0x83, 0xA0, 0xE4, 0xFF}) {
    for (std::size_t length = 0; length <= 40; ++length) {
      // No high byte, then one at each place, then one every third place.
      for (std::size_t place = 0; place <= length + 1; ++place) {
        std::string text;
        std::string expected;
        for (std::size_t i = 0; i < length; ++i) {
          const bool isHigh = place == length + 1 ? i % 3 == 2 : i == place;
          const char c = isHigh ? static_cast<char>(high) : static_cast<char>('a' + i % 26);
          text.push_back(c);
          expected += Cp1252ToUtf8(std::string(1, c));
        }
        SCOPED_TRACE(testing::Message()
                     << "byte " << int{high} << ", length " << length << ", place " << place);
        EXPECT_EQ(Cp1252ToUtf8(text), expected);
        EXPECT_EQ(Cp1252Utf8Length(text), expected.size());
        EXPECT_EQ(Utf8ToCp1252(expected), text);

        // The buffer form writes exactly the predicted bytes and nothing past them.
        std::string buffer(expected.size() + 4, '#');
        const char* end = Cp1252ToUtf8(text, buffer.data());
        EXPECT_EQ(end - buffer.data(), static_cast<std::ptrdiff_t>(expected.size()));
        EXPECT_EQ(buffer, expected + "####");
      }
    }
  }
}

// The widget's form of a text file: one LF per break, CR LF and a lone CR alike, whatever
// place in a machine word the break or a high byte takes; nothing written past the room.
TEST(CodePage, BreaksBecomeOneLfEachAtEveryPlaceOfShortTexts) {
  const auto byByte = [](const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r') {
        if (i + 1 == text.size() || text[i + 1] != '\n') out.push_back('\n');
      } else {
        out += Cp1252ToUtf8(text.substr(i, 1));
      }
    }
    return out;
  };
  for (const std::string token : {"\r\n", "\r", "\n", "\n\r", "\x80\r\n\xe4", "\r\r\n"}) {
    for (std::size_t length = 0; length <= 24; ++length) {
      for (std::size_t place = 0; place <= length; ++place) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<char>('a' + i % 26));
        text.insert(place, token);
        SCOPED_TRACE(testing::Message() << "length " << length << ", place " << place);
        const std::string expected = byByte(text);
        const std::size_t room = Cp1252Utf8Length(text);
        std::string buffer(room + 4, '#');
        const char* end = Cp1252ToUtf8WithLf(text, buffer.data());
        ASSERT_EQ(std::string(static_cast<const char*>(buffer.data()), end), expected);
        EXPECT_EQ(buffer.substr(room), "####");
      }
    }
  }
}

// An ill-formed sequence right after a run of ASCII, wherever the run ends, is still one '?'.
TEST(CodePage, IllFormedUtf8AfterAsciiRunsOfEveryLengthBecomesQuestionMarks) {
  for (std::size_t run = 0; run <= 20; ++run) {
    const std::string ascii(run, 'x');
    EXPECT_EQ(Utf8ToCp1252(ascii + "\xe2\x82"), ascii + "??") << "run " << run;
    EXPECT_EQ(Utf8ToCp1252(ascii + "\x80z"), ascii + "?z") << "run " << run;
    EXPECT_EQ(Utf8ToCp1252(ascii + "\xce\xa9" + ascii), ascii + "?" + ascii) << "run " << run;
  }
}

}  // namespace
}  // namespace vog
