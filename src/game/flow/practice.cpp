/*
 * Turns a running replay into a live game and, when that game ends, back into a replay.
 * TakeOverReplay cuts the input stream at the playback position, so recording continues from
 * there, and sets RecordFolder, which SaveStageReplay then writes to. EndPractice needs that
 * folder still set and clears it once its files are written.
 */
#include "game/flow/practice.h"

#include "game/flow/stage_recording.h"
#include "game/persistence/ranking.h"
#include "game/persistence/replay_files.h"
#include "game/persistence/save_folders.h"
#include "game/session/game_driver_state.h"
#include "game/session/game_flow.h"
#include "game/session/input_state.h"
#include "game/session/pacing_state.h"
#include "game/session/player_state.h"
#include "platform/files.h"
#include "platform/platform.h"

#include <algorithm>
#include <string>

namespace md {

void TakeOverReplay() {
    GameFlowState& g = GameFlow;
    // A second call changes nothing, because the first has left PlaybackReplay.
    if (g.PlaybackMode != PlaybackReplay) return;
    g.PlaybackMode = PlaybackLive;
    g.Practice = True16;
    // The recording goes on from the frames played back: the stream ends where the playback is.
    ReplayStreamState& s = ReplayStream;
    // With 1000 recorded inputs and ReplayPos at 300, the first 300 stay and the rest are dropped.
    s.ReplayLength = std::clamp(s.ReplayPos, 0, static_cast<int32_t>(s.ReplayInput.size()));
    s.ReplayInput.resize(static_cast<size_t>(s.ReplayLength));
    GameDriver.AllCleared = 0;
    Pacing.SlowdownEnabled = True16; // live play always slows down
    DeleteReplayFolder(PracticeFolderName);
    ReplayFiles.RecordFolder = ReplayFolder() / PracticeFolderName;
}

void EndPractice() {
    // Must come before RecordFolder is cleared: with it empty the stage would be written to Temp.
    SaveStageReplay(GameFlow.Lap, GameFlow.StageIndex);
    RankingEntry e = EntryOfThisGame();
    e.Used = 1;
    e.Name = "PRACTICE ";
    e.Score = std::max(e.Score, 0); // a retired practice keeps its files too
    const std::filesystem::path header = ReplayFiles.RecordFolder / HeaderFileName();
    std::string why;
    if (!platform::WriteFileAtomically(header, EncodeReplayHeader(e, GameDriver.ReplaySeed), &why))
        platform::Fatal("cannot write the replay file " + header.string() + ": " + why);
    ReplayFiles.RecordFolder.clear();
    GameFlow.Practice = False16;
    GameFlow.PlaybackMode = PlaybackReplay;
}

} // namespace md
