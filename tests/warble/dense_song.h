// A dense song for measurements: 16 channels, a note every 32nd on each, for `quarters` quarters.
#pragma once

#include "song_builder.h"

namespace warble::testing {

inline SongBytes DenseSong(int quarters, uint32_t usPerQuarter = 400000) {
    SongBytes s;
    s.Division = 480;
    s.AddTrack().Tempo(0, usPerQuarter).End(static_cast<uint32_t>(quarters) * 480);
    for (uint8_t ch = 0; ch < 16; ++ch) {
        TrackBytes& t = s.AddTrack();
        t.Event(0, {static_cast<uint8_t>(0xC0 | ch), static_cast<uint8_t>(ch * 7)});
        t.Control(0, ch, 7, 100);
        for (int i = 0; i < quarters * 8; ++i) {
            const auto note = static_cast<uint8_t>(36 + (i * 5 + ch * 3) % 60);
            t.NoteOn(i == 0 ? 0 : 30, ch, note, 90);
            t.NoteOff(30, ch, note);
            if (i % 8 == 0) t.Control(0, ch, 11, static_cast<uint8_t>(64 + i % 64));
        }
        t.End();
    }
    return s;
}

} // namespace warble::testing
