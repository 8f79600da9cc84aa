// How much memory the machine could give the program.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace vog {

// Whether this machine's memory and swap together could hold that many bytes. Reading a file
// bigger than that is refused up front: where the system promises memory it does not have,
// trying would fill all of it before failing.
bool MemoryCouldHold(std::int64_t bytes);

}  // namespace vog
