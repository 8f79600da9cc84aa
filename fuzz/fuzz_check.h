// The invariant check of the fuzz targets and the view of their input as script bytes.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace vog::fuzz {

// A broken invariant names itself and aborts: libFuzzer keeps the input, the replay fails.
[[noreturn]] inline void Fail(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, what);
  std::abort();
}

inline std::string_view AsBytes(const std::uint8_t* data, std::size_t size) {
  return size == 0 ? std::string_view()
                   : std::string_view(reinterpret_cast<const char*>(data), size);
}

}  // namespace vog::fuzz

#define VOG_FUZZ_CHECK(cond) ((cond) ? (void)0 : ::vog::fuzz::Fail(#cond, __FILE__, __LINE__))

// Every target defines this; libFuzzer or the corpus replay calls it once per input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
