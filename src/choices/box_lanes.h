// box_lanes.h: scans over the 81 entries of a per-box array eight boxes at a time, where the host has the
// instructions for it (every x86-64 has SSE2), and a box at a time where it has not.
#pragma once

#include <bit>
#include <cstdint>

// GCC's and clang's vector extensions, and the host's SSE2, take eight or sixteen boxes an instruction; any
// other compiler, and a build that asks for the plain loops (KVX_PLAIN_LANES), takes a box at a time.
#if (defined(__GNUC__) || defined(__clang__)) && !defined(KVX_PLAIN_LANES)
#define KVX_VECTOR_LANES 1
#endif
#if defined(__SSE2__) && !defined(KVX_PLAIN_LANES)
#define KVX_SSE2_LANES 1
#include <emmintrin.h>
#endif

#include "board/topology.h"

namespace kvx::lanes {

// Calls visit(b) for each box 1..81 whose entries in a and b differ, in box order.
template <class Visit>
void ForEachDifferent(const std::uint16_t* a, const std::uint16_t* b, Visit visit) {
  int box = 1;
#if defined(KVX_SSE2_LANES)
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
#if defined(KVX_SSE2_LANES)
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

}  // namespace kvx::lanes
