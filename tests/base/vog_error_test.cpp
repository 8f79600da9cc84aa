// The error type and the full-stop rule of the error box.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/vog_error.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

namespace vog {
namespace {

TEST(VogError, CarriesMessageAndOptionalCode) {
  VogError plain("kaputt");
  EXPECT_EQ(plain.message(), "kaputt");
  EXPECT_STREQ(plain.what(), "kaputt");
  EXPECT_FALSE(plain.ioCode().has_value());
  EXPECT_EQ(VogError("Datei nicht gefunden", 2).ioCode(), 2);
}

TEST(OutOfMemoryAsVogError, TurnsAFailedAllocationIntoTheProgramsMessage) {
  EXPECT_EQ(OutOfMemoryAsVogError([] { return 7; }), 7);
  const auto messageOf = [](auto&& step) -> std::string {
    try {
      OutOfMemoryAsVogError(step);
    } catch (const VogError& e) {
      return e.message();
    } catch (const std::exception& e) {
      return std::string("passed through: ") + e.what();
    }
    return "no failure";
  };
  EXPECT_EQ(messageOf([] { throw std::bad_alloc(); }), "Zu wenig Arbeitsspeicher");
  EXPECT_EQ(messageOf([] { std::string().resize(std::string().max_size() + 1); }),
            "Zu wenig Arbeitsspeicher");  // std::length_error
  EXPECT_EQ(messageOf([] { throw VogError("kaputt"); }), "kaputt");
  EXPECT_EQ(messageOf([] { throw std::runtime_error("other"); }), "passed through: other");
}

struct BoxCase {
  const char* message;
  const char* shown;
};

class ErrorBoxTextRule : public ::testing::TestWithParam<BoxCase> {};

TEST_P(ErrorBoxTextRule, AddsFullStopAfterCharactersBeyondDot) {
  EXPECT_EQ(ErrorBoxText(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorBoxTextRule,
    ::testing::Values(BoxCase{"Datei nicht gefunden", "Datei nicht gefunden."},
                      BoxCase{"E/A-Fehler 32", "E/A-Fehler 32."}, BoxCase{"schon.", "schon."},
                      BoxCase{"'x' (Wert)", "'x' (Wert)"}, BoxCase{"Fehler!", "Fehler!"},
                      BoxCase{"Minus -", "Minus -"}, BoxCase{"Pfad /", "Pfad /."},
                      BoxCase{"Ende:", "Ende:."},
                      // The last byte of "ü" in UTF-8 is 0xBC: above '.' when read unsigned.
                      BoxCase{"Grüß dich ü", "Grüß dich ü."}, BoxCase{"", ""}));

}  // namespace
}  // namespace vog
