// Builds Standard MIDI File images for tests, benchmarks and fuzz seeds.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace warble::testing {

inline void PutVarLen(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t bytes[5];
    int n = 0;
    do {
        bytes[n++] = static_cast<uint8_t>(v & 0x7F);
        v >>= 7;
    } while (v && n < 5);
    for (int i = n - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(bytes[i] | (i ? 0x80 : 0)));
}

inline void PutBig(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// One track's events: each call appends a delta time and the event bytes.
struct TrackBytes {
    std::vector<uint8_t> Data;

    TrackBytes& Event(uint32_t delta, std::initializer_list<uint8_t> bytes) {
        PutVarLen(Data, delta);
        Data.insert(Data.end(), bytes);
        return *this;
    }
    TrackBytes& Meta(uint32_t delta, uint8_t type, const std::string& text) {
        PutVarLen(Data, delta);
        Data.push_back(0xFF);
        Data.push_back(type);
        PutVarLen(Data, static_cast<uint32_t>(text.size()));
        Data.insert(Data.end(), text.begin(), text.end());
        return *this;
    }
    TrackBytes& Tempo(uint32_t delta, uint32_t usPerQuarter) {
        return Event(delta, {0xFF, 0x51, 0x03, static_cast<uint8_t>(usPerQuarter >> 16),
                             static_cast<uint8_t>(usPerQuarter >> 8), static_cast<uint8_t>(usPerQuarter)});
    }
    TrackBytes& NoteOn(uint32_t delta, uint8_t ch, uint8_t note, uint8_t vel = 100) {
        return Event(delta, {static_cast<uint8_t>(0x90 | ch), note, vel});
    }
    TrackBytes& NoteOff(uint32_t delta, uint8_t ch, uint8_t note) {
        return Event(delta, {static_cast<uint8_t>(0x80 | ch), note, 0});
    }
    TrackBytes& Control(uint32_t delta, uint8_t ch, uint8_t cc, uint8_t v) {
        return Event(delta, {static_cast<uint8_t>(0xB0 | ch), cc, v});
    }
    TrackBytes& End(uint32_t delta = 0) { return Event(delta, {0xFF, 0x2F, 0x00}); }
};

struct SongBytes {
    uint16_t Format = 1;
    uint16_t Division = 480;
    std::vector<TrackBytes> Tracks;

    TrackBytes& AddTrack() {
        Tracks.emplace_back();
        return Tracks.back();
    }
    std::vector<uint8_t> Image() const {
        std::vector<uint8_t> out = {'M', 'T', 'h', 'd'};
        PutBig(out, 6, 4);
        PutBig(out, Format, 2);
        PutBig(out, static_cast<uint32_t>(Tracks.size()), 2);
        PutBig(out, Division, 2);
        for (const TrackBytes& t : Tracks) {
            out.insert(out.end(), {'M', 'T', 'r', 'k'});
            PutBig(out, static_cast<uint32_t>(t.Data.size()), 4);
            out.insert(out.end(), t.Data.begin(), t.Data.end());
        }
        return out;
    }
};

// A song of `count` notes on channel 0, one every `spacing` file ticks, each lasting half of it.
inline SongBytes NoteRun(int count, uint32_t spacing, uint16_t division = 480, uint8_t firstNote = 60) {
    SongBytes s;
    s.Division = division;
    TrackBytes& t = s.AddTrack();
    for (int i = 0; i < count; ++i) {
        t.NoteOn(i == 0 ? 0 : spacing - spacing / 2, 0, static_cast<uint8_t>(firstNote + i));
        t.NoteOff(spacing / 2, 0, static_cast<uint8_t>(firstNote + i));
    }
    t.End();
    return s;
}

// A song of `count` tempo events at the fastest tempo, a file tick apart, then one note: at a high
// tempo percentage one timer event meets all of them.
inline SongBytes TempoRun(int count) {
    SongBytes s;
    TrackBytes& t = s.AddTrack();
    for (int i = 0; i < count; ++i) t.Tempo(i == 0 ? 0 : 1, 1);
    t.NoteOn(0, 0, 60).NoteOff(480, 0, 60).End();
    return s;
}

} // namespace warble::testing
