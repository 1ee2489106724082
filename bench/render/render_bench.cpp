// Drawing speed: colour-keyed sprite copies, bitmap-font glyphs and a crowded game frame, at
// both pixel depths. Run: build/bench/render/render_bench
#include "game/objects/pools.h"
#include "game/objects/records.h"
#include "game/persistence/settings.h"
#include "game/render/display.h"
#include "game/render/sprites.h"
#include "game/render/text.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace md;

namespace {

// Depth 32: a 360 x 480 window; depth 16: the 640 x 480 full screen.
void UseDepth(int bpp) {
    // Windowed and the surface width are chosen from the same bpp, so drawing code that reads the
    // setting sees a matching back surface.
    Settings.Windowed = bpp == 32 ? 1 : 0;
    // Resetting the whole state drops sheets and heights left by the previous benchmark, so
    // callers must assign their surfaces after UseDepth, not before.
    Display = DisplayState{};
    Display.DisplayBitsPerPixel = bpp;
    Display.BackSurface = platform::CreateSurface(bpp == 32 ? 360 : 640, 480, bpp);
}

// A sheet of discs on black: about three quarters of every cell is opaque.
platform::Surface DiscSheet(int w, int h, int cell, int bpp) {
    platform::Surface s = platform::CreateSurface(w, h, bpp);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Offsets run from the cell's centre: with cell 32 they span -16 to 15. The disc test
            // is then against 256, so dx = 15 on the centre row is drawn and dx = -16 is not. The
            // fill 0x861F is 0x80C0FF reduced to 5-6-5 bits.
            const int dx = x % cell - cell / 2, dy = y % cell - cell / 2;
            if (dx * dx + dy * dy < cell * cell / 4)
                platform::PutPixel(s, x, y, bpp == 32 ? 0x80C0FFu : 0x861Fu);
        }
    s.ColourKeyed = true;
    return s;
}

CharacterRecord Sprite(int sheet, int w, int h, float x, float y, int frame, int perRow) {
    CharacterRecord r{};
    r.SheetIndex = sheet;
    r.Width = w;
    r.Height = h;
    r.FramesPerRow = perRow;
    r.X = x;
    r.Y = y;
    r.Frame = frame;
    return r;
}

void BM_KeyedSprite32x32(benchmark::State& state) {
    const int bpp = static_cast<int>(state.range(0));
    UseDepth(bpp);
    // 256 x 128 pixels hold 8 x 4 cells of 32, which gives the 32 frames that i & 31 steps through
    // at 8 per row.
    Display.SpriteSheets[12] = DiscSheet(256, 128, 32, bpp);
    CharacterRecord r = Sprite(12, 32, 32, 0, 0, 0, 8);
    int i = 0;
    for (auto _ : state) {
        // The remainders stop at 327 and 447, so a 32-pixel sprite ends by 359 and 479 and fits
        // even the narrower 360 x 480 surface. For i = 9 the position is (5, 29).
        r.X = static_cast<float>((i * 37) % 328);
        r.Y = static_cast<float>((i * 53) % 448);
        r.Frame = i & 31;
        DrawCharacterSprite(r);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KeyedSprite32x32)->Arg(16)->Arg(32);

void BM_BitmapGlyphs(benchmark::State& state) {
    const int bpp = static_cast<int>(state.range(0));
    UseDepth(bpp);
    Display.FontSurface = DiscSheet(256, 272, 12, bpp);
    const std::string line = "SCORE 0123456789 HI 987654321";
    int i = 0;
    for (auto _ : state) {
        // Rows step by 16 and wrap after 29 lines, the last at y = 448.
        DrawText(0, (i * 16) % 464, line, i & 1, 0);
        ++i;
    }
    // An item is one character, spaces included: 29 for each call.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(line.size()));
}
BENCHMARK(BM_BitmapGlyphs)->Arg(16)->Arg(32);

// 2000 enemy bullets (12, 16 and 20 px), 100 enemies (64 x 64) and 300 player shots (32 x 48).
void BM_CrowdedFrame(benchmark::State& state) {
    const int bpp = static_cast<int>(state.range(0));
    UseDepth(bpp);
    Display.SpriteSheets[5] = DiscSheet(384, 408, 64, bpp);
    // Half of the sheet's 408 rows; sheet 13 likewise gets 56 of its 112.
    Display.SheetHeights[5] = 204;
    Display.SpriteSheets[12] = DiscSheet(256, 128, 32, bpp);
    Display.SpriteSheets[13] = DiscSheet(64, 112, 16, bpp);
    Display.SheetHeights[13] = 56;
    std::vector<CharacterRecord> bullets, shots;
    std::vector<ShipRecord> enemies;
    for (int i = 0; i < 2000; ++i) {
        const int size = 12 + 4 * (i % 3);
        // x runs from -5 to 364 and y from -5 to 484, so some bullets reach past the surface's
        // edges and the clipping cost is measured too.
        CharacterRecord b = Sprite(13, size, size, static_cast<float>((i * 7) % 370) - 5,
                                   static_cast<float>((i * 13) % 490) - 5, i & 1, 2);
        b.Flash = (i % 10 == 0) ? -1 : 0;
        bullets.push_back(b);
    }
    for (int i = 0; i < 100; ++i) {
        ShipRecord e{};
        e.SheetIndex = 5;
        e.Width = 64;
        e.Height = 64;
        e.FramesPerRow = 3;
        // Rows 76 to 139 are read, inside the 204 set for this sheet.
        e.SrcY = 76;
        e.X = static_cast<float>((i * 31) % 340) - 10;
        e.Y = static_cast<float>((i * 17) % 300) - 10;
        e.Frame = i % 3;
        e.Flash = (i % 7 == 0) ? -1 : 0;
        enemies.push_back(e);
    }
    for (int i = 0; i < 300; ++i)
        shots.push_back(Sprite(12, 32, 48, static_cast<float>((i * 11) % 340),
                               static_cast<float>((i * 29) % 460), i & 1, 2));
    for (auto _ : state) {
        // Clearing inside the timed loop makes each pass start from the same picture; bullets are
        // drawn last, over ships and shots.
        platform::FillSurface(Display.BackSurface, 0);
        for (const ShipRecord& e : enemies) DrawShipSprite(e);
        for (const CharacterRecord& s : shots) DrawCharacterSprite(s);
        for (const CharacterRecord& b : bullets) DrawCharacterSprite(b);
        benchmark::DoNotOptimize(Display.BackSurface.Pixels16.data());
        benchmark::DoNotOptimize(Display.BackSurface.Pixels32.data());
    }
    // 100 enemies + 300 shots + 2000 bullets; change this figure together with the loops above.
    state.SetItemsProcessed(state.iterations() * 2400);
}
BENCHMARK(BM_CrowdedFrame)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);

// The cleared full-screen picture (black with the two white bars) and its conversion to the
// 32-bit pixels of the display texture: the whole 640 columns, and the 368-column playfield band.
void BM_ClearFullScreen(benchmark::State& state) {
    UseDepth(16);
    for (auto _ : state) {
        ClearDrawingSurface();
        benchmark::DoNotOptimize(Display.BackSurface.Pixels16.data());
    }
    // Two bytes per pixel, 614400 for each clear.
    state.SetBytesProcessed(state.iterations() * 640 * 480 * 2);
}
BENCHMARK(BM_ClearFullScreen)->Unit(benchmark::kMicrosecond);

void BM_ConvertFullScreen(benchmark::State& state) {
    UseDepth(16);
    ClearDrawingSurface();
    const int columns = static_cast<int>(state.range(0));
    // The band is centred: 368 columns give 136 to 504, and 640 give 0 to 640.
    const platform::ColumnBand band{(640 - columns) / 2, (640 + columns) / 2};
    // Kept outside the loop so that later passes can reuse its storage.
    std::vector<uint32_t> out;
    for (auto _ : state) {
        platform::ConvertColumnsToXrgb(Display.BackSurface, band, out);
        benchmark::DoNotOptimize(out.data());
    }
    // Counts the 16-bit source bytes, not the 32-bit output: 353280 per pass for 368 columns.
    state.SetBytesProcessed(state.iterations() * columns * 480 * 2);
}
BENCHMARK(BM_ConvertFullScreen)->Arg(640)->Arg(368)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
