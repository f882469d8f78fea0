// The ways UpdateCrc32 can compute the register. UpdateCrc32 picks one at run time;
// tests and benchmarks call them directly so that each is checked on every machine.
#pragma once

#include <cstddef>
#include <cstdint>

namespace gamelogin {

// Portable table path (slicing by eight bytes); works on every processor.
uint32_t UpdateCrc32Table(uint32_t crc, const void* data, size_t length);

// Carry-less multiplication on 128-bit registers. Call it only when HasClmul() is true.
uint32_t UpdateCrc32Clmul(uint32_t crc, const void* data, size_t length);

// The same on 256-bit registers, twice the work per multiply. Only when HasWideClmul().
uint32_t UpdateCrc32WideClmul(uint32_t crc, const void* data, size_t length);

// The same on 512-bit registers. Only when HasClmul512().
uint32_t UpdateCrc32Clmul512(uint32_t crc, const void* data, size_t length);

// True when the processor has PCLMULQDQ and SSE4.1.
bool HasClmul();

// True when it also has VPCLMULQDQ and AVX2 (and the system saves the wide registers).
bool HasWideClmul();

// True when it also has AVX-512 (F and VL) and the system saves its registers.
bool HasClmul512();

}  // namespace gamelogin
