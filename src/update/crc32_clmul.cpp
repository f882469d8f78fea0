// CRC-32 by folding with carry-less multiplication: the message is treated as a polynomial,
// and 128-bit pieces are multiplied forward by x^n mod P so that several independent running
// remainders can absorb a block per step. Only the functions here are compiled for the
// vector instructions (per function), so the rest of the program still runs on any x86-64.
#include "update/crc32_internal.h"

#if defined(__x86_64__)
#include <immintrin.h>
#define GAMELOGIN_HAVE_X86 1
#endif

namespace gamelogin {

#if GAMELOGIN_HAVE_X86
namespace {

#define GAMELOGIN_CLMUL __attribute__((target("pclmul,sse4.1")))
#define GAMELOGIN_WIDE_CLMUL __attribute__((target("vpclmulqdq,pclmul,avx2,sse4.1")))
#define GAMELOGIN_CLMUL512 __attribute__((target("vpclmulqdq,avx512f,avx512vl,pclmul,avx2,sse4.1")))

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
constexpr uint64_t XPowerModP(int n) {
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

// The pair of multipliers that moves a 128-bit remainder forward by `bits` of message:
// one for its low half and one for its high half.
struct FoldDistance {
  uint64_t low;
  uint64_t high;
};

constexpr FoldDistance Distance(int bits) {
  return {XPowerModP(bits + 32), XPowerModP(bits - 32)};
}

constexpr FoldDistance kFold4x128 = Distance(4 * 128);  // four parallel 16-byte lanes
constexpr FoldDistance kFold128 = Distance(128);        // one lane onto the next
constexpr FoldDistance kFold4x256 = Distance(4 * 256);  // four parallel 32-byte lanes
constexpr FoldDistance kFold256 = Distance(256);
constexpr FoldDistance kFold4x512 = Distance(4 * 512);  // four parallel 64-byte lanes
constexpr FoldDistance kFold512 = Distance(512);
constexpr uint64_t kFold64 = XPowerModP(64);
constexpr uint64_t kReflectedPolynomial = Reflect(kPolynomial, 33);
constexpr uint64_t kBarrett = BarrettQuotient();

static_assert(kFold4x128.low == 0x154442bd4u && kFold128.low == 0x1751997d0u &&
                  kBarrett == 0x1f7011641u,
              "folding constants differ from the published ones");

// Smallest inputs worth each path's setup and final reduction: the alignment head plus one
// full block of parallel lanes. Shorter inputs take the next narrower path.
constexpr size_t kMinFoldLength = 15 + 4 * 16;
constexpr size_t kMinWideFoldLength = 31 + 4 * 32;
constexpr size_t kMinFold512Length = 63 + 4 * 64;

GAMELOGIN_CLMUL inline __m128i Constants(FoldDistance distance) {
  return _mm_set_epi64x(static_cast<long long>(distance.high),
                        static_cast<long long>(distance.low));
}

// Multiplies both halves of `value` forward by the distance in `constants` and adds `data`.
GAMELOGIN_CLMUL inline __m128i Fold(__m128i value, __m128i constants, __m128i data) {
  const __m128i low = _mm_clmulepi64_si128(value, constants, 0x00);
  const __m128i high = _mm_clmulepi64_si128(value, constants, 0x11);
  return _mm_xor_si128(_mm_xor_si128(low, high), data);
}

// Folds the remaining 16-byte blocks into `x` and reduces it to the 32-bit register.
// `bytes` is 16-byte aligned and `length` a multiple of 16.
GAMELOGIN_CLMUL uint32_t FinishFold(__m128i x, const unsigned char* bytes, size_t length) {
  const __m128i fold128 = Constants(kFold128);
  for (; length >= 16; bytes += 16, length -= 16) {
    x = Fold(x, fold128, _mm_load_si128(reinterpret_cast<const __m128i*>(bytes)));
  }

  // 128 bits down to 96, then to 64.
  const __m128i low32_mask = _mm_setr_epi32(-1, 0, -1, 0);
  x = _mm_xor_si128(_mm_srli_si128(x, 8), _mm_clmulepi64_si128(x, fold128, 0x10));
  x = _mm_xor_si128(_mm_srli_si128(x, 4), _mm_clmulepi64_si128(_mm_and_si128(x, low32_mask),
                                                               _mm_cvtsi64_si128(kFold64), 0x00));

  // Barrett reduction to the 32-bit remainder.
  const __m128i barrett = Constants({kReflectedPolynomial, kBarrett});
  __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x, low32_mask), barrett, 0x10);
  t = _mm_clmulepi64_si128(_mm_and_si128(t, low32_mask), barrett, 0x00);
  return static_cast<uint32_t>(_mm_extract_epi32(_mm_xor_si128(x, t), 1));
}

// `bytes` is 16-byte aligned, `length` a multiple of 16 and at least 64.
GAMELOGIN_CLMUL uint32_t FoldAligned(uint32_t crc, const unsigned char* bytes, size_t length) {
  const auto* blocks = reinterpret_cast<const __m128i*>(bytes);
  __m128i x0 = _mm_xor_si128(_mm_load_si128(blocks + 0), _mm_cvtsi32_si128(static_cast<int>(crc)));
  __m128i x1 = _mm_load_si128(blocks + 1);
  __m128i x2 = _mm_load_si128(blocks + 2);
  __m128i x3 = _mm_load_si128(blocks + 3);
  blocks += 4;
  length -= 64;

  const __m128i fold4x128 = Constants(kFold4x128);
  for (; length >= 64; blocks += 4, length -= 64) {
    x0 = Fold(x0, fold4x128, _mm_load_si128(blocks + 0));
    x1 = Fold(x1, fold4x128, _mm_load_si128(blocks + 1));
    x2 = Fold(x2, fold4x128, _mm_load_si128(blocks + 2));
    x3 = Fold(x3, fold4x128, _mm_load_si128(blocks + 3));
  }

  const __m128i fold128 = Constants(kFold128);
  __m128i x = Fold(x0, fold128, x1);
  x = Fold(x, fold128, x2);
  x = Fold(x, fold128, x3);
  return FinishFold(x, reinterpret_cast<const unsigned char*>(blocks), length);
}

GAMELOGIN_WIDE_CLMUL inline __m256i WideConstants(FoldDistance distance) {
  return _mm256_set_epi64x(
      static_cast<long long>(distance.high), static_cast<long long>(distance.low),
      static_cast<long long>(distance.high), static_cast<long long>(distance.low));
}

// Fold on both 128-bit lanes at once.
GAMELOGIN_WIDE_CLMUL inline __m256i WideFold(__m256i value, __m256i constants, __m256i data) {
  const __m256i low = _mm256_clmulepi64_epi128(value, constants, 0x00);
  const __m256i high = _mm256_clmulepi64_epi128(value, constants, 0x11);
  return _mm256_xor_si256(_mm256_xor_si256(low, high), data);
}

// Folds the remaining 32-byte blocks into `y`, then reduces it to the register through the
// 128-bit steps. `blocks` is 32-byte aligned and `length` a multiple of 16.
GAMELOGIN_WIDE_CLMUL uint32_t FinishWideFold(__m256i y, const __m256i* blocks, size_t length) {
  const __m256i fold256 = WideConstants(kFold256);
  for (; length >= 32; ++blocks, length -= 32) {
    y = WideFold(y, fold256, _mm256_load_si256(blocks));
  }
  // The lower lane holds the earlier message bytes: carry it forward onto the upper one.
  const __m128i x =
      Fold(_mm256_castsi256_si128(y), Constants(kFold128), _mm256_extracti128_si256(y, 1));
  return FinishFold(x, reinterpret_cast<const unsigned char*>(blocks), length);
}

// `bytes` is 32-byte aligned, `length` a multiple of 16 and at least 128. The multiplier
// unit is the limit of the 128-bit path; 256-bit multiplies double the work per instruction.
GAMELOGIN_WIDE_CLMUL uint32_t WideFoldAligned(uint32_t crc, const unsigned char* bytes,
                                              size_t length) {
  const auto* blocks = reinterpret_cast<const __m256i*>(bytes);
  __m256i y0 = _mm256_xor_si256(_mm256_load_si256(blocks + 0),
                                _mm256_zextsi128_si256(_mm_cvtsi32_si128(static_cast<int>(crc))));
  __m256i y1 = _mm256_load_si256(blocks + 1);
  __m256i y2 = _mm256_load_si256(blocks + 2);
  __m256i y3 = _mm256_load_si256(blocks + 3);
  blocks += 4;
  length -= 128;

  const __m256i fold4x256 = WideConstants(kFold4x256);
  for (; length >= 128; blocks += 4, length -= 128) {
    y0 = WideFold(y0, fold4x256, _mm256_load_si256(blocks + 0));
    y1 = WideFold(y1, fold4x256, _mm256_load_si256(blocks + 1));
    y2 = WideFold(y2, fold4x256, _mm256_load_si256(blocks + 2));
    y3 = WideFold(y3, fold4x256, _mm256_load_si256(blocks + 3));
  }

  const __m256i fold256 = WideConstants(kFold256);
  __m256i y = WideFold(y0, fold256, y1);
  y = WideFold(y, fold256, y2);
  y = WideFold(y, fold256, y3);
  return FinishWideFold(y, blocks, length);
}

GAMELOGIN_CLMUL512 inline __m512i Constants512(FoldDistance distance) {
  const auto low = static_cast<long long>(distance.low);
  const auto high = static_cast<long long>(distance.high);
  return _mm512_set_epi64(high, low, high, low, high, low, high, low);
}

// Fold on all four 128-bit lanes at once; the three-way exclusive or is one instruction,
// which keeps both the chain from one block to the next and the instruction count short.
GAMELOGIN_CLMUL512 inline __m512i Fold512(__m512i value, __m512i constants, __m512i data) {
  const __m512i low = _mm512_clmulepi64_epi128(value, constants, 0x00);
  const __m512i high = _mm512_clmulepi64_epi128(value, constants, 0x11);
  return _mm512_ternarylogic_epi64(low, high, data, 0x96);
}

// `bytes` is 64-byte aligned, `length` a multiple of 16 and at least 256. On processors
// with 512-bit registers this moves twice the message per instruction of the 256-bit path.
GAMELOGIN_CLMUL512 uint32_t FoldAligned512(uint32_t crc, const unsigned char* bytes,
                                           size_t length) {
  const auto* blocks = reinterpret_cast<const __m512i*>(bytes);
  const __m512i first_crc =
      _mm512_inserti32x4(_mm512_setzero_si512(), _mm_cvtsi32_si128(static_cast<int>(crc)), 0);
  __m512i z0 = _mm512_xor_si512(_mm512_load_si512(blocks + 0), first_crc);
  __m512i z1 = _mm512_load_si512(blocks + 1);
  __m512i z2 = _mm512_load_si512(blocks + 2);
  __m512i z3 = _mm512_load_si512(blocks + 3);
  blocks += 4;
  length -= 256;

  const __m512i fold4x512 = Constants512(kFold4x512);
  for (; length >= 256; blocks += 4, length -= 256) {
    z0 = Fold512(z0, fold4x512, _mm512_load_si512(blocks + 0));
    z1 = Fold512(z1, fold4x512, _mm512_load_si512(blocks + 1));
    z2 = Fold512(z2, fold4x512, _mm512_load_si512(blocks + 2));
    z3 = Fold512(z3, fold4x512, _mm512_load_si512(blocks + 3));
  }

  const __m512i fold512 = Constants512(kFold512);
  __m512i z = Fold512(z0, fold512, z1);
  z = Fold512(z, fold512, z2);
  z = Fold512(z, fold512, z3);
  for (; length >= 64; ++blocks, length -= 64) {
    z = Fold512(z, fold512, _mm512_load_si512(blocks));
  }

  // The lower half holds the earlier 32 bytes: carry it forward onto the upper one. (The
  // masked extracts spell out what the plain ones leave undefined, which compilers flag.)
  const __m256i zero = _mm256_setzero_si256();
  const __m256i y =
      WideFold(_mm512_mask_extracti64x4_epi64(zero, 0xFF, z, 0), WideConstants(kFold256),
               _mm512_mask_extracti64x4_epi64(zero, 0xFF, z, 1));
  return FinishWideFold(y, reinterpret_cast<const __m256i*>(blocks), length);
}

using AlignedFolder = uint32_t (*)(uint32_t, const unsigned char*, size_t);

// The table takes the bytes before the first aligned block and after the last whole 16 bytes.
uint32_t FoldWithTableEdges(uint32_t crc, const unsigned char* bytes, size_t length,
                            size_t alignment, AlignedFolder fold) {
  const size_t head = (alignment - reinterpret_cast<uintptr_t>(bytes) % alignment) % alignment;
  crc = UpdateCrc32Table(crc, bytes, head);
  bytes += head;
  length -= head;
  const size_t body = length & ~static_cast<size_t>(15);
  crc = fold(crc, bytes, body);
  return UpdateCrc32Table(crc, bytes + body, length - body);
}

}  // namespace

bool HasClmul() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
}

bool HasWideClmul() {
  __builtin_cpu_init();
  return HasClmul() && __builtin_cpu_supports("vpclmulqdq") && __builtin_cpu_supports("avx2");
}

bool HasClmul512() {
  __builtin_cpu_init();
  return HasWideClmul() && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl");
}

uint32_t UpdateCrc32Clmul(uint32_t crc, const void* data, size_t length) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  if (length < kMinFoldLength) {
    return UpdateCrc32Table(crc, bytes, length);
  }
  return FoldWithTableEdges(crc, bytes, length, 16, &FoldAligned);
}

uint32_t UpdateCrc32WideClmul(uint32_t crc, const void* data, size_t length) {
  if (length < kMinWideFoldLength) {
    return UpdateCrc32Clmul(crc, data, length);
  }
  return FoldWithTableEdges(crc, static_cast<const unsigned char*>(data), length, 32,
                            &WideFoldAligned);
}

uint32_t UpdateCrc32Clmul512(uint32_t crc, const void* data, size_t length) {
  if (length < kMinFold512Length) {
    return UpdateCrc32WideClmul(crc, data, length);
  }
  return FoldWithTableEdges(crc, static_cast<const unsigned char*>(data), length, 64,
                            &FoldAligned512);
}

#else

bool HasClmul() {
  return false;
}
bool HasWideClmul() {
  return false;
}
bool HasClmul512() {
  return false;
}

// Without the instructions there is nothing to fold with; keep the results identical.
uint32_t UpdateCrc32Clmul(uint32_t crc, const void* data, size_t length) {
  return UpdateCrc32Table(crc, data, length);
}

uint32_t UpdateCrc32WideClmul(uint32_t crc, const void* data, size_t length) {
  return UpdateCrc32Table(crc, data, length);
}

uint32_t UpdateCrc32Clmul512(uint32_t crc, const void* data, size_t length) {
  return UpdateCrc32Table(crc, data, length);
}

#endif

}  // namespace gamelogin
