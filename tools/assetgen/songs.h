// The five stage songs.
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

constexpr int SongDivision = 480; // ticks per quarter note

// The Standard MIDI File of stage s (0..4).
std::vector<uint8_t> ComposeStageSong(int stage);
// Its tempo in beats per minute.
int StageSongTempo(int stage);

} // namespace assetgen
