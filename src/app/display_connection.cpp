// Creating the application object, which connects to the display, without Qt's abort.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/display_connection.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace vog {
namespace {

struct HeldMessage {
  QtMsgType type;
  std::string category;
  QString text;
};

// Qt's messages while the application object is being created. Only the start-up thread runs
// then, so no lock is needed.
QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage>* heldMessages = nullptr;

bool Unset(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr || *value == '\0';
}

bool NoDisplayReached() {
  if (Unset("DISPLAY") && Unset("WAYLAND_DISPLAY")) return true;
  for (const HeldMessage& held : *heldMessages) {
    // The X11 plugin's words when the server named by DISPLAY does not answer.
    if (held.text.contains(QLatin1String("could not connect to display"))) return true;
  }
  return false;
}

[[noreturn]] void ExitWithoutDisplay() {
  if (NoDisplayReached()) {
    if (Unset("DISPLAY") && Unset("WAYLAND_DISPLAY")) {
      std::fputs(
          "vog-editor: needs a graphical display (X11 or Wayland), and neither DISPLAY nor "
          "WAYLAND_DISPLAY names one\n",
          stderr);
    } else {
      const char* name = Unset("DISPLAY") ? "WAYLAND_DISPLAY" : "DISPLAY";
      std::fprintf(stderr,
                   "vog-editor: needs a graphical display, and the one named (%s=%s) could not "
                   "be opened\n",
                   name, std::getenv(name));
    }
  } else {
    // A display is there but Qt's platform plugin failed; its own words say why.
    for (const HeldMessage& held : *heldMessages) {
      std::fprintf(stderr, "%s\n", held.text.toLocal8Bit().constData());
    }
  }
  std::fflush(stderr);
  // Qt is half set up: end without running its destructors.
  std::_Exit(1);
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  heldMessages->push_back({type, context.category != nullptr ? context.category : "", text});
  if (type == QtFatalMsg) ExitWithoutDisplay();
}

}  // namespace

std::unique_ptr<QApplication> CreateApplicationOnDisplay(int& argc, char** argv) {
  std::vector<HeldMessage> held;
  heldMessages = &held;
  previousHandler = qInstallMessageHandler(HoldMessage);
  auto app = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(previousHandler);
  heldMessages = nullptr;
  for (const HeldMessage& message : held) {
    const QByteArray category = QByteArray::fromStdString(message.category);
    const QMessageLogContext context(nullptr, 0, nullptr,
                                     category.isEmpty() ? nullptr : category.constData());
    if (previousHandler != nullptr) {
      previousHandler(message.type, context, message.text);
    } else {
      std::fprintf(
          stderr, "%s\n",
          qFormatLogMessage(message.type, context, message.text).toLocal8Bit().constData());
    }
  }
  return app;
}

}  // namespace vog
