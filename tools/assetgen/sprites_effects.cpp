// Enemy bullets (Wp_S, Wp_L), the item star (Item_Star) and explosions (Blast).
#include <algorithm>
#include <cmath>

#include "sprite_cells.h"

namespace assetgen {

namespace {

// One saturated rim hue per round bullet template, in two families: rose to magenta for the
// first row of sizes (27, 28, 29), violet to indigo for the second (30, 31, 32). The needle has a
// green of its own; the core is always near white.
struct BulletHue {
    int Template;
    Rgb Rim;
};
// clang-format off
constexpr BulletHue BulletHues[] = {
    {27, Hex(0xFF3050)}, // rose
    {28, Hex(0xFF2890)}, // pink
    {29, Hex(0xFF30C0)}, // magenta
    {30, Hex(0x9070FF)}, // violet
    {31, Hex(0x7464FF)}, // blue violet
    {32, Hex(0x5C6CFF)}, // indigo
};
constexpr Rgb NeedleRim = Hex(0x90FF30); // lime
// clang-format on

// A round bullet: a white core that covers the hit radius, a saturated rim that pulses.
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

// Half-width of the needle's body at x along its axis (nose at +11.5, tail at -11.5): a long
// pointed ogive ahead of the centre, a shorter taper behind it.
float NeedleHalfWidth(float x, float widest) {
    if (x >= 0) return widest * (1.0f - std::pow(std::min(x / 11.5f, 1.0f), 1.7f));
    return widest * (1.0f - std::pow(std::min(-x / 11.0f, 1.0f), 2.2f));
}

// The needle: a lime lance pointed at its heading, a white-hot streak towards the tip and a
// forked tail, so each of its 24 headings reads at a glance. The green body covers the hit
// circle, the white streak the middle of it.
void PaintNeedle(Painter& p, int frame) {
    p.Angle = HeadingOf(frame, 24);
    auto outline = [](float widest, float nose, float tail) {
        std::vector<Vec> pts;
        for (int i = 0; i <= 16; ++i) { // the upper side from nose to tail
            const float x = nose + (tail - nose) * static_cast<float>(i) / 16.0f;
            pts.push_back({x, -NeedleHalfWidth(x, widest)});
        }
        for (int i = 16; i >= 0; --i) {
            const float x = nose + (tail - nose) * static_cast<float>(i) / 16.0f;
            pts.push_back({x, NeedleHalfWidth(x, widest)});
        }
        return pts;
    };
    // Two tail fins behind the body, a notch between them.
    for (float s : {-1.0f, 1.0f})
        p.Poly(
            {
                {-4.0f,  2.8f * s},
                {-11.9f, 4.6f * s},
                {-9.8f,  1.0f * s}
        },
            Scale(NeedleRim, 0.6f), {0, 0.8f * s}, 0.3f);
    p.Poly(outline(5.5f, 11.9f, -9.6f), Scale(NeedleRim, 0.5f), {}, 0);
    p.Poly(outline(4.95f, 10.9f, -8.6f), NeedleRim, {}, 0);
    // The hot streak: brightest just behind the tip.
    p.Poly(
        {
            {11.0f, 0    },
            {4.0f,  -2.2f},
            {-4.5f, -1.6f},
            {-6.5f, 0    },
            {-4.5f, 1.6f },
            {4.0f,  2.2f }
    },
        Mix(NeedleRim, Hex(0xFFFFFF), 0.75f), {}, 0);
    p.Poly(
        {
            {9.0f,  0    },
            {4.0f,  -1.3f},
            {-3.0f, -0.9f},
            {-3.0f, 0.9f },
            {4.0f,  1.3f }
    },
        Hex(0xFFFFFF), {}, 0);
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
    PaintStrip(sheet, 33, PaintNeedle);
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
