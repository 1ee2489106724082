// The ranking: rebuilt and sorted from the position folders, a finished game entered at its place
// with the folders below moved down, places 6 to 20 erased, and a move cut short at every step
// still leaving a readable ranking that lost at most the game being entered.
#include "save_fixture.h"

#include "game/persistence/ranking.h"
#include "game/persistence/replay_files.h"
#include "game/persistence/save_folders.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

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

// Odd things at a ranking place: set aside under a new name (never deleted, never followed), the
// place made an empty folder, and one game played into the ranking keeps table and folders
// together. Files reached through links keep their modes.
TEST_F(RankingFolders, ANonFolderAtAPlaceIsSetAsideAndLinksAreNeverFollowed) {
    namespace fs = std::filesystem;
    struct Case {
        const char* Name;
        void (*Plant)(const fs::path& place, const fs::path& outside);
        bool PlaceSetAside; // else the place stays, with a link inside it
    };
    // clang-format off
    const Case cases[] = {
        {"a regular file",          [](const fs::path& p, const fs::path&) { std::ofstream(p) << "x"; }, true},
        {"a FIFO",                  [](const fs::path& p, const fs::path&) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, true},
        {"a link loop",             [](const fs::path& p, const fs::path&) { fs::create_symlink(p, p); }, true},
        {"a link to a game outside",[](const fs::path& p, const fs::path& o) { fs::create_directory_symlink(o, p); }, true},
        {"linked header and stage", [](const fs::path& p, const fs::path& o) {
             fs::create_directories(p);
             fs::create_symlink(o / HeaderFileName(), p / HeaderFileName());
             fs::create_symlink(o / StageFileName(0, 0), p / StageFileName(0, 0));
         }, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(dir / "Data");
        fs::remove_all(dir / "outside");
        StoreGame("../../outside", 9000); // a game outside Data, read-only
        const fs::path outside = dir / "outside";
        for (const fs::path& f : {outside / HeaderFileName(), outside / StageFileName(0, 0)})
            fs::permissions(f, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        for (int32_t i = 0; i < RankingSize; ++i)
            if (i != 4) StoreGame(PositionFolderName(i), 2000 - 50 * i);
        c.Plant(Replay() / "No05", outside);
        Ranking = RankingState{};
        ForgetSaveRootForTests();
        LoadRanking();
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(Replay() / "No05")));
        if (c.PlaceSetAside) {
            EXPECT_TRUE(fs::exists(fs::symlink_status(Replay() / "No05.aside1"))) << "kept under a new name";
        }
        StoreLiveGameInTemp(1960);
        RankingEntry game;
        game.Score = 1960;
        const bool linkedGameRead = !c.PlaceSetAside; // a link inside a place is read
        EXPECT_EQ(InsertRankingEntry(game), linkedGameRead ? 2 : 1);
        NameTheEntry("NEW      ");
        Ranking = RankingState{};
        LoadRanking();
        const std::vector<int32_t> scores = Scores();
        EXPECT_TRUE(std::is_sorted(scores.rbegin(), scores.rend()));
        ExpectRecordingsMatch();
        EXPECT_EQ(scores[0], linkedGameRead ? 9000 : 2000);
        EXPECT_EQ(std::count(scores.begin(), scores.end(), 1960), 1);
        for (const fs::path& f : {outside / HeaderFileName(), outside / StageFileName(0, 0)})
            EXPECT_EQ(fs::status(f).permissions(),
                      fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read)
                << f;
        fs::permissions(outside, fs::perms::owner_all);
        for (const fs::path& f : {outside / HeaderFileName(), outside / StageFileName(0, 0)})
            fs::permissions(f, fs::perms::owner_all);
    }
}

// A complete game a kill left in Temp (here moved there by hand) goes back to a place at the next
// start; the next live game's start never deletes one.
TEST_F(RankingFolders, ACompleteGameInTempReturnsToItsPlace) {
    for (int32_t i = 0; i < 5; ++i) StoreGame(PositionFolderName(i), 2000 - 100 * i);
    std::filesystem::rename(Replay() / "No01", Replay() / "Temp");
    LoadRanking();
    EXPECT_EQ(Scores()[0], 2000);
    ExpectRecordingsMatch();
    EXPECT_FALSE(std::filesystem::exists(Replay() / "Temp"));

    std::filesystem::rename(Replay() / "No03", Replay() / "Temp");
    ClearLiveGameFolder();
    EXPECT_FALSE(std::filesystem::exists(Replay() / "Temp"));
    EXPECT_EQ(StoredGameCount(), 5);
    ExpectRecordingsMatch();
}

// One kill scenario: the games stored before the start, and the game that then ends and is named.
struct KillCase {
    const char* Name;
    std::vector<int32_t> Stored; // scores in No01, No02, ... (0: an empty place)
    int32_t NewScore;            // 0: no game is entered, only the start runs
    bool KillTheRepair;          // the next start is also cut short at each of its steps
};

// What the next start reads after a kill: every place a real folder, the table sorted, each entry
// with its own recording, the old games all there but the one a stored new game pushed out, the
// new game there with its name or the placeholder, or missing; a second start changes nothing.
class KillPoints : public RankingFolders {
  protected:
    void SetUp() override {
        RankingFolders::SetUp();
        // No power is lost here: thousands of runs stay fast without syncing, in memory if we can.
        platform::SyncToDiskForTests = false;
        std::error_code ec;
        if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) {
            std::filesystem::remove_all(dir);
            dir = std::filesystem::path("/dev/shm") / ("md_kill_" + std::to_string(::getpid()));
            std::filesystem::remove_all(dir, ec);
            std::filesystem::create_directories(dir / "Data");
            platform::SetProgramDirForTests(dir);
            ForgetSaveRootForTests();
        }
    }
    void TearDown() override {
        platform::SyncToDiskForTests = true;
        RankingFolders::TearDown();
    }
    std::vector<int32_t> Expected(const KillCase& c, bool withNew) const {
        std::vector<int32_t> e;
        for (int32_t s : c.Stored)
            if (s > 0) e.push_back(s);
        if (withNew) e.push_back(c.NewScore);
        std::sort(e.rbegin(), e.rend());
        e.resize(RankingSize, 0);
        return e;
    }
    void SetUpFolders(const KillCase& c) {
        std::filesystem::remove_all(dir / "Data");
        std::filesystem::create_directories(dir / "Data");
        for (size_t i = 0; i < c.Stored.size(); ++i)
            if (c.Stored[i] > 0) StoreGame(PositionFolderName(static_cast<int32_t>(i)), c.Stored[i]);
        Ranking = RankingState{};
        ForgetSaveRootForTests();
    }
    // The start, then the game's end and its name; true when it ran to its end.
    bool Run(const KillCase& c, int32_t killAt) {
        platform::FileStepsBeforeInterruptForTests = killAt;
        bool finished = false;
        try {
            LoadRanking();
            if (c.NewScore > 0) {
                StoreLiveGameInTemp(c.NewScore);
                RankingEntry game;
                game.Score = c.NewScore;
                if (InsertRankingEntry(game) >= 0) NameTheEntry("NEW      ");
            }
            finished = true;
        } catch (const platform::FatalError&) {
        }
        platform::FileStepsBeforeInterruptForTests = -1;
        return finished;
    }
    // The next start, itself killed after killAt steps (-1: not killed), then one more start.
    void Restart(int32_t killAt) {
        Ranking = RankingState{};
        ForgetSaveRootForTests();
        platform::FileStepsBeforeInterruptForTests = killAt;
        try {
            LoadRanking();
        } catch (const platform::FatalError&) {
            Ranking = RankingState{};
            platform::FileStepsBeforeInterruptForTests = -1;
            LoadRanking();
        }
        platform::FileStepsBeforeInterruptForTests = -1;
    }
    // Returns whether the new game is stored.
    bool Check(const KillCase& c, bool finished) {
        const std::vector<int32_t> scores = Scores();
        const bool entered = c.NewScore > 0 && scores == Expected(c, true);
        EXPECT_TRUE(entered || scores == Expected(c, false)) << ::testing::PrintToString(scores);
        if (finished && c.NewScore > 0) {
            EXPECT_TRUE(entered) << "a game named before the kill is stored";
        }
        ExpectRecordingsMatch();
        for (const RankingEntry& e : Ranking.RankingTable)
            if (e.Used != 0 && e.Score == c.NewScore) {
                EXPECT_TRUE(e.Name == "NEW      " || e.Name == UnnamedEntryName) << e.Name;
            }
        for (int32_t p = 0; p < RankingSize; ++p)
            EXPECT_TRUE(std::filesystem::is_directory(
                std::filesystem::symlink_status(Replay() / PositionFolderName(p))));
        EXPECT_FALSE(std::filesystem::exists(Replay() / "Temp"));
        EXPECT_FALSE(std::filesystem::exists(Replay() / "Deleting"));
        const int64_t steps = platform::FileStepsTakenForTests;
        const std::vector<int32_t> before = Scores();
        Restart(-1);
        EXPECT_EQ(Scores(), before) << "a second start reads the same ranking";
        EXPECT_EQ(platform::FileStepsTakenForTests, steps) << "and changes nothing on disk";
        return entered;
    }
};

// Every file step (folder made, rename, delete, open for writing, write, sync, mode change) of the
// start-up sort and of entering and naming a game, cut short as a kill would; after each, the next
// start is also cut short at each of its own steps (in the rows that say so).
TEST_F(KillPoints, NoStoredGameIsLostAtAnyStep) {
    std::vector<int32_t> full, reversed;
    for (int32_t i = 0; i < RankingSize; ++i) full.push_back(2000 - 50 * i);
    reversed.assign(full.rbegin(), full.rend());
    // clang-format off
    const KillCase cases[] = {
        {"full ranking, new game 1st",                 full,                           9999, true},
        {"full ranking, new game 3rd",                 full,                           1925, false},
        {"full ranking, new game 20th",                full,                           1060, true},
        {"full ranking, game not ranked",              full,                           10,   false},
        {"five games, new game 2nd",                   {900, 800, 700, 600, 500},      850,  true},
        {"start-up sort of a reversed full ranking",   reversed,                       0,    false},
        {"start-up sort with gaps, then a new game",   {0, 300, 0, 800, 100, 0, 500},  400,  true},
    };
    // clang-format on
    int64_t killPoints = 0, repairKillPoints = 0;
    for (const KillCase& c : cases) {
        SCOPED_TRACE(c.Name);
        bool finished = false, enteredBefore = false;
        for (int32_t k = 0; !finished; ++k) {
            SCOPED_TRACE("killed before step " + std::to_string(k));
            SetUpFolders(c);
            finished = Run(c, k);
            if (!finished) killPoints += 1;
            // The repair cut short at each of its steps, then the start after it.
            bool repaired = !c.KillTheRepair;
            if (repaired) {
                Restart(-1);
                const bool entered = Check(c, finished);
                EXPECT_TRUE(entered || !enteredBefore) << "once stored, the new game stays";
                enteredBefore = entered;
            }
            for (int32_t m = 0; !repaired; ++m) {
                SCOPED_TRACE("restart killed before step " + std::to_string(m));
                const auto saved = dir / "saved";
                std::filesystem::remove_all(saved);
                std::filesystem::copy(dir / "Data", saved,
                                      std::filesystem::copy_options::recursive |
                                          std::filesystem::copy_options::copy_symlinks);
                platform::FileStepsTakenForTests = 0;
                Restart(m);
                repaired = platform::FileStepsTakenForTests <= m; // the restart was not cut short
                if (!repaired) repairKillPoints += 1;
                const bool entered = Check(c, finished);
                if (m == 0 && enteredBefore) {
                    EXPECT_TRUE(entered) << "once stored, the new game stays";
                }
                if (m == 0) enteredBefore = entered;
                std::filesystem::remove_all(dir / "Data");
                std::filesystem::rename(saved, dir / "Data");
                ASSERT_LT(m, 200);
            }
            ASSERT_LT(k, 400);
        }
    }
    RecordProperty("KillPoints", std::to_string(killPoints));
    RecordProperty("RepairKillPoints", std::to_string(repairKillPoints));
    std::printf("kill points tried: %lld in the runs, %lld in the starts after them\n",
                static_cast<long long>(killPoints), static_cast<long long>(repairKillPoints));
}

} // namespace
