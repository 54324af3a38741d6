// box_lanes.h: scans over the 81 entries of a per-box array eight boxes at a time, where the host has the
// instructions for it (every x86-64 has SSE2), and a box at a time where it has not.
#pragma once

#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Where the host may or may not have AVX2, the scan of single boxes can take sixteen boxes an instruction
// once the processor is known to have it; GCC on x86-64 Linux compiles such a function apart.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__) && \
    !defined(__AVX2__)
#define KVX_LANES_AVX2 1
#include <immintrin.h>
#endif

#include "board/topology.h"

namespace kvx::lanes {

// Calls visit(b) for each box 1..81 whose entries in a and b differ, in box order.
template <class Visit>
void ForEachDifferent(const std::uint16_t* a, const std::uint16_t* b, Visit visit) {
  int box = 1;
#if defined(__SSE2__)
  for (; box + 8 <= topo::kBoxes + 1; box += 8) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + box));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + box));
    // Two mask bits a lane; one of them stands for it.
    const unsigned same = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(x, y)));
    for (unsigned differ = ~same & 0x5555u; differ != 0; differ &= differ - 1) {
      visit(box + std::countr_zero(differ) / 2);
    }
  }
#endif
  for (; box <= topo::kBoxes; ++box) {
    if (a[box] != b[box]) visit(box);
  }
}

// The first box 1..81 whose digit set holds exactly one digit; 0 when none does.
inline int FirstSingle(const std::uint16_t* digits) {
  int box = 1;
#if defined(__SSE2__)
  const __m128i minusOne = _mm_set1_epi16(-1);
  // One digit d = 2^k alone gives d ^ (d - 1) = 2^(k+1) - 1, above d - 1; more digits give at most d - 1,
  // and none gives -1 on both sides. Sets hold nine digits, so every other side is positive as a signed
  // lane. Sixteen boxes a step, their lanes packed into one mask.
  const auto singles = [&](int at) {
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(digits + at));
    const __m128i less = _mm_add_epi16(d, minusOne);
    return _mm_cmpgt_epi16(_mm_xor_si128(d, less), less);
  };
  for (; box + 16 <= topo::kBoxes + 1; box += 16) {
    const int found = _mm_movemask_epi8(_mm_packs_epi16(singles(box), singles(box + 8)));
    if (found != 0) return box + std::countr_zero(static_cast<unsigned>(found));
  }
#endif
  for (; box <= topo::kBoxes; ++box) {
    if (std::has_single_bit(digits[box])) return box;
  }
  return 0;
}

#if defined(KVX_LANES_AVX2)
// FirstSingle, sixteen boxes a step in one register.
__attribute__((target("avx2"))) inline int FirstSingleAvx2(const std::uint16_t* digits) {
  const __m256i minusOne = _mm256_set1_epi16(-1);
  int box = 1;
  for (; box + 16 <= topo::kBoxes + 1; box += 16) {
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(digits + box));
    const __m256i less = _mm256_add_epi16(d, minusOne);
    // Two mask bits a lane.
    const auto found =
        static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpgt_epi16(_mm256_xor_si256(d, less), less)));
    if (found != 0) return box + std::countr_zero(found) / 2;
  }
  for (; box <= topo::kBoxes; ++box) {
    if (std::has_single_bit(digits[box])) return box;
  }
  return 0;
}
#endif

}  // namespace kvx::lanes
