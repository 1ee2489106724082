// What the real platform shows, read back from the window's surface on SDL's dummy video driver,
// whose renderer is the software one: sharp pictures at their size and doubled, black around the
// lit band, also after the band moves.
#include "platform/sdl/sdl_platform.h"
#include "platform/surface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// A picture where neighbouring pixels differ, so a shifted or unscaled copy shows.
platform::Surface Pattern(int w, int h, int bits, uint32_t seed) {
    platform::Surface s = platform::CreateSurface(w, h, bits);
    uint32_t v = seed;
    for (int i = 0; i < w * h; ++i) {
        v = v * 1664525u + 1013904223u;
        if (bits == 32)
            s.Pixels32[static_cast<size_t>(i)] = (v >> 8) | 0x010101u;
        else
            s.Pixels16[static_cast<size_t>(i)] = static_cast<uint16_t>((v >> 16) | 0x0821u);
    }
    return s;
}

struct Shown {
    int W = 0, H = 0;
    std::vector<uint32_t> Pixels; // XRGB, the top byte cleared
};

Shown ReadWindow(SDL_Window* window) {
    SDL_Surface* out = SDL_GetWindowSurface(window);
    Shown s;
    if (!out || out->format->BytesPerPixel != 4) return s;
    s.W = out->w;
    s.H = out->h;
    for (int y = 0; y < out->h; ++y)
        for (int x = 0; x < out->w; ++x)
            s.Pixels.push_back(static_cast<const uint32_t*>(out->pixels)[y * (out->pitch / 4) + x] &
                               0xFFFFFF);
    return s;
}

// Counts the pixels that differ from what the band [left, right) of frame, scaled by k with the
// picture centred, and black everywhere else would show.
int Mismatches(const Shown& shown, const platform::Surface& frame, int k, int left, int right) {
    std::vector<uint32_t> xrgb;
    platform::ConvertToXrgb(frame, xrgb);
    const int ox = (shown.W - k * frame.Width) / 2, oy = (shown.H - k * frame.Height) / 2;
    int bad = 0;
    for (int y = 0; y < shown.H; ++y)
        for (int x = 0; x < shown.W; ++x) {
            const int px = x - ox, py = y - oy;
            const bool inBand = px >= k * left && px < k * right && py >= 0 && py < k * frame.Height;
            const uint32_t want =
                inBand ? xrgb[static_cast<size_t>(py / k) * frame.Width + px / k] & 0xFFFFFF : 0u;
            bad += shown.Pixels[static_cast<size_t>(y) * shown.W + x] != want;
        }
    return bad;
}

class DummyWindow {
  public:
    DummyWindow(int w, int h) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        plat_ = std::make_unique<platform::SdlPlatform>();
        plat_->CreateMainWindow(w, h);
        plat_->OpenDisplay(platform::DisplayMode::Windowed);
    }
    platform::SdlPlatform& Plat() { return *plat_; }
    SDL_Window* Window() { return plat_->WindowForTests(); }
    // Something other than black all over the window's surface, as a stale picture would leave it.
    void Scribble() {
        SDL_Surface* out = SDL_GetWindowSurface(Window());
        ASSERT_NE(out, nullptr);
        SDL_FillRect(out, nullptr, 0x00FF00FF);
    }

  private:
    std::unique_ptr<platform::SdlPlatform> plat_;
};

TEST(SdlPresent, SharpPicturesShowTheirBandExactlyAndBlackAroundItAsTheBandMoves) {
    struct Case {
        const char* Name;
        int WindowW, WindowH, PicW, PicH, Bits, Scale;
    };
    const Case cases[] = {
        {"doubled, 16 bit, letterboxed", 1280, 1024, 640, 480, 16, 2},
        {"doubled, 32 bit",              720,  960,  360, 480, 32, 2},
        {"own size, 32 bit",             360,  480,  360, 480, 32, 1},
        {"own size, 16 bit",             640,  480,  640, 480, 16, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        DummyWindow win(c.WindowW, c.WindowH);
        ASSERT_NE(win.Window(), nullptr);
        // The band moves inward, then out, then goes; each picture differs from the last.
        const platform::ColumnBand bands[] = {
            {0,              c.PicW        },
            {c.PicW / 4,     c.PicW * 3 / 4},
            {c.PicW / 4 + 3, c.PicW * 3 / 4},
            {0,              c.PicW        },
            {5,              5             },
        };
        win.Scribble();
        uint32_t seed = 1;
        for (const platform::ColumnBand& band : bands) {
            const platform::Surface frame = Pattern(c.PicW, c.PicH, c.Bits, seed++);
            win.Plat().Present(frame, band);
            const Shown shown = ReadWindow(win.Window());
            ASSERT_EQ(shown.W, c.WindowW);
            ASSERT_EQ(shown.H, c.WindowH);
            EXPECT_EQ(Mismatches(shown, frame, c.Scale, band.Left, band.Right), 0)
                << "band " << band.Left << ".." << band.Right;
        }
    }
}

// At the same band the window keeps what it showed: a picture changed in a few places (some outside
// the band), then not at all, then everywhere, shows exactly each time.
TEST(SdlPresent, APictureChangedInPlacesAtTheSameBandShowsExactly) {
    struct Case {
        const char* Name;
        int WindowW, WindowH, PicW, PicH, Bits, Scale;
    };
    const Case cases[] = {
        {"own size, 32 bit",             360,  480,  360, 480, 32, 1},
        {"doubled, 32 bit",              720,  960,  360, 480, 32, 2},
        {"doubled, 16 bit, letterboxed", 1280, 1024, 640, 480, 16, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        DummyWindow win(c.WindowW, c.WindowH);
        ASSERT_NE(win.Window(), nullptr);
        const platform::ColumnBand band{20, c.PicW - 20};
        platform::Surface frame = Pattern(c.PicW, c.PicH, c.Bits, 1);
        win.Plat().Present(frame, band);
        const struct {
            int X, Y;
        } spots[] = {
            {20,          0         },
            {c.PicW - 21, c.PicH - 1},
            {100,         200       },
            {101,         200       },
            {180,         17        },
            {0,           5         },
            {c.PicW - 1,  6         },
        };
        for (const auto& p : spots) {
            const size_t i = static_cast<size_t>(p.Y) * c.PicW + p.X;
            if (c.Bits == 32)
                frame.Pixels32[i] ^= 0x00FFFFFFu;
            else
                frame.Pixels16[i] ^= 0xFFFFu;
        }
        for (int round = 0; round < 2; ++round) {
            win.Plat().Present(frame, band);
            EXPECT_EQ(Mismatches(ReadWindow(win.Window()), frame, c.Scale, band.Left, band.Right), 0)
                << "round " << round;
        }
        frame = Pattern(c.PicW, c.PicH, c.Bits, 2);
        win.Plat().Present(frame, band);
        EXPECT_EQ(Mismatches(ReadWindow(win.Window()), frame, c.Scale, band.Left, band.Right), 0);
    }
}

} // namespace
