// The value masking and the stage and header files: layouts against files built by hand, the
// run-length coding, and damaged files refused or cut without reading past their end.
#include "save_fixture.h"

#include "game/objects/random.h"
#include "game/persistence/masking.h"
#include "game/persistence/ranking.h"
#include "game/persistence/replay_files.h"
#include "game/persistence/save_folders.h"

#include <climits>

namespace {

using namespace md;
using savetest::MaskedByHand;

TEST(Masking, ValuesRoundTripAndTheGameGeneratorIsLeftAlone) {
    ReseedRandom(-4242);
    // A copy, not a reference, so the state after the masking can be compared with the state
    // before it.
    const RandomGenerator before = Random.Game;
    const std::vector<int32_t> values = {0, 1, -1, 99999, 100000, INT32_MAX, INT32_MIN, 44, -7};
    MaskedWriter out(123456);
    for (int32_t v : values) out.Put(v);
    // A round trip alone would also pass if writer and reader were wrong in the same way, so the
    // bytes are compared with a separately built sequence too.
    EXPECT_EQ(out.Bytes, MaskedByHand(123456, {0, 1, -1, 99999, 100000, INT32_MAX, INT32_MIN, 44, -7}));

    MaskedReader in;
    ASSERT_TRUE(in.Begin(out.Bytes.data(), out.Bytes.size()));
    EXPECT_EQ(in.Seed, 123456);
    for (int32_t v : values) {
        int32_t got = 0;
        ASSERT_TRUE(in.Get(got));
        EXPECT_EQ(got, v);
    }
    int32_t past = 77;
    // A failed read must leave its argument alone, which is why past starts at a recognisable 77.
    EXPECT_FALSE(in.Get(past)) << "no value past the end";
    EXPECT_EQ(past, 77);
    EXPECT_EQ(Random.Game.State, before.State) << "the masks come from a generator of their own";
    // No value has been put into either writer, so the difference comes from the seed alone, which
    // is already in the bytes.
    EXPECT_NE(MaskedWriter(1).Bytes, MaskedWriter(2).Bytes);
}

TEST(StageFile, NamesCarryTheVersionLapAndStage) {
    // Lap and stage count from 0 in the code and from 1 in the names: lap 1, stage 2 gives the tag
    // 012 followed by 2 and 3. Position folders follow the same rule, padded to two digits.
    EXPECT_EQ(VersionTag(), "012");
    EXPECT_EQ(StageFileName(0, 0), "MD_R01211");
    EXPECT_EQ(StageFileName(1, 2), "MD_R01223");
    EXPECT_EQ(StageFileName(1, 4), "MD_R01225");
    EXPECT_EQ(HeaderFileName(), "MD_R012");
    EXPECT_EQ(PositionFolderName(0), "No01");
    EXPECT_EQ(PositionFolderName(19), "No20");
}

// Gives the tests a recording with fixed carried values, so that only the input differs. Those
// values reappear in the hand-built files in the order they are set here, after the seed. Digests
// stay empty unless a test fills them.
StageRecording Recording(std::vector<uint8_t> input) {
    StageRecording r;
    r.Seed = 987654;
    r.Score = 12000;
    r.ItemPoints = 7;
    r.Lives = 2;
    r.BombStock = 3;
    r.ReplayFlag = 0;
    r.BombIsManual = 1;
    r.Input = std::move(input);
    return r;
}

// Each expected list holds the six carried values, the frame count, then a length and a byte value
// for each run. With no digests, nothing follows the runs.
TEST(StageFile, LayoutMatchesAHandBuiltFileAndRunsAreCoded) {
    // Three frames 0, 0, 5: N = 3 and the runs (2, 0), (1, 5).
    EXPECT_EQ(EncodeStageFile(Recording({0, 0, 5})),
              MaskedByHand(987654, {12000, 7, 2, 3, 0, 1, 3, 2, 0, 1, 5}));
    // No frames: N = 0 and no run.
    EXPECT_EQ(EncodeStageFile(Recording({})), MaskedByHand(987654, {12000, 7, 2, 3, 0, 1, 0}));
    // 3600 frames of one byte: a single run.
    EXPECT_EQ(EncodeStageFile(Recording(std::vector<uint8_t>(3600, 17))),
              MaskedByHand(987654, {12000, 7, 2, 3, 0, 1, 3600, 3600, 17}));
}

TEST(StageFile, LongAndAlternatingInputRoundTripsWithItsDigests) {
    std::vector<uint8_t> alternating, mixed;
    // The worst case for run-length coding: no two neighbouring frames are equal, so each frame
    // becomes a run of its own. The mixed input below has runs of 37 frames cycling through 0, 16
    // and 32.
    for (int i = 0; i < 5001; ++i) alternating.push_back(static_cast<uint8_t>(i % 2 ? 255 : 0));
    for (int i = 0; i < 20000; ++i) mixed.push_back(static_cast<uint8_t>((i / 37) % 3 * 16));
    for (const std::vector<uint8_t>& input : {alternating, mixed}) {
        StageRecording r = Recording(input);
        // These digests do not cover either input, yet decoding returns them unchanged:
        // DecodeStageFile only reads the record, and StageRecordFault judges it.
        r.Digests = {
            StageDigest{300, 0x0123456789ABCDEFULL},
            StageDigest{600, ~0ULL                },
            StageDigest{611, 0                    }
        };
        const std::vector<uint8_t> bytes = EncodeStageFile(r);
        StageRecording back;
        ASSERT_EQ(DecodeStageFile(bytes, back), StageFileRead::Whole);
        EXPECT_EQ(back.Input, input);
        EXPECT_EQ(back.Digests, r.Digests);
        EXPECT_EQ(back.Score, 12000);
        EXPECT_EQ(back.BombIsManual, 1);
    }
    // Eight values come first: the seed, the six carried values and the frame count. Each of the
    // 5001 runs adds two more, and at 4 bytes a value that makes 40040 bytes.
    EXPECT_EQ(EncodeStageFile(Recording(alternating)).size(), 4u * (8 + 2 * 5001));
}

TEST(StageFile, AFileWithoutDigestsReadsWhole) {
    StageRecording back;
    // Four frames are announced and the runs (3, 1) and (1, 2) fill them exactly, so the file is
    // whole although it ends there.
    ASSERT_EQ(DecodeStageFile(MaskedByHand(5, {10, 0, 1, 2, 0, 0, 4, 3, 1, 1, 2}), back),
              StageFileRead::Whole);
    EXPECT_EQ(back.Input, (std::vector<uint8_t>{1, 1, 1, 2}));
    EXPECT_TRUE(back.Digests.empty());
}

// The digest record is checked whole: a digest every 300 frames, the last after the stage's last
// frame, the check value over every byte before it, nothing after it. A file of the older layout
// (no check value) still passes.
TEST(StageFile, TheDigestRecordMustCoverTheStageAndNothingMayFollowIt) {
    // 650 frames call for digests at 300 and 600 and a last one at or after the end of the input;
    // 700 qualifies because it is within the next interval, which ends at 900.
    StageRecording r = Recording(std::vector<uint8_t>(650, 3));
    r.Digests = {
        {300, 1},
        {600, 2},
        {700, 3}
    };
    const std::vector<uint8_t> bytes = EncodeStageFile(r);
    StageRecording back;
    ASSERT_EQ(DecodeStageFile(bytes, back), StageFileRead::Whole);
    EXPECT_TRUE(back.HasCheck);
    EXPECT_EQ(StageRecordFault(back), "");

    // The check value takes the last 12 bytes, so cutting them off leaves a file of the older
    // layout.
    const std::vector<uint8_t> older(bytes.begin(), bytes.end() - 12);
    ASSERT_EQ(DecodeStageFile(older, back), StageFileRead::Whole);
    EXPECT_FALSE(back.HasCheck);
    EXPECT_EQ(back.Digests, r.Digests);
    EXPECT_EQ(StageRecordFault(back), "") << "written before the check value";

    struct Case {
        const char* Name;
        std::vector<uint8_t> Bytes;
        const char* Fault; // the start of StageRecordFault's answer
    };
    std::vector<uint8_t> appended = bytes, flipped = bytes, olderAppended = older;
    appended.push_back(0);
    olderAppended.insert(olderAppended.end(), 4, 0);
    // The seed fills bytes 0 to 3 and each carried value 4 more, so the sixth one starts at 4 + 5
    // * 4 = 24.
    flipped[24] ^= 1; // BombIsManual
    // These copies are changed before encoding, so each gets a check value that fits its own bytes
    // and the fault has to come from the digest rules. The flipped file, by contrast, is changed
    // after encoding and fails its check.
    StageRecording shortRecord = r, gap = r, late = r, early = r;
    shortRecord.Digests.pop_back();
    gap.Digests.erase(gap.Digests.begin());
    late.Digests.back().Frame = 901;
    early.Digests.back().Frame = 640;
    // clang-format off
    const Case cases[] = {
        {"a byte after the record",              appended,                    "damaged stage file ("},
        {"bytes after a record of the older layout", olderAppended,          "damaged stage file ("},
        {"a carried value flipped",              flipped,                     "damaged stage file (its check"},
        {"the last digest missing",              EncodeStageFile(shortRecord), "damaged digest record"},
        {"a digest missing in between",          EncodeStageFile(gap),        "damaged digest record"},
        {"a digest beyond the next interval",    EncodeStageFile(late),       "damaged digest record"},
        {"the record ends before the input",     EncodeStageFile(early),      "damaged digest record"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // All input runs are intact in these rows, so decoding still answers Whole; a caller that
        // needs the record to be sound must also ask StageRecordFault. back is reused from row to
        // row, so each decode has to replace what the previous one left.
        ASSERT_EQ(DecodeStageFile(c.Bytes, back), StageFileRead::Whole);
        // rfind with position 0 matches only at the start of the text, so the rest of the message
        // may change freely.
        EXPECT_EQ(StageRecordFault(back).rfind(c.Fault, 0), 0u) << StageRecordFault(back);
    }
}

TEST(StageFile, DamagedFilesAreRefusedOrCutAtTheirLastSoundRun) {
    // A file with missing or impossible leading values is Refused and yields no frames. Once those
    // are sound, a bad or missing run gives Cut and keeps the frames before it: with 6 frames
    // announced, a run of 2 followed by one of 5 would make 7, so only the first 2 stay.
    struct Case {
        const char* Name;
        std::vector<uint8_t> Bytes;
        StageFileRead Read;
        size_t Frames;
    };
    std::vector<uint8_t> truncated = MaskedByHand(5, {10, 0, 1, 2, 0, 0, 6, 3, 1, 3, 2});
    // A run takes 8 bytes, so only 2 bytes of the second run remain, not even its whole length
    // value; the 3 frames of the first run are kept.
    truncated.resize(truncated.size() - 6); // the second run half gone
    // The one frame is complete, but the count of 1000000 is followed by a single value. The input
    // still reads Whole and the digests stay empty, so a broken record does not cost the player's
    // input.
    std::vector<uint8_t> badDigests = MaskedByHand(5, {10, 0, 1, 2, 0, 0, 1, 1, 9, 0x4744444D, 1000000, 3});
    // clang-format off
    const Case cases[] = {
        {"empty",                 {},                                                         StageFileRead::Refused, 0},
        {"seed only",             MaskedByHand(5, {}),                                        StageFileRead::Refused, 0},
        {"counters cut short",    MaskedByHand(5, {10, 0, 1}),                                StageFileRead::Refused, 0},
        {"negative frame count",  MaskedByHand(5, {10, 0, 1, 2, 0, 0, -1}),                   StageFileRead::Refused, 0},
        {"absurd frame count",    MaskedByHand(5, {10, 0, 1, 2, 0, 0, INT32_MAX}),            StageFileRead::Refused, 0},
        {"negative score",        MaskedByHand(5, {-10, 0, 1, 2, 0, 0, 1, 1, 0}),             StageFileRead::Refused, 0},
        {"runs missing",          MaskedByHand(5, {10, 0, 1, 2, 0, 0, 6}),                    StageFileRead::Cut,     0},
        {"second run truncated",  truncated,                                                  StageFileRead::Cut,     3},
        {"value above 255",       MaskedByHand(5, {10, 0, 1, 2, 0, 0, 6, 2, 1, 4, 256}),      StageFileRead::Cut,     2},
        {"count of 0",            MaskedByHand(5, {10, 0, 1, 2, 0, 0, 6, 2, 1, 0, 1}),        StageFileRead::Cut,     2},
        {"run past the count",    MaskedByHand(5, {10, 0, 1, 2, 0, 0, 6, 2, 1, 5, 1}),        StageFileRead::Cut,     2},
        {"digest count too big",  badDigests,                                                 StageFileRead::Whole,   1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        StageRecording r;
        EXPECT_EQ(DecodeStageFile(c.Bytes, r), c.Read);
        EXPECT_EQ(r.Input.size(), c.Frames);
        EXPECT_TRUE(r.Digests.empty());
    }
}

TEST(HeaderFile, LayoutMatchesAHandBuiltFileAndReadsBack) {
    RankingEntry e;
    e.Used = 1;
    e.Name = "ABC 12.-*";
    e.Score = 1234567;
    e.ReplayFlag = 0;
    e.BombIsManual = 1;
    e.AllCleared = 1;
    e.StartStage = -1;
    e.Lap = 1;
    e.StageIndex = 4;
    e.Year = 2026;
    e.Month = 12;
    e.Day = 18;
    e.Hour = 17;
    e.Minute = 5;
    e.Second = 59;
    e.GameNumber = 31;
    e.PadUsed = -1;
    e.DisplayMode = 3;
    const std::vector<uint8_t> bytes = EncodeReplayHeader(e, -99);
    // Each of the nine name characters is stored as a value of its own, followed by 16 numbers.
    // With the seed that makes 26 values of 4 bytes, the 104 checked below. Used is not among
    // them, yet it reads back as 1.
    EXPECT_EQ(bytes, MaskedByHand(-99, {'A', 'B', 'C', ' ',  '1', '2', '.', '-', '*', 1234567, 0,  1, 1,
                                        -1,  1,   4,   2026, 12,  18,  17,  5,   59,  31,      -1, 3}));
    ASSERT_EQ(bytes.size(), 104u);
    const auto back = DecodeReplayHeader(bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Name, e.Name);
    EXPECT_EQ(back->Used, 1);
    EXPECT_EQ(back->Score, e.Score);
    EXPECT_EQ(back->DisplayMode, 3);
    EXPECT_EQ(back->PadUsed, -1);

    std::vector<uint8_t> shortFile = bytes;
    // Four bytes fewer removes just the last value, DisplayMode, and the header is refused as a
    // whole instead of being read in part.
    shortFile.resize(100);
    EXPECT_FALSE(DecodeReplayHeader(shortFile).has_value()) << "short";
    EXPECT_FALSE(DecodeReplayHeader(MaskedByHand(1, {'A', 'B', 'C', 1, 'E', 'F', 'G', 'H', 'I', 10, 0, 0, 0,
                                                     -1,  0,   0,   0, 0,   0,   0,   0,   0,   0,  0, 0}))
                     .has_value())
        << "a control character in the name";
    // StartStage is 7 here, while the -1 in the header above is accepted.
    EXPECT_FALSE(DecodeReplayHeader(MaskedByHand(1, {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 10, 0, 0, 0,
                                                     7,   0,   0,   0,   0,   0,   0,   0,   0,   0,  0, 0}))
                     .has_value())
        << "a start stage past the last";
}

} // namespace
