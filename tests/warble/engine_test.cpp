/*
 * Plays songs built in memory through a Player with no sound device and no real clock. ManualTimer
 * moves time only when a test fires it, and RecordingOutput logs what the player sends, stamped
 * with that time. The usual order is Load, then settings, then Play, then timer events, and last a
 * look at the log or at State(). Settings come after Load because loading puts the master volume
 * and the loop end back to 100 and -1. Play alone sends no notes; they go out as events fire.
 */
#include "song_builder.h"
#include "warble/midi/engine.h"
#include "warble/testing/manual_timer.h"
#include "warble/testing/recording_output.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

using namespace warble::midi;
using warble::testing::NoteRun;
using warble::testing::SongBytes;
using warble::testing::TrackBytes;

namespace {

using Kind = RecordedMessage::Kind;

// Ticks driven by hand; every message carries the number of the timer event it went out on.
class Engine : public ::testing::Test {
  protected:
    // The order of these members matters: out reads the timer for its time stamps and player
    // refers to both, so player must be built last and destroyed first.
    ManualTimer timer;
    RecordingOutput out{[this] { return static_cast<int64_t>(timer.ElapsedMs()); }};
    Player player{out, timer};

    void Load(const SongBytes& s) {
        const auto image = s.Image();
        // A failed ASSERT in a helper returns only from the helper; the calling test goes on.
        ASSERT_EQ(player.ReadBytes(image.data(), image.size()), 1);
    }
    void Fire(int n) {
        for (int i = 0; i < n; ++i) timer.Fire();
    }
    // Fires until playback stops or `limit` events have passed.
    void FireUntilStopped(int limit) {
        for (int i = 0; i < limit && player.IsPlay(); ++i) timer.Fire();
    }
    // Ignores the channel, so a message sent to all 16 channels gives 16 matches. A data1 below 0
    // accepts any first data byte.
    std::vector<RecordedMessage> Matching(uint8_t statusHigh, int data1 = -1) const {
        std::vector<RecordedMessage> r;
        for (const RecordedMessage& m : out.Shorts())
            if ((m.Status() & 0xF0) == statusHigh && (data1 < 0 || m.Data1() == data1)) {
                // In MIDI a note-on with velocity 0 is a note-off.
                if (statusHigh == 0x90 && m.Data2() == 0) continue;
                r.push_back(m);
            }
        return r;
    }
    std::vector<int> NoteOnPitches() const {
        std::vector<int> r;
        for (const RecordedMessage& m : Matching(0x90)) r.push_back(m.Data1());
        return r;
    }
};

// The given raw events go out at tick 0, ahead of one note held for 19200 ticks, so the song does
// not run out while a test works on it.
SongBytes LongNoteSong(std::initializer_list<std::initializer_list<uint8_t>> atStart) {
    SongBytes s;
    TrackBytes& t = s.AddTrack();
    for (auto bytes : atStart) t.Event(0, bytes);
    t.NoteOn(0, 0, 60).NoteOff(480 * 40, 0, 60).End();
    return s;
}

TEST_F(Engine, NothingPlaysWithoutASong) {
    EXPECT_EQ(player.Play(), 0);
    EXPECT_EQ(player.Cont(), 0);
    EXPECT_EQ(player.Stop(), 0);
    EXPECT_EQ(player.FadeIn(100), 0);
    EXPECT_EQ(player.FadeOut(100), 0);
    EXPECT_EQ(player.GetLength(), 0);
    EXPECT_EQ(player.GetTitle(nullptr), 0);
    // With a song loaded this call would start playback, so the checks below show that it does
    // nothing without one.
    player.SetPlayCount(100);
    EXPECT_EQ(player.IsPlay(), 0);
    EXPECT_EQ(timer.Starts(), 0);
    EXPECT_TRUE(out.Log().empty());
}

TEST_F(Engine, ReadFileAnswersOneForAnyFileItOpens) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("warble_read_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto write = [&](const char* name, const std::vector<uint8_t>& bytes) {
        // The stream is a temporary: it closes at the end of the statement, so the bytes are on
        // file before the player opens it.
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return (dir / name).string();
    };
    auto riff = NoteRun(2, 480).Image();
    // Overwrites the first four bytes, the header mark of a MIDI file. The file still opens, so
    // ReadFile answers 1, but Play then finds no song and answers 0.
    std::copy_n("RIFF", 4, riff.begin());
    const std::string riffPath = write("song.rmi", riff);
    const std::string songPath = write("song.mid", NoteRun(2, 480).Image());

    EXPECT_EQ(player.ReadFile(riffPath.c_str()), 1);
    EXPECT_EQ(player.Play(), 0);
    EXPECT_EQ(player.ReadFile((dir / "missing.mid").c_str()), 0);
    EXPECT_EQ(player.ReadFile(dir.c_str()), 0); // a folder is no file
    const std::string fifo = (dir / "pipe.mid").string();
    // Opening a pipe for reading normally blocks until someone opens it for writing, which would
    // hang the test here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(player.ReadFile(fifo.c_str()), 0); // refused without waiting for a writer
    // A good file loads and plays after all the refusals, so none of them leaves the player stuck.
    EXPECT_EQ(player.ReadFile(songPath.c_str()), 1);
    EXPECT_EQ(player.Play(), 1);
    std::filesystem::remove_all(dir);
}

TEST_F(Engine, TimerPeriodAndTicksFollowTempoAndPercent) {
    // A quarter has 1920 internal ticks, and an event takes the fewest ticks that last at least 10
    // ms. At 180 beats a tick is 60000 / (180 x 1920) = 0.174 ms, so 58 ticks are needed, and
    // 10.07 ms is cut to a period of 10. At 1 % a tick lasts 17.36 ms, so one tick is enough and
    // the period is 17.
    struct Case {
        uint32_t UsPerQuarter; // 0: no tempo event
        int32_t Percent;
        // Whole beats per minute, cut down and held to 16 bits: 60000000 / 16777215 = 3.58 gives
        // 3, and 1 microsecond a quarter gives 65535 instead of 60000000.
        int32_t Tempo;
        uint32_t Ticks;
        uint32_t Period;
    };
    // The last two rows are the extremes: 65535 beats per minute at the largest percentage
    // (60000 / (65535 x 10000 x 1920) ms a tick; the float rounding reaches 10 from 10 - 2^-21),
    // and 3 beats per minute at 1 %.
    const Case cases[] = {
        {0,        100,     180,   58,        10  },
        {500000,   100,     120,   39,        10  },
        {500000,   50,      120,   20,        10  },
        {2000000,  100,     30,    10,        10  },
        {0,        1,       180,   1,         17  },
        {0,        0,       180,   1,         17  }, // 0 % counts as 1 %
        {1,        1000000, 65535, 209711991, 10  },
        {16777215, 1,       3,     1,         1041},
    };
    for (const Case& c : cases) {
        SongBytes s;
        TrackBytes& t = s.AddTrack();
        // Without a tempo event the song keeps the default of 180 beats per minute.
        if (c.UsPerQuarter) t.Tempo(0, c.UsPerQuarter);
        t.NoteOn(0, 0, 60).NoteOff(480 * 8, 0, 60).End();
        Load(s);
        player.SetTempo(c.Percent);
        ASSERT_EQ(player.Play(), 1);
        // The song's tempo event is played by the first timer event, so the new values can be read
        // only after it.
        Fire(1);
        EXPECT_EQ(player.GetTempo(), c.Tempo) << c.UsPerQuarter;
        EXPECT_EQ(player.State().TicksPerEvent, c.Ticks) << c.UsPerQuarter << " at " << c.Percent;
        EXPECT_EQ(player.State().PeriodMs, c.Period) << c.UsPerQuarter << " at " << c.Percent;
        // The running timer must agree with the period in the player's state, or the song would
        // drift from its tempo.
        EXPECT_EQ(timer.PeriodMs(), c.Period);
    }
}

TEST_F(Engine, RunningStatusPlaysTwoNotesOnOneStatusByte) {
    SongBytes s;
    // The second event has no status byte of its own, so the 0x90 before it still applies and 0x3E
    // is read as a note number.
    s.AddTrack().Event(0, {0x90, 0x3C, 0x64}).Event(0, {0x3E, 0x64}).End(480);
    Load(s);
    player.Play();
    Fire(1);
    EXPECT_EQ(NoteOnPitches(), (std::vector<int>{0x3C, 0x3E}));
}

TEST_F(Engine, EveryEventGoesOutOnTheTimerEventItsTickFallsIn) {
    // 180 beats per minute: 58 internal ticks per 10 ms event; an event at internal tick t
    // (counted from 1) goes out on event ceil(t / 58).
    Load(NoteRun(8, 480));
    player.SetLoop(0);
    player.Play();
    FireUntilStopped(1000);
    const auto ons = Matching(0x90);
    const auto offs = Matching(0x80);
    ASSERT_EQ(ons.size(), 8u);
    ASSERT_EQ(offs.size(), 8u);
    for (int j = 0; j < 8; ++j) {
        // Notes start a quarter, or 1920 internal ticks, apart, and each is released after half of
        // that.
        const int64_t onTick = 1 + 1920 * j;
        const int64_t offTick = onTick + 960;
        // Adding 57 before dividing rounds up. Note 1 starts at tick 1921, and 1921 / 58 = 33.1
        // puts it on event 34, at 340 ms.
        EXPECT_EQ(ons[j].Time / 10, (onTick + 57) / 58) << "note " << j;
        EXPECT_EQ(offs[j].Time / 10, (offTick + 57) / 58) << "note " << j;
    }
}

TEST_F(Engine, FadeOutSendsVolumesEveryFifthEventAndStopsAtItsEnd) {
    Load(LongNoteSong({
        {0xB0, 7, 100}
    }));
    player.Play();
    // Lets the song's own volume of 100 go out first, so that it does not mix with the fade's
    // messages.
    Fire(3);
    ASSERT_EQ(player.FadeOut(1000), 1); // 100 events of 10 ms
    out.Clear();
    std::vector<int> volumeEvents;
    std::vector<int> channel0Volumes;
    // One event more than the fade has: events 0 to 99 fade, and event 100 stops the song.
    for (int k = 0; k <= 100; ++k) {
        const size_t before = out.Log().size();
        EXPECT_EQ(player.IsPlay(), 1) << "before event " << k;
        timer.Fire();
        int cc7 = 0;
        for (size_t i = before; i < out.Log().size(); ++i) {
            const RecordedMessage& m = out.Log()[i];
            if (m.What != Kind::Short || (m.Status() & 0xF0) != 0xB0 || m.Data1() != 7) continue;
            if (m.Status() == 0xB0) channel0Volumes.push_back(m.Data2());
            ++cc7;
        }
        // A fade step sends one volume to each of the 16 channels. Event 100 is left out because
        // the silencing at the stop also sends 16.
        if (k < 100 && cc7 == 16) volumeEvents.push_back(k);
    }
    std::vector<int> every5;
    for (int k = 0; k < 100; k += 5) every5.push_back(k);
    EXPECT_EQ(volumeEvents, every5);
    EXPECT_EQ(player.IsPlay(), 0);
    ASSERT_EQ(channel0Volumes.size(), 21u); // 20 fade steps and the silencing at the stop
    // The volume falls by one per event from 100, so event 0 sends 99 and event 95, the twentieth
    // step, sends 4.
    EXPECT_EQ(channel0Volumes.front(), 99);
    EXPECT_EQ(channel0Volumes[19], 4);
    EXPECT_EQ(channel0Volumes.back(), 0);
    EXPECT_EQ(out.Log().back().What, Kind::Close);
}

TEST_F(Engine, FadesShorterThanOnePeriodEndOnTheNextEvent) {
    Load(LongNoteSong({
        {0xB0, 7, 100}
    }));
    player.Play();
    Fire(1);
    // 5 ms is less than one 10 ms event, so the fade has no full step and must still come to an
    // end.
    player.FadeOut(5);
    timer.Fire();
    EXPECT_EQ(player.IsPlay(), 0);

    // The fade-out has stopped the song, so this fade-in starts from a stopped player.
    ASSERT_EQ(player.FadeIn(5), 1);
    timer.Fire();
    EXPECT_EQ(player.State().FadingIn, 0);
    // The short fade has to land on full volume, not on a value part of the way up.
    EXPECT_EQ(player.State().FadeGain, 100.0f);
}

TEST_F(Engine, LoopsRestartAtTheTopOrStopAtTheEnd) {
    // The notes of NoteRun(8, 480) start 480 ticks apart, from 60 at tick 0 to 67 at 3360. Top
    // 1920 therefore returns to 64, and Last 960 cuts the song before 62, which starts right on
    // it.
    struct Case {
        const char* Why;
        int32_t Loop;
        int32_t Top;
        int32_t Last;
        std::vector<int> Notes; // the first note-ons, or all of them when the song stops
    };
    const Case cases[] = {
        {"loop off",                            0, 0,    -1,  {60, 61, 62, 63, 64, 65, 66, 67}        },
        {"top 0",                               1, 0,    -1,  {60, 61, 62, 63, 64, 65, 66, 67, 60, 61}},
        {"top 1920 (four quarters at 480)",
         1,                                        1920,
         -1,
         {60, 61, 62, 63, 64, 65, 66, 67, 64, 65, 66, 67, 64}                                         },
        {"last 960 ends before the third note", 1, 0,    960, {60, 61, 60, 61, 60}                    },
        {"last 0 is no loop end",               1, 0,    0,   {60, 61, 62, 63, 64, 65, 66, 67, 60}    },
        {"negative last is no loop end",        1, 0,    -5,  {60, 61, 62, 63, 64, 65, 66, 67, 60}    },
    };
    for (const Case& c : cases) {
        // Loading resets the loop end, so it must come before the loop settings of each case.
        Load(NoteRun(8, 480));
        player.SetLoop(c.Loop);
        player.SetLoopTop(c.Top);
        player.SetLoopLast(c.Last);
        out.Clear();
        player.Play();
        // Stops as soon as enough notes were heard, since a looping song never ends by itself.
        for (int i = 0; i < 3000 && player.IsPlay() && NoteOnPitches().size() < c.Notes.size(); ++i)
            timer.Fire();
        EXPECT_EQ(NoteOnPitches(), c.Notes) << c.Why;
        // Fires on past the expected notes to prove that nothing repeats once looping is off.
        if (!c.Loop) {
            FireUntilStopped(100);
            EXPECT_EQ(player.IsPlay(), 0) << c.Why;
            EXPECT_EQ(NoteOnPitches().size(), 8u) << c.Why;
        }
    }
}

TEST_F(Engine, TranspositionShiftsNotesKeepsDrumsAndDropsWhatLeavesTheRange) {
    struct Case {
        int32_t Shift;
        uint8_t Channel;
        uint8_t Note;
        int Sent; // -1: dropped
    };
    // 126 + 2 = 128 leaves the range and is dropped. Shifting 60 by -60 gives 0, which is dropped
    // too, though an unshifted 0 is sent. Channel 9 keeps its note numbers, but the range test
    // still counts there: 36 goes out as 36, while 126 with a shift of 2 is dropped.
    const Case cases[] = {
        {2,   0, 126, -1},
        {2,   0, 60,  62},
        {2,   9, 36,  36},
        {2,   9, 126, -1},
        {-60, 0, 60,  -1},
        {-59, 0, 60,  1 },
        {0,   0, 0,   0 },
    };
    for (const Case& c : cases) {
        SongBytes s;
        s.AddTrack().NoteOn(0, c.Channel, c.Note).NoteOff(480, c.Channel, c.Note).End();
        Load(s);
        player.SetKey(c.Shift);
        out.Clear();
        player.Play();
        Fire(1);
        const auto ons = Matching(0x90);
        if (c.Sent < 0) {
            EXPECT_TRUE(ons.empty()) << int(c.Note) << " shifted by " << c.Shift;
        } else {
            ASSERT_EQ(ons.size(), 1u) << int(c.Note) << " shifted by " << c.Shift;
            EXPECT_EQ(ons[0].Data1(), c.Sent);
            EXPECT_EQ(ons[0].Status() & 0x0F, c.Channel);
        }
        // The note bitmaps keep the note as written.
        EXPECT_TRUE(NoteBit(player.State().Channels[c.Channel].Notes, c.Note));
    }
}

TEST_F(Engine, ChannelVolumeIsScaledByMasterVolumeAndClipped) {
    struct Case {
        uint8_t Value;
        int32_t Master;
        int Sent;
    };
    // The volume sent is Value x Master / 100, held between 0 and 127: 110 x 125 / 100 = 137.5
    // becomes 127, and 100 at -10 % becomes 0.
    const Case cases[] = {
        {100, 75,  75 },
        {100, 125, 125},
        {110, 125, 127},
        {100, 100, 100},
        {127, 0,   0  },
        {100, -10, 0  }
    };
    for (const Case& c : cases) {
        Load(LongNoteSong({
            {0xB0, 7, c.Value}
        }));
        player.SetVolume(c.Master);
        out.Clear();
        player.Play();
        Fire(1);
        const auto cc7 = Matching(0xB0, 7);
        ASSERT_EQ(cc7.size(), 1u);
        EXPECT_EQ(cc7[0].Data2(), c.Sent) << int(c.Value) << " at " << c.Master << " %";
        // The state keeps the volume as the song wrote it, so scaling never builds on an already
        // scaled value.
        EXPECT_EQ(player.State().Channels[0].Volume, c.Value);
    }
}

TEST_F(Engine, ContinueRestoresChannelsWithUnscaledVolumes) {
    Load(LongNoteSong({
        {0xC0,  5   },
        { 0xB0,    0,    1},
        { 0xB0,   10,   20},
        { 0xB0,   91,   40},
        { 0xB0,   93,   30},
        { 0xB0,    7,  100},
        { 0xE0, 0x64, 0x40}
    }));
    player.SetVolume(50);
    player.Play();
    Fire(2);
    // While playing, the master volume of 50 % applies, unlike in the restored volume at the end.
    ASSERT_EQ(Matching(0xB0, 7).back().Data2(), 50);
    const int64_t position = player.GetPlayCount();
    player.Stop();
    out.Clear();
    ASSERT_EQ(player.Cont(), 1);
    EXPECT_EQ(player.Cont(), 0); // already playing
    EXPECT_EQ(player.GetPlayCount(), position);

    std::vector<uint32_t> sent;
    for (const RecordedMessage& m : out.Shorts()) sent.push_back(m.Message);
    // The whole list is compared, so the order counts: program, pitch bends, bank, pans, the two
    // effect levels, volume. Bends and pans go to all 16 channels, with the centre values 0x40 and
    // 64 where the song set none; the rest go only to the channel that set them.
    std::vector<uint32_t> expected = {ShortMessage(0xC0, 5)};
    for (int c = 0; c < 16; ++c)
        expected.push_back(c == 0 ? ShortMessage(0xE0, 0x64, 0x40) : ShortMessage(0xE0 | c, 0, 0x40));
    expected.push_back(ShortMessage(0xB0, 0, 1));
    for (int c = 0; c < 16; ++c) expected.push_back(ShortMessage(0xB0 | c, 10, c == 0 ? 20 : 64));
    expected.push_back(ShortMessage(0xB0, 91, 40));
    expected.push_back(ShortMessage(0xB0, 93, 30));
    expected.push_back(ShortMessage(0xB0, 7, 100)); // as written, not 50
    EXPECT_EQ(sent, expected);
}

TEST_F(Engine, SeekIsSilentThenRestoresTheChannelsAndPlaysOn) {
    SongBytes s = NoteRun(8, 480);
    TrackBytes sysex;
    // Both events lie before the seek target. The 0x05 is the length written in the file and is
    // not part of the message sent.
    sysex.Event(0, {0xC1, 7}).Event(10, {0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7}).End();
    s.Tracks.push_back(sysex);
    Load(s);
    player.SetPlayCount(1920); // stopped: the seek also starts playback
    EXPECT_EQ(player.IsPlay(), 1);
    EXPECT_EQ(player.GetPlayCount(), 1920);
    // Notes 60 to 63 are passed on the way without a note-on or note-off going out.
    EXPECT_TRUE(Matching(0x90).empty());
    EXPECT_TRUE(Matching(0x80).empty());
    ASSERT_FALSE(out.Log().empty());
    EXPECT_EQ(out.Log()[0].What, Kind::Open);
    // The system-exclusive event passed on the way goes out; then the channel state.
    ASSERT_EQ(out.Log()[1].What, Kind::Long);
    EXPECT_EQ(out.Log()[1].Bytes, (std::vector<uint8_t>{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}));
    EXPECT_EQ(out.Log()[2].Message, ShortMessage(0xC1, 7));
    Fire(60);
    ASSERT_FALSE(NoteOnPitches().empty());
    EXPECT_EQ(NoteOnPitches()[0], 64); // the note at file tick 1920

    // A seek while notes sound cuts them first.
    out.Clear();
    player.SetPlayCount(480);
    // Controller 123 is all notes off, sent once to each channel.
    const auto cuts = Matching(0xB0, 123);
    EXPECT_EQ(cuts.size(), 16u);
    Fire(60);
    EXPECT_EQ(NoteOnPitches()[0], 61);
}

TEST_F(Engine, PlayInfoClampsTheChannelAndHandsOutTheNoteHistoryOnce) {
    SongBytes s;
    s.AddTrack()
        .NoteOn(0, 0, 60)
        .NoteOff(10, 0, 60) // on and off within the first event
        .NoteOn(10, 0, 62)
        .Event(0, {0xCF, 3})
        .NoteOn(0, 15, 70)
        .End(480 * 8);
    Load(s);
    player.Play();
    Fire(2);
    // The first 16 bytes hold one bit for each of the 128 notes, and byte 16 holds the program, or
    // kUnset if the song never set one.
    uint8_t info[24];
    const auto notes = [&](int from) {
        std::vector<int> on;
        for (int n = 0; n < 128; ++n)
            if (NoteBit(info + from, static_cast<uint8_t>(n))) on.push_back(n);
        return on;
    };
    // Below 0 counts as channel 0. Index 16 also means channel 0 but adds the notes struck since
    // it was last asked, here 60, and asking clears them. 40 is too high and ends up at channel
    // 15.
    player.GetPlayInfo(-3, info);
    EXPECT_EQ(notes(0), std::vector<int>{62});
    EXPECT_EQ(info[16], kUnset);
    EXPECT_EQ(info[18], 64);
    player.GetPlayInfo(16, info);
    EXPECT_EQ(notes(0), (std::vector<int>{60, 62}));
    player.GetPlayInfo(16, info);
    EXPECT_EQ(notes(0), std::vector<int>{62}); // only what still sounds
    player.GetPlayInfo(40, info);
    EXPECT_EQ(notes(0), std::vector<int>{70});
    EXPECT_EQ(info[16], 3);
    player.GetPlayInfo(15, info);
    EXPECT_EQ(notes(0), std::vector<int>{70});
}

TEST_F(Engine, DirectMessagesOpenAndCloseTheOutputWhenItIsClosed) {
    const std::vector<uint8_t> gmOn = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
    // The bytes are packed from the lowest up: status 0x90, note 0x3C, velocity 0x64.
    EXPECT_EQ(player.SendShortMsg(0x643C90), 1);
    EXPECT_EQ(player.SendLongMsg(gmOn.data(), 6), kLongSent);
    ASSERT_EQ(out.Log().size(), 6u);
    // While nothing plays, each message opens the output for itself and closes it again, three
    // entries a message.
    const Kind closedKinds[] = {Kind::Open, Kind::Short, Kind::Close, Kind::Open, Kind::Long, Kind::Close};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(out.Log()[i].What, closedKinds[i]) << i;
    EXPECT_EQ(out.Log()[1].Message, 0x643C90u);
    EXPECT_EQ(out.Log()[4].Bytes, gmOn);

    Load(LongNoteSong({}));
    player.Play();
    out.Clear();
    player.SendShortMsg(0x7F07B0);
    player.SendLongMsg(gmOn.data(), 6);
    ASSERT_EQ(out.Log().size(), 2u); // the open output is used and kept
    EXPECT_EQ(out.Log()[0].What, Kind::Short);
    EXPECT_EQ(out.Log()[1].What, Kind::Long);
    EXPECT_TRUE(out.IsOpen());

    player.Stop();
    out.Clear();
    out.RefuseOpen(true);
    EXPECT_EQ(player.SendLongMsg(gmOn.data(), 6), 0);
    // The short message answers 1 even though nothing goes out, so its result does not show that
    // it was sent.
    EXPECT_EQ(player.SendShortMsg(0x643C90), 1);
    const std::vector<uint8_t> overlong(1025, 0x01);
    // The overlong message answers kLongFailed even while the output refuses to open, unlike the
    // short one above with its 0.
    EXPECT_EQ(player.SendLongMsg(overlong.data(), 1025), kLongFailed);
    EXPECT_TRUE(out.Log().empty());
}

TEST_F(Engine, AnEventFromAReplacedTimerDoesNothing) {
    Load(NoteRun(8, 480));
    player.Play();
    const uint32_t first = timer.RunningId();
    player.SetTempo(50); // restarts the timer
    ASSERT_NE(timer.RunningId(), first);
    out.Clear();
    // Stands for an event of the old timer that arrives after the restart. Its id no longer
    // matches, so the position stays at 0 and the song is neither moved on nor stopped.
    timer.FireStale(first);
    EXPECT_TRUE(out.Log().empty());
    EXPECT_EQ(player.GetPlayCount(), 0);
    EXPECT_EQ(player.IsPlay(), 1);
}

TEST_F(Engine, LoadingStopsAndSilencesTheSongPlaying) {
    for (int32_t master : {100, -50}) { // a negative master volume silences like 0
        Load(LongNoteSong({
            {0xB0, 7, 100}
        }));
        player.SetVolume(master);
        player.Play();
        Fire(1);
        out.Clear();
        // Loading over a playing song first sends volume 0 to all 16 channels, then resets and
        // closes the output.
        Load(NoteRun(2, 480));
        EXPECT_EQ(player.IsPlay(), 0);
        const auto volumes = Matching(0xB0, 7);
        ASSERT_EQ(volumes.size(), 16u);
        for (const RecordedMessage& m : volumes) EXPECT_EQ(m.Data2(), 0) << "at " << master << " %";
        ASSERT_GE(out.Log().size(), 2u);
        EXPECT_EQ(out.Log()[out.Log().size() - 2].What, Kind::Reset);
        EXPECT_EQ(out.Log().back().What, Kind::Close);
        // Settings made for the old song do not carry over to the new one.
        EXPECT_EQ(player.State().LoopLast, -1);
        EXPECT_EQ(player.State().MasterVolume, 100.0f);
    }
}

TEST_F(Engine, AKeyChangeWhilePlayingCutsNotesAndResendsTheChannels) {
    Load(LongNoteSong({
        {0xC0, 9 },
        { 0xB0,   7, 90}
    }));
    player.Play();
    Fire(1);
    out.Clear();
    // The sounding note went out as 60. A note-off shifted by the new key would name 63 and leave
    // it sounding, so the notes are cut at the change.
    player.SetKey(3);
    const auto& log = out.Log();
    // Keeps the fixed indexes below inside the log; ASSERT ends the test before they are used.
    ASSERT_GT(log.size(), 34u);
    EXPECT_EQ(log[16].What, Kind::Reset); // 16 silent volumes, then the reset
    for (int i = 0; i < 16; ++i) EXPECT_EQ(log[i].Data2(), 0);
    // The channel state comes back after the reset, with the volume last, as in Cont().
    EXPECT_EQ(log.back().Message, ShortMessage(0xB0, 7, 90));
    EXPECT_EQ(Matching(0xC0).back().Data1(), 9);
}

} // namespace
