// The two record types every game object lives in, and one row of the character template table.
// A record appended with push_back({}) has every field zero.
#pragma once

#include <array>
#include <cstdint>

namespace md {

// One row of the character template table: 23 signed 32-bit values.
struct CharacterTemplate {
    int32_t SheetIndex = 0;   // index into SpriteSheets, 0..16
    int32_t AnimType = 0;     // 0 loop forwards, -1 backwards, 1 frame from heading, 2 once, other still
    int32_t LastFrame = 0;    // last frame of the strip
    int32_t FramesPerRow = 0; // cells per row of the strip
    int32_t FrameDelay = 0;   // frame advances on every (FrameDelay + 1)-th step
    int32_t SrcX = 0, SrcY = 0;
    int32_t Width = 0, Height = 0;
    int32_t HitLeft = 0; // circular bullets: the hit radius
    int32_t HitTop = 0, HitWidth = 0, HitHeight = 0;
    std::array<int32_t, 5> GunX{}; // gun offsets from the sprite centre
    std::array<int32_t, 5> GunY{};
};

// Player ship parts and enemies.
struct ShipRecord {
    float X = 0, Y = 0; // top-left corner, playfield pixels
    float VX = 0, VY = 0;
    float Speed = 0;
    float Heading = 0;   // degrees, 0 right, 90 down
    int32_t Pattern = 0; // enemies: movement pattern; player parts: 0 ship, 400 option, 1000 exhaust
    std::array<float, 8> Work{};
    std::array<int32_t, 5> State{};
    int32_t SheetIndex = 0, TemplateId = 0, AnimType = 0, Frame = 0, LastFrame = 0, AnimCounter = 0;
    int32_t FrameDelay = 0, FramesPerRow = 0, SrcX = 0, SrcY = 0, Width = 0, Height = 0;
    int32_t HitLeft = 0, HitTop = 0, HitWidth = 0, HitHeight = 0;
    int16_t GunsHeld = 0; // set: the gun slots do not fire
    std::array<int16_t, 5> GunOn{};
    std::array<int32_t, 5> GunPattern{};
    std::array<int32_t, 5> GunPeriod{};
    std::array<int32_t, 5> GunCounter{};
    int16_t Intangible = 0;
    int16_t Flash = 0; // drawn from the flash half of its sheet
    int16_t Dead = 0;  // removed by the next CompactPools
    int16_t StayOffscreen = 0;
    int32_t Serial = 0; // enemies: serial number; player parts: 0 ship, 1 and 2 options, 3 exhaust
    int32_t HitPoints = 0;
    int32_t MaxHitPoints = 0;
    int32_t ScoreValue = 0;
    int16_t IsBoss = 0;
    int32_t Layer = 0;        // enemies: draw layer 0..2
    int32_t DeathPattern = 0; // enemies: Pattern when destroyed; player parts: explosion kind
};

// Shots, bullets, items, explosions, flashes, debris and the menu cursor.
struct CharacterRecord {
    float X = 0, Y = 0, VX = 0, VY = 0, Speed = 0, Heading = 0;
    int32_t HitRadius = 0; // enemy bullets
    int32_t Behaviour = 0; // player shots: 0 straight, 60000 homing, 9999999 one frame; bullets: orbiting
    std::array<float, 5> Work{};
    float Blink = 0;       // effects: drawn only while non-zero; homing shots: target index
    int32_t Attracted = 0; // items: pulled towards the player; homing shots: target chosen
    int32_t SheetIndex = 0, TemplateId = 0, AnimType = 0, Frame = 0, LastFrame = 0, AnimCounter = 0;
    int32_t FrameDelay = 0; // debris: remaining life in frames
    int32_t FramesPerRow = 0, SrcX = 0, SrcY = 0, Width = 0, Height = 0;
    int32_t HitLeft = 0, HitTop = 0, HitWidth = 0, HitHeight = 0;
    int32_t Damage = 0;
    int16_t Uncancellable = 0;
    int16_t Flash = 0;
    int16_t Dead = 0;
    int16_t Fresh = 0; // homing shots younger than 40 frames
};

} // namespace md
