/*
 * Paints the application icon from vector shapes and encodes it once for each entry of IconSizes.
 * PaintIcon layers sky, moon, stars and ship on one canvas, later shapes covering earlier ones.
 * All but the sky are given in 64-unit coordinates that the painter scales to the requested size.
 */
#include "icon.h"

#include <string>

#include "canvas.h"
#include "png.h"

namespace assetgen {

namespace {

// Drawn on a 64-unit square, y down.
void PaintShipShape(Painter& p) {
    const Rgb hull = Hex(0xC8D4E8);
    const Rgb wing = Hex(0x5878B8);
    // The wings mirror each other about x = 32, with opposite normals and a darker right side.
    // They precede the hull, which covers their inner edges.
    p.Poly(
        {
            {32, 12},
            {22, 40},
            {10, 48},
            {12, 52},
            {26, 47},
            {32, 50}
    },
        wing, {-0.7f, 0.2f});
    p.Poly(
        {
            {32, 12},
            {42, 40},
            {54, 48},
            {52, 52},
            {38, 47},
            {32, 50}
    },
        Scale(wing, 0.75f), {0.7f, 0.2f});
    p.Poly(
        {
            {32, 8 },
            {27, 26},
            {26, 44},
            {32, 48}
    },
        hull, {-0.6f, 0});
    p.Poly(
        {
            {32, 8 },
            {37, 26},
            {38, 44},
            {32, 48}
    },
        Scale(hull, 0.8f), {0.6f, 0});
    p.Ellipse({32, 26}, 2.6f, 6.0f, Hex(0x90D8F8), {-0.4f, -0.4f});
    p.Glow({29, 52}, 4.5f, Hex(0xE8F8FF), Hex(0x3088E0));
    p.Glow({35, 52}, 4.5f, Hex(0xE8F8FF), Hex(0x3088E0));
}

} // namespace

Image PaintIcon(int size) {
    Canvas c(size, size);
    // At size 32 this is 0.5, so the point (32, 12) lands on pixel position (16, 6). The sky
    // bypasses the painter and so uses size directly.
    const float k = static_cast<float>(size) / 64.0f;
    c.FillRadial(
        {
            0.5f * size, 0.4f * size
    },
        0.75f * size, 0.75f * size, {{0, Hex(0x243868), 1}, {0.6f, Hex(0x101838), 1}, {1, Hex(0x080C20), 1}});
    Painter p{c, {}, 0, k};
    // The moon: a lit disc with a sky-coloured bite taken out of it.
    p.Radial(
        {
            44, 18
    },
        13, 13, {{0, Hex(0xFFF4C8), 1}, {0.85f, Hex(0xF0D890), 1}, {1, Hex(0xC8A860), 1}});
    // Must follow the lit disc: being smaller and shifted up and left, it leaves a crescent at the
    // lower right.
    p.Radial(
        {
            38, 14
    },
        11, 11, {{0, Hex(0x182650), 1}, {1, Hex(0x182650), 1}});
    // Below 32 pixels a star's radius would be under 0.8 pixel.
    if (size >= 32)
        for (const Vec star : {
                 Vec{10, 10},
                 Vec{18, 30},
                 Vec{56, 40},
                 Vec{8,  44}
        })
            p.Glow(star, 1.6f, Hex(0xFFFFFF), Hex(0x6080C0), 0.8f);
    PaintShipShape(p);
    return c.ToImage();
}

std::vector<Asset> IconFiles() {
    std::vector<Asset> out;
    for (const int size : IconSizes) {
        const std::string n = std::to_string(size);
        out.push_back({"hicolor/" + n + "x" + n + "/apps/moonlite-drift.png", EncodePng(PaintIcon(size))});
    }
    return out;
}

} // namespace assetgen
