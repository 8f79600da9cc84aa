// The fonts of the windows, each resolved once to a family that is installed.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

namespace vog {

// The 8-point sans-serif font of the windows' controls and texts. The layouts were drawn for
// MS Sans Serif; where it is missing, Arial or its metric twin Liberation Sans keeps every
// caption inside its control, which the wider default sans-serif does not.
QFont DialogFont();

// The fixed-pitch font of the script editor at the given size: Courier New, or its metric
// twin Liberation Mono.
QFont EditorFont(int pointSize);

}  // namespace vog
