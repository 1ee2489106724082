// Standard MIDI Files: a writer for the stage songs and a bounds-checked reader.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace assetgen {

struct MidiEvent {
    uint32_t Tick = 0;
    int Order = 0;              // at one tick: 0 note-offs, 1 set-up, 2 note-ons, 3 end of track
    std::vector<uint8_t> Bytes; // status and data, or FF type length data
};

struct MidiTrack {
    std::vector<MidiEvent> Events;

    void Meta(uint32_t tick, uint8_t type, const std::vector<uint8_t>& data);
    void Text(uint32_t tick, uint8_t type, const std::string& text);
    void Tempo(uint32_t tick, int bpm);
    void Program(uint32_t tick, int ch, int program);
    void Control(uint32_t tick, int ch, int controller, int value);
    // A note from tick for length ticks; the off comes before any note-on at its tick.
    void Note(uint32_t tick, uint32_t length, int ch, int key, int velocity);
};

// Format 1 (format 0 for a single track); every track ends at endTick, so the song loops from
// its end straight to its start.
std::vector<uint8_t> EncodeSmf(int division, const std::vector<MidiTrack>& tracks, uint32_t endTick);

struct ParsedMidi {
    int Format = 0, Division = 0;
    struct Track {
        std::vector<MidiEvent> Events; // absolute ticks; Bytes as in MidiEvent
        uint32_t EndTick = 0;          // tick of the end-of-track event
        bool Ended = false;
    };
    std::vector<Track> Tracks;
};

// Reads every chunk and event with its lengths checked against the real size.
std::optional<ParsedMidi> DecodeSmf(const std::vector<uint8_t>& bytes, std::string* error = nullptr);

} // namespace assetgen
