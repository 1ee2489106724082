/*
 * Writes the score, counters and labels over the finished objects, reading the game's state
 * without changing it. The playback mode decides what appears: live play and replays show the
 * counters, and modes above live add a blinking label.
 */
#include "game/render/hud.h"

#include "game/objects/pools.h"
#include "game/objects/random.h"
#include "game/render/text.h"
#include "game/session/game_driver_state.h"
#include "game/session/game_flow.h"
#include "game/session/pacing_state.h"
#include "game/session/player_state.h"
#include "game/session/screen_effects.h"
#include "game/session/stage_timeline_state.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace md {

namespace {

// Pads with zeros to nine places, so 1234 gives 000001234; a ten-digit value is printed in full
// and fits the buffer.
std::string NineDigits(int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%09d", static_cast<int>(value));
    return text;
}

// A whole number, rounded; nothing for 0.
std::string WholeOrNothing(float value) {
    // The test for 0 follows the rounding, so 59.7 shows 60 and 0.3 shows nothing.
    const long n = static_cast<long>(std::nearbyint(value));
    return n == 0 ? std::string() : std::to_string(n);
}

// The icon is given as characters of GlyphSet10, and the number starts at column 25 to leave it
// room.
void DrawCounter(const char* icon, int32_t value, int32_t y) {
    DrawText(1, y, icon, GlyphSet10, AlignLeft);
    DrawText(25, y, std::to_string(value), TextStyle1, AlignLeft);
}

void DrawScoreAndCounters() {
    const PlayerState& p = Player;
    DrawText(97, 0, "SCORE", TextStyle1, AlignLeft);
    DrawText(156, 0, NineDigits(p.Score), TextStyle0, AlignLeft);
    DrawCounter("PQ", p.ScoreRate, 32);
    DrawCounter("TU", p.ItemPoints, 48);
    DrawCounter("XY", p.Lives, 64);
    DrawCounter("\\]", p.BombStock, 80);
    DrawText(360, 32, WholeOrNothing(Pacing.MeasuredFps), TextStyle1, AlignRight);
    DrawText(360, 48, std::to_string(EnemyBulletCount()), TextStyle1, AlignRight);
    if (IsTrue(GameDriver.StageClearShown)) DrawText(180, 128, "STAGE CLEAR", TextStyle1, AlignCentre);
    const int32_t frame = StageTimeline.StageFrame;
    // Both ends are excluded, so the banner is up for frames 41 to 199. Stage and lap count from 0
    // inside and are shown from 1.
    if (frame > 40 && frame < 200) {
        DrawText(180, 128, "< STAGE" + std::to_string(GameFlow.StageIndex + 1) + " >", TextStyle1,
                 AlignCentre);
        DrawText(180, 144, "LAP" + std::to_string(GameFlow.Lap + 1), TextStyle1, AlignCentre);
    }
}

} // namespace

void DrawHud() {
    const NoGameDraws drawing;
    const int32_t mode = GameFlow.PlaybackMode;
    if (mode == PlaybackLive || mode == PlaybackReplay) DrawScoreAndCounters();
    // Any mode above live other than a replay is labelled DEMO. The label is drawn while
    // LabelBlink is below 20, which makes it blink.
    if (mode > PlaybackLive && ScreenEffects.LabelBlink < 20)
        DrawText(180, 176, mode == PlaybackReplay ? "REPLAY" : "DEMO", TextStyle1, AlignCentre);
    // Practice is marked in live play alone, on the row below the frame rate and bullet count.
    if (mode == PlaybackLive && IsTrue(GameFlow.Practice))
        DrawText(360, 64, "PRACTICE", TextStyle1, AlignRight);
}

} // namespace md
