/*
 * Turns a WAV image into signed 16-bit stereo frames in two passes. ParseWave walks the chunks and
 * leaves a format plus a pointer into the image, so the image must stay alive until decoding ends.
 * DecodeWave then checks the format and copies the samples into memory of their own, which the
 * resulting sound shares. LoadWave chains the two, and LoadWaveFile first reads the file into a
 * temporary buffer. A step that refuses its input returns false with a message in error, and the
 * later steps do not run.
 */
#include "platform/mixer/wave_reader.h"

#include <cstring>
#include <fstream>
#include <system_error>

namespace platform {

namespace {

// Built byte by byte, so p needs no alignment and the host's byte order does not matter. The
// caller must have checked that the bytes are there.
uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t Le32(const uint8_t* p) {
    // Each byte is widened before its shift; a top byte of 0x80 or more shifted by 24 as a plain
    // int would run into the sign bit.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

std::string ChunkName(const uint8_t* id) {
    std::string name;
    for (int i = 0; i < 4; ++i) {
        const char c = static_cast<char>(id[i]);
        // The id comes from the file and may hold any bytes. Those outside printable ASCII become
        // '?' whether char is signed or not, which keeps the error message readable.
        name += (c >= 0x20 && c < 0x7f) ? c : '?';
    }
    return name;
}

// The sub-format GUID of PCM samples in an extensible format.
constexpr uint8_t kPcmSubFormat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                       0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Reads the fixed fields at their offsets in the chunk body; p must have len readable bytes. When
// it fails on the extra bytes, f is already partly filled.
bool ReadFormat(const uint8_t* p, uint32_t len, uint32_t minFmtBytes, WaveFormat& f, std::string& error) {
    if (len < minFmtBytes || len < 14) {
        error = "\"fmt \" chunk too short (" + std::to_string(len) + " bytes)";
        return false;
    }
    f.FormatTag = Le16(p);
    f.Channels = Le16(p + 2);
    f.SamplesPerSec = Le32(p + 4);
    f.AvgBytesPerSec = Le32(p + 8);
    f.BlockAlign = Le16(p + 12);
    if (len >= 16) {
        f.BitsPerSample = Le16(p + 14);
    } else {
        // The chunk ends before the bits field, so the value is derived: a block of 4 bytes with 2
        // channels gives 4 * 8 / 2 = 16. Zero channels gives 0 instead of a division by zero, and
        // DecodeWave refuses that.
        f.BitsPerSample = f.Channels ? static_cast<uint16_t>(f.BlockAlign * 8u / f.Channels) : 0;
    }
    f.Extra.clear();
    if (f.FormatTag != kWaveFormatPcm && len >= 18) {
        const uint32_t extra = Le16(p + 16);
        // len is at least 18 here, so the subtraction cannot wrap.
        if (extra > len - 18) {
            error = "format extra bytes (" + std::to_string(extra) + ") run past the \"fmt \" chunk";
            return false;
        }
        f.Extra.assign(p + 18, p + 18 + extra);
    }
    return true;
}

} // namespace

// The first "fmt " and the first "data" chunk count, in either order; later duplicates and unknown
// chunks are stepped over. out is reset on entry and may be partly filled on failure.
bool ParseWave(const uint8_t* image, size_t size, WaveImage& out, std::string& error, uint32_t minFmtBytes) {
    out = {};
    if (!image || size < 12 || std::memcmp(image, "RIFF", 4) != 0 || std::memcmp(image + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    const uint32_t riffLen = Le32(image + 4);
    // The declared length starts after the first 8 bytes and includes the 4 of "WAVE", hence the
    // minimum of 4. size is at least 12 by now, so size - 8 cannot wrap.
    if (riffLen < 4 || riffLen > size - 8) {
        error = "truncated RIFF chunk (" + std::to_string(riffLen) + " bytes declared, " +
                std::to_string(size - 8) + " present)";
        return false;
    }
    const size_t end = 8 + static_cast<size_t>(riffLen);
    bool haveFmt = false, haveData = false;
    size_t pos = 12;
    // end is at least 12, so end - pos starts at 0 or more. Fewer than 8 bytes left cannot hold a
    // chunk header and are ignored, as is whatever follows the RIFF chunk.
    while (end - pos >= 8) {
        const uint8_t* head = image + pos;
        const uint32_t len = Le32(head + 4);
        // Compared with what remains rather than added to pos, so a huge declared length cannot
        // overflow the check.
        if (len > end - pos - 8) {
            error = "chunk \"" + ChunkName(head) + "\" is truncated (" + std::to_string(len) +
                    " bytes declared, " + std::to_string(end - pos - 8) + " present)";
            return false;
        }
        const uint8_t* body = head + 8;
        if (!haveFmt && std::memcmp(head, "fmt ", 4) == 0) {
            if (!ReadFormat(body, len, minFmtBytes, out.Format, error)) return false;
            haveFmt = true;
        } else if (!haveData && std::memcmp(head, "data", 4) == 0) {
            out.Data = body;
            out.DataBytes = len;
            haveData = true;
        }
        // Chunks are padded to an even length; a last odd chunk may lack its pad byte.
        const size_t step = 8 + static_cast<size_t>(len) + (len & 1u);
        // A last chunk of 5 bytes steps 8 + 5 + 1 = 14 although 13 may remain. Stopping here keeps
        // pos from passing end, which would make the unsigned end - pos wrap.
        if (step >= end - pos) break;
        pos += step;
    }
    if (!haveFmt) {
        error = "no \"fmt \" chunk";
        return false;
    }
    if (!haveData) {
        error = "no \"data\" chunk";
        return false;
    }
    return true;
}

// out is written only after every check has passed, so a refused image leaves it as it was.
bool DecodeWave(const WaveImage& wave, Sound& out, std::string& error) {
    const WaveFormat& f = wave.Format;
    uint16_t bits = f.BitsPerSample;
    if (f.FormatTag == kWaveFormatExtensible) {
        // The extra bytes hold 2 of valid bits, 4 of channel mask and 16 of sub-format, 22 in all.
        // The channel mask is not looked at.
        if (f.Extra.size() < 22 || std::memcmp(f.Extra.data() + 6, kPcmSubFormat, 16) != 0) {
            error = "unsupported extensible format (not PCM samples)";
            return false;
        }
        const uint16_t valid = Le16(f.Extra.data());
        if (valid != 0 && valid != bits) {
            error = "unsupported extensible format (" + std::to_string(valid) + " valid bits in " +
                    std::to_string(bits) + ")";
            return false;
        }
    } else if (f.FormatTag != kWaveFormatPcm) {
        error = "unsupported format tag " + std::to_string(f.FormatTag) + " (only PCM is played)";
        return false;
    }
    if (bits != 8 && bits != 16) {
        error = "unsupported " + std::to_string(bits) + "-bit samples (8 or 16 bits are played)";
        return false;
    }
    if (f.Channels != 1 && f.Channels != 2) {
        error = "unsupported channel count " + std::to_string(f.Channels) + " (mono or stereo is played)";
        return false;
    }
    if (f.SamplesPerSec < 100 || f.SamplesPerSec > 100000) {
        error = "unsupported rate " + std::to_string(f.SamplesPerSec) + " Hz";
        return false;
    }
    // With the bits and channels allowed above this is 1, 2 or 4, so the division by block below
    // is never by zero.
    const uint32_t block = f.Channels * bits / 8u;
    if (f.BlockAlign != block) {
        error = "block alignment " + std::to_string(f.BlockAlign) + " does not match " +
                std::to_string(f.Channels) + " channels of " + std::to_string(bits) + " bits";
        return false;
    }
    if (wave.DataBytes > kMaxWaveDataBytes) {
        error = "\"data\" chunk too large (" + std::to_string(wave.DataBytes) + " bytes)";
        return false;
    }
    // A partial frame at the end is dropped: 10 bytes in blocks of 4 give 2 frames, and DataBytes
    // becomes 8.
    const uint32_t frames = wave.DataBytes / block;
    if (frames == 0) {
        error = "no samples in the \"data\" chunk";
        return false;
    }
    auto data = std::make_shared<SampleData>();
    data->Samples.resize(static_cast<size_t>(frames) * 2);
    int16_t* dst = data->Samples.data();
    const uint8_t* src = wave.Data;
    for (uint32_t i = 0; i < frames; ++i) {
        int16_t left, right;
        if (bits == 8) {
            // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255
            // becomes 32512. Mono goes to both sides.
            left = static_cast<int16_t>((src[0] - 128) * 256);
            right = f.Channels == 2 ? static_cast<int16_t>((src[1] - 128) * 256) : left;
        } else {
            left = static_cast<int16_t>(Le16(src));
            right = f.Channels == 2 ? static_cast<int16_t>(Le16(src + 2)) : left;
        }
        dst[0] = left;
        dst[1] = right;
        dst += 2;
        src += block;
    }
    out.Data = std::move(data);
    out.Rate = f.SamplesPerSec;
    out.BlockAlign = block;
    out.DataBytes = frames * block;
    return true;
}

bool LoadWave(const uint8_t* image, size_t size, Sound& out, std::string& error, uint32_t minFmtBytes) {
    WaveImage wave;
    return ParseWave(image, size, wave, error, minFmtBytes) && DecodeWave(wave, out, error);
}

bool LoadWaveFile(const std::filesystem::path& file, Sound& out, std::string& error) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "cannot read the file (" + ec.message() + ")";
        return false;
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > kMaxWaveFileBytes) {
        error = "file too large (" + std::to_string(size) + " bytes)";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // An empty file skips the read and is refused by ParseWave as not RIFF/WAVE. A file that
    // shrank since its size was taken fails the read.
    if (!in ||
        (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))) {
        error = "cannot read the file";
        return false;
    }
    return LoadWave(bytes.data(), bytes.size(), out, error, 16);
}

} // namespace platform
