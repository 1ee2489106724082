// The pixel loops of the software surfaces. Each has a plain scalar twin that gives the same pixels;
// the tests hold them equal.
#pragma once

#include <cstdint>

namespace platform {

// A keyed copy of a block of rows rows of n pixels, the rows dPitch and sPitch pixels apart:
// d[x] = s[x] wherever s[x] is not 0 (the colour key).
void CopyKeyedRows(uint16_t* d, int dPitch, const uint16_t* s, int sPitch, int n, int rows);
void CopyKeyedRows(uint32_t* d, int dPitch, const uint32_t* s, int sPitch, int n, int rows);

// d[i] = the XRGB8888 pixel of the RGB565 pixel s[i], for i in [0, n); each channel's top bits are
// repeated in its new low bits.
void ConvertRow565(uint32_t* d, const uint16_t* s, int n);

// A row at twice the size, as two rows: top[2i] = top[2i + 1] = bottom[2i] = bottom[2i + 1] = s[i]
// (converted to XRGB8888 from RGB565), for i in [0, n). The rows are written past the cache where
// they are aligned for it: they are meant for a window's pixels, which only the display reads.
void DoubleRowToXrgb(uint32_t* top, uint32_t* bottom, const uint32_t* s, int n);
void DoubleRowToXrgb(uint32_t* top, uint32_t* bottom, const uint16_t* s, int n);

// DoubleRowToXrgb for a picture that mostly shows what it showed last, held in previous: only the
// runs of 8 pixels where s differs from previous are doubled (through the cache) and copied into
// previous. True when any pixel differed.
bool DoubleChangedRowToXrgb(uint32_t* top, uint32_t* bottom, const uint32_t* s, uint32_t* previous, int n);
bool DoubleChangedRowToXrgb(uint32_t* top, uint32_t* bottom, const uint16_t* s, uint16_t* previous, int n);

// d[i] = s[i], for i in [0, n), for a row that mostly holds what it showed last: only runs of 16
// pixels that differ are written. True when any pixel differed.
bool CopyChangedRow(uint32_t* d, const uint32_t* s, int n);

namespace scalar { // plain loops, one pixel at a time
void CopyKeyedRows(uint16_t* d, int dPitch, const uint16_t* s, int sPitch, int n, int rows);
void CopyKeyedRows(uint32_t* d, int dPitch, const uint32_t* s, int sPitch, int n, int rows);
void ConvertRow565(uint32_t* d, const uint16_t* s, int n);
void DoubleRowToXrgb(uint32_t* top, uint32_t* bottom, const uint32_t* s, int n);
void DoubleRowToXrgb(uint32_t* top, uint32_t* bottom, const uint16_t* s, int n);
bool CopyChangedRow(uint32_t* d, const uint32_t* s, int n);
bool DoubleChangedRowToXrgb(uint32_t* top, uint32_t* bottom, const uint32_t* s, uint32_t* previous, int n);
bool DoubleChangedRowToXrgb(uint32_t* top, uint32_t* bottom, const uint16_t* s, uint16_t* previous, int n);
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
