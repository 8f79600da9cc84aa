// The wrapper that turns anything a command throws into the error box.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "support/scripted_dialogs.h"
#include "widgets/error_box.h"

namespace vog::test {
namespace {

TEST(Guarded, EveryKindOfFailureEndsInTheErrorBoxWithItsFullStopRule) {
  struct Case {
    const char* what;
    std::function<void()> command;
    QString shown;
  };
  const Case cases[] = {
      {"I/O error", [] { throw VogError("Datei nicht gefunden", 2); }, "Datei nicht gefunden."},
      {"message ending in a full stop", [] { throw VogError("Schon fertig."); }, "Schon fertig."},
      {"message ending in a bracket", [] { throw VogError("Fehler (x)"); }, "Fehler (x)"},
      {"integer error", [] { throw VogError("'12a' ist kein gültiger Integerwert"); },
       "'12a' ist kein gültiger Integerwert."},
      {"other exception", [] { throw std::runtime_error("kaputt"); }, "kaputt."},
      {"anything else", [] { throw 42; }, "Unbekannter Fehler."},
  };
  for (const Case& c : cases) {
    ScriptedDialogs dialogs;
    auto guarded = Guarded(nullptr, dialogs, c.command);
    EXPECT_NO_THROW(guarded()) << c.what;
    EXPECT_EQ(dialogs.errors, QStringList{c.shown}) << c.what;
  }
}

TEST(Guarded, ACommandThatSucceedsShowsNothing) {
  ScriptedDialogs dialogs;
  int runs = 0;
  auto guarded = Guarded(nullptr, dialogs, [&runs] { ++runs; });
  guarded();
  guarded();
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(dialogs.errors.empty());
}

}  // namespace
}  // namespace vog::test
