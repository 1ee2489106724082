// The command line of warble-play.
#pragma once

#include <cstdint>
#include <string>

namespace warble_play {

struct Options {
    std::string Path;
    bool Wave = false; // a .wav file; anything else is read as a song
    bool Loop = false;
    int32_t TempoPercent = 100;
    int32_t KeySemitones = 0;
    int32_t VolumePercent = 100;
    int32_t SeekTick = 0;
};

inline constexpr const char* Usage =
    "usage: warble-play FILE.mid|FILE.wav [--loop] [--tempo PERCENT] [--key SEMITONES]\n"
    "                   [--volume PERCENT] [--seek TICK]\n"
    "Plays a Standard MIDI File or a WAV file; Ctrl-C stops.\n";

// False with an empty error for --help, false with a message for a bad command line.
bool Parse(int argc, const char* const* argv, Options& out, std::string& error);

} // namespace warble_play
