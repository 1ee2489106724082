// The stage flow's side of the replay store: writing the live stage's recording, loading the
// recording of a stage about to be played back, the state digests taken while a stage runs, and
// entering a finished live game into the ranking.
#pragma once

#include "game/persistence/ranking.h"

#include <cstdint>

namespace md {

// Writes the current stage's recording (live play) to Temp as stage (lap, stage).
void SaveStageReplay(int32_t lap, int32_t stage);
// Reads the recording of stage (Lap, StageIndex) from ranking position position's folder: the
// seed, the player's counters and the input stream. A missing or refused file leaves the stream
// empty, so the playback opens the pause screen at once; a cut one plays what it holds.
void LoadStageReplay(int32_t position);
// The first lap, at most lastLap, for which position's folder holds the stage file of stage;
// 0 when none does.
int32_t FirstRecordedLap(int32_t position, int32_t stage, int32_t lastLap);
// FNV-1a over the bytes of each value folded in.
struct StateHash {
    uint64_t Value = 0xCBF29CE484222325ULL;
    void Fold(uint64_t v);
};

// A hash of the random generator, the score, the player's counters and every pool count.
uint64_t GameStateDigest();
// Counts a completed frame of the stage and takes its digest (kept every DigestInterval frames).
void CountStageFrame();
// The ranking entry of the game that just ended: its score, flags, stages and the time now.
RankingEntry EntryOfThisGame();
// A live game that ended with a score of 0 or more: into the ranking (with the name entry when it
// ranks), or its Temp folder deleted.
void InsertRanking();

} // namespace md
