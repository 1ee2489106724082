// The files the game reads from Data/, and the cells the art is drawn into.
#pragma once

#include <cstdint>

namespace assetgen {

// Sprite sheets by index; index 3 has no file. Variant 0 none, 1 white silhouette, 2 blue tint.
struct SheetInfo {
    int Index;
    const char* File;
    int Width, Height;
    int Variant;
};

// clang-format off
constexpr SheetInfo SpriteSheetTable[] = {
    { 0, "MS_00.bmp",          384,  56, 1},
    { 1, "ES_S_00.bmp",        252, 252, 0},
    { 2, "ES_S_02.bmp",         42,  42, 2},
    { 4, "ES_M_03.bmp",        126, 128, 2},
    { 5, "ES_00.bmp",          384, 204, 2},
    { 6, "ES_L_HORN.bmp",       96,  96, 2},
    { 7, "ES_LL_00.bmp",       128, 128, 2},
    { 8, "ES_PWL_00.bmp",       64, 112, 2},
    { 9, "ES_PWR_00.bmp",       64, 112, 2},
    {10, "ES_PWL_01.bmp",       38,  68, 2},
    {11, "ES_PWR_01.bmp",       38,  68, 2},
    {12, "Wp_W.bmp",           256, 128, 0},
    {13, "Wp_S.bmp",            64,  56, 1},
    {14, "Wp_L.bmp",           192,  72, 1},
    {15, "Item_Star.bmp",      128,  96, 0},
    {16, "Blast.bmp",          256, 200, 0},
};

// A character template's strip: frames 0..LastFrame, PerRow to a row, from (SrcX, SrcY).
struct CellStrip {
    int Template;
    int Sheet;
    int LastFrame;
    int PerRow;
    int SrcX, SrcY;
    int Width, Height;
    int HitRadius; // circular enemy bullets; 0 otherwise
};

// The strips whose pictures the game shows. Rows 8, 10 and 11 are still pictures: only their
// frame 0 is drawn (their later frames overlap the next row's cells); row 40 has no user.
constexpr CellStrip CellStripTable[] = {
    { 0,  0,  4, 5,   0,   0,  60,  56, 0},
    { 1,  0,  5, 3, 300,   0,  28,  28, 0},
    { 2, 12,  1, 2, 224,  96,   8,  32, 0},
    { 3,  1, 23, 6,   0,   0,  42,  42, 0},
    { 4,  1, 11, 6,   0, 168,  42,  42, 0},
    { 5,  2,  0, 1,   0,   0,  42,  42, 0},
    { 6,  5,  0, 1,   0,  76,  64,  64, 0},
    { 7,  5,  0, 1,  64,  76,  64,  64, 0},
    { 8,  5,  0, 3, 128,  76,  64,  64, 0},
    { 9,  4,  5, 3,   0,   0,  42,  64, 0},
    {10,  5,  0, 3, 192,  76,  64,  64, 0},
    {11,  5,  0, 3, 256,  76,  64,  64, 0},
    {12,  5,  0, 1,   0,   0,  96,  76, 0},
    {13,  6,  0, 1,   0,   0,  96,  96, 0},
    {14,  5,  0, 1,  96,   0,  96,  76, 0},
    {15,  5,  0, 1, 288,   0,  96,  76, 0},
    {16,  5,  0, 1, 192,   0,  96,  76, 0},
    {17,  7,  0, 1,   0,   0, 128, 128, 0},
    {18,  8,  0, 1,   0,   0,  64, 112, 0},
    {19,  9,  0, 1,   0,   0,  64, 112, 0},
    {20, 10,  0, 1,   0,   0,  38,  68, 0},
    {21, 11,  0, 1,   0,   0,  38,  68, 0},
    {22,  5,  0, 1,   0, 140,  64,  64, 0},
    {23,  5,  0, 1,  64, 140,  64,  64, 0},
    {24, 12,  1, 2, 192,   0,  32,  48, 0},
    {25, 12,  1, 2, 192,  48,  32,  48, 0},
    {26, 12, 23, 6,   0,   0,  32,  32, 0},
    {27, 13,  1, 2,  40,  16,  12,  12, 5},
    {28, 13,  1, 2,   0,   0,  16,  16, 7},
    {29, 13,  1, 2,   0,  16,  20,  20, 9},
    {30, 13,  1, 2,  40,  28,  12,  12, 5},
    {31, 13,  1, 2,  32,   0,  16,  16, 7},
    {32, 13,  1, 2,   0,  36,  20,  20, 9},
    {33, 14, 23, 8,   0,   0,  24,  24, 5},
    {34, 15, 11, 4,   0,   0,  32,  32, 0},
    {35, 16, 15, 16,  0, 192,   8,   8, 0},
    {36, 16,  7, 8,   0, 128,  32,  32, 0},
    {37, 16,  7, 4,   0,   0,  64,  64, 0},
    {38, 16,  7, 8,   0, 160,  32,  32, 0},
    {39, 12,  0, 1, 192,  96,  32,  32, 0},
};
// clang-format on

// The font sheet's areas.
constexpr int FontWidth = 256, FontHeight = 272;
constexpr int GlyphWidth = 12, GlyphHeight = 16;
constexpr int FadeTileX = 192, FadeTileWidth = 60, FadeTileHeight = 16, FadeLevels = 8;
constexpr int StarDotX = 252, StarColours = 4;
constexpr int MarkerX = 252, MarkerY0 = 12, MarkerY1 = 16;

// The drawing surface of windowed mode: only its size matters.
constexpr int BackWidth = 360, BackHeight = 480;

// Sound effects (PCM, 2 channels, 22050 samples per second, 16 bits).
constexpr const char* EffectFiles[] = {
    "Select_00.wav",   "Item.wav",        "MS_Shot_00.wav",  "MS_Shot_01.wav",
    "MS_Shot_02.wav",  "ES_Shot_00.wav",  "ES_Shot_01.wav",  "MS_Blast.wav",
    "ES_Blast_00.wav", "ES_Blast_01.wav", "ES_Blast_02.wav",
};
constexpr int EffectRate = 22050;

constexpr int StageCount = 5; // songs Bgm/stg01.mid .. stg05.mid

} // namespace assetgen
