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
constexpr Rgb Rust = Hex(0xA05040);
constexpr Rgb Olive = Hex(0x788858);
constexpr Rgb Plum = Hex(0x785890);
constexpr Rgb Teal = Hex(0x408888);
constexpr Rgb Sand = Hex(0xA89870);
constexpr Rgb Panel = Hex(0x404658);
constexpr Rgb RedLight = Hex(0xFF4030);
constexpr Rgb AmberLight = Hex(0xFFA020);
constexpr Rgb GreenLight = Hex(0x60FF90);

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

// ES_S_02: an armoured beetle pod.
void PaintBeetle(Painter& p) {
    p.Angle = 90 * Deg;
    p.Hull(
        {
            {16,  0  },
            {12,  -9 },
            {2,   -15},
            {-10, -14},
            {-16, -8 },
            {-17, 0  }
    },
        Olive);
    p.Hull(
        {
            {8,  -15},
            {14, -18},
            {17, -16},
            {12, -12}
    },
        Gunmetal);
    Seam(p, {-12, 0}, {10, 0});
    Seam(p, {-4, -13}, {-4, 13});
    Cockpit(p, {9, 0}, 4, 4, GreenLight);
}

// ES_M_03: a gunship with pulsing engines.
void PaintGunship(Painter& p, int frame) {
    p.Angle = 90 * Deg;
    p.Hull(
        {
            {30,  0  },
            {22,  -6 },
            {6,   -9 },
            {-8,  -19},
            {-20, -18},
            {-24, -8 },
            {-29, -5 },
            {-28, 0  }
    },
        Teal);
    p.Hull(
        {
            {10,  -8 },
            {-6,  -13},
            {-16, -13},
            {-12, -8 }
    },
        Steel, 0.3f);
    Seam(p, {-20, 0}, {22, 0});
    Cockpit(p, {16, 0}, 6, 3.5f, AmberLight);
    const float pulse = 1.0f + 0.25f * std::sin(static_cast<float>(frame) * 60 * Deg);
    for (float s : {-1.0f, 1.0f}) {
        p.Ellipse({-26, 5 * s}, 3, 3, Hex(0x303440), {}, 0);
        p.Glow({-28, 5 * s}, 4.5f * pulse, Hex(0xFFF0C0), Hex(0xFF7010), 0.9f);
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

// The large ships of 96 x 76: a wide hull, a core, two side guns and a nose gun.
void PaintLarge(Painter& p, int templateId) {
    p.Angle = 90 * Deg;
    const Rgb body = templateId == 12 ? Steel : templateId == 14 ? Sand : templateId == 15 ? Teal : Plum;
    const float wing = templateId == 15 ? 36.0f : 46.0f;
    p.Hull(
        {
            {34,  0    },
            {28,  -12  },
            {14,  -18  },
            {8,   -wing},
            {-8,  -wing},
            {-14, -26  },
            {-30, -22  },
            {-36, -10  },
            {-35, 0    }
    },
        body);
    p.Hull(
        {
            {10, -20      },
            {4,  -wing + 4},
            {-4, -wing + 4},
            {-8, -22      }
    },
        Gunmetal, 0.3f);
    for (float y : {-12.0f, 12.0f}) Seam(p, {-30, y}, {24, y});
    Seam(p, {-6, -30}, {-6, 30});
    p.Ellipse({-2, 0}, 10, 10, Gunmetal, {-0.5f, -0.5f}, 0.5f);
    p.Glow({-2, 0}, 9, Hex(0xFFFFFF), templateId == 16 ? Hex(0xFF40C0) : Hex(0x40C0FF), 0.9f);
    for (float gx : {-31.0f, 31.0f}) {
        p.Line(FromScreen(gx * 0.5f, 8), FromScreen(gx, 8), 3.5f, Gunmetal);
        Turret(p, FromScreen(gx, 8), 4);
    }
    Cockpit(p, {24, 0}, 6, 4, templateId == 14 ? AmberLight : RedLight);
    for (float y : {-18.0f, 18.0f}) Engine(p, {-33, y * 0.6f}, 3.5f);
    if (templateId == 15)
        for (float s : {-1.0f, 1.0f})
            p.Poly(
                {
                    {0,   36 * s},
                    {-20, 46 * s},
                    {-28, 46 * s},
                    {-16, 36 * s}
            },
                Gunmetal);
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

// ES_LL_00: the boss body, panel detail and a clear core.
void PaintBoss(Painter& p) {
    p.Angle = 90 * Deg;
    p.Hull(
        {
            {56,  0  },
            {46,  -16},
            {30,  -24},
            {20,  -46},
            {-2,  -58},
            {-30, -56},
            {-48, -40},
            {-58, -20},
            {-56, 0  }
    },
        Steel);
    p.Hull(
        {
            {24,  -42},
            {0,   -54},
            {-26, -52},
            {-40, -38},
            {-20, -34},
            {4,   -38}
    },
        Gunmetal, 0.3f);
    p.Hull(
        {
            {44,  -14},
            {28,  -20},
            {-10, -22},
            {-40, -18},
            {-46, 0  },
            {46,  0  }
    },
        Hex(0x7A8090), 0.35f);
    for (float y : {-30.0f, -10.0f, 10.0f, 30.0f}) Seam(p, {-44, y}, {30, y});
    for (float x : {-30.0f, 0.0f, 26.0f}) Seam(p, {x, -40}, {x, 40});
    p.Ellipse({-4, 0}, 20, 20, Hex(0x303444), {}, 0);
    p.Ellipse({-4, 0}, 15, 15, Rust, {-0.5f, -0.5f}, 0.5f);
    p.Glow({-4, 0}, 16, Hex(0xFFFFFF), Hex(0xFF3030), 1.0f);
    Turret(p, {30, 0}, 5);
    for (float gx : {-30.0f, 30.0f}) Turret(p, FromScreen(gx, 48), 4.5f);
    for (float gx : {-27.0f, 27.0f}) Turret(p, FromScreen(gx, -11), 4);
    for (float y : {-36.0f, -20.0f, 20.0f, 36.0f}) Engine(p, {-54, y}, 4);
    Light(p, {12, -50}, 2, AmberLight);
    Light(p, {12, 50}, 2, AmberLight);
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
    p.Poly(outline, Steel, {-0.4f, s * 0.4f}, 0.5f);
    // The spine, darker, with a conduit glowing in the core's colour.
    p.Poly(
        {
            {-hh * 0.9f, -s * hw * 0.3f},
            {hh * 0.75f, -s * hw * 0.2f},
            {hh * 0.75f, s * hw * 0.15f},
            {-hh * 0.9f, s * hw * 0.3f }
    },
        Gunmetal, {-0.2f, 0}, 0.3f);
    p.Line({-hh * 0.85f, 0}, {hh * 0.7f, 0}, std::max(1.5f, w / 24), Hex(0x903040));
    for (int i = 0; i < 3; ++i) {
        const Vec node{-hh * 0.55f + static_cast<float>(i) * hh * 0.55f, 0};
        p.Glow(node, w / 10, Hex(0xFFC0B0), Hex(0xFF3030), 0.55f);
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
            i % 2 ? Hex(0x8A92A6) : Hex(0x9AA4B8), {-0.5f, s * 0.5f}, 0.45f);
        p.Line({x0, inner}, {x0, outer}, 1.0f, Hex(0xD8E0F0), 0.7f);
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
            Hex(0x5C6478), {-0.3f, -s * 0.3f}, 0.35f);
    }
    // The joint that faces the body, glowing.
    const Vec joint{-hh * 0.55f, -s * hw * 0.72f};
    p.Ellipse(joint, w / 8, w / 8, Hex(0x384050), {-0.5f, -0.5f}, 0.4f);
    p.Glow(joint, w / 7, Hex(0xFFFFFF), Hex(0xFF3030), 0.8f);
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
