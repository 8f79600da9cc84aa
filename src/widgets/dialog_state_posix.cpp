// Qt's file dialog state on POSIX systems: a settings file, pointed at a place that cannot exist.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QSettings>

#include "widgets/dialog_state.h"

namespace vog {

struct FileDialogStateGuard::Saved {};

FileDialogStateGuard::FileDialogStateGuard() {
  // QFileDialog keeps its state in the user-scope settings of the organisation "QtProject"
  // (~/.config/QtProject.conf). Pointing that scope at a folder that can never exist (a path
  // inside a device file) leaves nothing to read there and makes every write fail quietly,
  // before it touches the disk.
  for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
    QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
  }
}

FileDialogStateGuard::~FileDialogStateGuard() = default;

}  // namespace vog
