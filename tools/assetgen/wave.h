// PCM WAV files: the writer for the effects and a bounds-checked reader.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace assetgen {

struct WaveData {
    int Channels = 0;
    int Rate = 0;
    int Bits = 0;
    std::vector<int16_t> Samples; // interleaved
};

// 16-bit PCM; the mono signal (-1..1) goes to both channels.
std::vector<uint8_t> EncodeStereoWave(const std::vector<float>& mono, int rate);

// Reads a RIFF/WAVE file of 16-bit PCM: chunks are walked by their lengths, each checked against
// the real size.
std::optional<WaveData> DecodeWave(const std::vector<uint8_t>& bytes, std::string* error = nullptr);

} // namespace assetgen
