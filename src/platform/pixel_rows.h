// The pixel loops of the software surfaces. Each has a plain scalar twin that gives the same pixels;
// the tests hold them equal.
#pragma once

#include <cstdint>

namespace platform {

// A keyed copy of a block of rows rows of n pixels, the rows dPitch and sPitch pixels apart:
// d[x] = s[x] wherever s[x] is not 0 (the colour key).
void CopyKeyedRows(uint16_t* d, int dPitch, const uint16_t* s, int sPitch, int n, int rows);
void CopyKeyedRows(uint32_t* d, int dPitch, const uint32_t* s, int sPitch, int n, int rows);

// d[2i] = d[2i + 1] = s[i], for i in [0, n): a row at twice the width.
void DoubleRow(uint32_t* d, const uint32_t* s, int n);

namespace scalar { // plain loops, one pixel at a time
void CopyKeyedRows(uint16_t* d, int dPitch, const uint16_t* s, int sPitch, int n, int rows);
void CopyKeyedRows(uint32_t* d, int dPitch, const uint32_t* s, int sPitch, int n, int rows);
void DoubleRow(uint32_t* d, const uint32_t* s, int n);
} // namespace scalar

#if defined(__x86_64__)
// The 32-bit keyed copy eight pixels at a time, for processors with AVX2 (CopyKeyedRows picks it
// when Avx2Available()); calling it elsewhere is a fault.
bool Avx2Available();
namespace avx2 {
void CopyKeyedRows(uint32_t* d, int dPitch, const uint32_t* s, int sPitch, int n, int rows);
} // namespace avx2
#endif

} // namespace platform
