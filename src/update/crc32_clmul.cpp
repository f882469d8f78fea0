// CRC-32 by folding with carry-less multiplication: the message is treated as a polynomial,
// and 128-bit pieces are multiplied forward by x^n mod P so that four independent running
// remainders can absorb 64 bytes per step. Only this file is compiled for PCLMULQDQ and
// SSE4.1 (per function), so the rest of the program still runs on any x86-64.
#include "update/crc32_internal.h"

#if defined(__x86_64__)
#include <immintrin.h>
#define GAMELOGIN_HAVE_X86 1
#endif

namespace gamelogin {

#if GAMELOGIN_HAVE_X86
namespace {

constexpr uint64_t kPolynomial = 0x104C11DB7u;  // P(x) with its x^32 term

constexpr uint64_t Reflect(uint64_t value, int bits) {
  uint64_t result = 0;
  for (int i = 0; i < bits; ++i) {
    result = (result << 1) | ((value >> i) & 1u);
  }
  return result;
}

// x^n mod P, bit-reflected and shifted by one: the form a folding multiplier takes when the
// register's bits are stored lowest power last, as this CRC's are.
constexpr uint64_t FoldConstant(int n) {
  uint64_t remainder = 1;
  for (int i = 0; i < n; ++i) {
    remainder <<= 1;
    if (remainder & (1ull << 32)) {
      remainder ^= kPolynomial;
    }
  }
  return Reflect(remainder, 32) << 1;
}

// floor(x^64 / P), bit-reflected over its 33 bits: the Barrett multiplier.
constexpr uint64_t BarrettQuotient() {
  unsigned __int128 numerator = static_cast<unsigned __int128>(1) << 64;
  uint64_t quotient = 0;
  for (int shift = 32; shift >= 0; --shift) {
    if ((numerator >> (shift + 32)) & 1u) {
      numerator ^= static_cast<unsigned __int128>(kPolynomial) << shift;
      quotient |= 1ull << shift;
    }
  }
  return Reflect(quotient, 33);
}

// Distances: across 4 x 128 bits for the parallel folds, across 128 bits for the single
// folds, then 64 bits and the final Barrett reduction.
constexpr uint64_t kFold512Low = FoldConstant(4 * 128 + 32);
constexpr uint64_t kFold512High = FoldConstant(4 * 128 - 32);
constexpr uint64_t kFold128Low = FoldConstant(128 + 32);
constexpr uint64_t kFold128High = FoldConstant(128 - 32);
constexpr uint64_t kFold64 = FoldConstant(64);
constexpr uint64_t kReflectedPolynomial = Reflect(kPolynomial, 33);
constexpr uint64_t kBarrett = BarrettQuotient();

static_assert(kFold512Low == 0x154442bd4u && kFold128Low == 0x1751997d0u,
              "folding constants differ from the published ones");

// Smallest input worth the vector setup and final reduction: the 16-byte alignment head
// plus one 64-byte block. Shorter inputs go through the table.
constexpr size_t kMinFoldLength = 15 + 64;

__attribute__((target("pclmul,sse4.1"))) inline __m128i Constants(uint64_t low, uint64_t high) {
  return _mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low));
}

// Multiplies both halves of `value` forward by the distance in `constants` and adds `data`.
__attribute__((target("pclmul,sse4.1"))) inline __m128i Fold(__m128i value, __m128i constants,
                                                             __m128i data) {
  const __m128i low = _mm_clmulepi64_si128(value, constants, 0x00);
  const __m128i high = _mm_clmulepi64_si128(value, constants, 0x11);
  return _mm_xor_si128(_mm_xor_si128(low, high), data);
}

// `bytes` is 16-byte aligned, `length` a multiple of 16 and at least 64.
__attribute__((target("pclmul,sse4.1"))) uint32_t FoldAligned(uint32_t crc,
                                                              const unsigned char* bytes,
                                                              size_t length) {
  const auto* blocks = reinterpret_cast<const __m128i*>(bytes);
  __m128i x0 = _mm_xor_si128(_mm_load_si128(blocks + 0), _mm_cvtsi32_si128(static_cast<int>(crc)));
  __m128i x1 = _mm_load_si128(blocks + 1);
  __m128i x2 = _mm_load_si128(blocks + 2);
  __m128i x3 = _mm_load_si128(blocks + 3);
  blocks += 4;
  length -= 64;

  const __m128i fold512 = Constants(kFold512Low, kFold512High);
  while (length >= 64) {
    x0 = Fold(x0, fold512, _mm_load_si128(blocks + 0));
    x1 = Fold(x1, fold512, _mm_load_si128(blocks + 1));
    x2 = Fold(x2, fold512, _mm_load_si128(blocks + 2));
    x3 = Fold(x3, fold512, _mm_load_si128(blocks + 3));
    blocks += 4;
    length -= 64;
  }

  const __m128i fold128 = Constants(kFold128Low, kFold128High);
  __m128i x = Fold(x0, fold128, x1);
  x = Fold(x, fold128, x2);
  x = Fold(x, fold128, x3);
  while (length >= 16) {
    x = Fold(x, fold128, _mm_load_si128(blocks));
    ++blocks;
    length -= 16;
  }

  // 128 bits down to 96, then to 64.
  const __m128i low32_mask = _mm_setr_epi32(-1, 0, -1, 0);
  x = _mm_xor_si128(_mm_srli_si128(x, 8), _mm_clmulepi64_si128(x, fold128, 0x10));
  x = _mm_xor_si128(_mm_srli_si128(x, 4), _mm_clmulepi64_si128(_mm_and_si128(x, low32_mask),
                                                               Constants(kFold64, 0), 0x00));

  // Barrett reduction to the 32-bit remainder.
  const __m128i barrett = Constants(kReflectedPolynomial, kBarrett);
  __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x, low32_mask), barrett, 0x10);
  t = _mm_clmulepi64_si128(_mm_and_si128(t, low32_mask), barrett, 0x00);
  return static_cast<uint32_t>(_mm_extract_epi32(_mm_xor_si128(x, t), 1));
}

}  // namespace

bool HasClmul() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
}

uint32_t UpdateCrc32Clmul(uint32_t crc, const void* data, size_t length) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  if (length < kMinFoldLength) {
    return UpdateCrc32Table(crc, bytes, length);
  }
  const size_t head = (16 - reinterpret_cast<uintptr_t>(bytes) % 16) % 16;
  crc = UpdateCrc32Table(crc, bytes, head);
  bytes += head;
  length -= head;
  const size_t body = length & ~static_cast<size_t>(15);
  crc = FoldAligned(crc, bytes, body);
  return UpdateCrc32Table(crc, bytes + body, length - body);
}

#else

bool HasClmul() {
  return false;
}

// Without the instructions there is nothing to fold with; keep the result identical.
uint32_t UpdateCrc32Clmul(uint32_t crc, const void* data, size_t length) {
  return UpdateCrc32Table(crc, data, length);
}

#endif

}  // namespace gamelogin
