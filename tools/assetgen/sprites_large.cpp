// The large enemy pictures: four large ships, the horned ship, and the boss with its arms in
// crimson and gold.
#include <algorithm>
#include <cmath>
#include <vector>

#include "enemy_parts.h"
#include "sprite_cells.h"

namespace assetgen::enemy {

namespace {

// A turret on a short pylon from (fromX, fromY) on the hull; both points as screen offsets.
void MountedTurret(Painter& p, float fromX, float fromY, float gx, float gy, float r) {
    p.Line(FromScreen(fromX, fromY), FromScreen(gx, gy), r * 0.9f, Gunmetal);
    Turret(p, FromScreen(gx, gy), r);
}

// A glowing core in a dark socket.
void Core(Painter& p, Vec at, float r, Rgb glow) {
    p.Ellipse(at, r + 2, r + 2, Hex(0x2A2E3A), {}, 0);
    p.Ellipse(at, r, r, Gunmetal, {-0.5f, -0.5f}, 0.5f);
    p.Glow(at, r * 0.95f, Hex(0xFFFFFF), glow, 0.9f);
}

// Gold trim along a run of local points.
void Trim(Painter& p, const std::vector<Vec>& pts, float width) {
    for (size_t i = 0; i + 1 < pts.size(); ++i) p.Line(pts[i], pts[i + 1], width, Gold, 0.9f);
}

} // namespace

// The large ships of 96 x 76, each its own shape: 12 an arrowhead cruiser, 14 a carrier with
// two side hulls, 15 a six-sided fortress, 16 a crab with claws reaching forwards.
void PaintLarge(Painter& p, int templateId) {
    p.Angle = 90 * Deg;
    switch (templateId) {
    case 12: {
        p.Hull(
            {
                {37,  0  },
                {26,  -8 },
                {12,  -26},
                {-6,  -46},
                {-18, -47},
                {-16, -30},
                {-26, -20},
                {-34, -16},
                {-30, 0  }
        },
            Steel);
        p.Hull(
            {
                {10,  -26},
                {-6,  -43},
                {-14, -43},
                {-12, -28}
        },
            Gunmetal, 0.3f);
        p.Hull(
            {
                {30,  0 },
                {20,  -7},
                {-20, -9},
                {-26, 0 }
        },
            Hex(0x9AA2B4), 0.35f);
        for (float y : {-7.0f, 7.0f}) Seam(p, {-22, y}, {20, y});
        Seam(p, {-14, -28}, {-14, 28});
        Core(p, {-4, 0}, 7, CyanLight);
        for (float gx : {-31.0f, 31.0f}) MountedTurret(p, gx * 0.6f, 2, gx, 8, 4);
        Turret(p, FromScreen(0, -8), 3);
        Cockpit(p, {24, 0}, 6, 3.5f, RedLight);
        for (float y : {-9.0f, 9.0f}) Engine(p, {-31, y}, 3.5f);
        Light(p, {-14, -45}, 1.6f, RedLight);
        Light(p, {-14, 45}, 1.6f, GreenLight);
        break;
    }
    case 14: {
        for (float sd : {-1.0f, 1.0f}) { // side hulls on struts
            for (float x : {8.0f, -18.0f}) p.Line({x, -18 * sd}, {x, -34 * sd}, 5, Gunmetal);
            p.Poly(
                {
                    {22,  -34 * sd},
                    {26,  -39 * sd},
                    {22,  -46 * sd},
                    {-30, -46 * sd},
                    {-35, -40 * sd},
                    {-30, -34 * sd}
            },
                Sand, {0, -0.8f * sd}, 0.45f);
            Seam(p, {18, -40 * sd}, {-28, -40 * sd});
            Engine(p, {-33, -40 * sd}, 3);
        }
        p.Hull(
            {
                {36,  0  },
                {33,  -10},
                {26,  -20},
                {-32, -20},
                {-37, -12},
                {-37, 0  }
        },
            Sand);
        // The flight deck: a dark strip with lights down its middle.
        p.Poly(
            {
                {30,  -6},
                {30,  6 },
                {-30, 6 },
                {-30, -6}
        },
            Hex(0x4A4A50), {}, 0);
        for (int i = 0; i < 5; ++i) Light(p, {22 - 12 * static_cast<float>(i), 0}, 1.1f, AmberLight);
        for (float y : {-13.0f, 13.0f}) Seam(p, {-34, y}, {28, y});
        for (float x : {12.0f, -4.0f, -20.0f}) Seam(p, {x, -19}, {x, -8}), Seam(p, {x, 8}, {x, 19});
        for (float gx : {-31.0f, 31.0f}) Turret(p, FromScreen(gx, 8), 4);
        Turret(p, FromScreen(0, -8), 3.5f);
        Cockpit(p, {31, 0}, 4, 5, AmberLight);
        for (float y : {-12.0f, 12.0f}) Engine(p, {-36, y}, 3);
        break;
    }
    case 15: {
        for (float sd : {-1.0f, 1.0f}) // swept fins at the back
            p.Poly(
                {
                    {-10, -28 * sd},
                    {-30, -44 * sd},
                    {-36, -42 * sd},
                    {-26, -24 * sd}
            },
                Gunmetal, {-0.2f, -0.8f * sd}, 0.4f);
        std::vector<Vec> hex, inner;
        for (int i = 0; i < 6; ++i) {
            const float a = static_cast<float>(i) * 60 * Deg;
            hex.push_back({35 * std::cos(a), 35 * std::sin(a)});
            inner.push_back({24 * std::cos(a + 30 * Deg), 24 * std::sin(a + 30 * Deg)});
        }
        for (int i = 0; i < 6; ++i) { // six armour facets, lit by their facing
            const float a = (static_cast<float>(i) * 60 + 30) * Deg;
            p.Poly(
                {
                    {0, 0},
                    hex[static_cast<size_t>(i)], hex[static_cast<size_t>((i + 1) % 6)]
            },
                Teal, {std::cos(a), std::sin(a)}, 0.45f);
        }
        p.Poly(inner, Scale(Teal, 0.75f), {-0.4f, -0.4f}, 0.3f);
        for (int i = 0; i < 6; ++i)
            Seam(p, inner[static_cast<size_t>(i)], hex[static_cast<size_t>((i + 5) % 6)]);
        for (int i = 0; i < 6; ++i) {
            const float a = (static_cast<float>(i) * 60 + 30) * Deg;
            Light(p, {29 * std::cos(a), 29 * std::sin(a)}, 1.5f, i % 2 ? AmberLight : RedLight);
        }
        Core(p, {0, 0}, 11, Hex(0x60FFC0));
        for (float gx : {-31.0f, 31.0f}) Turret(p, FromScreen(gx, 8), 4);
        Turret(p, FromScreen(0, -8), 3);
        break;
    }
    default: { // 16
        for (float sd : {-1.0f, 1.0f}) {
            // A claw: an upper arm out from the body, a forearm curving forwards, a pincer.
            p.Poly(
                {
                    {2,  -14 * sd},
                    {-2, -36 * sd},
                    {8,  -46 * sd},
                    {14, -40 * sd},
                    {8,  -30 * sd},
                    {10, -18 * sd}
            },
                Plum, {0.2f, -0.8f * sd}, 0.45f);
            p.Poly(
                {
                    {8,  -46 * sd},
                    {28, -36 * sd},
                    {36, -24 * sd},
                    {28, -27 * sd},
                    {16, -32 * sd},
                    {14, -40 * sd}
            },
                Scale(Plum, 1.15f), {0.6f, -0.6f * sd}, 0.45f);
            p.Poly(
                {
                    {28, -27 * sd},
                    {36, -17 * sd},
                    {30, -16 * sd},
                    {22, -24 * sd}
            },
                Gunmetal, {0.6f, -0.4f * sd}, 0.4f);
            Turret(p, FromScreen(24 * sd, 14), 3.5f);
            for (float x : {-14.0f, -24.0f}) p.Line({x, -12 * sd}, {x - 10, -30 * sd}, 3, Gunmetal);
        }
        p.Hull(
            {
                {22,  0  },
                {16,  -10},
                {2,   -16},
                {-18, -16},
                {-32, -10},
                {-37, 0  }
        },
            Plum);
        p.Hull(
            {
                {12,  -8 },
                {0,   -12},
                {-20, -12},
                {-28, -6 },
                {-28, 0  },
                {12,  0  }
        },
            Scale(Plum, 0.8f), 0.35f);
        for (float x : {-4.0f, -14.0f, -24.0f}) Seam(p, {x, -13}, {x, 13});
        Core(p, {-6, 0}, 6, Hex(0xFF60E0));
        Turret(p, FromScreen(0, -18), 3.5f);
        Cockpit(p, {16, 0}, 5, 4, AmberLight);
        Engine(p, {-35, 0}, 3.5f);
        break;
    }
    }
}

// ES_L_HORN: a large ship with two horns curving forward past its nose.
void PaintHorned(Painter& p) {
    p.Angle = 90 * Deg;
    p.Hull(
        {
            {22,  0  },
            {18,  -14},
            {4,   -22},
            {-20, -34},
            {-38, -30},
            {-44, -14},
            {-42, 0  }
    },
        Sand);
    const std::vector<Vec> horn = {
        {2,  -22},
        {24, -30},
        {40, -28},
        {46, -20},
        {36, -22},
        {22, -20},
        {12, -14}
    };
    p.Poly(horn, Scale(Rust, 0.9f), {0, -0.8f}, 0.5f);
    p.Poly(Mirrored(horn), Scale(Rust, 0.9f), {0, 0.8f}, 0.5f);
    p.Poly(
        {
            {24, -28},
            {40, -26},
            {36, -24},
            {22, -24}
    },
        Hex(0xD08060), {}, 0);
    p.Poly(
        {
            {24, 28},
            {40, 26},
            {36, 24},
            {22, 24}
    },
        Hex(0xC07050), {}, 0);
    p.Hull(
        {
            {-6,  -26},
            {-22, -32},
            {-34, -28},
            {-20, -22}
    },
        Gunmetal, 0.3f);
    for (float y : {-14.0f, 14.0f}) Seam(p, {-36, y}, {12, y});
    p.Ellipse({-8, 0}, 13, 13, Gunmetal, {-0.5f, -0.5f}, 0.5f);
    p.Glow({-8, 0}, 11, Hex(0xFFFFFF), Hex(0xFF6020), 0.9f);
    for (float gx : {-31.0f, 31.0f}) {
        p.Line(FromScreen(gx * 0.5f, 8), FromScreen(gx, 8), 3.5f, Gunmetal);
        Turret(p, FromScreen(gx, 8), 4);
    }
    Cockpit(p, {12, 0}, 6, 4, RedLight);
    Light(p, {44, -21}, 1.6f, RedLight);
    Light(p, {44, 21}, 1.6f, RedLight);
    for (float y : {-22.0f, -8.0f, 8.0f, 22.0f}) Engine(p, {-42, y}, 3);
}

// ES_LL_00: the boss, a crimson dreadnought: gold-trimmed shoulder armour, a crown of spikes
// behind, mandible prongs ahead holding its lower guns, and a great burning eye for a core.
void PaintBoss(Painter& p) {
    p.Angle = 90 * Deg;
    for (float sd : {-1.0f, 1.0f}) // the crown
        for (int i = 0; i < 3; ++i) {
            const float y = (8.0f + 14.0f * static_cast<float>(i)) * sd;
            p.Poly(
                {
                    {-50, y - 5 * sd},
                    {-63, y + 2 * sd},
                    {-50, y + 6 * sd}
            },
                i == 0 ? Gold : DarkGold, {-0.8f, -0.3f * sd}, 0.4f);
        }
    for (float sd : {-1.0f, 1.0f}) // mandible prongs
        p.Poly(
            {
                {30, -14 * sd},
                {62, -26 * sd},
                {56, -38 * sd},
                {36, -40 * sd},
                {24, -30 * sd}
        },
            DeepCrimson, {0.5f, -0.6f * sd}, 0.5f);
    p.Hull(
        {
            {54,  0  },
            {48,  -10},
            {38,  -16},
            {32,  -34},
            {20,  -52},
            {2,   -60},
            {-20, -58},
            {-40, -48},
            {-54, -30},
            {-58, -12},
            {-56, 0  }
    },
        Crimson);
    const std::vector<Vec> shoulder = {
        {18,  -46},
        {0,   -56},
        {-22, -54},
        {-40, -42},
        {-26, -34},
        {-4,  -38}
    };
    p.Poly(shoulder, DeepCrimson, {-0.3f, -0.8f}, 0.45f);
    p.Poly(Mirrored(shoulder), DeepCrimson, {-0.3f, 0.8f}, 0.45f);
    Trim(p,
         {
             {18,  -46},
             {-4,  -38},
             {-26, -34},
             {-40, -42}
    },
         1.5f);
    Trim(p,
         {
             {18,  46},
             {-4,  38},
             {-26, 34},
             {-40, 42}
    },
         1.5f);
    // The spine: dark armour with gold ribs from the crown to the eye.
    p.Poly(
        {
            {-52, -10},
            {-26, -14},
            {-26, 14 },
            {-52, 10 }
    },
        Obsidian, {-0.6f, 0}, 0.3f);
    for (float x : {-48.0f, -41.0f, -34.0f}) p.Line({x, -9}, {x, 9}, 2, DarkGold);
    // Panels and vents on the flanks.
    for (float sd : {-1.0f, 1.0f}) {
        Seam(p, {30, -30 * sd}, {-30, -30 * sd});
        Seam(p, {-6, -20 * sd}, {-6, -50 * sd});
        Seam(p, {-36, -18 * sd}, {-48, -36 * sd});
        for (int i = 0; i < 4; ++i)
            p.Line({8 - 5 * static_cast<float>(i), -22 * sd}, {8 - 5 * static_cast<float>(i), -28 * sd}, 2,
                   Hex(0x401020));
    }
    // The eye: a gold ring round a socket, burning white to red.
    p.Ellipse({-12, 0}, 19, 19, DarkGold, {-0.5f, -0.5f}, 0.5f);
    p.Ellipse({-12, 0}, 16.5f, 16.5f, Gold, {-0.5f, -0.5f}, 0.6f);
    p.Ellipse({-12, 0}, 14, 14, Hex(0x200810), {}, 0);
    p.Radial(
        {
            -12, 0
    },
        13, 13,
        {{0, Hex(0xFFFFFF), 1}, {0.3f, Hex(0xFFE080), 1}, {0.65f, Hex(0xFF4030), 1}, {1, Hex(0x801020), 1}});
    p.Ellipse({-12, 0}, 10, 3.5f, Hex(0x400810), {}, 0); // the pupil slit
    p.Glow({-16, -4}, 4, Hex(0xFFFFFF), Hex(0xFFE0A0), 0.8f);
    // The guns: the main one below the eye, two on the prongs, two on the shoulders.
    p.Ellipse({8, 0}, 8, 8, Obsidian, {-0.5f, -0.5f}, 0.4f);
    Turret(p, {8, 0}, 5.5f);
    for (float gx : {-30.0f, 30.0f}) {
        Turret(p, FromScreen(gx, 48), 4.5f);
        Light(p, FromScreen(gx * 1.2f, 58), 1.6f, AmberLight);
    }
    for (float gx : {-27.0f, 27.0f}) {
        p.Ellipse(FromScreen(gx, -11), 6, 6, Gold, {-0.5f, -0.5f}, 0.5f);
        Turret(p, FromScreen(gx, -11), 4);
    }
    for (float y : {-34.0f, -20.0f, 20.0f, 34.0f}) Engine(p, {-53, y}, 3.5f);
    Trim(p,
         {
             {48, -10},
             {38, -16},
             {32, -34}
    },
         1.2f);
    Trim(p,
         {
             {48, 10},
             {38, 16},
             {32, 34}
    },
         1.2f);
}

// An arm or side part; gx, gy the screen offset of its main gun from the centre. A tapering
// armoured limb: a shoulder joint towards the body, a dark spine with a glowing conduit, armour
// plates on the outer side, and the gun at its lower end.
void PaintArm(Painter& p, float w, float h, float gx, float gy, bool left) {
    p.Angle = 90 * Deg;
    const float hw = w / 2 - 2, hh = h / 2 - 2;
    const float s = left ? 1.0f : -1.0f; // local y towards the body is -s
    // Local: x down the screen, y = -screen x.
    const std::vector<Vec> outline = {
        {-hh,        -s * hw * 0.25f},
        {-hh * 0.8f, -s * hw        },
        {hh * 0.3f,  -s * hw * 0.75f},
        {hh * 0.85f, -s * hw * 0.4f },
        {hh,         s * hw * 0.05f },
        {hh * 0.85f, s * hw * 0.55f },
        {hh * 0.1f,  s * hw         },
        {-hh * 0.7f, s * hw * 0.95f },
        {-hh,        s * hw * 0.5f  },
    };
    p.Poly(outline, Crimson, {-0.4f, s * 0.4f}, 0.5f);
    // The spine, darker, with a conduit glowing in the core's colour.
    p.Poly(
        {
            {-hh * 0.9f, -s * hw * 0.3f},
            {hh * 0.75f, -s * hw * 0.2f},
            {hh * 0.75f, s * hw * 0.15f},
            {-hh * 0.9f, s * hw * 0.3f }
    },
        Obsidian, {-0.2f, 0}, 0.3f);
    p.Line({-hh * 0.85f, 0}, {hh * 0.7f, 0}, std::max(1.5f, w / 24), Hex(0xC04020));
    for (int i = 0; i < 3; ++i) {
        const Vec node{-hh * 0.55f + static_cast<float>(i) * hh * 0.55f, 0};
        p.Glow(node, w / 10, Hex(0xFFF0C0), Hex(0xFF6020), 0.6f);
    }
    // Armour plates on the outer side, each lit a little differently, with a pale edge.
    for (int i = 0; i < 3; ++i) {
        const float x0 = -hh * 0.82f + static_cast<float>(i) * hh * 0.52f, x1 = x0 + hh * 0.44f;
        const float inner = s * hw * 0.38f, outer = s * hw * (0.88f - 0.12f * static_cast<float>(i));
        p.Poly(
            {
                {x1, inner                },
                {x0, inner                },
                {x0, outer                },
                {x1, outer - s * hw * 0.1f}
        },
            i % 2 ? DeepCrimson : Scale(Crimson, 0.85f), {-0.5f, s * 0.5f}, 0.45f);
        p.Line({x0, inner}, {x0, outer}, std::max(1.0f, w / 40), Gold, 0.9f);
    }
    // Inner plates towards the body, darker.
    for (int i = 0; i < 2; ++i) {
        const float x0 = -hh * 0.35f + static_cast<float>(i) * hh * 0.5f, x1 = x0 + hh * 0.4f;
        p.Poly(
            {
                {x1, -s * hw * 0.36f},
                {x0, -s * hw * 0.36f},
                {x0, -s * hw * 0.7f },
                {x1, -s * hw * 0.62f}
        },
            DeepCrimson, {-0.3f, -s * 0.3f}, 0.35f);
    }
    // The joint that faces the body, glowing.
    const Vec joint{-hh * 0.55f, -s * hw * 0.72f};
    p.Ellipse(joint, w / 7, w / 7, Gold, {-0.5f, -0.5f}, 0.5f);
    p.Ellipse(joint, w / 11, w / 11, Hex(0x200810), {}, 0);
    p.Glow(joint, w / 9, Hex(0xFFFFFF), Hex(0xFF4030), 0.9f);
    const Vec gun = FromScreen(std::clamp(gx, -hw + 5, hw - 5), std::clamp(gy, -hh + 6, hh - 6));
    p.Line({gun.X - 6, gun.Y}, {std::min(hh, gun.X + 8), gun.Y}, std::min(w, h) / 9, Hex(0x484C5C));
    Turret(p, gun, std::min(w, h) / 10);
    Light(p, {-hh * 0.85f, s * hw * 0.5f}, 1.8f, AmberLight);
    Light(p, {hh * 0.35f, s * hw * 0.72f}, 1.4f, AmberLight);
}

} // namespace assetgen::enemy
