// Enemy craft (ES_*): mid-tone metal bodies with strong silhouettes and a few bright lights.
// Still pictures face down (nose along +x of the local frame, turned 90 degrees); the small
// fighter turns with its heading. The large ships, the boss and its arms are sprites_large.cpp.
#include <algorithm>
#include <cmath>

#include "enemy_parts.h"
#include "sprite_cells.h"

namespace assetgen {

namespace enemy {

// Turns a screen offset from the picture's centre (x right, y down) into local coordinates by
// undoing the 90 degree turn. FromScreen(-22, 14) gives {14, 22}, which the turn carries back to
// 22 left and 14 down. This holds for pictures painted with p.Angle at 90 degrees; at another
// heading the point lands elsewhere.
Vec FromScreen(float sx, float sy) {
    return {sy, -sx};
}

// The radius is nominal: the pale disc covers 0.6 of it and the glow spreads to 1.6 times it, so a
// light of radius 2 needs 3.2 clear around it.
void Light(Painter& p, Vec at, float r, Rgb c) {
    p.Ellipse(at, r * 0.6f, r * 0.6f, Mix(c, Hex(0xFFFFFF), 0.4f), {}, 0);
    p.Glow(at, r * 1.6f, Hex(0xFFFFFF), c, 0.8f);
}

// The glow is centred 0.4 r behind the nozzle, towards -x, so the flame trails from the tail
// whichever way the craft is turned.
void Engine(Painter& p, Vec at, float r) {
    p.Ellipse(at, r, r, Hex(0x303440), {}, 0);
    p.Glow({at.X - r * 0.4f, at.Y}, r * 1.5f, Hex(0xFFF0C0), Hex(0xFF7010), 0.9f);
}

// The barrel runs from the centre to 1.5 r along +x, so it points the way the nose does. It is
// drawn between base and cap so that the cap hides its root.
void Turret(Painter& p, Vec at, float r) {
    p.Ellipse(at, r, r, Gunmetal, {-0.6f, -0.6f}, 0.6f);
    p.Line(at, {at.X + r * 1.5f, at.Y}, r * 0.7f, Hex(0x484C5C));
    p.Ellipse(at, r * 0.45f, r * 0.45f, Steel, {-0.6f, -0.6f}, 0.5f);
}

void Seam(Painter& p, Vec a, Vec b) {
    p.Line(a, b, 1.0f, Panel, 0.8f);
}

// The highlight is shifted towards the nose and -y by a quarter of each radius. With its own radii
// of 0.45 and 0.4 it reaches 0.7 of rx and 0.65 of ry along the axes, which leaves a dark rim.
void Cockpit(Painter& p, Vec at, float rx, float ry, Rgb c) {
    p.Ellipse(at, rx, ry, Scale(c, 0.55f), {0.4f, -0.4f}, 0.4f);
    p.Ellipse({at.X + rx * 0.25f, at.Y - ry * 0.25f}, rx * 0.45f, ry * 0.4f, Mix(c, Hex(0xFFFFFF), 0.5f), {},
              0);
}

} // namespace enemy

namespace {

using namespace enemy;

// ES_S_00 row 3: a dart fighter that turns with its heading.
void PaintDart(Painter& p, int frame) {
    // The heading has to be set before the first shape, because the points below are written with
    // the nose along +x.
    p.Angle = HeadingOf(frame, 24);
    // The outline gives the y <= 0 half, from the nose to the tail, and both ends lie on the
    // centre line.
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
    // Colours alternate every 60 degrees, so the ring looks the same again after 120 degrees,
    // which is 24 frames at 5 degrees each. The turn goes into the points and not into p.Angle, so
    // the shading and the centre glow stay still.
    const float spin = static_cast<float>(frame) * 5 * Deg;
    for (int i = 0; i < 6; ++i) {
        const float a = spin + static_cast<float>(i) * 60 * Deg;
        Seam(p, {6 * std::cos(a), 6 * std::sin(a)}, {13 * std::cos(a), 13 * std::sin(a)});
        // Lights sit halfway between two seams, and their radius of 15.5 is the middle of the rim
        // between the discs of 13 and 18.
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
    // Legs and mandibles come before the hull, which then covers their inner ends. Multiplying y
    // by side mirrors each part.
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
        // Bands start at x -16, -7.5 and 1 and are 7 long, so a step of 8.5 leaves 1.5 of the
        // darker hull showing between them. Starting at 1.2 from the centre line leaves a 2.4 wide
        // split for the long seam.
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
    // The dark socket goes over the plate and under the glow, so the eye looks sunk in.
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
    // Three blades 120 degrees apart look the same after every third frame. The lights and the
    // engine pulse repeat after six, so the whole picture loops in six frames.
    const float spin = static_cast<float>(frame) * 40 * Deg;
    for (int i = 0; i < 3; ++i) {
        const float a = spin + static_cast<float>(i) * 120 * Deg;
        const Vec dir{std::cos(a), std::sin(a)}, side{-std::sin(a), std::cos(a)};
        // Places a point by its distance along the blade and across it, so one blade shape serves
        // all three angles. The roots at 2 are hidden by the hub of 3.5, and the tips stay inside
        // the duct of 13.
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
        // Counts how many frames ago light i was the bright one. The added 6 keeps the value from
        // going negative, since % keeps the sign in C++: at frame 0, light 5 gives (0 - 5 + 6) % 6
        // = 1, the dim one behind light 0.
        const int lag = (frame - i + 6) % 6;
        if (lag == 0)
            Light(p, at, 2.0f, CyanLight);
        else if (lag == 1)
            Light(p, at, 1.3f, Scale(CyanLight, 0.6f));
        else
            p.Ellipse(at, 1.2f, 1.2f, Hex(0x305060), {}, 0);
    }
    // Swings between about 0.74 and 1.26, as the sine is sampled every 60 degrees. It scales the
    // glow but not the nozzle.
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
            // The guns land at {14, -22} and {14, 22}, clear of the wing's front edge, so each
            // needs a strut back to the hull.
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
        // Local y -25 is the right of the screen, which is the port side of a craft facing down,
        // so red is to port and green to starboard.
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
        // These guns sit on the swept wings themselves, so they need no strut.
        for (float gx : {-18.0f, 18.0f}) Turret(p, FromScreen(gx, 14), 2.5f);
        Engine(p, {-22, -5}, 2.5f);
        Engine(p, {-22, 5}, 2.5f);
        break;
    case 11: // ring craft
        p.Ellipse({0, 0}, 28, 28, Gunmetal, {-0.5f, -0.5f}, 0.5f);
        // The dark disc cuts the larger one down to a ring from 20 to 28. The spokes end at 21 to
        // overlap it by 1, and the lights at 24 lie mid-ring.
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
    // Any id without a case of its own also ends up here, so a new template needs its own case.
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
        // Bridges the gap between the hulls. Their inner edges lie between 5 and 6 from the centre
        // line along this plate, so its half-width of 6 just covers them, and it must be drawn
        // after them.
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

} // namespace

// Makes a blank sheet of the size for this index, has each strip painted into it by a callback,
// and returns it. An index without a case, such as 3, falls to the default and is painted as a
// small arm.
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
        // The callback must accept a frame number; still pictures ignore it.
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
        // The lambda captures t to carry the template id, as the callback's own int is the frame.
        // PaintHeavy and PaintLarge each have a default design, so an id in the wrong list would
        // draw the wrong ship without an error.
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
        // Sheets 8 and 9 become strips 18 and 19. PaintArm keeps the gun inside the picture: at 64
        // x 112 the offset 26, 48 is clamped to 25, 48.
        PaintStrip(sheet, index + 10,
                   [left](Painter& p, int) { PaintArm(p, 64, 112, left ? 26 : -26, 48, left); });
        return sheet;
    }
    default: { // 10, 11
        Image sheet(38, 68);
        const bool left = index == 10;
        // The same gun offset is passed for the smaller arm, where the clamp does more: at 38 x 68
        // it becomes 12, 26.
        PaintStrip(sheet, index + 10,
                   [left](Painter& p, int) { PaintArm(p, 38, 68, left ? 26 : -26, 48, left); });
        return sheet;
    }
    }
}

} // namespace assetgen
