// Shared by the enemy sheets' painters: the palette and the small parts every craft is built
// from. Still pictures face down: the nose along +x of the local frame, turned 90 degrees.
#pragma once

#include "canvas.h"

namespace assetgen::enemy {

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
Vec FromScreen(float sx, float sy);
void Light(Painter& p, Vec at, float r, Rgb c);
void Engine(Painter& p, Vec at, float r);
void Turret(Painter& p, Vec at, float r);
void Seam(Painter& p, Vec a, Vec b); // a straight panel seam
void Cockpit(Painter& p, Vec at, float rx, float ry, Rgb c);

// The large pictures (sprites_large.cpp): templates 12, 14, 15, 16; the horned ship; the boss;
// an arm, gx, gy the screen offset of its main gun.
void PaintLarge(Painter& p, int templateId);
void PaintHorned(Painter& p);
void PaintBoss(Painter& p);
void PaintArm(Painter& p, float w, float h, float gx, float gy, bool left);

} // namespace assetgen::enemy
