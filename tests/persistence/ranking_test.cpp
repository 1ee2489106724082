// The ranking: rebuilt and sorted from the position folders, a finished game entered at its place
// with the folders below moved down, places 6 to 20 erased, and a move cut short at every step
// still leaving a readable ranking that lost at most the game being entered.
#include "save_fixture.h"

#include "game/persistence/ranking.h"
#include "game/persistence/replay_files.h"
#include "game/persistence/save_folders.h"

#include <algorithm>

namespace {

using namespace md;

class RankingFolders : public savetest::SaveTest {
  protected:
    void SetUp() override {
        SaveTest::SetUp();
        Ranking = RankingState{};
    }

    // A stored game in a folder: its header and one stage file whose seed is the score, so the
    // recording can be told apart after the folders move.
    void StoreGame(const std::string& folder, int32_t score, const std::string& name = "PLAYER   ") {
        RankingEntry e;
        e.Name = name;
        e.Score = score;
        savetest::WriteBytes(Replay() / folder / HeaderFileName(), EncodeReplayHeader(e, score * 3));
        StageRecording r;
        r.Seed = score;
        r.Input = {1, 2, 3};
        savetest::WriteBytes(Replay() / folder / StageFileName(0, 0), EncodeStageFile(r));
    }
    void StoreLiveGameInTemp(int32_t score) {
        StageRecording r;
        r.Seed = score;
        savetest::WriteBytes(Replay() / "Temp" / StageFileName(0, 0), EncodeStageFile(r));
    }
    // The score the recording in a position's folder belongs to, -1 when there is none.
    int32_t RecordingIn(int32_t position) const {
        StageRecording r;
        if (ReadStageFile(Replay() / PositionFolderName(position) / StageFileName(0, 0), r) ==
            StageFileRead::Refused)
            return -1;
        return r.Seed;
    }
    std::vector<int32_t> Scores() const {
        std::vector<int32_t> s;
        for (const RankingEntry& e : Ranking.RankingTable) s.push_back(e.Score);
        return s;
    }
    // Every used entry's recording is the entry's own.
    void ExpectRecordingsMatch() const {
        for (int32_t p = 0; p < RankingSize; ++p) {
            const RankingEntry& e = Ranking.RankingTable[static_cast<size_t>(p)];
            if (e.Used != 0) {
                EXPECT_EQ(RecordingIn(p), e.Score) << "position " << p;
            }
        }
    }
    // The name entry's two steps once a name is stored.
    void NameTheEntry(const std::string& name) {
        Ranking.RankingTable[static_cast<size_t>(Ranking.RankPosition)].Name = name;
        SaveReplayHeader();
        MoveReplayFolder("Temp", PositionFolderName(Ranking.RankPosition));
    }
};

TEST_F(RankingFolders, HeadersInTheWrongOrderAreSortedWithTheirFolders) {
    StoreGame("No01", 800);
    StoreGame("No03", 5000, "BEST     ");
    StoreGame("No07", 1000);
    StoreGame("No08", 1000, "SECOND   ");
    savetest::WriteBytes(Replay() / "No09" / HeaderFileName(), {1, 2, 3, 4, 5}); // damaged: empty
    LoadRanking();
    EXPECT_EQ(Scores(),
              (std::vector<int32_t>{5000, 1000, 1000, 800, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Ranking.RankingTable[0].Name, "BEST     ");
    EXPECT_EQ(Ranking.RankingTable[2].Name, "SECOND   ") << "ties keep their order";
    EXPECT_EQ(Ranking.RankingTable[4].Name, " [empty] ");
    EXPECT_EQ(Ranking.RankingTable[4].Used, 0);
    ExpectRecordingsMatch();
    for (int32_t p = 0; p < RankingSize; ++p)
        EXPECT_TRUE(std::filesystem::is_directory(Replay() / PositionFolderName(p)));
    EXPECT_FALSE(std::filesystem::exists(Replay() / "Temp"));
    EXPECT_EQ(StoredGameCount(), 4);
}

TEST_F(RankingFolders, AFinishedGameEntersAtItsPlaceAndTheFoldersBelowMoveDown) {
    struct Case {
        const char* Name;
        int32_t Stored; // games stored, scores 2000, 1900, ...
        int32_t Score;
        int32_t Position; // -1: not ranked
    };
    // clang-format off
    const Case cases[] = {
        {"1st of a full ranking",        20, 9999, 0},
        {"20th of a full ranking",       20, 150,  19},
        {"21st: not ranked",             20, 50,   -1},
        {"equal scores stay above",      3,  1900, 2},
        {"below the last stored game",   3,  10,   3},
        {"a score of 0 never enters",    3,  0,    -1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::filesystem::remove_all(Replay());
        for (int32_t i = 0; i < c.Stored; ++i) StoreGame(PositionFolderName(i), 2000 - 100 * i);
        LoadRanking();
        StoreLiveGameInTemp(c.Score);
        RankingEntry game;
        game.Score = c.Score;
        game.StartStage = 2;
        EXPECT_EQ(InsertRankingEntry(game), c.Position);
        if (c.Position < 0) {
            EXPECT_FALSE(std::filesystem::exists(Replay() / "Temp"))
                << "the live game's recording is deleted";
            continue;
        }
        EXPECT_EQ(Ranking.RankPosition, c.Position);
        EXPECT_EQ(Ranking.RankingTable[static_cast<size_t>(c.Position)].Name, "         ");
        EXPECT_EQ(RecordingIn(c.Position), -1) << "the position's folder is free";
        NameTheEntry("NEW      ");
        const std::vector<int32_t> before = Scores();
        LoadRanking();
        EXPECT_EQ(Scores(), before) << "the folders agree with the table";
        EXPECT_EQ(Ranking.RankingTable[static_cast<size_t>(c.Position)].Name, "NEW      ");
        EXPECT_EQ(Ranking.RankingTable[static_cast<size_t>(c.Position)].StartStage, 2);
        ExpectRecordingsMatch();
        EXPECT_EQ(StoredGameCount(), std::min(c.Stored + 1, RankingSize));
    }
}

TEST_F(RankingFolders, TheDesignedExampleEntersThirdBelowTheEqualScore) {
    StoreGame("No01", 5000);
    StoreGame("No02", 1000);
    StoreGame("No03", 800);
    LoadRanking();
    StoreLiveGameInTemp(1000);
    RankingEntry game;
    game.Score = 1000;
    EXPECT_EQ(InsertRankingEntry(game), 2);
    NameTheEntry("THIRD    ");
    LoadRanking();
    EXPECT_EQ(Scores()[3], 800);
    EXPECT_EQ(RecordingIn(3), 800);
    EXPECT_EQ(RecordingIn(2), 1000);
}

TEST_F(RankingFolders, EraseKeepsTheFirstFiveAndTheirReplays) {
    for (int32_t i = 0; i < 12; ++i) StoreGame(PositionFolderName(i), 2000 - 100 * i);
    LoadRanking();
    EXPECT_TRUE(HasLowerRanks());
    EraseLowerRanks();
    EXPECT_FALSE(HasLowerRanks());
    EXPECT_EQ(StoredGameCount(), 5);
    for (int32_t p = 0; p < 5; ++p) EXPECT_EQ(RecordingIn(p), 2000 - 100 * p);
    for (int32_t p = 5; p < RankingSize; ++p) {
        EXPECT_EQ(Ranking.RankingTable[static_cast<size_t>(p)].Name, " [empty] ");
        EXPECT_TRUE(std::filesystem::is_empty(Replay() / PositionFolderName(p)))
            << "folder " << p << " again, empty";
    }
}

// The folder steps of entering a game into a full ranking at 3rd place, cut short after k steps
// for every k: the next start reads a sorted ranking holding every old game but the one pushed out,
// each with its own recording; the new game is there only if its last step was done.
TEST_F(RankingFolders, AMoveCutShortAtAnyStepLeavesAReadableRanking) {
    bool finished = false;
    for (int32_t k = 0; !finished; ++k) {
        SCOPED_TRACE("steps done: " + std::to_string(k));
        std::filesystem::remove_all(Replay());
        for (int32_t i = 0; i < RankingSize; ++i) StoreGame(PositionFolderName(i), 2000 - 50 * i);
        LoadRanking();
        StoreLiveGameInTemp(1925);
        FolderStepsBeforeInterruptForTests = k;
        try {
            RankingEntry game;
            game.Score = 1925;
            InsertRankingEntry(game);
            NameTheEntry("NEW      ");
            finished = true;
        } catch (const platform::FatalError&) {
        }
        FolderStepsBeforeInterruptForTests = -1;
        ForgetSaveRootForTests();
        Ranking = RankingState{};
        LoadRanking();
        const std::vector<int32_t> scores = Scores();
        EXPECT_TRUE(std::is_sorted(scores.rbegin(), scores.rend()));
        ExpectRecordingsMatch();
        for (int32_t i = 0; i < RankingSize - 1; ++i)
            EXPECT_NE(std::find(scores.begin(), scores.end(), 2000 - 50 * i), scores.end())
                << "old game " << i;
        const bool entered = std::find(scores.begin(), scores.end(), 1925) != scores.end();
        EXPECT_EQ(entered, finished);
        ASSERT_LT(k, 100);
    }
}

} // namespace
