/*
 * Turns a constant table of sprite, animation, hit-box and gun values into the runtime array that
 * records are filled from. LoadCharacterTemplates has to run before the first bind, since until
 * then the rows are zero and a bound record would get zero width and height. Binding copies plain
 * values, so a record keeps what it received even if a row is stored again later. Appearance and
 * the delay with hit box are copied by separate calls, and the ship and character overloads of
 * each share one function template.
 */
#include "game/objects/checks.h"
#include "game/objects/pools.h"

#include <cstddef>

namespace md {

TemplateState Templates;

namespace {

// A row names its own target index, so its place in the table does not matter. The static_assert
// after the table checks only the number of rows: two rows with the same id would compile, the
// later one would win, and the id left out would stay all zero.
struct TemplateRow {
    int32_t Id;
    // The rows use positional initialisers, so the columns follow the field order of
    // CharacterTemplate; reordering fields there changes what the columns mean.
    CharacterTemplate Values;
};

// clang-format off
constexpr TemplateRow TemplateTable[] = {
//   Id  Sheet Anim Last Row Dly  SrcX SrcY    W    H    HL HT   HW   HH   GunX 0..4              GunY 0..4
    { 0, { 0,  99,   4,  5,  0,     0,   0,  60,  56,    0, 0,    0,   0, {  0,   0,   0,   0,   0}, {  0,   0,   0,   0,   0}}}, // player ship
    { 1, { 0,   0,   5,  3,  0,   300,   0,  28,  28,    0, 0,    0,   0, {  0,   0,   0,   0,   0}, {  0,   0,   0,   0,   0}}}, // player options
    { 2, {12,   0,   1,  2,  0,   224,  96,   8,  32,    0, 0,    0,   0, {  0,   0,   0,   0,   0}, {  0,   0,   0,   0,   0}}}, // player exhaust
    { 3, { 1,   1,  23,  6,  0,     0,   0,  42,  42,    0, 0,   42,  42, {  0,   0,   0,   0,   0}, {  0,   0,   0,   0,   0}}},
    { 4, { 1,   0,  11,  6,  0,     0, 168,  42,  42,    0, 0,   42,  42, {  0,   0,   0,   0,   0}, {  0,   0,   0,   0,   0}}},
    { 5, { 2,  99,   0,  1,  0,     0,   0,  42,  42,    0, 0,   42,  42, {  0,   0,   0,   0,   0}, {  0,   0,   0,   0,   0}}},
    { 6, { 5,  99,   0,  1,  0,     0,  76,  64,  64,    0, 0,   64,  64, {  0, -22,  22, -22,  22}, { 17,  31,  31,  31,  31}}},
    { 7, { 5,  99,   0,  1,  0,    64,  76,  64,  64,    0, 0,   64,  64, {  0,   0,   0,   0,   0}, {  0,   0,   0,   0,   0}}},
    { 8, { 5,  99,   2,  3,  0,   128,  76,  64,  64,    0, 0,   64,  64, {  0, -30,  30, -30,  30}, {-20,   0,   0,   0,   0}}},
    { 9, { 4,   0,   5,  3,  0,     0,   0,  42,  64,    0, 0,   42,  64, {  0,   0,   0,   0,   0}, {  0,   0,   0,   0,   0}}},
    {10, { 5,  99,   2,  3,  0,   192,  76,  64,  64,    0, 0,   64,  64, {  0, -20,  20, -20,  20}, {-14,  28,  28,  14,  14}}},
    {11, { 5,  99,   2,  3,  0,   256,  76,  64,  64,    0, 0,   64,  64, {  0,   0,   0,   0,   0}, {  0,   0,   0,   0,   0}}},
    {12, { 5,  99,   0,  1,  0,     0,   0,  96,  76,    0, 0,   96,  76, {  0, -31,  31, -31,  31}, { -8,   8,   8,   8,   8}}},
    {13, { 6,  99,   0,  1,  0,     0,   0,  96,  96,    0, 0,   96,  96, {  0, -31,  31, -31,  31}, { -8,   8,   8,   8,   8}}},
    {14, { 5,  99,   0,  1,  0,    96,   0,  96,  76,    0, 0,   96,  76, {  0, -31,  31, -31,  31}, { -8,   8,   8,   8,   8}}},
    {15, { 5,  99,   0,  1,  0,   288,   0,  96,  76,   10, 0,   76,  76, {  0, -31,  31, -31,  31}, { -8,   8,   8,   8,   8}}},
    {16, { 5,  99,   0,  1,  0,   192,   0,  96,  76,    0, 0,   96,  76, {  0, -24,  24, -24,  24}, {-18,  14,  14,  14,  14}}},
    {17, { 7,  99,   0,  1,  0,     0,   0, 128, 128,    0, 0,  128, 128, {  0, -30,  30, -27,  27}, {  8,  48,  48, -11, -11}}},
    {18, { 8,  99,   0,  1,  0,     0,   0,  64, 112,    0, 0,   64, 112, { 26,  -8,  -8,  -8,  -8}, { 48, -16, -16, -16, -16}}},
    {19, { 9,  99,   0,  1,  0,     0,   0,  64, 112,    0, 0,   64, 112, {-26,   8,   8,   8,   8}, { 48, -16, -16, -16, -16}}},
    {20, {10,  99,   0,  1,  0,     0,   0,  38,  68,    0, 0,   38,  68, { 26,  -8,  -8,  -8,  -8}, { 48, -16, -16, -16, -16}}},
    {21, {11,  99,   0,  1,  0,     0,   0,  38,  68,    0, 0,   38,  68, {-26,   8,   8,   8,   8}, { 48, -16, -16, -16, -16}}},
    {22, { 5,  99,   0,  1,  0,     0, 140,  64,  64,    0, 0,   64,  64, {  0,   0,   0,   0,   0}, {  0,   0,   0,   0,   0}}},
    {23, { 5,  99,   0,  1,  0,    64, 140,  64,  64,    0, 0,   64,  64, {  0,   0,   0,   0,   0}, {  0,   0,   0,   0,   0}}},
    {24, {12,   0,   1,  2,  0,   192,   0,  32,  48,    8, 8,   16,  32, {  0,   0,   0,   0,   0}, {  0,   0,   0,   0,   0}}}, // ship shot
    {25, {12,   0,   1,  2,  0,   192,  48,  32,  48,    8, 8,   16,  32, {  0,   0,   0,   0,   0}, {  0,   0,   0,   0,   0}}}, // option shot
    {26, {12,   1,  23,  6,  0,     0,   0,  32,  32,    8, 8,   16,  16, {  0,   0,   0,   0,   0}, {  0,   0,   0,   0,   0}}}, // homing and bomb shots
    {27, {13,   0,   1,  2,  1,    40,  16,  12,  12,    5, 0,    0,   0, {  0,   0,   0,   0,   0}, {  0,   0,   0,   0,   0}}}, // enemy bullets: HL is the radius
    {28, {13,   0,   1,  2,  1,     0,   0,  16,  16,    7, 0,    0,   0, {  0,   0,   0,   0,   0}, {  0,   0,   0,   0,   0}}},
    {29, {13,   0,   1,  2,  1,     0,  16,  20,  20,    9, 0,    0,   0, {  0,   0,   0,   0,   0}, {  0,   0,   0,   0,   0}}},
    {30, {13,   0,   1,  2,  1,    40,  28,  12,  12,    5, 0,    0,   0, {  0,   0,   0,   0,   0}, {  0,   0,   0,   0,   0}}},
    {31, {13,   0,   1,  2,  1,    32,   0,  16,  16,    7, 0,    0,   0, {  0,   0,   0,   0,   0}, {  0,   0,   0,   0,   0}}},
    {32, {13,   0,   1,  2,  1,     0,  36,  20,  20,    9, 0,    0,   0, {  0,   0,   0,   0,   0}, {  0,   0,   0,   0,   0}}},
    {33, {14,   2,  23,  8,  0,     0,   0,  24,  24,    5, 0,    0,   0, {  0,   0,   0,   0,   0}, {  0,   0,   0,   0,   0}}}, // oriented bullet
    {34, {15,   0,  11,  4,  1,     0,   0,  32,  32,    0, 0,    0,   0, {  0,   0,   0,   0,   0}, {  0,   0,   0,   0,   0}}}, // item star, menu cursor
    {35, {16,   2,  15, 16,  0,     0, 192,   8,   8,    0, 0,    0,   0, {  0,   0,   0,   0,   0}, {  0,   0,   0,   0,   0}}}, // debris
    {36, {16,   0,   7,  8,  0,     0, 128,  32,  32,    0, 0,    0,   0, {  0,   0,   0,   0,   0}, {  0,   0,   0,   0,   0}}}, // muzzle flash, bomb spark
    {37, {16,   0,   7,  4,  0,     0,   0,  64,  64,    0, 0,    0,   0, {  0,   0,   0,   0,   0}, {  0,   0,   0,   0,   0}}}, // large explosion
    {38, {16,   0,   7,  8,  0,     0, 160,  32,  32,    0, 0,    0,   0, {  0,   0,   0,   0,   0}, {  0,   0,   0,   0,   0}}}, // small explosion
    {39, {12,   0,   0,  1,  0,   192,  96,  32,  32,    0, 0,    0,   0, {  0,   0,   0,   0,   0}, {  0,   0,   0,   0,   0}}}, // point-blank shot
    {40, {12,   0,   0,  1,  8,   224,  96,  32,  32,    8, 16,  16,   0, {  0,   0,   0,   0,   0}, {  0,   0,   0,   0,   0}}}, // no user
};
// clang-format on

static_assert(sizeof(TemplateTable) / sizeof(TemplateTable[0]) == CharacterTemplateCount);

// Works for both record types because they share these field names. Row 27 gives sheet 13, source
// corner (40, 16), size 12 x 12 and last frame 1 with 2 cells per row. Frame and AnimCounter are
// not touched, so a record rebound while in use keeps its current frame number, even one above the
// new LastFrame.
template <typename Record> void CopyTemplateFields(Record& record, int32_t id) {
    // A rejected id returns before the first write, so the record keeps the template it had.
    if (!IdInTable(id, CharacterTemplateCount, "template id")) return;
    const CharacterTemplate& t = Templates.CharacterTemplates[static_cast<std::size_t>(id)];
    record.SheetIndex = t.SheetIndex;
    record.TemplateId = id;
    record.AnimType = t.AnimType;
    record.LastFrame = t.LastFrame;
    record.FramesPerRow = t.FramesPerRow;
    record.SrcX = t.SrcX;
    record.SrcY = t.SrcY;
    record.Width = t.Width;
    record.Height = t.Height;
}

// Row 15 gives a box starting 10 pixels in and 76 wide, which leaves 10 pixels uncovered on each
// side of its 96-wide sprite. For the bullet rows 27..33 HitLeft receives the radius and the other
// three become 0; the separate HitRadius of CharacterRecord is not filled here.
template <typename Record> void CopyDelayAndHitBox(Record& record, int32_t id) {
    if (!IdInTable(id, CharacterTemplateCount, "template id")) return;
    const CharacterTemplate& t = Templates.CharacterTemplates[static_cast<std::size_t>(id)];
    // Debris uses FrameDelay as its remaining life, so a life set before this call is overwritten
    // by the row's value, 0 in row 35.
    record.FrameDelay = t.FrameDelay;
    record.HitLeft = t.HitLeft;
    record.HitTop = t.HitTop;
    record.HitWidth = t.HitWidth;
    record.HitHeight = t.HitHeight;
}

} // namespace

void SetTemplate(int32_t id, const CharacterTemplate& row) {
    if (!IdInTable(id, CharacterTemplateCount, "template id")) return;
    // The whole row is replaced, including GunX and GunY, which neither bind function passes on to
    // a record.
    Templates.CharacterTemplates[static_cast<std::size_t>(id)] = row;
}

void LoadCharacterTemplates() {
    // Clearing first drops anything stored by an earlier SetTemplate call, so loading again gives
    // the same array as loading once.
    Templates.CharacterTemplates = {};
    for (const TemplateRow& row : TemplateTable) SetTemplate(row.Id, row.Values);
}

void BindTemplate(ShipRecord& record, int32_t id) {
    CopyTemplateFields(record, id);
}
void BindTemplate(CharacterRecord& record, int32_t id) {
    CopyTemplateFields(record, id);
}

// Does not update TemplateId, so a record can carry one row's look and another row's hit box.
void BindDelayAndHitBox(ShipRecord& record, int32_t id) {
    CopyDelayAndHitBox(record, id);
}
void BindDelayAndHitBox(CharacterRecord& record, int32_t id) {
    CopyDelayAndHitBox(record, id);
}

} // namespace md
