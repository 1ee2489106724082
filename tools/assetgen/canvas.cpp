/*
 * Draws antialiased shapes into a float canvas and turns the result into an image. Painter takes
 * shapes in local coordinates, turns, scales and shades them, and hands them to the canvas fills,
 * which work out coverage and blend through Put. Colours are held multiplied by their opacity on a
 * 0 to 255 scale, and are limited and rounded only in ToImage. Rng is separate: a repeatable
 * number source whose sole state is one counter.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// t is not limited: 0 gives a, 1 gives b, and values outside that range go beyond them.
Rgb Mix(Rgb a, Rgb b, float t) {
    return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t};
}
Rgb Scale(Rgb a, float k) {
    return {a.R * k, a.G * k, a.B * k};
}

Canvas::Canvas(int w, int h) : W(w), H(h), Px(static_cast<size_t>(w) * h * 4, 0.0f) {}

// Pixels outside the canvas are ignored, so callers may draw over the edge. With Over, red 200 at
// opacity 0.5 on an empty pixel stores 100 and 0.5; a second time gives 150 and 0.75.
void Canvas::Put(int x, int y, Rgb c, float a, Blend mode) {
    if (x < 0 || y < 0 || x >= W || y >= H || a <= 0) return;
    a = std::min(a, 1.0f);
    float* p = &Px[(static_cast<size_t>(y) * W + x) * 4];
    if (mode == Blend::Over) {
        p[0] = c.R * a + p[0] * (1 - a);
        p[1] = c.G * a + p[1] * (1 - a);
        p[2] = c.B * a + p[2] * (1 - a);
        p[3] = a + p[3] * (1 - a);
    } else {
        // Added light may pass 255 here and is cut off in ToImage; opacity stops at 1.
        p[0] += c.R * a;
        p[1] += c.G * a;
        p[2] += c.B * a;
        p[3] = std::min(1.0f, p[3] + a);
    }
}

// Fills by the even-odd rule, so areas covered twice by the outline become holes and the winding
// does not matter. A row is sampled at four heights, with exact coverage across; the last point
// joins the first.
void Canvas::FillPolygon(const std::vector<Vec>& pts, Rgb c, float opacity, Blend mode) {
    if (pts.size() < 3) return;
    float minY = pts[0].Y, maxY = pts[0].Y;
    for (const Vec& p : pts) minY = std::min(minY, p.Y), maxY = std::max(maxY, p.Y);
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(H - 1, static_cast<int>(std::ceil(maxY)));
    std::vector<float> cover(static_cast<size_t>(W) + 1);
    std::vector<float> xs;
    for (int y = y0; y <= y1; ++y) {
        std::fill(cover.begin(), cover.end(), 0.0f);
        bool any = false;
        for (int s = 0; s < 4; ++s) {
            const float ys = static_cast<float>(y) + (static_cast<float>(s) + 0.5f) / 4.0f;
            xs.clear();
            for (size_t i = 0; i < pts.size(); ++i) {
                const Vec a = pts[i], b = pts[(i + 1) % pts.size()];
                // One end counts and the other does not, so a vertex on the sample line is met
                // once. Level edges drop out, which also keeps the division below from hitting
                // zero.
                if ((a.Y <= ys && b.Y > ys) || (b.Y <= ys && a.Y > ys))
                    xs.push_back(a.X + (ys - a.Y) / (b.Y - a.Y) * (b.X - a.X));
            }
            std::sort(xs.begin(), xs.end());
            for (size_t i = 0; i + 1 < xs.size(); i += 2) {
                const float xa = std::max(0.0f, xs[i]), xb = std::min(static_cast<float>(W), xs[i + 1]);
                if (xb <= xa) continue;
                any = true;
                for (int x = static_cast<int>(xa); x < W && static_cast<float>(x) < xb; ++x) {
                    const float l = std::max(xa, static_cast<float>(x));
                    const float r = std::min(xb, static_cast<float>(x + 1));
                    // A span from 2.25 to 4.5 adds 0.1875 to pixel 2, 0.25 to pixel 3 and 0.125 to
                    // pixel 4. Four full spans make 1.
                    if (r > l) cover[x] += (r - l) * 0.25f;
                }
            }
        }
        if (!any) continue;
        // Blending waits until the row's coverage is complete, so a pixel is blended once and not
        // once per span.
        for (int x = 0; x < W; ++x)
            if (cover[x] > 0) Put(x, y, c, cover[x] * opacity, mode);
    }
}

// Fills a turned ellipse with a gradient from the centre (0) to the rim (1). Stops must be in
// rising order of T.
void Canvas::FillRadial(Vec centre, float rx, float ry, const std::vector<Stop>& stops, Blend mode,
                        float angle) {
    if (stops.empty() || rx <= 0 || ry <= 0) return;
    // The larger radius bounds the ellipse at any angle.
    const float reach = std::max(rx, ry);
    const float ca = std::cos(angle), sa = std::sin(angle);
    const int x0 = std::max(0, static_cast<int>(std::floor(centre.X - reach)));
    const int x1 = std::min(W - 1, static_cast<int>(std::ceil(centre.X + reach)));
    const int y0 = std::max(0, static_cast<int>(std::floor(centre.Y - reach)));
    const int y1 = std::min(H - 1, static_cast<int>(std::ceil(centre.Y + reach)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            Rgb sum;
            float alpha = 0;
            for (int s = 0; s < 16; ++s) {
                const int column = s % 4, row = s / 4; // a 4 x 4 grid of samples in the pixel
                const float sx = static_cast<float>(x) + (static_cast<float>(column) + 0.5f) / 4.0f;
                const float sy = static_cast<float>(y) + (static_cast<float>(row) + 0.5f) / 4.0f;
                const float ox = sx - centre.X, oy = sy - centre.Y;
                // Turns the offset back by the angle and divides by the radii, so the rim lies at
                // distance 1.
                const float dx = (ox * ca + oy * sa) / rx, dy = (oy * ca - ox * sa) / ry;
                const float t = std::sqrt(dx * dx + dy * dy);
                // Samples outside add nothing but still count in the division by 16, which softens
                // the rim.
                if (t >= 1.0f) continue;
                size_t k = 0;
                while (k + 1 < stops.size() && stops[k + 1].T <= t) ++k;
                Rgb c = stops[k].C;
                float a = stops[k].A;
                // Before the first stop its colour is used unchanged, as the last stop's is after
                // the end.
                if (k + 1 < stops.size() && t > stops[k].T) {
                    const float f = (t - stops[k].T) / (stops[k + 1].T - stops[k].T);
                    c = Mix(stops[k].C, stops[k + 1].C, f);
                    a = stops[k].A + (stops[k + 1].A - stops[k].A) * f;
                }
                // Weighted by opacity, so that nearly clear samples hardly tint the mean.
                sum.R += c.R * a;
                sum.G += c.G * a;
                sum.B += c.B * a;
                alpha += a;
            }
            if (alpha <= 0) continue;
            // The samples' mean colour at their mean opacity.
            Put(x, y, Scale(sum, 1.0f / alpha), alpha / 16.0f, mode);
        }
    }
}

// Rounds colours to 5, 6 and 5 bits and widens them to 8 again. The stored colour is already
// multiplied by opacity, so soft edges darken: white at half opacity gives red level 16, which
// becomes 132.
Image Canvas::ToImage() const {
    Image img(W, H);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const float* p = &Px[(static_cast<size_t>(y) * W + x) * 4];
            if (p[3] < 0.12f) continue;
            auto level = [](float v, int top) {
                const float c = std::clamp(v, 0.0f, 255.0f);
                // Never negative, so adding a half rounds.
                // NOLINTNEXTLINE(bugprone-incorrect-roundings)
                return static_cast<int>(c * static_cast<float>(top) / 255.0f + 0.5f);
            };
            int r = level(p[0], 31), g = level(p[1], 63), b = level(p[2], 31);
            if (r == 0 && g == 0 && b == 0) {
                if (p[3] < 0.5f) continue; // a faint edge over black: leave it transparent
                r = 2, g = 4, b = 3;       // covered pixels stay visible
            }
            // Repeating the top bits in the low ones makes the highest level 255: 31 gives 248 |
            // 7.
            img.At(x, y) = (static_cast<uint32_t>((r << 3) | (r >> 2)) << 16) |
                           (static_cast<uint32_t>((g << 2) | (g >> 4)) << 8) |
                           static_cast<uint32_t>((b << 3) | (b >> 2));
        }
    }
    return img;
}

Vec Painter::Turn(Vec v) const {
    const float c = std::cos(Angle), s = std::sin(Angle);
    return {v.X * c - v.Y * s, v.X * s + v.Y * c};
}

Vec Painter::Map(Vec local) const {
    const Vec t = Turn(local);
    return {Origin.X + t.X * Zoom, Origin.Y + t.Y * Zoom};
}

// The normal turns with the shape while the light stays put, so a turned part is lit from the same
// side. A zero normal keeps the base colour.
Rgb Painter::Shade(Rgb base, Vec normal, float relief) const {
    const Vec n = Turn(normal);
    const float light = (-n.X - n.Y) * 0.70710678f; // towards the top left
    return Scale(base, 1.0f + relief * light);
}

void Painter::Poly(const std::vector<Vec>& local, Rgb base, Vec normal, float relief, float opacity) {
    std::vector<Vec> pts;
    pts.reserve(local.size());
    for (const Vec& v : local) pts.push_back(Map(v));
    C.FillPolygon(pts, Shade(base, normal, relief), opacity);
}

// Takes one side of an outline, closes it along the X axis and mirrors it. The side should lie at
// negative Y, where its normal points; the mirrored half gets the opposite shade.
void Painter::Hull(const std::vector<Vec>& half, Rgb base, float relief) {
    if (half.size() < 2) return;
    std::vector<Vec> side = half, other;
    side.push_back({half.back().X, 0});
    side.push_back({half.front().X, 0});
    for (const Vec& v : side) other.push_back({v.X, -v.Y});
    Poly(side, base, {0, -0.8f}, relief);
    Poly(other, base, {0, 0.8f}, relief);
}

void Painter::Ellipse(Vec centre, float rx, float ry, Rgb base, Vec normal, float relief, float opacity) {
    std::vector<Vec> pts;
    for (int i = 0; i < 48; ++i) {
        const float a = static_cast<float>(i) * 2.0f * Pi / 48.0f;
        pts.push_back({centre.X + rx * std::cos(a), centre.Y + ry * std::sin(a)});
    }
    Poly(pts, base, normal, relief, opacity);
}

void Painter::Line(Vec a, Vec b, float width, Rgb c, float opacity) {
    const float dx = b.X - a.X, dy = b.Y - a.Y;
    const float len = std::sqrt(dx * dx + dy * dy);
    // Without a length there is no direction, and the division below would be by zero.
    if (len <= 0) return;
    // Half the width to either side: from (0,0) to (10,0) with width 2, the corners lie at Y 1 and
    // -1.
    const float nx = -dy / len * width / 2, ny = dx / len * width / 2;
    Poly(
        {
            {a.X + nx, a.Y + ny},
            {b.X + nx, b.Y + ny},
            {b.X - nx, b.Y - ny},
            {a.X - nx, a.Y - ny}
    },
        c, {}, 0, opacity);
}

// Fades to nothing at the radius and adds to what is there, so overlapping glows get brighter.
void Painter::Glow(Vec centre, float radius, Rgb inner, Rgb outer, float strength) {
    Radial(
        centre, radius, radius,
        {
            {0.0f,             inner,     strength},
            {0.35f,            Mix(inner, outer,    0.6f), 0.7f * strength},
            {1.0f, outer,          0.0f              }
    },
        Blend::Add);
}

void Painter::Radial(Vec centre, float rx, float ry, const std::vector<Stop>& stops, Blend mode) {
    C.FillRadial(Map(centre), rx * Zoom, ry * Zoom, stops, mode, Angle);
}

// The counter moves by a fixed step and wraps at 64 bits; the mixing works on a copy. Equal
// starting states therefore give equal sequences.
uint32_t Rng::Next() {
    uint64_t z = (State += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

// Keeps 24 bits, which a float holds exactly, so the result stays below 1: at most 16777215 /
// 16777216.
float Rng::Uniform() {
    return static_cast<float>(Next() >> 8) / 16777216.0f;
}

} // namespace assetgen
