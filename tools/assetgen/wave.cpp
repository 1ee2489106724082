/*
 * Turns mono float samples into a 16-bit stereo RIFF/WAVE image in memory and reads such images
 * back. The encoder writes a fixed 44-byte header followed by the samples. The decoder walks the
 * chunks, takes the format and the samples, steps over chunks it does not know, and gives a result
 * only once it has seen both.
 */
#include "wave.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "bytes.h"

namespace assetgen {

namespace {

void PutTag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}
// Reads four bytes without a bounds check, so the caller must know they exist.
bool TagIs(const std::vector<uint8_t>& b, size_t at, const char* tag) {
    return std::memcmp(&b[at], tag, 4) == 0;
}

} // namespace

std::vector<uint8_t> EncodeStereoWave(const std::vector<float>& mono, int rate) {
    // Every sample is stored twice at two bytes each: 1000 samples make 4000 data bytes and a RIFF
    // size of 4036, the whole length less the first eight bytes.
    const uint32_t dataBytes = static_cast<uint32_t>(mono.size()) * 4;
    std::vector<uint8_t> b;
    b.reserve(44 + dataBytes);
    PutTag(b, "RIFF");
    Put32(b, 36 + dataBytes);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1); // PCM
    Put16(b, 2);
    Put32(b, static_cast<uint32_t>(rate));
    Put32(b, static_cast<uint32_t>(rate) * 4);
    Put16(b, 4);
    Put16(b, 16);
    PutTag(b, "data");
    Put32(b, dataBytes);
    for (float s : mono) {
        // Clamping comes first so that the rounded value fits in 16 bits: 0.5 gives 16384, and 1.7
        // gives 32767 instead of wrapping.
        const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        Put16(b, static_cast<uint16_t>(v));
        Put16(b, static_cast<uint16_t>(v));
    }
    return b;
}

std::optional<WaveData> DecodeWave(const std::vector<uint8_t>& bytes, std::string* error) {
    if (bytes.size() < 12 || !TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE"))
        return Fail(error, "not a RIFF/WAVE file");
    // The RIFF size counts from byte 8. Taking the smaller end ignores bytes after the RIFF body
    // and keeps an overstated size inside the buffer.
    const uint64_t riffEnd = std::min<uint64_t>(bytes.size(), 8ull + Get32(bytes, 4));
    WaveData w;
    bool haveFormat = false, haveData = false;
    uint64_t at = 12;
    while (at + 8 <= riffEnd) {
        const uint64_t len = Get32(bytes, at + 4);
        const uint64_t body = at + 8;
        if (body + len > riffEnd) return Fail(error, "a chunk runs past the end of the file");
        if (TagIs(bytes, at, "fmt ")) {
            if (len < 16) return Fail(error, "format chunk too short");
            if (Get16(bytes, body) != 1) return Fail(error, "not PCM");
            w.Channels = static_cast<int>(Get16(bytes, body + 2));
            w.Rate = static_cast<int>(Get32(bytes, body + 4));
            w.Bits = static_cast<int>(Get16(bytes, body + 14));
            if (w.Bits != 16 || w.Channels < 1 || w.Channels > 2)
                return Fail(error, "only 16-bit mono or stereo");
            haveFormat = true;
        } else if (TagIs(bytes, at, "data")) {
            if (!haveFormat) return Fail(error, "data before format");
            w.Samples.resize(len / 2);
            for (size_t i = 0; i < w.Samples.size(); ++i)
                w.Samples[i] = static_cast<int16_t>(Get16(bytes, body + 2 * i));
            haveData = true;
        }
        // Chunks start on even offsets: a body at 20 with length 5 puts the next header at 26.
        at = body + len + (len & 1);
    }
    if (!haveFormat || !haveData) return Fail(error, "missing format or data chunk");
    return w;
}

} // namespace assetgen
