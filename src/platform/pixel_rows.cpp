/*
 * Copies pixel rows with zero as the transparent key, and doubles rows horizontally. With SSE2 the
 * public functions work on several pixels at once and leave the rest of each row to scalar code;
 * without it they forward to the scalar namespace. On x86-64 the 32-bit keyed copy also switches
 * to AVX2 when the processor has it. Pitches are added to typed pointers, so they count pixels,
 * not bytes.
 */
#include "platform/pixel_rows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace platform {

namespace {

// A zero source pixel leaves the destination as it is. This also finishes the row ends of the
// vector versions, where n may be 0.
template <typename Pixel> void KeyedRowScalar(Pixel* d, const Pixel* s, int n) {
    for (int i = 0; i < n; ++i)
        if (s[i] != 0) d[i] = s[i];
}

} // namespace

namespace scalar {

void CopyKeyedRows(uint16_t* d, int dPitch, const uint16_t* s, int sPitch, int n, int rows) {
    for (int y = 0; y < rows; ++y, d += dPitch, s += sPitch) KeyedRowScalar(d, s, n);
}

void CopyKeyedRows(uint32_t* d, int dPitch, const uint32_t* s, int sPitch, int n, int rows) {
    for (int y = 0; y < rows; ++y, d += dPitch, s += sPitch) KeyedRowScalar(d, s, n);
}

// Writes 2 * n pixels: A, B becomes A, A, B, B.
void DoubleRow(uint32_t* d, const uint32_t* s, int n) {
    for (int i = 0; i < n; ++i) d[2 * i] = d[2 * i + 1] = s[i];
}

} // namespace scalar

#if defined(__x86_64__)

bool Avx2Available() {
    // The processor is asked once, on the first call; later calls reuse the answer.
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
}

namespace avx2 {

// The attribute enables AVX2 for this function alone, so the rest of the file still runs on
// processors without it. Call it only after Avx2Available has returned true.
__attribute__((target("avx2"))) void CopyKeyedRows(uint32_t* d, int dPitch, const uint32_t* s, int sPitch,
                                                   int n, int rows) {
    const __m256i zero = _mm256_setzero_si256();
    for (int y = 0; y < rows; ++y, d += dPitch, s += sPitch) {
        int i = 0;
        for (; i + 8 <= n; i += 8) {
            const __m256i src = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
            const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
            // The compare sets all bits of a lane whose source is zero, and the blend takes dst
            // there. Keyed pixels are thus rewritten with the value just read, so nothing else may
            // write to these rows meanwhile.
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i),
                                _mm256_blendv_epi8(src, dst, _mm256_cmpeq_epi32(src, zero)));
        }
        // For n = 13 the loop handles 8 pixels and this the last 5, so no load or store runs past
        // the row.
        KeyedRowScalar(d + i, s + i, n - i);
    }
}

} // namespace avx2

#endif

#if defined(__SSE2__)

namespace {

// The unaligned load and store let a row start at any pixel.
__m128i Load(const void* p) {
    return _mm_loadu_si128(static_cast<const __m128i*>(p));
}
void Store(void* p, __m128i v) {
    _mm_storeu_si128(static_cast<__m128i*>(p), v);
}

// The destination where the source is the key, the source elsewhere.
__m128i Keyed(__m128i src, __m128i dst, __m128i isKey) {
    return _mm_or_si128(_mm_and_si128(isKey, dst), _mm_andnot_si128(isKey, src));
}

} // namespace

void CopyKeyedRows(uint16_t* d, int dPitch, const uint16_t* s, int sPitch, int n, int rows) {
    const __m128i zero = _mm_setzero_si128();
    for (int y = 0; y < rows; ++y, d += dPitch, s += sPitch) {
        int i = 0;
        // Steps of 16, then 8, then single pixels: n = 29 splits into 16 + 8 + 5.
        for (; i + 16 <= n; i += 16) {
            const __m128i a = Load(s + i), b = Load(s + i + 8);
            Store(d + i, Keyed(a, Load(d + i), _mm_cmpeq_epi16(a, zero)));
            Store(d + i + 8, Keyed(b, Load(d + i + 8), _mm_cmpeq_epi16(b, zero)));
        }
        for (; i + 8 <= n; i += 8) {
            const __m128i src = Load(s + i);
            Store(d + i, Keyed(src, Load(d + i), _mm_cmpeq_epi16(src, zero)));
        }
        KeyedRowScalar(d + i, s + i, n - i);
    }
}

void CopyKeyedRows(uint32_t* d, int dPitch, const uint32_t* s, int sPitch, int n, int rows) {
#if defined(__x86_64__)
    // Chosen once per call, not per row; the SSE2 loop below serves processors without AVX2.
    if (Avx2Available()) return avx2::CopyKeyedRows(d, dPitch, s, sPitch, n, rows);
#endif
    const __m128i zero = _mm_setzero_si128();
    for (int y = 0; y < rows; ++y, d += dPitch, s += sPitch) {
        int i = 0;
        for (; i + 4 <= n; i += 4) {
            const __m128i src = Load(s + i);
            Store(d + i, Keyed(src, Load(d + i), _mm_cmpeq_epi32(src, zero)));
        }
        KeyedRowScalar(d + i, s + i, n - i);
    }
}

void DoubleRow(uint32_t* d, const uint32_t* s, int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i v = Load(s + i);
        // For v = A, B, C, D the low half gives A, A, B, B and the high half C, C, D, D.
        Store(d + 2 * i, _mm_unpacklo_epi32(v, v));
        Store(d + 2 * i + 4, _mm_unpackhi_epi32(v, v));
    }
    // i source pixels have filled 2 * i destination pixels: for n = 6 the last 2 go from s + 4 to
    // d + 8.
    scalar::DoubleRow(d + 2 * i, s + i, n - i);
}

#else

// Without SSE2 the same public functions exist, so callers need no conditionals of their own.
void CopyKeyedRows(uint16_t* d, int dPitch, const uint16_t* s, int sPitch, int n, int rows) {
    scalar::CopyKeyedRows(d, dPitch, s, sPitch, n, rows);
}
void CopyKeyedRows(uint32_t* d, int dPitch, const uint32_t* s, int sPitch, int n, int rows) {
    scalar::CopyKeyedRows(d, dPitch, s, sPitch, n, rows);
}
void DoubleRow(uint32_t* d, const uint32_t* s, int n) {
    scalar::DoubleRow(d, s, n);
}

#endif

} // namespace platform
