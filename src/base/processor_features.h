// The vector instructions of the processor the program runs on, asked once: code built for
// any x86-64 processor takes a faster path where the one it runs on has them.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define VOG_RUNTIME_AVX2_CHECK 1

namespace vog {

// Whether the processor runs AVX2 instructions.
inline bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2") != 0;
  return has;
}

}  // namespace vog
#endif
