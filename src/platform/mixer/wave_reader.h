// Our RIFF/WAVE reader: walks the chunks of a WAV image with every length checked against the
// real size, and converts PCM samples (8 or 16 bits, mono or stereo) to the mixer's format.
#pragma once

#include "platform/mixer/sound_data.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

constexpr uint16_t kWaveFormatPcm = 1;
constexpr uint16_t kWaveFormatExtensible = 0xFFFE;
// Largest data chunk accepted (a static buffer of more is refused).
constexpr uint32_t kMaxWaveDataBytes = 0x0FFFFFFF;
// Largest WAV file read from disk.
constexpr uintmax_t kMaxWaveFileBytes = 0x10000000 + 0x10000;

struct WaveFormat {
    uint16_t FormatTag = 0;
    uint16_t Channels = 0;
    uint32_t SamplesPerSec = 0;
    uint32_t AvgBytesPerSec = 0;
    uint16_t BlockAlign = 0;
    uint16_t BitsPerSample = 0;
    // The bytes after the first 16 of a non-PCM format (their count is the 16-bit value there).
    std::vector<uint8_t> Extra;
};

// A parsed image: the format and a view of the sample bytes inside the image.
struct WaveImage {
    WaveFormat Format;
    const uint8_t* Data = nullptr;
    uint32_t DataBytes = 0;
};

// Parses a whole WAV image of size bytes. minFmtBytes is the smallest "fmt " chunk accepted (16
// for files; 14 for memory images, whose bits per sample then follow from the block alignment).
// False with a message in error for anything malformed or truncated.
bool ParseWave(const uint8_t* image, size_t size, WaveImage& out, std::string& error,
               uint32_t minFmtBytes = 16);

// Converts the samples of a parsed image to signed 16-bit stereo frames. Only PCM (or the
// extensible format with a PCM sub-format) of 8 or 16 bits, 1 or 2 channels, at 100 to 100000 Hz
// is accepted; anything else is refused with a message in error.
bool DecodeWave(const WaveImage& wave, Sound& out, std::string& error);

// Both steps on an image in memory.
bool LoadWave(const uint8_t* image, size_t size, Sound& out, std::string& error, uint32_t minFmtBytes = 16);

// Reads a WAV file (refusing files larger than kMaxWaveFileBytes) and loads it.
bool LoadWaveFile(const std::filesystem::path& file, Sound& out, std::string& error);

} // namespace platform
