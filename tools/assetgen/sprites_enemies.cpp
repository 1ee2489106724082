// Enemy craft (ES_*): mid-tone metal bodies with strong silhouettes and a few bright lights.
// Still pictures face down (nose along +x of the local frame, turned 90 degrees); the small
// fighter turns with its heading.
#include <algorithm>
#include <cmath>

#include "sprite_cells.h"

namespace assetgen {

namespace {

constexpr Rgb Steel = Hex(0x8890A0);
constexpr Rgb Gunmetal = Hex(0x5C6274);
constexpr Rgb Rust = Hex(0xB06A38); // copper: the crimson family is the boss's alone
constexpr Rgb Olive = Hex(0x788858);
constexpr Rgb Plum = Hex(0x785890);
constexpr Rgb Teal = Hex(0x408888);
constexpr Rgb Sand = Hex(0xA89870);
constexpr Rgb Panel = Hex(0x404658);
constexpr Rgb RedLight = Hex(0xFF4030);
constexpr Rgb AmberLight = Hex(0xFFA020);
constexpr Rgb GreenLight = Hex(0x60FF90);
constexpr Rgb CyanLight = Hex(0x40C0FF);
// The boss and its arms: crimson armour with gold trim, a colour family no other craft uses.
constexpr Rgb Crimson = Hex(0xB02838);
constexpr Rgb DeepCrimson = Hex(0x6C1828);
constexpr Rgb Gold = Hex(0xE0B048);
constexpr Rgb DarkGold = Hex(0x8C6420);
constexpr Rgb Obsidian = Hex(0x3A2C3C);

// A screen offset from the sprite centre in the local frame of a downward-facing picture.
Vec FromScreen(float sx, float sy) {
    return {sy, -sx};
}

void Light(Painter& p, Vec at, float r, Rgb c) {
    p.Ellipse(at, r * 0.6f, r * 0.6f, Mix(c, Hex(0xFFFFFF), 0.4f), {}, 0);
    p.Glow(at, r * 1.6f, Hex(0xFFFFFF), c, 0.8f);
}

void Engine(Painter& p, Vec at, float r) {
    p.Ellipse(at, r, r, Hex(0x303440), {}, 0);
    p.Glow({at.X - r * 0.4f, at.Y}, r * 1.5f, Hex(0xFFF0C0), Hex(0xFF7010), 0.9f);
}

void Turret(Painter& p, Vec at, float r) {
    p.Ellipse(at, r, r, Gunmetal, {-0.6f, -0.6f}, 0.6f);
    p.Line(at, {at.X + r * 1.5f, at.Y}, r * 0.7f, Hex(0x484C5C));
    p.Ellipse(at, r * 0.45f, r * 0.45f, Steel, {-0.6f, -0.6f}, 0.5f);
}

// A straight panel seam.
void Seam(Painter& p, Vec a, Vec b) {
    p.Line(a, b, 1.0f, Panel, 0.8f);
}

void Cockpit(Painter& p, Vec at, float rx, float ry, Rgb c) {
    p.Ellipse(at, rx, ry, Scale(c, 0.55f), {0.4f, -0.4f}, 0.4f);
    p.Ellipse({at.X + rx * 0.25f, at.Y - ry * 0.25f}, rx * 0.45f, ry * 0.4f, Mix(c, Hex(0xFFFFFF), 0.5f), {},
              0);
}

// ES_S_00 row 3: a dart fighter that turns with its heading.
void PaintDart(Painter& p, int frame) {
    p.Angle = HeadingOf(frame, 24);
    p.Hull(
        {
            {17,  0  },
            {6,   -4 },
            {-6,  -16},
            {-13, -16},
            {-9,  -6 },
            {-15, -4 },
            {-13, 0  }
    },
        Steel);
    p.Hull(
        {
            {2,   -7 },
            {-6,  -15},
            {-10, -15},
            {-5,  -6 }
    },
        Rust, 0.3f);
    Cockpit(p, {5, 0}, 5, 2.6f, RedLight);
    Engine(p, {-13, 0}, 2.5f);
}

// ES_S_00 row 4: a saucer drone whose ring of lights turns.
void PaintSaucer(Painter& p, int frame) {
    p.Ellipse({0, 0}, 18, 18, Gunmetal, {-0.5f, -0.5f}, 0.5f);
    p.Ellipse({0, 0}, 13, 13, Steel, {-0.5f, -0.5f}, 0.5f);
    const float spin = static_cast<float>(frame) * 5 * Deg;
    for (int i = 0; i < 6; ++i) {
        const float a = spin + static_cast<float>(i) * 60 * Deg;
        Seam(p, {6 * std::cos(a), 6 * std::sin(a)}, {13 * std::cos(a), 13 * std::sin(a)});
        const float b = a + 30 * Deg;
        Light(p, {15.5f * std::cos(b), 15.5f * std::sin(b)}, 1.6f, i % 2 ? AmberLight : RedLight);
    }
    p.Ellipse({0, 0}, 6, 6, Scale(Plum, 0.8f), {-0.6f, -0.6f}, 0.6f);
    p.Glow({-1, -1}, 5, Hex(0xFFE0FF), Plum, 0.7f);
}

// ES_S_02: an armoured beetle pod: a banded carapace split down the middle, two mandible guns
// ahead, stubby legs, and a glowing sensor eye under the front plate.
void PaintBeetle(Painter& p) {
    p.Angle = 90 * Deg;
    for (float side : {-1.0f, 1.0f}) // legs, three a side
        for (int i = 0; i < 3; ++i) {
            const float x = 6.0f - 8.0f * static_cast<float>(i);
            p.Line({x, 10 * side}, {x - 4, 18.5f * side}, 2.2f, Gunmetal);
        }
    for (float side : {-1.0f, 1.0f}) // mandibles
        p.Poly(
            {
                {8,  -7 * side},
                {19, -9 * side},
                {20, -5 * side},
                {13, -3 * side}
        },
            Gunmetal, {0.3f, -0.6f * side}, 0.5f);
    p.Hull(
        {
            {15,  0  },
            {12,  -9 },
            {4,   -14},
            {-8,  -14},
            {-15, -10},
            {-18, -4 },
            {-18, 0  }
    },
        Olive);
    // Carapace bands, each a little lighter, with dark seams between them.
    for (int i = 0; i < 3; ++i) {
        const float x0 = -16.0f + 8.5f * static_cast<float>(i), x1 = x0 + 7.0f;
        for (float side : {-1.0f, 1.0f})
            p.Poly(
                {
                    {x1,     -1.2f * side },
                    {x0,     -1.2f * side },
                    {x0 + 1, -12.0f * side},
                    {x1 - 1, -12.5f * side}
            },
                Scale(Mix(Olive, Sand, 0.15f * static_cast<float>(i)), 1.05f), {-0.2f, -0.7f * side}, 0.5f);
    }
    Seam(p, {-17, 0}, {11, 0});
    // The front plate and the eye under it.
    p.Ellipse({10, 0}, 5.5f, 8, Scale(Olive, 0.7f), {0.3f, -0.4f}, 0.4f);
    p.Ellipse({12, 0}, 2.2f, 5, Hex(0x203020), {}, 0);
    p.Glow({12, 0}, 5, Hex(0xF0FFF0), GreenLight, 0.9f);
    Light(p, {-14, -8}, 1.3f, AmberLight);
    Light(p, {-14, 8}, 1.3f, AmberLight);
}

// ES_M_03: a gunship lifted by a three-bladed fan in its back: the fan turns 40 degrees a
// frame, a ring of running lights chases round it, and the engines flicker.
void PaintGunship(Painter& p, int frame) {
    p.Angle = 90 * Deg;
    p.Hull(
        {
            {30,  0  },
            {22,  -6 },
            {8,   -9 },
            {-4,  -20},
            {-18, -20},
            {-24, -10},
            {-30, -6 },
            {-29, 0  }
    },
        Teal);
    p.Hull(
        {
            {10,  -8 },
            {-4,  -18},
            {-14, -18},
            {-12, -10}
    },
        Steel, 0.3f);
    Seam(p, {18, 0}, {26, 0});
    Cockpit(p, {20, 0}, 6, 3.5f, AmberLight);
    // The fan: a dark duct, three broad blades and a hub.
    const Vec fan{-6, 0};
    p.Ellipse(fan, 13, 13, Hex(0x2C3440), {}, 0);
    p.Ellipse(fan, 13, 13, Gunmetal, {-0.5f, -0.5f}, 0.5f, 0.35f);
    const float spin = static_cast<float>(frame) * 40 * Deg;
    for (int i = 0; i < 3; ++i) {
        const float a = spin + static_cast<float>(i) * 120 * Deg;
        const Vec dir{std::cos(a), std::sin(a)}, side{-std::sin(a), std::cos(a)};
        auto at = [&](float along, float across) {
            return Vec{fan.X + dir.X * along + side.X * across, fan.Y + dir.Y * along + side.Y * across};
        };
        p.Poly({at(2, -2.5f), at(11.5f, -4.5f), at(12, 1.5f), at(2, 2.5f)}, Hex(0xB8C4D0), {dir.X, dir.Y},
               0.5f);
    }
    p.Ellipse(fan, 3.5f, 3.5f, Steel, {-0.6f, -0.6f}, 0.6f);
    for (int i = 0; i < 6; ++i) { // the running lights: one bright, its neighbour dimmer
        const float a = static_cast<float>(i) * 60 * Deg + 30 * Deg;
        const Vec at{fan.X + 15.5f * std::cos(a), fan.Y + 15.5f * std::sin(a)};
        const int lag = (frame - i + 6) % 6;
        if (lag == 0)
            Light(p, at, 2.0f, CyanLight);
        else if (lag == 1)
            Light(p, at, 1.3f, Scale(CyanLight, 0.6f));
        else
            p.Ellipse(at, 1.2f, 1.2f, Hex(0x305060), {}, 0);
    }
    const float pulse = 1.0f + 0.3f * std::sin(static_cast<float>(frame) * 60 * Deg);
    for (float sd : {-1.0f, 1.0f}) {
        p.Ellipse({-27, 9 * sd}, 3, 3, Hex(0x303440), {}, 0);
        p.Glow({-29, 9 * sd}, 4.5f * pulse, Hex(0xFFF0C0), Hex(0xFF7010), 0.9f);
    }
}

// The 64-pixel craft, one design per template row.
void PaintHeavy(Painter& p, int templateId) {
    p.Angle = 90 * Deg;
    switch (templateId) {
    case 6: // broad-winged bomber, guns along its trailing edge
        p.Hull(
            {
                {28,  0  },
                {18,  -8 },
                {4,   -14},
                {-12, -30},
                {-20, -30},
                {-22, -14},
                {-28, -8 },
                {-27, 0  }
        },
            Steel);
        p.Hull(
            {
                {6,   -16},
                {-10, -28},
                {-16, -28},
                {-14, -16}
        },
            Rust, 0.3f);
        Seam(p, {-20, 0}, {20, 0});
        Cockpit(p, {14, 0}, 7, 4, RedLight);
        for (float gx : {-22.0f, 22.0f}) {
            p.Line(FromScreen(gx * 0.6f, 2), FromScreen(gx, 14), 3, Gunmetal);
            Turret(p, FromScreen(gx, 14), 3);
        }
        Engine(p, {-24, 0}, 3.5f);
        break;
    case 7: // cross-shaped patrol craft
        p.Hull(
            {
                {28,  0  },
                {10,  -6 },
                {6,   -26},
                {-2,  -27},
                {-6,  -8 },
                {-26, -7 },
                {-28, 0  }
        },
            Sand);
        p.Ellipse({0, 0}, 10, 10, Gunmetal, {-0.5f, -0.5f}, 0.5f);
        Cockpit(p, {2, 0}, 6, 6, AmberLight);
        Light(p, {2, -25}, 1.8f, RedLight);
        Light(p, {2, 25}, 1.8f, GreenLight);
        break;
    case 8: // delta with side pods, guns ahead and at the pods
        p.Hull(
            {
                {26,  0  },
                {-18, -22},
                {-24, -20},
                {-20, 0  }
        },
            Steel);
        p.Hull(
            {
                {10,  -26},
                {4,   -30},
                {-14, -30},
                {-18, -26},
                {-14, -22},
                {4,   -22}
        },
            Gunmetal);
        Turret(p, FromScreen(30, 0), 3);
        Turret(p, FromScreen(-30, 0), 3);
        Turret(p, FromScreen(0, -20), 3);
        Cockpit(p, {4, 0}, 8, 4, RedLight);
        Engine(p, {-20, 0}, 3);
        break;
    case 10: // forward-swept fighter
        p.Hull(
            {
                {24,  0  },
                {12,  -6 },
                {22,  -26},
                {14,  -28},
                {-8,  -12},
                {-24, -10},
                {-26, 0  }
        },
            Plum);
        p.Hull(
            {
                {12, -8 },
                {18, -22},
                {14, -24},
                {2,  -10}
        },
            Steel, 0.3f);
        Cockpit(p, {8, 0}, 7, 4, AmberLight);
        for (float gx : {-18.0f, 18.0f}) Turret(p, FromScreen(gx, 14), 2.5f);
        Engine(p, {-22, -5}, 2.5f);
        Engine(p, {-22, 5}, 2.5f);
        break;
    case 11: // ring craft
        p.Ellipse({0, 0}, 28, 28, Gunmetal, {-0.5f, -0.5f}, 0.5f);
        p.Ellipse({0, 0}, 20, 20, Hex(0x282C38), {}, 0);
        p.Ellipse({0, 0}, 11, 11, Teal, {-0.6f, -0.6f}, 0.6f);
        for (int i = 0; i < 4; ++i) {
            const float a = (45.0f + 90.0f * static_cast<float>(i)) * Deg;
            p.Line({11 * std::cos(a), 11 * std::sin(a)}, {21 * std::cos(a), 21 * std::sin(a)}, 4, Steel);
            Light(p, {24 * std::cos(a), 24 * std::sin(a)}, 1.8f, i % 2 ? AmberLight : RedLight);
        }
        p.Glow({-1, -1}, 7, Hex(0xE0FFFF), Teal, 0.8f);
        break;
    case 22: // armoured tank-like carrier
        p.Hull(
            {
                {26,  0  },
                {24,  -16},
                {14,  -26},
                {-18, -26},
                {-26, -18},
                {-27, 0  }
        },
            Olive);
        p.Hull(
            {
                {16,  -22},
                {-16, -22},
                {-16, -16},
                {16,  -16}
        },
            Gunmetal, 0.2f);
        Turret(p, {4, 0}, 8);
        Light(p, {20, -18}, 1.8f, RedLight);
        Light(p, {20, 18}, 1.8f, RedLight);
        break;
    default: // 23: twin-hull interceptor
        for (float s : {-1.0f, 1.0f}) {
            p.Poly(
                {
                    {26,  12 * s},
                    {10,  20 * s},
                    {-26, 20 * s},
                    {-26, 6 * s },
                    {10,  5 * s }
            },
                Rust, {0, 0.8f * s});
            Engine(p, {-25, 13 * s}, 3);
        }
        p.Poly(
            {
                {12,  -6},
                {12,  6 },
                {-18, 6 },
                {-18, -6}
        },
            Steel, {-0.5f, 0});
        Cockpit(p, {4, 0}, 8, 4, AmberLight);
        break;
    }
}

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

// Gold trim along a run of local points.
void Trim(Painter& p, const std::vector<Vec>& pts, float width) {
    for (size_t i = 0; i + 1 < pts.size(); ++i) p.Line(pts[i], pts[i + 1], width, Gold, 0.9f);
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

} // namespace

Image PaintEnemySheet(int index) {
    switch (index) {
    case 1: {
        Image sheet(252, 252);
        PaintStrip(sheet, 3, PaintDart);
        PaintStrip(sheet, 4, PaintSaucer);
        return sheet;
    }
    case 2: {
        Image sheet(42, 42);
        PaintStrip(sheet, 5, [](Painter& p, int) { PaintBeetle(p); });
        return sheet;
    }
    case 4: {
        Image sheet(126, 128);
        PaintStrip(sheet, 9, PaintGunship);
        return sheet;
    }
    case 5: {
        Image sheet(384, 204);
        for (int t : {6, 7, 8, 10, 11, 22, 23})
            PaintStrip(sheet, t, [t](Painter& p, int) { PaintHeavy(p, t); });
        for (int t : {12, 14, 15, 16}) PaintStrip(sheet, t, [t](Painter& p, int) { PaintLarge(p, t); });
        return sheet;
    }
    case 6: {
        Image sheet(96, 96);
        PaintStrip(sheet, 13, [](Painter& p, int) { PaintHorned(p); });
        return sheet;
    }
    case 7: {
        Image sheet(128, 128);
        PaintStrip(sheet, 17, [](Painter& p, int) { PaintBoss(p); });
        return sheet;
    }
    case 8:
    case 9: {
        Image sheet(64, 112);
        const bool left = index == 8;
        PaintStrip(sheet, index + 10,
                   [left](Painter& p, int) { PaintArm(p, 64, 112, left ? 26 : -26, 48, left); });
        return sheet;
    }
    default: { // 10, 11
        Image sheet(38, 68);
        const bool left = index == 10;
        PaintStrip(sheet, index + 10,
                   [left](Painter& p, int) { PaintArm(p, 38, 68, left ? 26 : -26, 48, left); });
        return sheet;
    }
    }
}

} // namespace assetgen
