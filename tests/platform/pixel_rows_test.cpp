/*
 * Checks the keyed row copy and the pixel doubling first against short rows worked out by hand,
 * then against their scalar twins over many widths and start offsets. Both sides of a comparison
 * start from identical buffers, which are compared whole, so a stray write beside the block fails
 * as surely as a wrong pixel.
 */
#include "platform/pixel_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

template <typename Pixel>
using KeyedCopy = void (*)(Pixel* d, int dPitch, const Pixel* s, int sPitch, int n, int rows);

// Every width up to several vector widths, from every start offset within a vector, over three rows
// of different pitches, with keys scattered through the source: the vector loop, its tail and the
// scalar twin must agree pixel for pixel, and nothing beside the block may change.
template <typename Pixel> void CheckKeyedCopiesAgree(KeyedCopy<Pixel> copy) {
    uint32_t seed = 12345;
    // Unsigned arithmetic wraps, so the fixed seed gives the same pixels on every run and a
    // failure repeats.
    const auto next = [&] { return seed = seed * 1103515245u + 12345u; };
    constexpr int Rows = 3;
    for (int offset = 0; offset < 8; ++offset) {
        for (int n = 0; n <= 41; ++n) {
            // The pitches leave 5 and 11 spare pixels after each row's block, so mixing them up
            // shifts the second row.
            const int sPitch = offset + n + 5, dPitch = offset + n + 11;
            std::vector<Pixel> src(static_cast<size_t>(sPitch * Rows)),
                dst(static_cast<size_t>(dPitch * Rows));
            // About a third of the pixels become the key; setting the low bit keeps the others
            // from being 0 by chance, even when cut to 16 bits.
            for (Pixel& p : src) p = (next() >> 16) % 3 == 0 ? 0 : static_cast<Pixel>(next() | 1u);
            for (Pixel& p : dst) p = static_cast<Pixel>(next());
            std::vector<Pixel> vec = dst, ref = dst;
            copy(vec.data() + offset, dPitch, src.data() + offset, sPitch, n, Rows);
            platform::scalar::CopyKeyedRows(ref.data() + offset, dPitch, src.data() + offset, sPitch, n,
                                            Rows);
            ASSERT_EQ(vec, ref) << sizeof(Pixel) * 8 << " bpp, offset " << offset << ", width " << n;
        }
    }
}

TEST(PixelRows, KeyedCopyKeepsTheDestinationUnderTheKeyOnly) {
    // 1 and 0x80000000 differ from the key in a single bit, so the whole pixel has to be compared.
    const uint32_t src32[] = {0, 0x00FF0000u, 0, 0xFFFFFFFFu, 1, 0, 0x80000000u, 0, 7};
    uint32_t dst32[] = {9, 9, 9, 9, 9, 9, 9, 9, 9};
    platform::CopyKeyedRows(dst32, 9, src32, 9, 9, 1);
    EXPECT_EQ(std::vector<uint32_t>(dst32, dst32 + 9),
              (std::vector<uint32_t>{9, 0x00FF0000u, 9, 0xFFFFFFFFu, 1, 9, 0x80000000u, 9, 7}));
    const uint16_t src16[] = {0, 0xF800, 0, 0xFFFF, 1, 0, 0x8000, 0, 0x001F, 0};
    uint16_t dst16[] = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    platform::CopyKeyedRows(dst16, 10, src16, 10, 10, 1);
    EXPECT_EQ(std::vector<uint16_t>(dst16, dst16 + 10),
              (std::vector<uint16_t>{9, 0xF800, 9, 0xFFFF, 1, 9, 0x8000, 9, 0x001F, 9}));
}

TEST(PixelRows, KeyedCopyAgreesWithItsScalarTwinAtEveryWidthAndOffset) {
    CheckKeyedCopiesAgree<uint16_t>(platform::CopyKeyedRows);
    CheckKeyedCopiesAgree<uint32_t>(platform::CopyKeyedRows);
#if defined(__x86_64__)
    // Called directly, this version needs the check, as a processor without AVX2 cannot run it.
    if (platform::Avx2Available()) CheckKeyedCopiesAgree<uint32_t>(platform::avx2::CopyKeyedRows);
#endif
}

TEST(PixelRows, DoubledRowRepeatsEachPixelAndAgreesWithItsScalarTwin) {
    const uint32_t src[] = {1, 2, 3, 4, 5};
    std::vector<uint32_t> d(12, 0xEE);
    platform::DoubleRow(d.data(), src, 5);
    EXPECT_EQ(d, (std::vector<uint32_t>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 0xEE, 0xEE}));
    for (int offset = 0; offset < 4; ++offset) {
        for (int n = 0; n <= 21; ++n) {
            std::vector<uint32_t> s(static_cast<size_t>(offset + n));
            for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<uint32_t>(i * 2654435761u);
            // At offset 3 and length 21 there are 52 entries: the doubled pixels fill 6 to 47, and
            // the rest must stay 0xEE.
            std::vector<uint32_t> vec(static_cast<size_t>(2 * (offset + n) + 4), 0xEE), ref = vec;
            platform::DoubleRow(vec.data() + 2 * offset, s.data() + offset, n);
            platform::scalar::DoubleRow(ref.data() + 2 * offset, s.data() + offset, n);
            ASSERT_EQ(vec, ref) << "offset " << offset << ", length " << n;
        }
    }
}

} // namespace
