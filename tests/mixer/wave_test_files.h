// Helpers for sound tests: hand-built WAV images, files, and sox-made corpora.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace soundtest {

// Writes the low byte first whatever the host order. Bits above the lower 16 are dropped, so a
// wider value is silently cut.
inline void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// The id must have at least four characters. The stored length excludes the pad byte: a 5-byte
// body is stored as 5 but takes 8 + 5 + 1 = 14 bytes.
inline void PutChunk(std::vector<uint8_t>& b, const char* id, const std::vector<uint8_t>& body,
                     bool pad = true) {
    b.insert(b.end(), id, id + 4);
    Put32(b, static_cast<uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (pad && (body.size() & 1)) b.push_back(0);
}

// The defaults describe valid 16-bit stereo PCM apart from the empty Data, so a test sets the
// samples and whatever it wants to distort.
struct WavSpec {
    uint16_t Tag = 1;
    uint16_t Channels = 2;
    uint32_t Rate = 22050;
    uint16_t Bits = 16;
    int BlockAlign = -1;    // -1: channels * bits / 8
    uint32_t FmtBytes = 16; // 14, 16 or more (extra bytes after 16 are zero-filled)
    std::vector<uint8_t> Data;
    std::vector<uint8_t> FmtTail; // replaces the bytes after the first 16 when not empty
    bool WithFmt = true;
    bool WithData = true;
    bool DataFirst = false;
};

inline std::vector<uint8_t> FmtBody(const WavSpec& s) {
    std::vector<uint8_t> f;
    // A BlockAlign of 0 is written as given; only negative values select the derived one. The
    // product is taken before the division, so 2 channels of 12 bits give 24 / 8 = 3.
    const uint32_t block = s.BlockAlign >= 0 ? static_cast<uint32_t>(s.BlockAlign) : s.Channels * s.Bits / 8u;
    Put16(f, s.Tag);
    Put16(f, s.Channels);
    Put32(f, s.Rate);
    // The byte rate follows an overridden block alignment, so the two fields stay consistent with
    // each other.
    Put32(f, s.Rate * block);
    Put16(f, block);
    Put16(f, s.Bits);
    if (!s.FmtTail.empty()) f.insert(f.end(), s.FmtTail.begin(), s.FmtTail.end());
    // Runs last because it both cuts and fills: 14 removes the bits field, 18 adds two zero bytes,
    // and a tail reaching past FmtBytes is shortened.
    f.resize(s.FmtBytes, 0);
    return f;
}

// A whole RIFF/WAVE image; extra chunks go between "fmt " and "data".
inline std::vector<uint8_t> MakeWav(const WavSpec& s, const std::vector<std::vector<uint8_t>>& between = {}) {
    std::vector<uint8_t> body = {'W', 'A', 'V', 'E'};
    if (s.DataFirst && s.WithData) PutChunk(body, "data", s.Data);
    if (s.WithFmt) PutChunk(body, "fmt ", FmtBody(s));
    // These chunks are copied as they are, so they must already carry their id, length and
    // padding, as PutChunk writes them.
    for (const auto& c : between) body.insert(body.end(), c.begin(), c.end());
    if (!s.DataFirst && s.WithData) PutChunk(body, "data", s.Data);
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
    // The body includes the "WAVE" tag, so its size is the RIFF length: 16 data bytes give 4 + 24
    // + 24 = 52 in an image of 60.
    Put32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// Stereo 16-bit frames of constant value.
inline std::vector<uint8_t> ConstantFrames(uint32_t frames, int16_t left, int16_t right) {
    std::vector<uint8_t> d;
    for (uint32_t i = 0; i < frames; ++i) {
        // The cast keeps the two's complement bits: -100 becomes 0xFF9C, stored as 9C FF.
        Put16(d, static_cast<uint16_t>(left));
        Put16(d, static_cast<uint16_t>(right));
    }
    return d;
}

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& p) {
    // A file that cannot be opened gives an empty vector and no error.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& p, const std::vector<uint8_t>& b) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// A fresh folder under the test temp directory, private to this process (CTest runs tests in
// parallel), removed when it goes out of scope.
class TempFolder {
  public:
    explicit TempFolder(const std::string& name)
        : path_(std::filesystem::path(testing::TempDir()) /
                ("md_sound_" + name + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // The error_code overload is used because an exception must not leave a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // Each object owns its folder; a copy would delete it while the other was still using it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    operator const std::filesystem::path&() const { return path_; }
    std::filesystem::path operator/(const std::string& leaf) const { return path_ / leaf; }

  private:
    std::filesystem::path path_;
};

inline TempFolder FreshDir(const std::string& name) {
    // The object is built directly in the caller's variable, so the deleted copy constructor is no
    // obstacle. Keep the result in a variable: a discarded one removes its folder at once.
    return TempFolder(name);
}

inline bool SoxAvailable() {
    return std::system("command -v sox >/dev/null 2>&1") == 0;
}

inline bool Sox(const std::string& args) {
    // "-D" turns off dithering, which would add random noise to the samples being compared. The
    // arguments reach the shell unquoted, so paths must contain no spaces or shell characters.
    const std::string cmd = "sox -D -V1 " + args + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

// A macro is needed because GTEST_SKIP returns from the function it stands in, which has to be the
// test body itself.
#define MD_REQUIRE_SOX()                                                                                     \
    do {                                                                                                     \
        if (!::soundtest::SoxAvailable()) GTEST_SKIP() << "sox is not installed";                            \
    } while (0)

} // namespace soundtest
