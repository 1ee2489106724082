// Standard MIDI File reading: the song parser, the bounded byte readers and event framing, the
// silent scan for length and title, and the song-level rewind.
#pragma once

#include "warble/midi/song.h"

#include <cstddef>
#include <cstdint>

namespace warble::midi {

// A read position in one track's data. Every read is checked against Length: reading past the
// end yields zero bytes and sets Overrun.
struct TrackCursor {
    const uint8_t* Data = nullptr;
    uint32_t Length = 0;
    uint32_t Pos = 0;
    uint8_t RunningStatus = 0;
    bool Overrun = false;
};

uint8_t ReadByte(TrackCursor& c);
// A variable-length quantity: 7 bits per byte, the top bit marks a following byte; at most four
// bytes are read.
uint32_t ReadVarLen(TrackCursor& c);

// One framed event. For F0, F7 and FF events Payload/Length give the data after the count.
struct MidiEvent {
    uint8_t Status = 0;
    uint8_t Data1 = 0; // channel events; 7-bit
    uint8_t Data2 = 0;
    uint8_t MetaType = 0; // FF events
    uint32_t Length = 0;
    const uint8_t* Payload = nullptr;
};

// Reads the next event, with running status. False when the track's data is exhausted, the event
// is cut off by the end of the data, or the bytes are no event a track may hold (a data byte
// with no status before it, or a status F1 to FE other than F7 and FF): the track ends there.
bool ReadEvent(TrackCursor& c, MidiEvent& e);

// Fills Header and Tracks from a complete file image of size bytes. On failure no song is left
// loaded (Header zeroed, no tracks). Every chunk is checked against size; a division of 0, above
// 1920 or in time-code form is refused.
bool ParseSong(Sequencer& seq, const uint8_t* image, size_t size);

// The size a file image announces through its header and track chunk lengths (for images given
// by address alone). Reads only the chunk heads the walk reaches.
size_t AnnouncedImageSize(const uint8_t* image);

// Song-level rewind: clears Halted, TickCount 0, Tempo 180, every track at its first delta.
void Rewind(Sequencer& seq);
// The channel state after a load: program, bank, reverb, chorus and volume unset, pan 64.
void ResetChannels(Sequencer& seq);
// Computes SongLength (file ticks, the longest track) and the title (track 0's first text or
// name event, at most 256 bytes) by a silent pass that leaves the playing position alone.
void ScanSong(Sequencer& seq);

} // namespace warble::midi
