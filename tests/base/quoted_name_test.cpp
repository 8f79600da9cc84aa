// File names in messages: unchanged when they print, quoted as the GNU tools quote them when
// they hold control characters or bytes that are not UTF-8.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/quoted_name.h"

#include <gtest/gtest.h>

#include <string>

namespace vog {
namespace {

struct QuoteCase {
  std::string name;
  std::string shown;
};

class QuotedNameTest : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(QuotedNameTest, ShowsTheNameAsTheShellReadsItBack) {
  EXPECT_EQ(QuotedName(GetParam().name), GetParam().shown);
}

// The quoted forms are those GNU cat prints for the same names in a UTF-8 locale.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuotedNameTest,
    ::testing::Values(
        // Names that print stay as they are, blanks, quotes and umlauts included.
        QuoteCase{"/m/mission1.dat", "/m/mission1.dat"}, QuoteCase{"a b's.dat", "a b's.dat"},
        QuoteCase{"M\xC3\xBCller \xE2\x82\xAC.dat", "M\xC3\xBCller \xE2\x82\xAC.dat"},
        // A terminal's colour and title sequences and its bell.
        QuoteCase{"\x1B[31mRED\x1B]0;x\a.dat", "''$'\\033''[31mRED'$'\\033'']0;x'$'\\a''.dat'"},
        QuoteCase{"a\n", "'a'$'\\n'"}, QuoteCase{"a\t\nb", "'a'$'\\t\\n''b'"},
        QuoteCase{"\x7F", "''$'\\177'"}, QuoteCase{"\\\n", "'\\'$'\\n'"},
        // A Windows-1252 byte, and the C1 control U+009B (a terminal's CSI) in UTF-8.
        QuoteCase{"caf\xE9 x\ty", "'caf'$'\\351'' x'$'\\t''y'"},
        QuoteCase{"\xC2\x9B", "''$'\\302\\233'"},
        QuoteCase{"M\xC3\xBCller\x9B.dat", "'M\xC3\xBCller'$'\\233''.dat'"},
        // A single quote next to an escape still reads back as itself.
        QuoteCase{"it's\n", "'it'\\''s'$'\\n'"}));

}  // namespace
}  // namespace vog
