// The player's counters that live across frames.
#pragma once

#include "game/bool16.h"

#include <cstdint>

namespace md {

struct PlayerState {
    int32_t Score = 0;                 // -1 marks a game ended by a quit request: it is not ranked
    int16_t PlayerEntering = False16;  // a ship is flying in
    int16_t RespawnPending = False16;  // a ship was lost and lives remain
    int16_t GameOverPending = False16; // the last ship was lost

    int32_t Lives = 0;          // extra ships left
    int32_t BombStock = 0;      // bombs held, 0..9
    int32_t MissCount = 0;      // ships lost in this game
    int32_t ScoreRate = 100;    // score multiplier in percent, 100..10000
    int32_t ScoreRateTimer = 0; // frames until ScoreRate decays by 1
    int32_t ItemPoints = 0;     // items collected towards the next bomb

    int16_t PlayerInvincible = False16; // blinking invincibility after a respawn or an absorbed hit
    int16_t BlinkOn = False16;          // blink phase, copied into the parts' Flash
    int32_t BlinkTick = 0;
    int32_t BlinkSteps = 0;
    int16_t PlayerHidden = False16; // the parts are not drawn
    int16_t FrameParity = False16;  // inverted every frame of play; alternates the player marker

    int32_t GrazeSparkLimit = 3; // grazes counted per check
    int16_t GrazeParity = False16;
    int32_t GrazeCount = 0;
    int32_t EnemyFireHold = 0; // frames during which ordinary enemy guns hold fire
};

extern PlayerState Player;

} // namespace md
