/*
 * Turns a pattern number into shots: an index built at compile time leads from the number to a
 * table row, the row's function fires the bullets, and its other columns choose a muzzle flash and
 * a sound. The firing conditions are gathered once per call into a FiringPoint, so the pattern and
 * the first-shot test see the same values. Numbers without a row end the call before anything
 * happens.
 */
#include "game/enemy_weapons/bullet_patterns.h"

#include "game/audio/sound_effects.h"
#include "game/blasts/blasts.h"
#include "game/objects/geometry.h"
#include "game/objects/template_ids.h"
#include "game/session/game_flow.h"

#include <array>
#include <cstddef>

namespace md {

namespace {

enum class Muzzle : uint8_t { None, Flash };
enum class EffectsOn : uint8_t { EveryShot, FirstShot }; // FirstShot: flash and sound only when n = 1

constexpr float AtGun = -1; // the sound is panned by the firing point's x

// One row per pattern. The row order is free, as the index below is built from Pattern, but a
// number above LastPattern stops the build, and a repeated number would leave only its last row
// reachable.
struct BulletPatternRow {
    int32_t Pattern;
    // Called without a null check, so each row must name a function.
    void (*Fire)(const FiringPoint&);
    Muzzle Flash;
    int32_t Sound; // effect id; 0 none
    // Read only when Sound is not 0. A value such as 320 is passed on as it stands; AtGun is
    // matched exactly, so -1 cannot serve as a real position.
    float SoundX;
    EffectsOn When;
};

// clang-format off
constexpr BulletPatternRow BulletPatterns[] = {
    {38,  Pattern38,  Muzzle::None,  0, 0,     EffectsOn::EveryShot},
    {39,  Pattern39,  Muzzle::None,  0, 0,     EffectsOn::EveryShot},
    {40,  Pattern40,  Muzzle::None,  0, 0,     EffectsOn::EveryShot},
    {41,  Pattern41,  Muzzle::None,  0, 0,     EffectsOn::EveryShot},
    {42,  Pattern42,  Muzzle::None,  0, 0,     EffectsOn::EveryShot},
    {43,  Pattern43,  Muzzle::None,  0, 0,     EffectsOn::EveryShot},
    {44,  Pattern44,  Muzzle::None,  0, 0,     EffectsOn::EveryShot},
    {45,  Pattern45,  Muzzle::None,  0, 0,     EffectsOn::EveryShot},
    {48,  Pattern48,  Muzzle::None,  0, 0,     EffectsOn::EveryShot},
    {49,  Pattern49,  Muzzle::None,  0, 0,     EffectsOn::EveryShot},
    {50,  Pattern50,  Muzzle::None,  0, 0,     EffectsOn::EveryShot},
    {51,  Pattern51,  Muzzle::None,  0, 0,     EffectsOn::EveryShot},
    {52,  Pattern52,  Muzzle::Flash, 5, 320,   EffectsOn::EveryShot},
    {53,  Pattern53,  Muzzle::Flash, 5, 320,   EffectsOn::EveryShot},
    {54,  Pattern54,  Muzzle::None,  0, 0,     EffectsOn::EveryShot},
    {55,  Pattern55,  Muzzle::None,  0, 0,     EffectsOn::EveryShot},
    {56,  Pattern56,  Muzzle::None,  0, 0,     EffectsOn::EveryShot},
    {57,  Pattern57,  Muzzle::None,  0, 0,     EffectsOn::EveryShot},
    {60,  Pattern60,  Muzzle::None,  0, 0,     EffectsOn::EveryShot},
    {61,  Pattern61,  Muzzle::Flash, 6, AtGun, EffectsOn::EveryShot},
    {62,  Pattern62,  Muzzle::None,  0, 0,     EffectsOn::EveryShot},
    {63,  Pattern63,  Muzzle::Flash, 6, 320,   EffectsOn::EveryShot},
    {64,  Pattern64,  Muzzle::Flash, 0, 0,     EffectsOn::FirstShot},
    {67,  Pattern67,  Muzzle::Flash, 5, AtGun, EffectsOn::EveryShot},
    {68,  Pattern68,  Muzzle::Flash, 6, AtGun, EffectsOn::FirstShot},
    {71,  Pattern71,  Muzzle::None,  0, 0,     EffectsOn::EveryShot},
    {72,  Pattern72,  Muzzle::None,  0, 0,     EffectsOn::EveryShot},
    {73,  Pattern73,  Muzzle::Flash, 0, 0,     EffectsOn::EveryShot},
    {74,  Pattern74,  Muzzle::Flash, 6, 320,   EffectsOn::EveryShot},
    {75,  Pattern75,  Muzzle::Flash, 6, AtGun, EffectsOn::EveryShot},
    {76,  Pattern76,  Muzzle::Flash, 5, 320,   EffectsOn::EveryShot},
    {77,  Pattern77,  Muzzle::Flash, 5, 320,   EffectsOn::EveryShot},
    {78,  Pattern78,  Muzzle::Flash, 5, 320,   EffectsOn::EveryShot},
    {79,  Pattern79,  Muzzle::Flash, 5, 320,   EffectsOn::EveryShot},
    {82,  Pattern82,  Muzzle::None,  0, 0,     EffectsOn::EveryShot},
    {83,  Pattern83,  Muzzle::None,  0, 0,     EffectsOn::EveryShot},
    {84,  Pattern84,  Muzzle::Flash, 6, AtGun, EffectsOn::EveryShot},
    {85,  Pattern85,  Muzzle::Flash, 6, 320,   EffectsOn::EveryShot},
    {86,  Pattern86,  Muzzle::Flash, 6, 320,   EffectsOn::EveryShot},
    {87,  Pattern87,  Muzzle::Flash, 6, 320,   EffectsOn::EveryShot},
    {88,  Pattern88,  Muzzle::Flash, 6, 320,   EffectsOn::EveryShot},
    {89,  Pattern89,  Muzzle::Flash, 6, 320,   EffectsOn::EveryShot},
    {90,  Pattern90,  Muzzle::Flash, 6, 320,   EffectsOn::EveryShot},
    {91,  Pattern91,  Muzzle::None,  0, 0,     EffectsOn::EveryShot},
    {94,  Pattern94,  Muzzle::None,  0, 0,     EffectsOn::EveryShot},
    {95,  Pattern95,  Muzzle::None,  0, 0,     EffectsOn::EveryShot},
    {96,  Pattern96,  Muzzle::None,  0, 0,     EffectsOn::EveryShot},
    {97,  Pattern97,  Muzzle::Flash, 5, 320,   EffectsOn::EveryShot},
    {98,  Pattern98,  Muzzle::Flash, 5, 320,   EffectsOn::EveryShot},
    {99,  Pattern99,  Muzzle::Flash, 5, 320,   EffectsOn::EveryShot},
    {100, Pattern100, Muzzle::None,  0, 0,     EffectsOn::EveryShot},
    {101, Pattern101, Muzzle::None,  0, 0,     EffectsOn::EveryShot},
    {102, Pattern102, Muzzle::Flash, 5, 320,   EffectsOn::EveryShot},
};
// clang-format on

constexpr int32_t LastPattern = 102;

// Row index by pattern number; -1 for the numbers that fire nothing.
constexpr std::array<int16_t, LastPattern + 1> RowOfPattern = [] {
    // 38 maps to row 0, 45 to row 7 and 48 to row 8, while 46 and 47 keep the -1.
    std::array<int16_t, LastPattern + 1> rows{};
    rows.fill(-1);
    for (size_t i = 0; i < std::size(BulletPatterns); ++i)
        rows[static_cast<size_t>(BulletPatterns[i].Pattern)] = static_cast<int16_t>(i);
    return rows;
}();

} // namespace

void FireBulletPattern(int32_t pattern, float x, float y) {
    // Both ends are tested before the cast below, which would turn a negative number into a huge
    // index.
    if (pattern < 0 || pattern > LastPattern) return;
    const int32_t row = RowOfPattern[static_cast<size_t>(pattern)];
    if (row < 0) return;
    const BulletPatternRow& p = BulletPatterns[row];
    // Filled by position, so the order must match the fields of FiringPoint. The heading to the
    // player is taken once, so bullets that use A share one aim even if the player moves later.
    const FiringPoint f{x,
                        y,
                        AngleToPlayer(x, y),
                        FireContext.FireAngle,
                        FireContext.FireShotNumber,
                        GameFlow.LapLevel,
                        GameFlow.Lap};
    // Bullets go out before the first-shot test, which can therefore drop only the flash and the
    // sound. Pattern 68 fires on each shot but has its effects on the first alone.
    p.Fire(f);
    if (p.When == EffectsOn::FirstShot && f.N != 1) return;
    // The two effects are independent: patterns 64 and 73 flash without a sound.
    if (p.Flash == Muzzle::Flash) CreateFlash(x, y, SparkTemplate, 0, 0);
    if (p.Sound != 0) PlaySoundEffect(p.Sound, p.SoundX == AtGun ? x : p.SoundX);
}

} // namespace md
