// Vector drawing for the generated art: anti-aliased polygons and radial gradients on a float
// canvas, a painter that rotates shapes with the light kept fixed, and the final conversion to
// sprite pixels (composited over black, snapped to the RGB565 grid).
#pragma once

#include <cstdint>
#include <vector>

#include "image.h"

namespace assetgen {

struct Rgb {
    float R = 0, G = 0, B = 0; // 0..255
};
constexpr Rgb Hex(uint32_t rrggbb) {
    return {static_cast<float>((rrggbb >> 16) & 0xFF), static_cast<float>((rrggbb >> 8) & 0xFF),
            static_cast<float>(rrggbb & 0xFF)};
}
Rgb Mix(Rgb a, Rgb b, float t);
Rgb Scale(Rgb a, float k);

struct Vec {
    float X = 0, Y = 0;
};

enum class Blend { Over, Add };

// One stop of a radial gradient: at distance T (0 centre .. 1 rim) the colour C with opacity A.
struct Stop {
    float T;
    Rgb C;
    float A;
};

// Premultiplied RGBA, 0..255 per colour channel and 0..1 alpha.
class Canvas {
  public:
    Canvas(int w, int h);
    int Width() const { return W; }
    int Height() const { return H; }

    // Even-odd fill with exact horizontal coverage on four sub-rows per pixel row.
    void FillPolygon(const std::vector<Vec>& pts, Rgb c, float opacity = 1.0f, Blend mode = Blend::Over);
    // An elliptical radial gradient whose rx axis points along angle (radians), four by four
    // samples a pixel.
    void FillRadial(Vec centre, float rx, float ry, const std::vector<Stop>& stops, Blend mode = Blend::Over,
                    float angle = 0);

    // Composited over black; pixels too faint for RGB565 become 0 (transparent), covered pixels
    // are never black.
    Image ToImage() const;

  private:
    void Put(int x, int y, Rgb c, float a, Blend mode);
    int W, H;
    std::vector<float> Px; // r, g, b, a
};

// Draws in a local frame whose +x is the object's nose: Map = rotate by Angle (clockwise on
// screen, y down), scale, then move to Origin. Shading uses the rotated surface normal against a
// light from the top left, so turned copies keep the same lighting.
struct Painter {
    Canvas& C;
    Vec Origin{};
    float Angle = 0; // radians
    float Zoom = 1;

    Vec Map(Vec local) const;
    Vec Turn(Vec local) const;
    Rgb Shade(Rgb base, Vec normal, float relief) const;

    void Poly(const std::vector<Vec>& local, Rgb base, Vec normal = {}, float relief = 0.45f,
              float opacity = 1.0f);
    // A hull symmetric about the nose axis: half is one side (y <= 0) from nose to tail; the two
    // sides are shaded as surfaces facing away from the axis.
    void Hull(const std::vector<Vec>& half, Rgb base, float relief = 0.45f);
    void Ellipse(Vec centre, float rx, float ry, Rgb base, Vec normal = {}, float relief = 0.45f,
                 float opacity = 1.0f);
    void Line(Vec a, Vec b, float width, Rgb c, float opacity = 1.0f);
    // Light added on top (engines, cockpits, bullet cores); centre and radius in local units.
    void Glow(Vec centre, float radius, Rgb inner, Rgb outer, float strength = 1.0f);
    void Radial(Vec centre, float rx, float ry, const std::vector<Stop>& stops, Blend mode = Blend::Over);
};

// A small deterministic generator for the art and the music (never the game's).
struct Rng {
    uint64_t State;
    explicit Rng(uint64_t seed) : State(seed) {}
    uint32_t Next();
    float Uniform(); // [0, 1)
    int Below(int n) { return static_cast<int>(Uniform() * static_cast<float>(n)); }
};

constexpr float Pi = 3.14159265358979f;
constexpr float Deg = Pi / 180.0f;

} // namespace assetgen
