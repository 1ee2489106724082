/*
 * Copies, converts and doubles rows of 16-bit RGB565 or 32-bit pixels, skipping pixels that are
 * zero (the key) or unchanged where asked. The plain loops come first and fix what each operation
 * means. The SSE2 versions do whole blocks and pass the rest of the row to those loops, so both
 * must agree pixel for pixel. The 32-bit keyed copy turns to AVX2 when the processor has it, and a
 * build without SSE2 forwards to the plain loops. Changed-row calls carry state between frames in
 * memory the caller keeps: the previous source row, or the destination itself.
 */
#include "platform/pixel_rows.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace platform {

namespace {

// The key is a source pixel with every bit zero. For 32-bit pixels the top byte counts too, so
// 0xFF000000 is copied as black while 0x00000000 leaves the destination alone.
template <typename Pixel> void KeyedRowScalar(Pixel* d, const Pixel* s, int n) {
    for (int i = 0; i < n; ++i)
        if (s[i] != 0) d[i] = s[i];
}

uint32_t Xrgb(uint32_t p) {
    return p;
}
// Widens each channel to 8 bits by repeating its top bits in the low ones, so that full intensity
// reaches 255: red 31 gives 248 | 7 = 255. As an example, 0x8410 has red 16, green 32 and blue 16,
// which become 0x84, 0x82 and 0x84, so the result is 0x00848284. Expand565 must give the same
// values.
uint32_t Xrgb(uint16_t p) {
    const uint32_t r = (p >> 11) & 0x1Fu, g = (p >> 5) & 0x3Fu, b = p & 0x1Fu;
    return ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
}

// Each source pixel becomes a 2 by 2 block, so both destination rows need room for 2 * n pixels.
template <typename Pixel> void DoubleRowScalar(uint32_t* top, uint32_t* bottom, const Pixel* s, int n) {
    for (int i = 0; i < n; ++i) {
        const uint32_t p = Xrgb(s[i]);
        top[2 * i] = top[2 * i + 1] = bottom[2 * i] = bottom[2 * i + 1] = p;
    }
}

// Draws just the pixels that differ from previous and records them there. The other blocks are not
// written, so top and bottom must still hold what earlier calls drew; if they were overwritten or
// swapped for other memory, stale pixels would stay.
template <typename Pixel>
bool DoubleChangedRowScalar(uint32_t* top, uint32_t* bottom, const Pixel* s, Pixel* previous, int n) {
    bool changed = false;
    for (int i = 0; i < n; ++i)
        if (s[i] != previous[i]) {
            previous[i] = s[i];
            DoubleRowScalar(top + 2 * i, bottom + 2 * i, s + i, 1);
            changed = true;
        }
    return changed;
}

} // namespace

namespace scalar {

// Pitches are counted in pixels, not bytes, since they are added to typed pointers.
void CopyKeyedRows(uint16_t* d, int dPitch, const uint16_t* s, int sPitch, int n, int rows) {
    for (int y = 0; y < rows; ++y, d += dPitch, s += sPitch) KeyedRowScalar(d, s, n);
}

void CopyKeyedRows(uint32_t* d, int dPitch, const uint32_t* s, int sPitch, int n, int rows) {
    for (int y = 0; y < rows; ++y, d += dPitch, s += sPitch) KeyedRowScalar(d, s, n);
}

void ConvertRow565(uint32_t* d, const uint16_t* s, int n) {
    for (int i = 0; i < n; ++i) d[i] = Xrgb(s[i]);
}

void DoubleRowToXrgb(uint32_t* top, uint32_t* bottom, const uint32_t* s, int n) {
    DoubleRowScalar(top, bottom, s, n);
}

void DoubleRowToXrgb(uint32_t* top, uint32_t* bottom, const uint16_t* s, int n) {
    DoubleRowScalar(top, bottom, s, n);
}

bool DoubleChangedRowToXrgb(uint32_t* top, uint32_t* bottom, const uint32_t* s, uint32_t* previous, int n) {
    return DoubleChangedRowScalar(top, bottom, s, previous, n);
}

bool DoubleChangedRowToXrgb(uint32_t* top, uint32_t* bottom, const uint16_t* s, uint16_t* previous, int n) {
    return DoubleChangedRowScalar(top, bottom, s, previous, n);
}

// The destination is its own record of the last picture, so it is read as well as written. Returns
// whether any pixel differed.
bool CopyChangedRow(uint32_t* d, const uint32_t* s, int n) {
    bool changed = false;
    for (int i = 0; i < n; ++i)
        if (d[i] != s[i]) {
            d[i] = s[i];
            changed = true;
        }
    return changed;
}

} // namespace scalar

#if defined(__x86_64__)

bool Avx2Available() {
    // The processor is asked once, on the first call, and the answer is kept.
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
}

namespace avx2 {

// The target attribute lets this one function use AVX2 while the rest is built for the baseline
// processor. Call it only after Avx2Available() returned true; elsewhere its instructions would be
// illegal.
__attribute__((target("avx2"))) void CopyKeyedRows(uint32_t* d, int dPitch, const uint32_t* s, int sPitch,
                                                   int n, int rows) {
    const __m256i zero = _mm256_setzero_si256();
    for (int y = 0; y < rows; ++y, d += dPitch, s += sPitch) {
        int i = 0;
        for (; i + 8 <= n; i += 8) {
            const __m256i src = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
            const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
            // The blend works per byte, but the comparison fills all four bytes of a pixel alike,
            // so whole pixels are chosen. Key pixels are written back with the value just read,
            // where the scalar loop does not touch them.
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i),
                                _mm256_blendv_epi8(src, dst, _mm256_cmpeq_epi32(src, zero)));
        }
        KeyedRowScalar(d + i, s + i, n - i);
    }
}

} // namespace avx2

#endif

#if defined(__SSE2__)

namespace {

__m128i Load(const void* p) {
    return _mm_loadu_si128(static_cast<const __m128i*>(p));
}
void Store(void* p, __m128i v) {
    _mm_storeu_si128(static_cast<__m128i*>(p), v);
}

// The destination where the source is the key, the source elsewhere.
__m128i Keyed(__m128i src, __m128i dst, __m128i isKey) {
    // This relies on isKey being all ones or all zeros across each pixel, as the compare
    // instructions give it; andnot inverts its first operand.
    return _mm_or_si128(_mm_and_si128(isKey, dst), _mm_andnot_si128(isKey, src));
}

// Eight RGB565 pixels as XRGB8888: the first four in lo, the last four in hi.
void Expand565(__m128i p, __m128i& lo, __m128i& hi) {
    const __m128i mask5 = _mm_set1_epi16(0x1F), mask6 = _mm_set1_epi16(0x3F);
    const __m128i r = _mm_srli_epi16(p, 11);
    const __m128i g = _mm_and_si128(_mm_srli_epi16(p, 5), mask6);
    const __m128i b = _mm_and_si128(p, mask5);
    // Same bit repetition as in the scalar Xrgb. Each result fits in the low byte of its 16-bit
    // lane, so nothing spills into the neighbouring pixel.
    const __m128i r8 = _mm_or_si128(_mm_slli_epi16(r, 3), _mm_srli_epi16(r, 2));
    const __m128i g8 = _mm_or_si128(_mm_slli_epi16(g, 2), _mm_srli_epi16(g, 4));
    const __m128i b8 = _mm_or_si128(_mm_slli_epi16(b, 3), _mm_srli_epi16(b, 2));
    const __m128i low = _mm_or_si128(b8, _mm_slli_epi16(g8, 8)); // green and blue bytes
    // Interleaving puts green and blue in the low half of each 32-bit pixel and red in the high
    // half, which leaves the top byte zero.
    lo = _mm_unpacklo_epi16(low, r8);
    hi = _mm_unpackhi_epi16(low, r8);
}

// Eight source pixels from s as XRGB8888.
void Load8(const uint32_t* s, __m128i& lo, __m128i& hi) {
    lo = Load(s);
    hi = Load(s + 4);
}
void Load8(const uint16_t* s, __m128i& lo, __m128i& hi) {
    Expand565(Load(s), lo, hi);
}

// The streaming store needs p on a 16-byte boundary and faults otherwise; the ordinary one takes
// any address.
template <bool Stream> void Put(uint32_t* p, __m128i v) {
    if constexpr (Stream)
        _mm_stream_si128(reinterpret_cast<__m128i*>(p), v);
    else
        Store(p, v);
}

bool Aligned16(const void* p) {
    return (reinterpret_cast<uintptr_t>(p) & 15) == 0;
}

// Doubles whole groups of eight source pixels and returns how many it did; the caller must finish
// the rest. With n = 21 it returns 16 and leaves 5. With Stream set, both rows must be 16-byte
// aligned.
template <bool Stream, typename Pixel>
int DoubleRowVectors(uint32_t* top, uint32_t* bottom, const Pixel* s, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m128i lo, hi;
        Load8(s + i, lo, hi);
        // Unpacking a vector with itself repeats each pixel: p0 p1 p2 p3 gives p0 p0 p1 p1 in a
        // and p2 p2 p3 p3 in b.
        const __m128i a = _mm_unpacklo_epi32(lo, lo), b = _mm_unpackhi_epi32(lo, lo);
        const __m128i c = _mm_unpacklo_epi32(hi, hi), d = _mm_unpackhi_epi32(hi, hi);
        uint32_t* t = top + 2 * i;
        uint32_t* u = bottom + 2 * i;
        Put<Stream>(t, a);
        Put<Stream>(t + 4, b);
        Put<Stream>(t + 8, c);
        Put<Stream>(t + 12, d);
        Put<Stream>(u, a);
        Put<Stream>(u + 4, b);
        Put<Stream>(u + 8, c);
        Put<Stream>(u + 12, d);
    }
    return i;
}

template <typename Pixel> void DoubleRowSse2(uint32_t* top, uint32_t* bottom, const Pixel* s, int n) {
    int i = 0;
    // One pixel first where that brings both rows to a 16-byte boundary.
    if (n > 0 && !Aligned16(top) && Aligned16(top + 2) && Aligned16(bottom + 2)) {
        // One source pixel fills 8 bytes per row, so this helps when both addresses end in 8 and
        // cannot help when they end in 4 or C. The n > 0 test keeps an empty row from being
        // written.
        DoubleRowScalar(top, bottom, s, 1);
        i = 1;
    }
    // Streaming needs both rows aligned at once; if either is off, both take ordinary stores.
    if (Aligned16(top + 2 * i) && Aligned16(bottom + 2 * i)) {
        i += DoubleRowVectors<true>(top + 2 * i, bottom + 2 * i, s + i, n - i);
        // Streaming stores are weakly ordered. The fence makes them visible before any later
        // store, such as one that tells another thread the row is ready.
        _mm_sfence();
    } else {
        i += DoubleRowVectors<false>(top + 2 * i, bottom + 2 * i, s + i, n - i);
    }
    DoubleRowScalar(top + 2 * i, bottom + 2 * i, s + i, n - i);
}

// Whether the eight pixels at s equal those at previous; when not, previous takes them.
bool Same8(const uint32_t* s, uint32_t* previous) {
    const __m128i a = Load(s), b = Load(s + 4);
    const __m128i same =
        _mm_and_si128(_mm_cmpeq_epi32(a, Load(previous)), _mm_cmpeq_epi32(b, Load(previous + 4)));
    // The mask has one bit per byte, so 0xFFFF means that all sixteen bytes, and so all the
    // pixels, match.
    if (_mm_movemask_epi8(same) == 0xFFFF) return true;
    Store(previous, a);
    Store(previous + 4, b);
    return false;
}
bool Same8(const uint16_t* s, uint16_t* previous) {
    const __m128i a = Load(s);
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(a, Load(previous))) == 0xFFFF) return true;
    Store(previous, a);
    return false;
}

// Works in groups of eight: one differing pixel redraws the whole group, which gives the same
// picture as long as the rows still hold the earlier drawing.
template <typename Pixel>
bool DoubleChangedRowSse2(uint32_t* top, uint32_t* bottom, const Pixel* s, Pixel* previous, int n) {
    bool changed = false;
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        if (Same8(s + i, previous + i)) continue;
        // Ordinary stores, since the alignment of the rows is not checked here.
        DoubleRowVectors<false>(top + 2 * i, bottom + 2 * i, s + i, 8);
        changed = true;
    }
    // The scalar call must stand first: with changed on the left, || would skip it and the last
    // pixels of the row would not be drawn.
    return DoubleChangedRowScalar(top + 2 * i, bottom + 2 * i, s + i, previous + i, n - i) || changed;
}

} // namespace

// Takes steps of 16, then 8, then single pixels; a row of 29 goes as 16 + 8 + 5.
void CopyKeyedRows(uint16_t* d, int dPitch, const uint16_t* s, int sPitch, int n, int rows) {
    const __m128i zero = _mm_setzero_si128();
    for (int y = 0; y < rows; ++y, d += dPitch, s += sPitch) {
        int i = 0;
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
    // Chosen once per call for all the rows, not per row.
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

void ConvertRow565(uint32_t* d, const uint16_t* s, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m128i lo, hi;
        Expand565(Load(s + i), lo, hi);
        Store(d + i, lo);
        Store(d + i + 4, hi);
    }
    scalar::ConvertRow565(d + i, s + i, n - i);
}

void DoubleRowToXrgb(uint32_t* top, uint32_t* bottom, const uint32_t* s, int n) {
    DoubleRowSse2(top, bottom, s, n);
}

void DoubleRowToXrgb(uint32_t* top, uint32_t* bottom, const uint16_t* s, int n) {
    DoubleRowSse2(top, bottom, s, n);
}

bool DoubleChangedRowToXrgb(uint32_t* top, uint32_t* bottom, const uint32_t* s, uint32_t* previous, int n) {
    return DoubleChangedRowSse2(top, bottom, s, previous, n);
}

bool DoubleChangedRowToXrgb(uint32_t* top, uint32_t* bottom, const uint16_t* s, uint16_t* previous, int n) {
    return DoubleChangedRowSse2(top, bottom, s, previous, n);
}

bool CopyChangedRow(uint32_t* d, const uint32_t* s, int n) {
    bool changed = false;
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m128i a = Load(s + i), b = Load(s + i + 4), c = Load(s + i + 8), e = Load(s + i + 12);
        const __m128i same = _mm_and_si128(
            _mm_and_si128(_mm_cmpeq_epi32(a, Load(d + i)), _mm_cmpeq_epi32(b, Load(d + i + 4))),
            _mm_and_si128(_mm_cmpeq_epi32(c, Load(d + i + 8)), _mm_cmpeq_epi32(e, Load(d + i + 12))));
        // All sixteen pixels match, so nothing is stored; a single difference stores the whole
        // group.
        if (_mm_movemask_epi8(same) == 0xFFFF) continue;
        Store(d + i, a);
        Store(d + i + 4, b);
        Store(d + i + 8, c);
        Store(d + i + 12, e);
        changed = true;
    }
    // The tail is copied before changed is looked at, so || cannot skip it.
    return scalar::CopyChangedRow(d + i, s + i, n - i) || changed;
}

#else

// Without SSE2 the public functions are the scalar ones under another name, with the same results.
void CopyKeyedRows(uint16_t* d, int dPitch, const uint16_t* s, int sPitch, int n, int rows) {
    scalar::CopyKeyedRows(d, dPitch, s, sPitch, n, rows);
}
void CopyKeyedRows(uint32_t* d, int dPitch, const uint32_t* s, int sPitch, int n, int rows) {
    scalar::CopyKeyedRows(d, dPitch, s, sPitch, n, rows);
}
void ConvertRow565(uint32_t* d, const uint16_t* s, int n) {
    scalar::ConvertRow565(d, s, n);
}
void DoubleRowToXrgb(uint32_t* top, uint32_t* bottom, const uint32_t* s, int n) {
    scalar::DoubleRowToXrgb(top, bottom, s, n);
}
void DoubleRowToXrgb(uint32_t* top, uint32_t* bottom, const uint16_t* s, int n) {
    scalar::DoubleRowToXrgb(top, bottom, s, n);
}
bool DoubleChangedRowToXrgb(uint32_t* top, uint32_t* bottom, const uint32_t* s, uint32_t* previous, int n) {
    return scalar::DoubleChangedRowToXrgb(top, bottom, s, previous, n);
}
bool DoubleChangedRowToXrgb(uint32_t* top, uint32_t* bottom, const uint16_t* s, uint16_t* previous, int n) {
    return scalar::DoubleChangedRowToXrgb(top, bottom, s, previous, n);
}
bool CopyChangedRow(uint32_t* d, const uint32_t* s, int n) {
    return scalar::CopyChangedRow(d, s, n);
}

#endif

} // namespace platform
