/*
 * Runs a game from start to end for live play, replays and demos. The three start functions set
 * the mode, lap and stage and call RunGame, which prepares the stage and repeats RunGameFrame
 * until PlayEnd is set; EndGame then stores or drops the recording. A stage is seeded from the
 * clock in live play and from its recording otherwise, so playback depends on the updates running
 * in the same order. StageClearStep, called from the boss check, moves on to the next stage or lap
 * inside the same loop.
 */
#include "game/flow/game_driver.h"

#include "game/audio/music.h"
#include "game/blasts/blasts.h"
#include "game/collisions/collisions.h"
#include "game/enemies/enemies.h"
#include "game/enemy_weapons/enemy_weapons.h"
#include "game/flow/boss_scroll.h"
#include "game/flow/practice.h"
#include "game/flow/replay_seek.h"
#include "game/flow/stage_recording.h"
#include "game/input/devices.h"
#include "game/input/game_input.h"
#include "game/items/items.h"
#include "game/objects/motion.h"
#include "game/objects/pools.h"
#include "game/objects/random.h"
#include "game/persistence/ranking.h"
#include "game/persistence/replay_files.h"
#include "game/persistence/save_folders.h"
#include "game/player/bomb.h"
#include "game/player/player_guns.h"
#include "game/player/player_ship.h"
#include "game/player/player_shots.h"
#include "game/render/display.h"
#include "game/render/fade.h"
#include "game/render/frame.h"
#include "game/render/stars.h"
#include "game/runtime/pacing.h"
#include "game/runtime/present.h"
#include "game/runtime/window.h"
#include "game/session/game_state.h"
#include "game/session/hooks.h"
#include "game/session/settings_state.h"
#include "game/stage/pattern_list.h"
#include "game/stage/stage_timeline.h"
#include "platform/platform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace md {

namespace {

constexpr int32_t StageClearFrames = 160;

bool Ended() {
    return IsTrue(LoopFlags.PlayEnd);
}

bool Live() {
    return GameFlow.PlaybackMode == PlaybackLive;
}

// A game is never started while a quit is pending: its start would clear PlayEnd and play on.
bool QuitPending() {
    return IsTrue(LoopFlags.QuitRequested);
}

bool FullGame() {
    return GameFlow.StartStage < 0;
}

void SaveCurrentStageReplay() {
    SaveStageReplay(GameFlow.Lap, GameFlow.StageIndex);
}

void ResetStageValues() {
    ResetPools();
    EmptyPatternList();
    ClearReplayStream();
    GameDriver.ReplaySeed = 0;
    ReplayFiles.StageFrames = 0;
    ReplayFiles.Digests.clear();
    ReplayFiles.LastDigest = StageDigest{};

    StageTimeline.StageFrame = 0;
    // This also drops BossDefeated, so the boss check stops calling StageClearStep once the new
    // stage begins.
    BossState = BossStateValues{};
    GameDriver.StageClearTimer = 0;
    GameDriver.StageClearShown = False16;

    // Lap must already hold the new stage's value here: lap 2 gives a factor of 1.4.
    EnemyWeapons.BulletSpeedFactor = 1 + 0.2f * static_cast<float>(GameFlow.Lap);
    Player.EnemyFireHold = 0;
    GameFlow.LapLevel = std::min(GameFlow.Lap, 1);

    ScreenEffects.ShakeOffset = PixelOffset{};
    ScreenEffects.ShakeCounter = 0;
    ScreenEffects.ScrollSpeed = 0;
    ScreenEffects.ScreenFlash = False16;
    ScreenEffects.ScrollStopped = False16;
    ScreenEffects.ScrollY = 0;

    Player.RespawnPending = False16;
    Player.GameOverPending = False16;
    Player.ScoreRate = 100;
    Player.ScoreRateTimer = 0;
}

// The seed of the stage about to start: the clock in live play, the recording's otherwise.
int32_t StageSeed() {
    if (Live()) {
        // These are the values the stage begins with, so they are taken before ResetPlayer and
        // before play can change them.
        GameDriver.StageStartScore = Player.Score;
        GameDriver.StageStartItemPoints = Player.ItemPoints;
        GameDriver.StageStartLives = Player.Lives;
        GameDriver.StageStartBombStock = Player.BombStock;
        GameDriver.ReplaySeed = static_cast<int32_t>(platform::Plat().NowMs());
    } else {
        // ResetStageValues has set ReplaySeed to 0, so in playback the seed returned below is the
        // one this load supplies.
        LoadStageReplay(GameDriver.ReplaySlot);
    }
    return GameDriver.ReplaySeed;
}

void BeginStage() {
    GameDriver.StageStartMissCount = Player.MissCount;
    // Seeding comes before the player and star resets, so any draw they make belongs to the
    // stage's repeatable sequence.
    ReseedRandom(NegatedSeed(StageSeed()));
    ResetPlayer();
    ResetStars();
    if (GameFlow.PlaybackMode != PlaybackDemo) {
        if (!IsTrue(Simulator.SimNoDrawing)) ShowLoadingScreen();
        PlayStageMusic(StageMusicName(GameFlow.StageIndex), True16);
    }
    StartFadeOpen();
}

// Stops the music, keeps or throws away the live game's recording, clears the game state.
void EndGame() {
    StopMusic();
    if (Live() && IsTrue(GameFlow.Practice)) {
        EndPractice();
    } else if (Live()) {
        if (Player.Score >= 0) {
            // Saving must come before InitStage, which clears the replay stream and the pools.
            SaveCurrentStageReplay();
            InitStage();
            InsertRanking();
            return;
        }
        DeleteReplayFolder("Temp");
    }
    InitStage();
}

} // namespace

const RankingEntry& ReplayEntry() {
    const int32_t slot = std::clamp(GameDriver.ReplaySlot, 0, RankingSize - 1);
    return Ranking.RankingTable[static_cast<size_t>(slot)];
}

void RunGame() {
    // PlayEnd must be cleared before InitStage, which otherwise resets the state without beginning
    // a stage.
    LoopFlags.PlayEnd = False16;
    // A full game has a negative StartStage and begins at stage 0. StageIndex is overwritten here,
    // so a caller chooses the stage through StartStage.
    GameFlow.StageIndex = std::max(GameFlow.StartStage, 0);
    InitStage();
    Pacing.SlowdownEnabled = True16;
    while (!Ended())
        if (!RunGameFrame()) break;
    EndGame();
}

namespace {

// The frame's updates after its input step, in their fixed order. False when the game ended.
bool UpdateGameFrame() {
    UpdatePlayer();
    if (Ended()) return false;
    UpdateStageTimeline();
    UpdatePatterns();
    UpdateEnemyShips();
    UpdatePlayerShots();
    // Bullets move before the enemy guns fire, so a shot from FireEnemyGuns makes its first move
    // in the next frame. The fire hold is also counted down here, before those guns test it.
    UpdateEnemyBullets();
    FirePlayerGuns();
    FireEnemyGuns();
    UpdateBomb();
    UpdateItems();
    UpdateBlasts();
    UpdateFlashes();
    UpdateDebris();
    UpdateCollisions();
    CompactPools();
    UpdateStars();
    AnimateAll();
    StepGameFrameEffects();
    CountStageFrame();
    return true;
}

} // namespace

bool RunGameFrame() {
    DoEvents();
    CheckBossAndScroll();
    // The boss check can end the game, since a finished demo sets PlayEnd in StageClearStep.
    if (Ended()) return false;
    HandleGameInput();
    if (Ended()) return false;
    // A seek takes the place of this frame's update, so play does not advance a further frame
    // beyond the point it reached.
    if (GameFlow.SeekRequest != SeekNone) {
        SeekOnRequest(); // the frame shows where the seek landed
        if (Ended()) return false;
    } else if (!UpdateGameFrame()) {
        return false;
    }
    // Without drawing, the updates above and the pacing below still run.
    if (!IsTrue(Simulator.SimNoDrawing)) {
        DrawGameFrame();
        PresentFrame();
    }
    PaceFrame();
    return true;
}

// Runs the same boss check and updates as RunGameFrame, with recorded input and without events,
// drawing or pacing. The shared order must be kept, or a sought replay would drift from one played
// normally.
bool RunSeekFrame() {
    CheckBossAndScroll();
    if (Ended()) return false;
    PlayBackFrameInput();
    if (Ended()) return false;
    return UpdateGameFrame();
}

void InitStage() {
    ResetStageValues();
    // EndGame calls this with PlayEnd set, which leaves a cleared state and starts no stage, music
    // or fade.
    if (Ended())
        Pacing.SlowdownEnabled = True16;
    else
        BeginStage();
    ScreenEffects.LabelBlink = 0;
    FlushKeyboardBuffer();
}

void StageClearStep() {
    GameDriver.StageClearShown = True16;
    GameDriver.StageClearTimer += 1;
    // The first 159 calls only count; the 160th acts. InitStage sets the timer back to 0 for the
    // next stage.
    if (GameDriver.StageClearTimer < StageClearFrames) return;
    GameFlowState& g = GameFlow;
    const bool demo = g.PlaybackMode == PlaybackDemo;
    // With last stage index 4 and last lap index 1, clearing stage 4 on lap 0 leads to stage 0 on
    // lap 1, and clearing stage 4 on lap 1 falls through to the end of the game.
    if (FullGame() && (g.StageIndex < g.LastStageIndex || g.Lap < g.LastLapIndex)) {
        // The recording is filed under the current lap and stage, so it is saved before either
        // advances and before InitStage clears the stream.
        if (Live()) SaveCurrentStageReplay();
        g.StageIndex += 1;
        if (g.StageIndex > g.LastStageIndex) {
            g.StageIndex = 0;
            g.Lap += 1;
        }
        InitStage();
        return;
    }
    // A single-stage game repeats its stage on the next lap, while a demo ends after the one stage
    // it shows.
    if (!FullGame() && g.Lap < g.LastLapIndex) {
        if (Live()) SaveCurrentStageReplay();
        if (demo) {
            LoopFlags.PlayEnd = True16;
        } else {
            g.Lap += 1;
            InitStage();
        }
        return;
    }
    if (demo) {
        LoopFlags.PlayEnd = True16;
        return;
    }
    // The last stage's recording is not saved here; EndGame does that for a live game.
    if (Live()) GameDriver.AllCleared = 1;
    OpenGameOverScreen();
}

void StartLiveGame() {
    if (QuitPending()) return;
    PlayerState& p = Player;
    GameFlow.PlaybackMode = PlaybackLive;
    p.Lives = 2;
    p.BombStock = 3;
    p.MissCount = 0;
    p.Score = 0;
    p.ItemPoints = 0;
    GameFlow.Lap = 0;
    GameDriver.AllCleared = 0;
    if (Settings.GamesStarted < INT32_MAX) Settings.GamesStarted += 1; // stays at the last value it can store
    ReplayFiles.ReplayFlag = 0; // 0 in every live game, whatever a replay before it carried
    ClearLiveGameFolder();      // a game cut short by a crash leaves no stage files to this one
    RunGame();
}

void StartReplay(int32_t slot) {
    if (QuitPending()) return;
    GameDriver.ReplaySlot = std::clamp(slot, 0, RankingSize - 1);
    const RankingEntry& entry = ReplayEntry();
    ReplayFiles.ReplayFlag = entry.ReplayFlag;
    Bomb.BombIsManual = entry.BombIsManual;
    Player.MissCount = 0; // as the recorded game began
    GameDriver.ReplayFirstLap =
        FirstRecordedLap(GameDriver.ReplaySlot, std::max(entry.StartStage, 0), entry.Lap);
    // Lap must be set before RunGame, because InitStage derives the bullet speed factor from it.
    GameFlow.Lap = GameDriver.ReplayFirstLap;
    GameFlow.StartStage = entry.StartStage;
    GameFlow.PlaybackMode = PlaybackReplay;
    RunGame();
    StartFadeOpen();
}

void StartDemo() {
    if (QuitPending()) return;
    // The clock makes the choice of demo vary; BeginStage reseeds later from the recording, so the
    // choice does not disturb playback.
    ReseedRandom(NegatedSeed(static_cast<int32_t>(platform::Plat().NowMs())));
    const int32_t n = StoredGameCount();
    if (n == 0) return;
    GameDriver.ReplaySlot = static_cast<int32_t>(std::floor(Rnd() * static_cast<float>(n)));
    const RankingEntry& entry = ReplayEntry();
    GameFlowState& g = GameFlow;
    // Only the laps the game recorded: from its first (0 for every game the program records).
    const int32_t firstLap =
        FirstRecordedLap(GameDriver.ReplaySlot, std::max(entry.StartStage, 0), entry.Lap);
    if (entry.StartStage == -1) {
        // m is the play-order number of the last stage reached, counted from the first recorded
        // lap. With last stage index 4, a game that ended on lap 1, stage 2 gives m 7, and k from
        // 0 to 7; k at 7 is lap 1, stage 2 again. The split by 5 relies on five stages in a lap.
        const int32_t m = (g.LastStageIndex + 1) * (entry.Lap - firstLap) + entry.StageIndex;
        const int32_t k = static_cast<int32_t>(std::floor(Rnd() * static_cast<float>(m + 1)));
        g.Lap = firstLap + k / 5;
        g.StageIndex = k % 5;
    } else {
        g.StageIndex = entry.StageIndex;
        // Adding 1 includes the final lap: laps 0 to 2 give three equal choices.
        g.Lap =
            firstLap + static_cast<int32_t>(std::floor(Rnd() * static_cast<float>(entry.Lap - firstLap + 1)));
    }
    g.PlaybackMode = PlaybackDemo;
    // RunGame takes the stage from StartStage, and a value of 0 or more also makes this count as a
    // single-stage game, which ends the demo after one stage.
    g.StartStage = g.StageIndex;
    RunGame();
    StartFadeOpen();
}

} // namespace md
