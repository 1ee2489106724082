// The sprite sheets against the game's sheet table and character templates.
#include <gtest/gtest.h>

#include <cmath>

#include "generated.h"
#include "platform/surface.h"

namespace assetgen::testing {
namespace {

struct Sheet {
    int Index;
    const char* File;
    int W, H;
};
// clang-format off
const Sheet Sheets[] = {
    { 0, "MS_00.bmp",     384,  56}, { 1, "ES_S_00.bmp",   252, 252}, { 2, "ES_S_02.bmp",    42,  42},
    { 4, "ES_M_03.bmp",   126, 128}, { 5, "ES_00.bmp",     384, 204}, { 6, "ES_L_HORN.bmp",  96,  96},
    { 7, "ES_LL_00.bmp",  128, 128}, { 8, "ES_PWL_00.bmp",  64, 112}, { 9, "ES_PWR_00.bmp",  64, 112},
    {10, "ES_PWL_01.bmp",  38,  68}, {11, "ES_PWR_01.bmp",  38,  68}, {12, "Wp_W.bmp",      256, 128},
    {13, "Wp_S.bmp",       64,  56}, {14, "Wp_L.bmp",      192,  72}, {15, "Item_Star.bmp", 128,  96},
    {16, "Blast.bmp",     256, 200},
};

// The character template rows: sheet, last frame, frames per row, cell x, y, w, h, hit radius.
struct Row {
    int Id, Sheet, Last, PerRow, X, Y, W, H, Radius;
};
const Row Rows[] = {
    { 0,  0,  4,  5,   0,   0,  60,  56, 0}, { 1,  0,  5,  3, 300,   0,  28,  28, 0},
    { 2, 12,  1,  2, 224,  96,   8,  32, 0}, { 3,  1, 23,  6,   0,   0,  42,  42, 0},
    { 4,  1, 11,  6,   0, 168,  42,  42, 0}, { 5,  2,  0,  1,   0,   0,  42,  42, 0},
    { 6,  5,  0,  1,   0,  76,  64,  64, 0}, { 7,  5,  0,  1,  64,  76,  64,  64, 0},
    { 8,  5,  2,  3, 128,  76,  64,  64, 0}, { 9,  4,  5,  3,   0,   0,  42,  64, 0},
    {10,  5,  2,  3, 192,  76,  64,  64, 0}, {11,  5,  2,  3, 256,  76,  64,  64, 0},
    {12,  5,  0,  1,   0,   0,  96,  76, 0}, {13,  6,  0,  1,   0,   0,  96,  96, 0},
    {14,  5,  0,  1,  96,   0,  96,  76, 0}, {15,  5,  0,  1, 288,   0,  96,  76, 0},
    {16,  5,  0,  1, 192,   0,  96,  76, 0}, {17,  7,  0,  1,   0,   0, 128, 128, 0},
    {18,  8,  0,  1,   0,   0,  64, 112, 0}, {19,  9,  0,  1,   0,   0,  64, 112, 0},
    {20, 10,  0,  1,   0,   0,  38,  68, 0}, {21, 11,  0,  1,   0,   0,  38,  68, 0},
    {22,  5,  0,  1,   0, 140,  64,  64, 0}, {23,  5,  0,  1,  64, 140,  64,  64, 0},
    {24, 12,  1,  2, 192,   0,  32,  48, 0}, {25, 12,  1,  2, 192,  48,  32,  48, 0},
    {26, 12, 23,  6,   0,   0,  32,  32, 0}, {27, 13,  1,  2,  40,  16,  12,  12, 5},
    {28, 13,  1,  2,   0,   0,  16,  16, 7}, {29, 13,  1,  2,   0,  16,  20,  20, 9},
    {30, 13,  1,  2,  40,  28,  12,  12, 5}, {31, 13,  1,  2,  32,   0,  16,  16, 7},
    {32, 13,  1,  2,   0,  36,  20,  20, 9}, {33, 14, 23,  8,   0,   0,  24,  24, 5},
    {34, 15, 11,  4,   0,   0,  32,  32, 0}, {35, 16, 15, 16,   0, 192,   8,   8, 0},
    {36, 16,  7,  8,   0, 128,  32,  32, 0}, {37, 16,  7,  4,   0,   0,  64,  64, 0},
    {38, 16,  7,  8,   0, 160,  32,  32, 0}, {39, 12,  0,  1, 192,  96,  32,  32, 0},
    {40, 12,  0,  1, 224,  96,  32,  32, 0},
};
// clang-format on

// Still pictures show only frame 0 (8, 10 and 11 overlap one another beyond it); 40 has no user.
bool Shown(const Row& r, int frame) {
    return r.Id != 40 && ((r.Id != 8 && r.Id != 10 && r.Id != 11) || frame == 0);
}

struct Cell {
    int X, Y, W, H;
};
Cell CellOf(const Row& r, int f) {
    return {r.X + r.W * (f % r.PerRow), r.Y + r.H * (f / r.PerRow), r.W, r.H};
}

const Row& RowOf(int id) {
    return *std::find_if(std::begin(Rows), std::end(Rows), [&](const Row& x) { return x.Id == id; });
}

int Visible(const Image& img, const Cell& c) {
    int n = 0;
    for (int y = c.Y; y < c.Y + c.H; ++y)
        for (int x = c.X; x < c.X + c.W; ++x) n += img.At(x, y) != 0;
    return n;
}

float Luma(uint32_t p) {
    return 0.299f * Red(p) + 0.587f * Green(p) + 0.114f * Blue(p);
}

TEST(AssetgenGraphics, EverySheetIsStoredWithItsSize) {
    for (const Sheet& s : Sheets) {
        const std::vector<uint8_t>& bytes = File(std::string("Graphics/") + s.File);
        ASSERT_GE(bytes.size(), 2u) << s.File;
        EXPECT_EQ(bytes[0], 0) << s.File << " keeps its signature";
        EXPECT_EQ(bytes[1], 0) << s.File;
        const Image img = Picture(s.File);
        EXPECT_EQ(img.Width, s.W) << s.File;
        EXPECT_EQ(img.Height, s.H) << s.File;
    }
    const Image back = Picture("D.bmp");
    EXPECT_EQ(back.Width, 360);
    EXPECT_EQ(back.Height, 480);
}

TEST(AssetgenGraphics, EveryShownFrameHasAPictureInsideItsSheet) {
    for (const Row& r : Rows) {
        const Sheet* s = nullptr;
        for (const Sheet& c : Sheets) s = c.Index == r.Sheet ? &c : s;
        ASSERT_TRUE(s);
        const Image img = Picture(s->File);
        for (int f = 0; f <= r.Last; ++f) {
            if (!Shown(r, f)) continue;
            const Cell c = CellOf(r, f);
            ASSERT_LE(c.X + c.W, img.Width) << "template " << r.Id << " frame " << f;
            ASSERT_LE(c.Y + c.H, img.Height) << "template " << r.Id << " frame " << f;
            EXPECT_GE(Visible(img, c), 16) << "template " << r.Id << " frame " << f << " is nearly empty";
        }
    }
}

// Nothing is drawn where no template reads, so no picture spills into a neighbour's cell.
TEST(AssetgenGraphics, NothingLiesOutsideTheTemplateCells) {
    for (const Sheet& s : Sheets) {
        const Image img = Picture(s.File);
        std::vector<bool> used(static_cast<size_t>(img.Width) * img.Height);
        for (const Row& r : Rows) {
            if (r.Sheet != s.Index) continue;
            for (int f = 0; f <= r.Last; ++f) {
                const Cell c = CellOf(r, f);
                for (int y = c.Y; y < std::min(img.Height, c.Y + c.H); ++y)
                    for (int x = c.X; x < std::min(img.Width, c.X + c.W); ++x) used[y * img.Width + x] = true;
            }
        }
        int stray = 0;
        for (int i = 0; i < img.Width * img.Height; ++i) stray += !used[i] && img.Pixels[i] != 0;
        EXPECT_EQ(stray, 0) << s.File;
    }
}

// Black is the colour key: a drawn pixel that turns black in full-screen RGB565 would vanish.
TEST(AssetgenGraphics, NoDrawnPixelTurnsTransparentInRgb565) {
    std::vector<std::string> files = {"Font.bmp"};
    for (const Sheet& s : Sheets) files.push_back(s.File);
    for (const std::string& f : files) {
        const Image img = Picture(f);
        int lost = 0;
        for (uint32_t p : img.Pixels) {
            const uint32_t bgr = (p >> 16 & 0xFF) | (p & 0xFF00) | (p & 0xFF) << 16;
            lost += p != 0 && platform::MapColour(16, bgr) == 0;
        }
        EXPECT_EQ(lost, 0) << f;
    }
}

// What hits must read at once: every pixel within the hit radius is bright, the centre white.
TEST(AssetgenGraphics, BulletHitCirclesSitInsideTheBrightCore) {
    for (const Row& r : Rows) {
        if (r.Radius == 0) continue;
        const Image img = Picture(r.Sheet == 13 ? "Wp_S.bmp" : "Wp_L.bmp");
        for (int f = 0; f <= r.Last; ++f) {
            const Cell c = CellOf(r, f);
            const float cx = static_cast<float>(c.W) / 2, cy = static_cast<float>(c.H) / 2;
            float darkest = 255;
            for (int y = 0; y < c.H; ++y)
                for (int x = 0; x < c.W; ++x) {
                    const float dx = static_cast<float>(x) + 0.5f - cx,
                                dy = static_cast<float>(y) + 0.5f - cy;
                    if (std::sqrt(dx * dx + dy * dy) <= static_cast<float>(r.Radius) - 0.5f)
                        darkest = std::min(darkest, Luma(img.At(c.X + x, c.Y + y)));
                }
            EXPECT_GE(darkest, 150.0f) << "template " << r.Id << " frame " << f;
            const uint32_t centre = img.At(c.X + c.W / 2, c.Y + c.H / 2);
            EXPECT_GE(MinChannel(centre), 230) << "template " << r.Id << " frame " << f;
        }
    }
}

// Drawn mask of a cell, and how much of frame f matches frame 0 turned clockwise by f steps.
float TurnedOverlap(const Image& img, const Row& r, int f) {
    const Cell a = CellOf(r, 0), b = CellOf(r, f);
    const float turn = static_cast<float>(f) * 2.0f * 3.14159265f / static_cast<float>(r.Last + 1);
    const float cs = std::cos(turn), sn = std::sin(turn);
    const float cx = static_cast<float>(r.W) / 2, cy = static_cast<float>(r.H) / 2;
    int both = 0, either = 0;
    for (int y = 0; y < r.H; ++y)
        for (int x = 0; x < r.W; ++x) {
            // The point of frame 0 that lands on (x, y) after the turn.
            const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            const int sx = static_cast<int>(std::floor(cx + dx * cs + dy * sn));
            const int sy = static_cast<int>(std::floor(cy - dx * sn + dy * cs));
            const bool inA = sx >= 0 && sy >= 0 && sx < r.W && sy < r.H && img.At(a.X + sx, a.Y + sy) != 0;
            const bool inB = img.At(b.X + x, b.Y + y) != 0;
            both += inA && inB;
            either += inA || inB;
        }
    return either ? static_cast<float>(both) / static_cast<float>(either) : 0;
}

// Frame k of a strip chosen by heading points along 15 k degrees (0 right, 90 down): clockwise
// on screen. Frame 0 of the long bullet lies along the x axis.
TEST(AssetgenGraphics, HeadingStripsTurnClockwiseFromFacingRight) {
    struct Strip {
        int Id;
        const char* File;
    };
    for (const Strip& s : {
             Strip{3,  "ES_S_00.bmp"},
             Strip{26, "Wp_W.bmp"   },
             Strip{33, "Wp_L.bmp"   }
    }) {
        const Row& r = RowOf(s.Id);
        const Image img = Picture(s.File);
        for (int f = 1; f <= r.Last; ++f)
            EXPECT_GE(TurnedOverlap(img, r, f), 0.75f) << "template " << r.Id << " frame " << f;
    }
    const Image longBullet = Picture("Wp_L.bmp");
    int wide = 0, tall = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            if (longBullet.At(x, y))
                wide = std::max(wide, std::abs(2 * x - 23)), tall = std::max(tall, std::abs(2 * y - 23));
    EXPECT_GT(wide, tall + 4);
}

// The share of the pixels drawn in either of two cells whose brightness differs clearly (by
// more than 40 of 255, or drawn in one cell only).
float ChangedShare(const Image& img, const Cell& a, const Cell& b) {
    int changed = 0, drawn = 0;
    for (int y = 0; y < a.H; ++y)
        for (int x = 0; x < a.W; ++x) {
            const uint32_t pa = img.At(a.X + x, a.Y + y), pb = img.At(b.X + x, b.Y + y);
            if (!pa && !pb) continue;
            ++drawn;
            changed += !pa || !pb || std::abs(Luma(pa) - Luma(pb)) > 40;
        }
    return drawn ? static_cast<float>(changed) / static_cast<float>(drawn) : 0;
}

// An oval needle looks the same both ways: its 24 headings would show only 12 pictures. The
// needle has a tip and a tail, so a heading and its opposite differ in a good part of the cell.
TEST(AssetgenGraphics, NeedleHeadingsDifferFromTheirOpposites) {
    const Image img = Picture("Wp_L.bmp");
    const Row& r = RowOf(33);
    for (int f = 0; f < 12; ++f)
        EXPECT_GE(ChangedShare(img, CellOf(r, f), CellOf(r, f + 12)), 0.3f) << "frame " << f;
}

// The medium craft's fan and running lights move: every frame differs from the one before it
// in at least a tenth of the craft's pixels.
TEST(AssetgenGraphics, MediumCraftAnimationIsVisible) {
    const Image img = Picture("ES_M_03.bmp");
    const Row& r = RowOf(9);
    for (int f = 0; f <= r.Last; ++f)
        EXPECT_GE(ChangedShare(img, CellOf(r, f), CellOf(r, (f + 1) % (r.Last + 1))), 0.1f) << "frame " << f;
}

// The four large craft share a cell size but not a shape: no two outlines overlap by more than
// two thirds.
TEST(AssetgenGraphics, LargeCraftHaveTheirOwnSilhouettes) {
    const Image img = Picture("ES_00.bmp");
    const int ids[] = {12, 14, 15, 16};
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) {
            const Cell a = CellOf(RowOf(ids[i]), 0), b = CellOf(RowOf(ids[j]), 0);
            int both = 0, either = 0;
            for (int y = 0; y < a.H; ++y)
                for (int x = 0; x < a.W; ++x) {
                    const bool pa = img.At(a.X + x, a.Y + y) != 0, pb = img.At(b.X + x, b.Y + y) != 0;
                    both += pa && pb;
                    either += pa || pb;
                }
            EXPECT_LE(3 * both, 2 * either) << "templates " << ids[i] << " and " << ids[j];
        }
}

// Hue in degrees and saturation 0..1 of a pixel.
std::pair<float, float> HueSaturation(uint32_t p) {
    const float r = static_cast<float>(Red(p)), g = static_cast<float>(Green(p)),
                b = static_cast<float>(Blue(p));
    const float hi = std::max({r, g, b}), lo = std::min({r, g, b});
    if (hi <= 0 || hi == lo) return {0, 0};
    const float d = hi - lo;
    float h = hi == r ? std::fmod((g - b) / d + 6, 6.0f) : hi == g ? (b - r) / d + 2 : (r - g) / d + 4;
    return {h * 60, d / hi};
}

// Crimson: a strongly coloured red leaning to purple, the boss's own family (the red lights of
// other craft lean to orange).
bool IsCrimson(uint32_t p) {
    const auto [h, s] = HueSaturation(p);
    return s >= 0.5f && h >= 330;
}

// The boss and its arms wear a colour no ordinary craft uses: most of their pixels are crimson,
// next to none of any other craft's.
TEST(AssetgenGraphics, BossWearsAColourOfItsOwn) {
    struct Craft {
        int Id;
        const char* File;
    };
    const Craft crafts[] = {
        {3,  "ES_S_00.bmp"  },
        {4,  "ES_S_00.bmp"  },
        {5,  "ES_S_02.bmp"  },
        {6,  "ES_00.bmp"    },
        {7,  "ES_00.bmp"    },
        {8,  "ES_00.bmp"    },
        {9,  "ES_M_03.bmp"  },
        {10, "ES_00.bmp"    },
        {11, "ES_00.bmp"    },
        {12, "ES_00.bmp"    },
        {13, "ES_L_HORN.bmp"},
        {14, "ES_00.bmp"    },
        {15, "ES_00.bmp"    },
        {16, "ES_00.bmp"    },
        {17, "ES_LL_00.bmp" },
        {18, "ES_PWL_00.bmp"},
        {19, "ES_PWR_00.bmp"},
        {20, "ES_PWL_01.bmp"},
        {21, "ES_PWR_01.bmp"},
        {22, "ES_00.bmp"    },
        {23, "ES_00.bmp"    },
    };
    for (const Craft& c : crafts) {
        const Image img = Picture(c.File);
        const Cell cell = CellOf(RowOf(c.Id), 0);
        int crimson = 0, drawn = 0;
        for (int y = cell.Y; y < cell.Y + cell.H; ++y)
            for (int x = cell.X; x < cell.X + cell.W; ++x) {
                drawn += img.At(x, y) != 0;
                crimson += IsCrimson(img.At(x, y));
            }
        const float share = static_cast<float>(crimson) / static_cast<float>(std::max(drawn, 1));
        if (c.Id >= 17 && c.Id <= 21)
            EXPECT_GE(share, 0.4f) << "template " << c.Id;
        else
            EXPECT_LE(share, 0.03f) << "template " << c.Id;
    }
}

// The round bullets come in two colour families, sizes 27 to 29 and 30 to 32, each of one hue
// range, far from each other and from the needle's green.
TEST(AssetgenGraphics, BulletFamiliesKeepApartInHue) {
    // The mean hue of the strongly coloured pixels of frame 0 (as a direction, so red wraps).
    auto hue = [](const Image& img, const Row& r) {
        const Cell c = CellOf(r, 0);
        float sx = 0, sy = 0;
        for (int y = c.Y; y < c.Y + c.H; ++y)
            for (int x = c.X; x < c.X + c.W; ++x) {
                const auto [h, s] = HueSaturation(img.At(x, y));
                if (s < 0.5f) continue;
                sx += std::cos(h * 3.14159265f / 180), sy += std::sin(h * 3.14159265f / 180);
            }
        return std::fmod(std::atan2(sy, sx) * 180 / 3.14159265f + 360, 360.0f);
    };
    auto apart = [](float a, float b) {
        const float d = std::fmod(std::abs(a - b), 360.0f);
        return std::min(d, 360 - d);
    };
    const Image round = Picture("Wp_S.bmp");
    const float needle = hue(Picture("Wp_L.bmp"), RowOf(33));
    const float first[] = {hue(round, RowOf(27)), hue(round, RowOf(28)), hue(round, RowOf(29))};
    const float second[] = {hue(round, RowOf(30)), hue(round, RowOf(31)), hue(round, RowOf(32))};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            EXPECT_LE(apart(first[i], first[j]), 40.0f) << "templates " << 27 + i << ", " << 27 + j;
            EXPECT_LE(apart(second[i], second[j]), 40.0f) << "templates " << 30 + i << ", " << 30 + j;
            EXPECT_GE(apart(first[i], second[j]), 50.0f) << "templates " << 27 + i << ", " << 30 + j;
        }
        EXPECT_GE(apart(first[i], needle), 90.0f) << "template " << 27 + i;
        EXPECT_GE(apart(second[i], needle), 90.0f) << "template " << 30 + i;
    }
}

TEST(AssetgenGraphics, GenerationIsDeterministic) {
    std::string error;
    const auto again = GenerateAssets(&error);
    ASSERT_TRUE(again) << error;
    ASSERT_EQ(again->size(), Generated().size());
    for (size_t i = 0; i < again->size(); ++i)
        EXPECT_EQ((*again)[i].Bytes, Generated()[i].Bytes) << (*again)[i].Path;
}

TEST(AssetgenGraphics, GeneratesExactlyTheFilesTheGameReads) {
    std::vector<std::string> expect = {"Graphics/Font.bmp", "Graphics/D.bmp"};
    for (const Sheet& s : Sheets) expect.push_back(std::string("Graphics/") + s.File);
    for (const char* f : {"Select_00", "Item", "MS_Shot_00", "MS_Shot_01", "MS_Shot_02", "ES_Shot_00",
                          "ES_Shot_01", "MS_Blast", "ES_Blast_00", "ES_Blast_01", "ES_Blast_02"})
        expect.push_back(std::string("Se/") + f + ".wav");
    for (int s = 1; s <= 5; ++s) expect.push_back("Bgm/stg0" + std::to_string(s) + ".mid");
    std::vector<std::string> got;
    for (const Asset& a : Generated()) got.push_back(a.Path);
    std::sort(expect.begin(), expect.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expect);
}

} // namespace
} // namespace assetgen::testing
