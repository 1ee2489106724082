// The stage songs: loadable by the library's reader, in tempo, and looping cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "generated.h"
#include "smf.h"

namespace assetgen::testing {
namespace {

ParsedMidi Load(int stage) {
    std::string error;
    auto m = DecodeSmf(File("Bgm/stg0" + std::to_string(stage) + ".mid"), &error);
    if (!m) ADD_FAILURE() << "stage " << stage << ": " << error;
    return m ? *m : ParsedMidi{};
}

int Tempo(const ParsedMidi& m) {
    for (const MidiEvent& e : m.Tracks.at(0).Events)
        if (e.Bytes.size() == 5 && e.Bytes[0] == 0xFF && e.Bytes[1] == 0x51 && e.Tick == 0)
            return 60000000 / ((e.Bytes[2] << 16) | (e.Bytes[3] << 8) | e.Bytes[4]);
    return 0;
}

TEST(AssetgenSongs, HeaderTitleAndTempoSuitTheSequencer) {
    int previous = 0;
    for (int stage = 1; stage <= 5; ++stage) {
        const ParsedMidi m = Load(stage);
        EXPECT_EQ(m.Format, 1) << stage;
        ASSERT_GT(m.Division, 0);
        EXPECT_EQ(1920 % m.Division, 0) << "stage " << stage << ": division must divide 1920 exactly";
        const auto bytes = File("Bgm/stg0" + std::to_string(stage) + ".mid");
        // The library's reader takes the first track to start at 14: the header must be 6 bytes.
        EXPECT_EQ(bytes[4] | bytes[5] | bytes[6], 0) << stage;
        EXPECT_EQ(bytes[7], 6) << stage;
        // The tempo is set at time 0 (the sequencer otherwise plays at 180), 130 to 175 bpm,
        // and rises towards the last stage.
        const int bpm = Tempo(m);
        EXPECT_GE(bpm, 130) << stage;
        EXPECT_LE(bpm, 175) << stage;
        EXPECT_GT(bpm, previous) << stage;
        previous = bpm;
        bool title = false;
        for (const MidiEvent& e : m.Tracks.at(0).Events) title |= e.Bytes[0] == 0xFF && e.Bytes[1] == 0x03;
        EXPECT_TRUE(title) << stage;
    }
}

// The song loops from its end straight back to its start: every track ends on the same whole
// bar, every note is released by then, and there is no silent stretch at either end.
TEST(AssetgenSongs, LoopsWithoutGapOrHangingNote) {
    for (int stage = 1; stage <= 5; ++stage) {
        const ParsedMidi m = Load(stage);
        ASSERT_GE(m.Tracks.size(), 2u);
        const uint32_t end = m.Tracks[0].EndTick;
        const uint32_t bar = 4 * static_cast<uint32_t>(m.Division);
        EXPECT_GT(end, 0u);
        EXPECT_EQ(end % bar, 0u) << stage;
        uint32_t firstOn = UINT32_MAX, lastOff = 0;
        std::set<int> channels;
        for (const auto& t : m.Tracks) {
            EXPECT_TRUE(t.Ended) << stage;
            EXPECT_EQ(t.EndTick, end) << stage;
            std::map<int, int> sounding; // channel * 128 + key -> count
            for (const MidiEvent& e : t.Events) {
                const int kind = e.Bytes[0] & 0xF0, ch = e.Bytes[0] & 0x0F;
                if (kind == 0x90 && e.Bytes[2] > 0) {
                    EXPECT_EQ(sounding[ch * 128 + e.Bytes[1]]++, 0)
                        << "stage " << stage << ": key " << int(e.Bytes[1]) << " struck twice at " << e.Tick;
                    firstOn = std::min(firstOn, e.Tick);
                    channels.insert(ch);
                } else if (kind == 0x80 || kind == 0x90) {
                    EXPECT_GT(sounding[ch * 128 + e.Bytes[1]]--, 0)
                        << "stage " << stage << ": stray note-off";
                    lastOff = std::max(lastOff, e.Tick);
                }
            }
            for (const auto& [key, count] : sounding)
                EXPECT_EQ(count, 0) << "stage " << stage << ": note " << key << " hangs";
        }
        EXPECT_EQ(firstOn, 0u) << stage;
        EXPECT_GE(lastOff + static_cast<uint32_t>(m.Division) / 2, end) << stage;
        EXPECT_TRUE(channels.count(9)) << "stage " << stage << " has drums";
        EXPECT_GE(channels.size(), 4u) << stage;
    }
}

// 90 s to 3 min at its tempo, in singable registers, and not one short loop repeated: the bars of the melody
// and of the drums vary through the song.
TEST(AssetgenSongs, LastsNinetySecondsToThreeMinutesWithVariedBars) {
    for (int stage = 1; stage <= 5; ++stage) {
        const ParsedMidi m = Load(stage);
        const int bpm = Tempo(m);
        ASSERT_GT(bpm, 0) << stage;
        ASSERT_FALSE(m.Tracks.empty());
        const double seconds = m.Tracks[0].EndTick / static_cast<double>(m.Division) * 60.0 / bpm;
        EXPECT_GE(seconds, 90.0) << "stage " << stage;
        EXPECT_LE(seconds, 180.0) << "stage " << stage;
        const uint32_t bar = 4 * static_cast<uint32_t>(m.Division);
        const uint32_t bars = m.Tracks[0].EndTick / bar;
        // No voice screams: every melodic note lies between G1 and C7.
        for (const auto& t : m.Tracks)
            for (const MidiEvent& e : t.Events)
                if ((e.Bytes[0] & 0xF0) == 0x90 && (e.Bytes[0] & 0x0F) != 9) {
                    EXPECT_GE(e.Bytes[1], 31) << "stage " << stage;
                    EXPECT_LE(e.Bytes[1], 96) << "stage " << stage << " channel " << (e.Bytes[0] & 0x0F) + 1;
                }
        // Each bar's notes on the channel (tick within the bar and key) as one fingerprint.
        // The melody changes through most bars; the drums have at least their intro, main,
        // half-time and fill bars.
        const std::pair<int, size_t> wanted[] = {
            {0, bars / 4},
            {9, 5       }
        };
        for (const auto& [ch, least] : wanted) {
            std::map<uint32_t, std::vector<uint32_t>> content;
            for (const auto& t : m.Tracks)
                for (const MidiEvent& e : t.Events)
                    if ((e.Bytes[0] & 0xF0) == 0x90 && (e.Bytes[0] & 0x0F) == ch && e.Bytes[2] > 0)
                        content[e.Tick / bar].push_back((e.Tick % bar) << 8 | e.Bytes[1]);
            std::set<std::vector<uint32_t>> distinct;
            for (auto& [b, notes] : content) distinct.insert(notes);
            EXPECT_GE(distinct.size(), least)
                << "stage " << stage << " channel " << ch + 1 << ": too few different bars";
        }
    }
}

// Each stage is busier than the one before: more notes struck a second.
TEST(AssetgenSongs, IntensityRisesTowardsTheLastStage) {
    double previous = 0;
    for (int stage = 1; stage <= 5; ++stage) {
        const ParsedMidi m = Load(stage);
        ASSERT_FALSE(m.Tracks.empty());
        const int bpm = Tempo(m);
        ASSERT_GT(bpm, 0);
        int notes = 0;
        for (const auto& t : m.Tracks)
            for (const MidiEvent& e : t.Events) notes += (e.Bytes[0] & 0xF0) == 0x90 && e.Bytes[2] > 0;
        const double seconds = m.Tracks[0].EndTick / static_cast<double>(m.Division) * 60.0 / bpm;
        const double rate = notes / seconds;
        EXPECT_GT(rate, previous) << "stage " << stage;
        previous = rate;
    }
}

// The melody (channel 1) agrees with the harmony (channel 2, one chord a bar): the notes it
// strikes on a bar's first beat belong to that bar's chord.
TEST(AssetgenSongs, MelodyLandsOnTheChordOfEachBar) {
    for (int stage = 1; stage <= 5; ++stage) {
        const ParsedMidi m = Load(stage);
        const uint32_t bar = 4 * static_cast<uint32_t>(m.Division);
        std::map<uint32_t, std::set<int>> chord; // bar -> pitch classes
        std::vector<std::pair<uint32_t, int>> downbeats;
        for (const auto& t : m.Tracks)
            for (const MidiEvent& e : t.Events) {
                if ((e.Bytes[0] & 0xF0) != 0x90 || e.Bytes[2] == 0 || e.Tick % bar) continue;
                if ((e.Bytes[0] & 0x0F) == 1) chord[e.Tick / bar].insert(e.Bytes[1] % 12);
                if ((e.Bytes[0] & 0x0F) == 0) downbeats.push_back({e.Tick / bar, e.Bytes[1] % 12});
            }
        ASSERT_GE(downbeats.size(), 20u) << stage;
        size_t inChord = 0;
        for (const auto& [b, pc] : downbeats) inChord += chord[b].count(pc);
        EXPECT_GE(inChord * 10, downbeats.size() * 9) << "stage " << stage << ": " << inChord << " of "
                                                      << downbeats.size() << " downbeats fit the chord";
    }
}

// The bars of one channel, each as the notes struck in it (tick within the bar, and the key
// where keys count); a song's set of such bars.
std::set<std::vector<uint32_t>> BarsOf(const ParsedMidi& m, int channel, bool keys) {
    const uint32_t bar = 4 * static_cast<uint32_t>(m.Division);
    std::map<uint32_t, std::vector<uint32_t>> content;
    for (const auto& t : m.Tracks)
        for (const MidiEvent& e : t.Events)
            if ((e.Bytes[0] & 0xF0) == 0x90 && (e.Bytes[0] & 0x0F) == channel && e.Bytes[2] > 0)
                content[e.Tick / bar].push_back((e.Tick % bar) << 8 | (keys ? e.Bytes[1] : 0));
    std::set<std::vector<uint32_t>> bars;
    for (auto& [b, notes] : content) {
        std::sort(notes.begin(), notes.end());
        notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
        bars.insert(notes);
    }
    return bars;
}

// Five songs of their own: each in its own key (its signature's tonic is the bass's first
// note), and no drum bar (channel 10), accompaniment rhythm (channel 4's onsets in a bar) or
// pad rhythm (channel 2's) turns up in two songs.
TEST(AssetgenSongs, SongsShareNoKeyDrumBarOrAccompanimentRhythm) {
    std::vector<std::pair<int, int>> keys; // (signature sharps, minor)
    std::vector<std::set<std::vector<uint32_t>>> drums, comps, pads;
    for (int stage = 1; stage <= 5; ++stage) {
        const ParsedMidi m = Load(stage);
        int sharps = 99, minor = -1, firstBass = -1;
        uint32_t firstBassTick = UINT32_MAX;
        for (const auto& t : m.Tracks)
            for (const MidiEvent& e : t.Events) {
                if (e.Bytes.size() == 4 && e.Bytes[0] == 0xFF && e.Bytes[1] == 0x59)
                    sharps = e.Bytes[2] >= 128 ? e.Bytes[2] - 256 : e.Bytes[2], minor = e.Bytes[3];
                if ((e.Bytes[0] & 0xF0) == 0x90 && (e.Bytes[0] & 0x0F) == 2 && e.Bytes[2] > 0 &&
                    e.Tick < firstBassTick)
                    firstBassTick = e.Tick, firstBass = e.Bytes[1];
            }
        ASSERT_NE(minor, -1) << "stage " << stage << " has no key signature";
        // The major tonic lies 7 sharps' fifths round the circle; its relative minor 9 above.
        const int tonic = ((7 * sharps + (minor ? 9 : 0)) % 12 + 12) % 12;
        EXPECT_EQ(firstBass % 12, tonic) << "stage " << stage;
        keys.push_back({sharps, minor});
        drums.push_back(BarsOf(m, 9, true));
        comps.push_back(BarsOf(m, 3, false));
        pads.push_back(BarsOf(m, 1, false));
        EXPECT_FALSE(comps.back().empty()) << "stage " << stage << " has no accompaniment";
    }
    for (size_t a = 0; a < keys.size(); ++a)
        for (size_t b = a + 1; b < keys.size(); ++b) {
            EXPECT_NE(keys[a], keys[b]) << "stages " << a + 1 << " and " << b + 1 << " share a key";
            for (const auto& bar : drums[a])
                EXPECT_FALSE(drums[b].count(bar))
                    << "stages " << a + 1 << " and " << b + 1 << " share a drum bar";
            for (const auto& bar : comps[a])
                EXPECT_FALSE(comps[b].count(bar))
                    << "stages " << a + 1 << " and " << b + 1 << " share an accompaniment rhythm";
            for (const auto& bar : pads[a])
                EXPECT_FALSE(pads[b].count(bar))
                    << "stages " << a + 1 << " and " << b + 1 << " share a pad rhythm";
        }
}

// A song restarting from its top restates each voice: every melodic channel it plays gets its
// program at time 0.
TEST(AssetgenSongs, EveryMelodicChannelChoosesItsProgramAtTheStart) {
    for (int stage = 1; stage <= 5; ++stage) {
        const ParsedMidi m = Load(stage);
        std::set<int> played, programmed;
        for (const auto& t : m.Tracks)
            for (const MidiEvent& e : t.Events) {
                const int kind = e.Bytes[0] & 0xF0, ch = e.Bytes[0] & 0x0F;
                if (kind == 0x90 && ch != 9) played.insert(ch);
                if (kind == 0xC0 && e.Tick == 0) programmed.insert(ch);
            }
        for (int ch : played) EXPECT_TRUE(programmed.count(ch)) << "stage " << stage << " channel " << ch;
    }
}

} // namespace
} // namespace assetgen::testing
