// The five stage songs.
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

constexpr int SongDivision = 480; // ticks per quarter note
constexpr int SongBars = 72;      // in 4/4: intro 4, A 16, B 16, bridge 8, A 16, climax 8, turnaround 4
constexpr uint32_t SongTicks = SongBars * 4 * SongDivision;

// The Standard MIDI File of stage s (0..4).
std::vector<uint8_t> ComposeStageSong(int stage);
// Its tempo in beats per minute.
int StageSongTempo(int stage);

} // namespace assetgen
