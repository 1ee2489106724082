// Enemy bullets (Wp_S, Wp_L), the item star (Item_Star) and explosions (Blast).
#include <algorithm>
#include <cmath>

#include "sprite_cells.h"

namespace assetgen {

namespace {

// One saturated rim hue per bullet template; the core is always near white.
struct BulletHue {
    int Template;
    Rgb Rim;
};
// clang-format off
constexpr BulletHue BulletHues[] = {
    {27, Hex(0xFFD020)}, // yellow
    {28, Hex(0xFF30D0)}, // magenta
    {29, Hex(0xFF7010)}, // orange
    {30, Hex(0x40FF60)}, // green
    {31, Hex(0x20E0FF)}, // cyan
    {32, Hex(0xA050FF)}, // violet
};
// clang-format on

// A round bullet: a white core that covers the hit radius, a thin saturated rim that pulses.
void PaintRoundBullet(Painter& p, int frame, const CellStrip& s, Rgb rim) {
    const float half = static_cast<float>(s.Width) / 2.0f;
    const float core = static_cast<float>(s.HitRadius) / half; // the core reaches the hit radius
    const Rgb edge = frame == 0 ? rim : Mix(rim, Hex(0xFFFFFF), 0.25f);
    p.Radial(
        {
            0, 0
    },
        half, half,
        {{0, Hex(0xFFFFFF), 1},
         {core * 0.5f, Hex(0xFFFFFF), 1},
         {core, Mix(Hex(0xFFFFFF), rim, 0.6f), 1},
         {core + 0.01f, edge, 1},
         {0.95f, Scale(edge, 0.85f), 1},
         {1, Scale(edge, 0.6f), 0.5f}});
}

// The long bullet: an elongated white core along the heading inside a hot pink rim.
void PaintLongBullet(Painter& p, int frame) {
    p.Angle = HeadingOf(frame, 24);
    const Rgb rim = Hex(0xFF3060);
    p.Radial(
        {
            0, 0
    },
        11, 7.5f, {{0, rim, 1}, {0.8f, Scale(rim, 0.85f), 1}, {1, Scale(rim, 0.6f), 0.4f}});
    p.Radial(
        {
            0.5f, 0
    },
        8, 5.6f, {{0, Hex(0xFFFFFF), 1}, {0.55f, Hex(0xFFFFFF), 1}, {1, Mix(Hex(0xFFFFFF), rim, 0.55f), 1}});
}

// A gold star that spins about its vertical axis; a glint travels round it over the 12 frames.
void PaintStar(Painter& p, int frame) {
    const float squeeze = std::max(0.22f, std::abs(std::cos(static_cast<float>(frame) * 15 * Deg)));
    const Rgb gold = Hex(0xE8B020);
    const Rgb deep = Hex(0xA86810);
    for (int i = 0; i < 5; ++i) {
        const float a = (-90.0f + 72.0f * static_cast<float>(i)) * Deg;
        const float b1 = a - 36 * Deg, b2 = a + 36 * Deg;
        const Vec tip{13.5f * std::cos(a) * squeeze, 13.5f * std::sin(a)};
        const Vec in1{5.8f * std::cos(b1) * squeeze, 5.8f * std::sin(b1)};
        const Vec in2{5.8f * std::cos(b2) * squeeze, 5.8f * std::sin(b2)};
        const Vec n1{std::cos(a - 20 * Deg), std::sin(a - 20 * Deg)};
        const Vec n2{std::cos(a + 20 * Deg), std::sin(a + 20 * Deg)};
        p.Poly(
            {
                {0, 0},
                in1, tip
        },
            gold, n1, 0.55f);
        p.Poly(
            {
                {0, 0},
                tip, in2
        },
            deep, n2, 0.55f);
    }
    p.Ellipse({0, 0}, 2.5f * squeeze + 0.5f, 2.5f, Hex(0xFFF0A0), {}, 0);
    const float g = static_cast<float>(frame) * 30 * Deg - 90 * Deg;
    const Vec at{9.0f * std::cos(g) * squeeze, 9.0f * std::sin(g)};
    p.Glow(at, 5, Hex(0xFFFFFF), Hex(0xFFD060), 1.0f);
    p.Line({at.X - 4, at.Y}, {at.X + 4, at.Y}, 1, Hex(0xFFFFFF), 0.9f);
    p.Line({at.X, at.Y - 4}, {at.X, at.Y + 4}, 1, Hex(0xFFFFFF), 0.9f);
}

// Heat of a flame, 1 white .. 0 smoke.
Rgb FireColour(float heat) {
    // clang-format off
    constexpr Rgb ramp[] = {Hex(0x302828), Hex(0x604038), Hex(0xC02818), Hex(0xF06010), Hex(0xFFB020),
                            Hex(0xFFF0A0), Hex(0xFFFFFF)};
    // clang-format on
    const float t = std::clamp(heat, 0.0f, 1.0f) * 6.0f;
    const int i = std::min(5, static_cast<int>(t));
    return Mix(ramp[i], ramp[i + 1], t - static_cast<float>(i));
}

// An explosion: puffs that spread, cool and thin out towards the last frame.
void PaintExplosion(Painter& p, int frame, float size, uint64_t seed) {
    const float t = static_cast<float>(frame) / 7.0f;
    Rng rng(seed);
    const int puffs = 9;
    for (int i = 0; i < puffs; ++i) {
        const float a = rng.Uniform() * 2 * Pi, d = 0.25f + 0.55f * rng.Uniform(),
                    r = 0.25f + 0.2f * rng.Uniform();
        const float spread = size * (0.35f + 0.65f * std::sqrt(t));
        const Vec c{std::cos(a) * d * spread, std::sin(a) * d * spread};
        const float rad = size * r * (1.1f - 0.55f * t);
        const float heat = 1.05f - 1.15f * t - 0.2f * d;
        const float body = 1.0f - 0.75f * t * t; // later frames are thinner
        p.Radial(c, rad, rad,
                 {
                     {0,    FireColour(heat + 0.25f), body        },
                     {0.6f, FireColour(heat),         body * 0.85f},
                     {1,    FireColour(heat - 0.2f),  0           }
        });
    }
    if (t < 0.5f) p.Glow({0, 0}, size * (0.5f - 0.4f * t), Hex(0xFFFFFF), Hex(0xFFC040), 1.0f - 1.6f * t);
    if (t > 0.15f) { // a thin shock ring
        const float rr = size * (0.4f + 0.6f * t);
        p.Radial(
            {
                0, 0
        },
            rr, rr,
            {{0, Hex(0x000000), 0},
             {0.82f, Hex(0xFFA040), 0},
             {0.92f, Hex(0xFFD080), 0.6f * (1 - t)},
             {1, Hex(0xFF8030), 0}},
            Blend::Add);
    }
}

// A muzzle flash: four bright spikes and a core that shrink away.
void PaintMuzzleFlash(Painter& p, int frame) {
    const float k = 1.0f - static_cast<float>(frame) / 8.0f;
    p.Angle = static_cast<float>(frame) * 20 * Deg;
    for (int i = 0; i < 4; ++i) {
        p.Angle = (static_cast<float>(frame) * 20.0f + 90.0f * static_cast<float>(i)) * Deg;
        p.Radial(
            {
                6 * k, 0
        },
            9 * k + 1, 1.6f * k + 0.6f, {{0, Hex(0xFFF8E0), 1}, {1, Hex(0xFF9030), 0}}, Blend::Add);
    }
    p.Angle = 0;
    p.Glow({0, 0}, 7 * k + 2, Hex(0xFFFFFF), Hex(0xFFA040), 1.0f);
}

// A metal shard with a hot edge, turned in 22.5 degree steps.
void PaintDebris(Painter& p, int frame) {
    p.Angle = HeadingOf(frame, 16);
    p.Poly(
        {
            {3.5f,  0    },
            {-2.5f, -2.5f},
            {-1.5f, 2.5f }
    },
        Hex(0x9098A8), {0.3f, -0.7f}, 0.6f);
    p.Line({3.5f, 0}, {-1.5f, 2.5f}, 1.0f, Hex(0xFFA040));
}

} // namespace

Image PaintBulletSheet() {
    Image sheet(64, 56);
    for (const BulletHue& h : BulletHues) {
        const CellStrip& s = Strip(h.Template);
        PaintStrip(sheet, h.Template, [&](Painter& p, int f) { PaintRoundBullet(p, f, s, h.Rim); });
    }
    return sheet;
}

Image PaintLongBulletSheet() {
    Image sheet(192, 72);
    PaintStrip(sheet, 33, PaintLongBullet);
    return sheet;
}

Image PaintItemSheet() {
    Image sheet(128, 96);
    PaintStrip(sheet, 34, PaintStar);
    return sheet;
}

Image PaintBlastSheet() {
    Image sheet(256, 200);
    PaintStrip(sheet, 37, [](Painter& p, int f) { PaintExplosion(p, f, 30, 37); });
    PaintStrip(sheet, 38, [](Painter& p, int f) { PaintExplosion(p, f, 15, 38); });
    PaintStrip(sheet, 36, PaintMuzzleFlash);
    PaintStrip(sheet, 35, PaintDebris);
    return sheet;
}

} // namespace assetgen
