// The machine's memory and swap as Linux reports them.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/sysinfo.h>

#include <algorithm>

#include "base/system_memory.h"

namespace vog {

bool MemoryCouldHold(std::int64_t bytes) {
  struct sysinfo info {};
  if (::sysinfo(&info) != 0 || bytes < 0) return true;
  // In units of mem_unit, so that nothing overflows.
  const std::uint64_t units = static_cast<std::uint64_t>(bytes) / std::max(info.mem_unit, 1U);
  return units <= static_cast<std::uint64_t>(info.totalram) + info.totalswap;
}

}  // namespace vog
