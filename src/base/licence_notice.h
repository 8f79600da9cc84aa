// The copyright and licence lines that both programs print after their version.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace vog {

inline constexpr std::string_view kLicenceNotice =
    "Copyright 2026 the Vog script editor developers\n"
    "License GPL-3.0-or-later: GNU GPL version 3 or later "
    "<https://www.gnu.org/licenses/gpl-3.0.html>\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

}  // namespace vog
