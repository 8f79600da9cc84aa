// Strict integer reading of input-box text and the decimal form numbers are written back in.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/parse_strict_int.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/vog_error.h"

namespace vog {
namespace {

struct Accepted {
  const char* text;
  std::int32_t value;
};

class ParseStrictIntAccepts : public ::testing::TestWithParam<Accepted> {};

TEST_P(ParseStrictIntAccepts, ReadsTheValue) {
  EXPECT_EQ(ParseStrictInt(GetParam().text), GetParam().value)
      << "text: '" << GetParam().text << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseStrictIntAccepts,
    ::testing::Values(Accepted{"0", 0}, Accepted{"42", 42}, Accepted{"007", 7},
                      Accepted{"   12", 12}, Accepted{"+5", 5}, Accepted{"-5", -5},
                      Accepted{"  -0", 0}, Accepted{"2147483647", 2147483647},
                      Accepted{"-2147483648", INT32_MIN}, Accepted{"000000000000000000019", 19},
                      Accepted{"$10", 16}, Accepted{"x1f", 31}, Accepted{"X1F", 31},
                      Accepted{"0xaB", 171}, Accepted{"0X10", 16}, Accepted{"-$10", -16},
                      Accepted{"+0x7FFFFFFF", INT32_MAX}, Accepted{"$FFFFFFFF", -1},
                      Accepted{"$80000000", INT32_MIN}, Accepted{"-$FFFFFFFF", 1},
                      Accepted{"$00000001", 1}, Accepted{" $0", 0}));

class ParseStrictIntRejects : public ::testing::TestWithParam<const char*> {};

TEST_P(ParseStrictIntRejects, ReportsTheTextAsTyped) {
  const std::string text = GetParam();
  try {
    ParseStrictInt(text);
    FAIL() << "accepted '" << text << "'";
  } catch (const VogError& e) {
    EXPECT_EQ(e.message(), "'" + text + "' ist kein gültiger Integerwert");
    EXPECT_FALSE(e.ioCode().has_value());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ParseStrictIntRejects,
                         ::testing::Values("", " ", "+", "-", "   -", "12 ", "1 2", "\t12", "12\t",
                                           "+-1", "--1", "- 1", "2147483648", "-2147483649",
                                           "99999999999999999999", "$", "0x", "x", "-$",
                                           "$123456789", "$000000001", "$G", "0xZ", "1x10", "$ 1",
                                           "1.5", "1e3", "١", "12\n"));

TEST(FormatInt, WritesPlainDecimal) {
  EXPECT_EQ(FormatInt(ParseStrictInt("007")), "7");
  EXPECT_EQ(FormatInt(ParseStrictInt("$10")), "16");
  EXPECT_EQ(FormatInt(ParseStrictInt("$FFFFFFFF")), "-1");
  EXPECT_EQ(FormatInt(INT32_MIN), "-2147483648");
}

}  // namespace
}  // namespace vog
