// Helpers shared by the sheet painters: one canvas per cell, so nothing bleeds into a neighbour.
#pragma once

#include <vector>

#include "canvas.h"
#include "sheets.h"

namespace assetgen {

const CellStrip& Strip(int templateId);

// Paints one cell of w x h at (x, y) of the sheet; the painter starts at the cell's centre.
template <class Draw> void PaintCell(Image& sheet, int x, int y, int w, int h, Draw draw) {
    Canvas c(w, h);
    Painter p{
        c, {static_cast<float>(w) / 2.0f, static_cast<float>(h) / 2.0f}
    };
    draw(p);
    Blit(sheet, x, y, c.ToImage());
}

// Paints every frame of a template's strip; draw(painter, frame).
template <class Draw> void PaintStrip(Image& sheet, int templateId, Draw draw) {
    const CellStrip& s = Strip(templateId);
    for (int f = 0; f <= s.LastFrame; ++f) {
        const int x = s.SrcX + s.Width * (f % s.PerRow), y = s.SrcY + s.Height * (f / s.PerRow);
        PaintCell(sheet, x, y, s.Width, s.Height, [&](Painter& p) { draw(p, f); });
    }
}

// Frame f of a strip turned with the heading: nose at 360 / frames x f degrees (0 right, 90 down).
inline float HeadingOf(int frame, int frames) {
    return static_cast<float>(frame) * 2.0f * Pi / static_cast<float>(frames);
}

// Offsets a list of local points.
inline std::vector<Vec> Moved(std::vector<Vec> pts, Vec by) {
    for (Vec& v : pts) v.X += by.X, v.Y += by.Y;
    return pts;
}
inline std::vector<Vec> Mirrored(std::vector<Vec> pts) {
    for (Vec& v : pts) v.Y = -v.Y;
    return pts;
}

Image PaintPlayerSheet();         // MS_00
Image PaintWeaponSheet();         // Wp_W
Image PaintBulletSheet();         // Wp_S
Image PaintLongBulletSheet();     // Wp_L
Image PaintItemSheet();           // Item_Star
Image PaintBlastSheet();          // Blast
Image PaintEnemySheet(int index); // 1, 2, 4 .. 11

} // namespace assetgen
