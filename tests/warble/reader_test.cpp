/*
 * Checks the MIDI reader from the bottom up: variable-length numbers, single events, whole images,
 * and then the scan for length and title. The first two run on a TrackCursor over raw bytes, whose
 * position and overrun flag carry over from call to call. The rest build an image with SongBytes,
 * pass it to ParseSong and inspect the Sequencer it fills. ScanSong is called only after ParseSong
 * has succeeded on the same Sequencer. Cases sit in tables, and each gets a new cursor or
 * Sequencer so that nothing leaks from one to the next.
 */
#include "song_builder.h"
#include "warble/midi/reader.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace warble::midi;
using warble::testing::SongBytes;
using warble::testing::TrackBytes;

namespace {

struct VarLenCase {
    std::vector<uint8_t> Bytes;
    uint32_t Value;
    uint32_t Consumed;
    bool Overrun;
};

// Each byte adds seven bits, so 0x81 0x00 is 1 x 128 + 0, and four bytes reach at most 28 bits,
// 0x0FFFFFFF. A number that is cut off still has a defined value, as if a zero byte followed: 0x81
// alone gives 128 with Overrun set.
TEST(ReadVarLen, DecodesAndStopsAfterFourBytes) {
    // clang-format off
    const VarLenCase cases[] = {
        {{0x00}, 0, 1, false},
        {{0x7F}, 127, 1, false},
        {{0x81, 0x00}, 128, 2, false},
        {{0x81, 0x80, 0x00}, 16384, 3, false},
        {{0xFF, 0xFF, 0xFF, 0x7F}, 0x0FFFFFFF, 4, false},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, 0x0FFFFFFF, 4, false}, // a fifth byte is never read
        {{0x81}, 128, 1, true},                                  // cut off by the end of the data
        {{}, 0, 0, true},
    };
    // clang-format on
    for (const VarLenCase& c : cases) {
        TrackCursor cur{c.Bytes.data(), static_cast<uint32_t>(c.Bytes.size())};
        EXPECT_EQ(ReadVarLen(cur), c.Value) << "case of " << c.Bytes.size() << " bytes";
        EXPECT_EQ(cur.Pos, c.Consumed);
        EXPECT_EQ(cur.Overrun, c.Overrun);
    }
}

// ReadEvent does not read the delta time, so the caller has to call ReadVarLen between two events.
// The second note has no status byte of its own and takes 0x90 from the first, which the cursor
// must remember.
TEST(ReadEvent, FramesRunningStatusAndRefusesWhatNoTrackHolds) {
    const uint8_t twoNotes[] = {0x90, 0x3C, 0x64, 0x00, 0x3E, 0x64};
    TrackCursor c{twoNotes, sizeof twoNotes};
    MidiEvent e;
    ASSERT_TRUE(ReadEvent(c, e));
    EXPECT_EQ(e.Status, 0x90);
    EXPECT_EQ(e.Data1, 0x3C);
    EXPECT_EQ(ReadVarLen(c), 0u);
    ASSERT_TRUE(ReadEvent(c, e));
    EXPECT_EQ(e.Status, 0x90);
    EXPECT_EQ(e.Data1, 0x3E);
    EXPECT_EQ(e.Data2, 0x64);
    EXPECT_FALSE(ReadEvent(c, e)); // data exhausted

    // clang-format off
    const std::vector<std::vector<uint8_t>> refused = {
        {0x3C, 0x64},             // a data byte with no status before it
        {0xF1, 0x00},             // not a track event
        {0x90, 0x3C},             // cut off
        {0xFF, 0x01, 0x05, 'a'},  // meta text longer than the data
        {0xF0, 0x83, 0x00, 0xF7}, // system exclusive longer than the data
    };
    // clang-format on
    for (const auto& bytes : refused) {
        // A new cursor has no running status, without which the first case could be accepted as a
        // note.
        TrackCursor r{bytes.data(), static_cast<uint32_t>(bytes.size())};
        EXPECT_FALSE(ReadEvent(r, e)) << "first byte " << int(bytes[0]);
        // A refused event must not push the position past the end either, even when its length
        // says so: 0x83 0x00 announces 384 bytes where one is left.
        EXPECT_LE(r.Pos, r.Length);
    }
}

// The tracks end at ticks 10, 96 and 305. The last one has no end event, so its end has to come
// from its data running out.
SongBytes ThreeTrackSong(uint16_t division) {
    SongBytes s;
    s.Division = division;
    s.AddTrack().Tempo(0, 500000).End(10);
    s.AddTrack().NoteOn(0, 0, 60).NoteOff(96, 0, 60).End();
    s.AddTrack().NoteOn(5, 1, 64).NoteOff(300, 1, 64); // no end-of-track event
    return s;
}

// TickScale is 1920 divided by the division, rounded down: 1920 / 480 = 4, and 1920 / 7 = 274.
TEST(ParseSong, LoadsFormatZeroAndOneAndScalesTicks) {
    struct Case {
        uint16_t Format;
        uint16_t Division;
        int32_t TickScale;
    };
    for (const Case c : {
             Case{0, 480,  4  },
             Case{1, 96,   20 },
             Case{1, 1920, 1  },
             Case{1, 7,    274}
    }) {
        // Format 0 gets a song of one track, the others get three. Both builders leave Format at
        // 1, so it is set afterwards, before the image is made.
        SongBytes s =
            c.Format == 0 ? warble::testing::NoteRun(2, 480, c.Division) : ThreeTrackSong(c.Division);
        s.Format = c.Format;
        const auto image = s.Image();
        Sequencer seq;
        ASSERT_TRUE(ParseSong(seq, image.data(), image.size())) << c.Division;
        EXPECT_EQ(seq.Header.Format, c.Format);
        EXPECT_EQ(seq.Header.TrackCount, s.Tracks.size());
        EXPECT_EQ(seq.Header.Division, c.Division);
        EXPECT_EQ(seq.TickScale, c.TickScale);
        EXPECT_EQ(seq.Tracks.size(), s.Tracks.size());
        EXPECT_EQ(seq.Tracks.back().TrackData, s.Tracks.back().Data);
        // The three-track song holds a tempo event of 500000 microseconds, which is 120 beats per
        // minute, yet parsing leaves 180: tempo events are not applied at load.
        EXPECT_EQ(seq.Tempo, 180);
        EXPECT_EQ(seq.MasterVolume, 100.0f);
        EXPECT_EQ(seq.Channels[3].Program, kUnset);
        EXPECT_EQ(seq.Channels[3].Pan, 64);
        // Gets only a pointer, so the size has to be worked out from the lengths written in the
        // image.
        EXPECT_EQ(AnnouncedImageSize(image.data()), image.size());
    }
}

TEST(ParseSong, RefusesBadFilesLeavingNoSong) {
    const std::vector<uint8_t> good = ThreeTrackSong(480).Image();
    // Overwrites bytes in a copy of the good image. The track count is at offset 10, the division
    // at 12, the first chunk's name at 14 and its length at 18; 0x07 0x81 makes the division 1921,
    // one above the limit.
    auto with = [&](size_t at, std::initializer_list<uint8_t> bytes) {
        auto v = good;
        for (uint8_t b : bytes) v.at(at++) = b;
        return v;
    };
    struct Case {
        const char* Why;
        std::vector<uint8_t> Image;
    };
    std::vector<uint8_t> riff = good;
    std::memcpy(riff.data(), "RIFF", 4);
    const Case cases[] = {
        {"RIFF instead of MThd",     riff},
        {                            "empty",                        {}    },
        {           "header cut short",        std::vector<uint8_t>(good.begin(),            good.begin() + 13)},
        {                 "division 0",             with(12,                 {0x00, 0x00})},
        {        "division above 1920",             with(12,                 {0x07, 0x81})},
        {         "time-code division",             with(12,                 {0xE7, 0x28})},
        {                  "no tracks",             with(10,                 {0x00, 0x00})},
        {    "more tracks than chunks",             with(10,                 {0x00, 0x04})},
        {     "chunk that is not MTrk",                    with(14,                        {'X'})},
        { "track longer than the file", with(18,     {0x00, 0x01, 0x00, 0x00})},
        {       "last track cut short",           std::vector<uint8_t>(good.begin(),               good.end() - 1)},
        {       "chunk head cut short",        std::vector<uint8_t>(good.begin(),            good.begin() + 20)},
    };
    for (const Case& c : cases) {
        Sequencer seq;
        EXPECT_FALSE(ParseSong(seq, c.Image.data(), c.Image.size())) << c.Why;
        // Some cases fail only at the last track, after earlier ones were read correctly, and
        // those must not stay behind.
        EXPECT_FALSE(seq.SongLoaded()) << c.Why;
        EXPECT_TRUE(seq.Tracks.empty()) << c.Why;
    }
}

TEST(ScanSong, LengthIsTheLongestTrackAndAnUnendedTrackEndsAtItsData) {
    const auto image = ThreeTrackSong(480).Image();
    Sequencer seq;
    ASSERT_TRUE(ParseSong(seq, image.data(), image.size()));
    ScanSong(seq);
    // The length is in file ticks, not multiplied by the TickScale of 4.
    EXPECT_EQ(seq.SongLength, 305u);      // track 2: 5 + 300, ended by its data
    EXPECT_EQ(seq.Halted.load(), 0);      // restored
    // It is 1 and not 0 because ParseSong has already read the first delta time, 5, which takes
    // one byte.
    EXPECT_EQ(seq.Tracks[2].ReadPos, 1u); // the playing position is untouched
}

// Uses the stored length, so it does not depend on a terminator after the text.
std::string TitleOf(const Sequencer& seq) {
    return std::string(reinterpret_cast<const char*>(seq.TitleText), seq.TitleLength);
}

TEST(ScanSong, TitleComesFromTrackZeroAndIsCutAt256Bytes) {
    const std::string longName(300, 'n');
    struct Case {
        const char* Why;
        SongBytes Song;
        std::string Title;
    };
    SongBytes cut;
    cut.AddTrack().Meta(0, 3, longName).Meta(0, 1, "later").End();
    SongBytes text;
    text.AddTrack().Meta(0, 2, "copyright").Meta(4, 1, "Text Title").End();
    SongBytes otherTrack;
    otherTrack.AddTrack().End();
    otherTrack.AddTrack().Meta(0, 3, "in track 1").End();
    const Case cases[] = {
        {"cut to 256", cut,                  longName.substr(0, 256)},
        {"text event, after another meta",            text, "Text Title"  },
        {"only track 1 has a name",            otherTrack,        "" },
    };
    for (const Case& c : cases) {
        const auto image = c.Song.Image();
        Sequencer seq;
        ASSERT_TRUE(ParseSong(seq, image.data(), image.size())) << c.Why;
        ScanSong(seq);
        EXPECT_EQ(TitleOf(seq), c.Title) << c.Why;
    }
}

} // namespace
