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

// Each row function against its scalar twin at every length up to a few vectors, from every start
// offset within a vector (aligned and not, as the output rows of a window may be), with a guard of
// untouched pixels on both sides of the output.
template <typename Pixel, typename Row> void CheckRowsAgree(Row vector, Row twin, int outPerPixel) {
    for (int offset = 0; offset < 8; ++offset) {
        for (int n = 0; n <= 41; ++n) {
            std::vector<Pixel> s(static_cast<size_t>(offset + n));
            for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<Pixel>(i * 2654435761u);
            const size_t outLen = static_cast<size_t>(outPerPixel * n + 16);
            std::vector<uint32_t> vec(2 * outLen, 0xEEEEEEEEu), ref = vec;
            vector(vec.data() + offset, vec.data() + outLen + offset, s.data() + offset, n);
            twin(ref.data() + offset, ref.data() + outLen + offset, s.data() + offset, n);
            ASSERT_EQ(vec, ref) << sizeof(Pixel) * 8 << " bpp, offset " << offset << ", length " << n;
        }
    }
}

template <typename Pixel> using Doubling = void (*)(uint32_t*, uint32_t*, const Pixel*, int);
using RowCopy = void (*)(uint32_t*, uint32_t*, const uint32_t*, int);

TEST(PixelRows, RowsToXrgbAgreeWithTheirScalarTwins) {
    CheckRowsAgree<uint32_t, Doubling<uint32_t>>(platform::DoubleRowToXrgb, platform::scalar::DoubleRowToXrgb,
                                                 2);
    CheckRowsAgree<uint16_t, Doubling<uint16_t>>(platform::DoubleRowToXrgb, platform::scalar::DoubleRowToXrgb,
                                                 2);
    // The one-row functions write only the first row.
    using Convert = void (*)(uint32_t*, uint32_t*, const uint16_t*, int);
    const Convert convert = [](uint32_t* d, uint32_t*, const uint16_t* s, int n) {
        platform::ConvertRow565(d, s, n);
    };
    const Convert convertTwin = [](uint32_t* d, uint32_t*, const uint16_t* s, int n) {
        platform::scalar::ConvertRow565(d, s, n);
    };
    CheckRowsAgree<uint16_t, Convert>(convert, convertTwin, 1);
}

// A row that already holds most of the source: after the copy it holds all of it, nothing beside it
// changed, and the answer says whether anything differed; the vector loop and the twin agree.
TEST(PixelRows, ChangedRowCopyLeavesTheSourceAndSaysWhetherItDiffered) {
    uint32_t seed = 99;
    const auto next = [&] { return seed = seed * 1103515245u + 12345u; };
    for (int offset = 0; offset < 8; ++offset) {
        for (int n = 0; n <= 41; ++n) {
            for (int changes = 0; changes <= 2; ++changes) {
                std::vector<uint32_t> src(static_cast<size_t>(offset + n + 4));
                for (uint32_t& p : src) p = next();
                std::vector<uint32_t> dst = src;
                for (uint32_t& p : dst) p ^= 0x5A5A5A5Au; // guard pixels, outside the row
                std::copy(src.begin() + offset, src.begin() + offset + n, dst.begin() + offset);
                for (int c = 0; c < changes && n > 0; ++c)
                    dst[static_cast<size_t>(offset) + next() % n] ^= 1u << (next() % 32);
                const bool differs =
                    !std::equal(src.begin() + offset, src.begin() + offset + n, dst.begin() + offset);
                std::vector<uint32_t> want = dst;
                std::copy(src.begin() + offset, src.begin() + offset + n, want.begin() + offset);
                std::vector<uint32_t> vec = dst, ref = dst;
                EXPECT_EQ(platform::CopyChangedRow(vec.data() + offset, src.data() + offset, n), differs)
                    << "offset " << offset << ", length " << n;
                EXPECT_EQ(platform::scalar::CopyChangedRow(ref.data() + offset, src.data() + offset, n),
                          differs);
                ASSERT_EQ(vec, want) << "offset " << offset << ", length " << n;
                ASSERT_EQ(ref, want);
            }
        }
    }
}

// Rows that show the previous picture doubled: after the call they show the new one doubled, the
// previous picture is the new one, and the answer says whether anything differed; vector loop and
// twin alike, at both depths.
template <typename Pixel> void CheckChangedDoublingShowsTheNewRow(bool twin) {
    uint32_t seed = 7;
    const auto next = [&] { return seed = seed * 1103515245u + 12345u; };
    for (int offset = 0; offset < 8; ++offset) {
        for (int n = 0; n <= 41; ++n) {
            for (int changes = 0; changes <= 3; ++changes) {
                std::vector<Pixel> src(static_cast<size_t>(offset + n));
                for (Pixel& p : src) p = static_cast<Pixel>(next() >> 7);
                std::vector<Pixel> previous = src;
                for (int c = 0; c < changes && n > 0; ++c)
                    previous[static_cast<size_t>(offset) + next() % n] ^=
                        static_cast<Pixel>(1u << (next() % 16));
                const bool differs = previous != src;
                const size_t outLen = static_cast<size_t>(2 * (offset + n) + 4);
                std::vector<uint32_t> top(outLen, 0xEEu), bottom(outLen, 0xEEu), wantTop = top,
                                                                                 wantBottom = bottom;
                platform::scalar::DoubleRowToXrgb(top.data() + 2 * offset, bottom.data() + 2 * offset,
                                                  previous.data() + offset, n);
                platform::scalar::DoubleRowToXrgb(wantTop.data() + 2 * offset, wantBottom.data() + 2 * offset,
                                                  src.data() + offset, n);
                using Doubler = bool (*)(uint32_t*, uint32_t*, const Pixel*, Pixel*, int);
                const Doubler call = twin ? Doubler{platform::scalar::DoubleChangedRowToXrgb}
                                          : Doubler{platform::DoubleChangedRowToXrgb};
                EXPECT_EQ(call(top.data() + 2 * offset, bottom.data() + 2 * offset, src.data() + offset,
                               previous.data() + offset, n),
                          differs);
                ASSERT_EQ(top, wantTop) << sizeof(Pixel) * 8 << " bpp, offset " << offset << ", length " << n;
                ASSERT_EQ(bottom, wantBottom);
                ASSERT_EQ(previous, src);
            }
        }
    }
}

TEST(PixelRows, ChangedDoublingShowsTheNewRowAndKeepsIt) {
    for (const bool twin : {false, true}) {
        CheckChangedDoublingShowsTheNewRow<uint32_t>(twin);
        CheckChangedDoublingShowsTheNewRow<uint16_t>(twin);
    }
}

TEST(PixelRows, DoubledRowsRepeatEachPixelAsABlockAndWidenEachChannel) {
    const uint16_t src16[] = {0xF800, 0x07E0, 0x001F, 0xFFFF, 0x0000, 0x0821};
    const uint32_t xrgb[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x080408};
    std::vector<uint32_t> top(14, 0xEE), bottom(14, 0xEE);
    platform::DoubleRowToXrgb(top.data(), bottom.data(), src16, 6);
    for (int i = 0; i < 6; ++i)
        for (const std::vector<uint32_t>* row : {&top, &bottom}) {
            EXPECT_EQ((*row)[2 * i], xrgb[i]) << i;
            EXPECT_EQ((*row)[2 * i + 1], xrgb[i]) << i;
        }
    EXPECT_EQ(top[12], 0xEEu);
    EXPECT_EQ(bottom[13], 0xEEu);
    const uint32_t src32[] = {1, 2, 3};
    std::vector<uint32_t> t(8, 0xEE), b(8, 0xEE);
    platform::DoubleRowToXrgb(t.data(), b.data(), src32, 3);
    EXPECT_EQ(t, (std::vector<uint32_t>{1, 1, 2, 2, 3, 3, 0xEE, 0xEE}));
    EXPECT_EQ(b, t);
}

} // namespace
