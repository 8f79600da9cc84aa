// The machine's memory and page file as Windows reports them.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include "base/system_memory.h"

namespace vog {

bool MemoryCouldHold(std::int64_t bytes) {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  if (!::GlobalMemoryStatusEx(&status) || bytes < 0) return true;
  // The commit limit: memory and page file together, all that Windows can promise.
  return static_cast<std::uint64_t>(bytes) <= status.ullTotalPageFile;
}

}  // namespace vog
