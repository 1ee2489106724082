// The player's ship, its options and exhaust (MS_00) and its shots (Wp_W).
#include <cmath>

#include "sprite_cells.h"

namespace assetgen {

namespace {

constexpr Rgb HullWhite = Hex(0xB8C4D8);
constexpr Rgb HullBlue = Hex(0x5870A8);
constexpr Rgb Canopy = Hex(0x90D8F8);
constexpr Rgb EngineCore = Hex(0xE8F8FF);
constexpr Rgb EngineRim = Hex(0x3088E0);
constexpr Rgb ShotPale = Hex(0xC8E8FF);
constexpr Rgb ShotBlue = Hex(0x5098E8);

// One side of the ship (y <= 0 is the left wing once the nose points up), squeezed across the
// axis by k to show the bank, brightened by lit.
void ShipSide(Painter& p, float k, float lit, float sign) {
    auto side = [&](std::vector<Vec> pts) {
        for (Vec& v : pts) v.Y *= k * sign;
        return pts;
    };
    const Vec n{0, -0.8f * sign};
    // Wing, then fuselage half, then a wing stripe.
    p.Poly(side({
               {6,   -4 },
               {-6,  -25},
               {-12, -27},
               {-15, -22},
               {-11, -8 }
    }),
           Scale(HullBlue, lit), n);
    p.Poly(side({
               {26,  0 },
               {15,  -3},
               {4,   -7},
               {-10, -9},
               {-20, -8},
               {-25, -5},
               {-22, 0 }
    }),
           Scale(HullWhite, lit), n);
    p.Poly(side({
               {0,   -9 },
               {-7,  -22},
               {-10, -22},
               {-4,  -9 }
    }),
           Scale(Hex(0xA0C8F0), lit), n, 0.2f);
    p.Poly(side({
               {-12, -24},
               {-13, -27},
               {-15, -26},
               {-14, -23}
    }),
           Hex(0xF06070), {}, 0);
}

void PaintShip(Painter& p, int frame) {
    const float bank = static_cast<float>(frame - 2) / 2.0f; // -1 full left .. 1 full right
    p.Angle = -90 * Deg;
    // The wing that dips is foreshortened and turned from the light.
    const float kl = 1.0f - 0.42f * std::max(0.0f, -bank) - 0.08f * std::max(0.0f, bank);
    const float kr = 1.0f - 0.42f * std::max(0.0f, bank) - 0.08f * std::max(0.0f, -bank);
    const float shift = bank * 3.0f;
    p.Origin.X += shift;
    ShipSide(p, kl, 1.0f - 0.3f * std::max(0.0f, -bank) + 0.1f * std::max(0.0f, bank), 1);
    ShipSide(p, kr, 1.0f - 0.3f * std::max(0.0f, bank) + 0.1f * std::max(0.0f, -bank), -1);
    // Spine, canopy and engines.
    p.Poly(
        {
            {22,  0      },
            {10,  -2 * kl},
            {-18, -2 * kl},
            {-18, 2 * kr },
            {10,  2 * kr }
    },
        Hex(0xD8E0F0), {-0.3f, 0});
    p.Ellipse({9, -bank * 2.2f}, 7, 3.2f, Canopy, {0.5f, 0}, 0.5f);
    p.Ellipse({11, -bank * 2.2f - 1}, 2.5f, 1.2f, Hex(0xF0FCFF), {}, 0);
    for (float s : {-1.0f, 1.0f}) {
        const float k = s < 0 ? kl : kr;
        p.Ellipse({-23, 5 * s * k}, 2.2f, 2.2f, Hex(0x404860), {}, 0);
        p.Glow({-24, 5 * s * k}, 4.5f, EngineCore, EngineRim, 0.9f);
    }
}

// A spinning pod: a metal shell with fins, darker than any bullet, and a light that runs round it.
void PaintOption(Painter& p, int frame) {
    const float a = static_cast<float>(frame) * 60 * Deg;
    for (int i = 0; i < 3; ++i) {
        p.Angle = a / 3 + static_cast<float>(i) * 120 * Deg;
        p.Poly(
            {
                {13, 0 },
                {6,  -3},
                {6,  3 }
        },
            Hex(0x505C80), {1, 0}, 0.5f);
    }
    p.Angle = 0;
    p.Ellipse({0, 0}, 8.5f, 8.5f, Hex(0x485478), {-0.6f, -0.6f}, 0.6f);
    p.Ellipse({-2, -2}, 4, 4, Hex(0x7888B0), {}, 0);
    const Vec at{5.5f * std::cos(a), 5.5f * std::sin(a)};
    p.Ellipse(at, 1.6f, 1.6f, Hex(0xA0E0FF), {}, 0);
    p.Glow(at, 3.5f, Hex(0xC0F0FF), Hex(0x3070C0), 0.5f);
}

// The flame under the ship: pale, thin, flickering between two lengths.
void PaintExhaust(Painter& p, int frame) {
    const float len = frame == 0 ? 14.0f : 11.0f;
    p.Radial(
        {
            0, -10
    },
        3.2f, len + 6, {{0, EngineCore, 1}, {0.4f, Hex(0x80C8FF), 0.8f}, {1, EngineRim, 0}}, Blend::Add);
    p.Radial(
        {
            0, -10
    },
        1.5f, 5, {{0, EngineCore, 1}, {1, EngineCore, 0.2f}}, Blend::Add);
}

// Straight shots: two thin needles with a gap, pale and mostly see-through.
void PaintShipShot(Painter& p, int frame, bool option) {
    const float spread = option ? 3.0f : 6.0f;
    const float len = option ? 16.0f : 20.0f;
    const float wob = frame == 0 ? 0.0f : 2.0f;
    for (float s : {-1.0f, 1.0f}) {
        const float x = s * spread;
        p.Radial(
            {
                x, wob
        },
            option ? 1.6f : 2.2f, len, {{0, ShotPale, 1}, {0.5f, ShotBlue, 0.7f}, {1, ShotBlue, 0}},
            Blend::Add);
        p.Radial(
            {
                x, -len * 0.55f + wob
        },
            1.2f, 3.5f, {{0, Hex(0xFFFFFF), 1}, {1, ShotPale, 0}}, Blend::Add);
    }
}

// Homing and bomb shots: a pale dart with a short tail, turned with the heading.
void PaintHomingShot(Painter& p, int frame) {
    p.Angle = HeadingOf(frame, 24);
    p.Radial(
        {
            -5, 0
    },
        10, 10, {{0, Hex(0x4080D0), 0.55f}, {1, Hex(0x203060), 0}}, Blend::Add);
    p.Poly(
        {
            {11, 0    },
            {-2, -4.5f},
            {-7, 0    },
            {-2, 4.5f }
    },
        Hex(0xA8D0F8), {0.3f, 0}, 0.3f);
    p.Glow({3, 0}, 5, Hex(0xFFFFFF), Hex(0x70B0F0), 1.0f);
}

// The point-blank burst: a wide pale fan of light.
void PaintPointBlank(Painter& p) {
    p.Radial(
        {
            0, 2
    },
        14, 12, {{0, Hex(0xE8F8FF), 0.9f}, {0.5f, ShotBlue, 0.45f}, {1, ShotBlue, 0}}, Blend::Add);
    for (int i = -2; i <= 2; ++i) {
        const float a = (-90.0f + 18.0f * static_cast<float>(i)) * Deg;
        p.Line({0, 4}, {13 * std::cos(a), 4 + 13 * std::sin(a)}, 1.5f, ShotPale, 0.8f);
    }
}

} // namespace

Image PaintPlayerSheet() {
    Image sheet(384, 56);
    PaintStrip(sheet, 0, PaintShip);
    PaintStrip(sheet, 1, PaintOption);
    return sheet;
}

Image PaintWeaponSheet() {
    Image sheet(256, 128);
    PaintStrip(sheet, 26, PaintHomingShot);
    PaintStrip(sheet, 24, [](Painter& p, int f) { PaintShipShot(p, f, false); });
    PaintStrip(sheet, 25, [](Painter& p, int f) { PaintShipShot(p, f, true); });
    PaintStrip(sheet, 39, [](Painter& p, int) { PaintPointBlank(p); });
    PaintStrip(sheet, 2, PaintExhaust);
    return sheet;
}

} // namespace assetgen
