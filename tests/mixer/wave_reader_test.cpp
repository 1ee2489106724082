/*
 * Feeds WAV data to platform::LoadWaveFile and platform::LoadWave and checks the decoded samples,
 * the frame count, block alignment and byte count, or a fragment of the error text when a load
 * must fail. Input comes from two places: files synthesised by sox, whose own conversion to 16-bit
 * stereo is the reference for the samples, and images built field by field from a WavSpec. Tests
 * that run sox begin with MD_REQUIRE_SOX and are skipped where it is not installed, while the
 * tests built only from WavSpec images run everywhere.
 */
#include "mixer/wave_test_files.h"
#include "platform/mixer/wave_reader.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace soundtest;
using platform::Sound;

// The bytes are copied in host order, so the values match sox's little-endian output on a
// little-endian host. Halving the size drops an odd last byte, and a file that cannot be opened
// gives an empty vector.
std::vector<int16_t> RawSamples(const std::filesystem::path& raw) {
    const std::vector<uint8_t> b = ReadBytes(raw);
    std::vector<int16_t> s(b.size() / 2);
    std::memcpy(s.data(), b.data(), s.size() * 2);
    return s;
}

// Our decoding of a sox-made file against sox's own conversion to 16-bit stereo.
void ExpectSameAsSox(const std::filesystem::path& wav, const std::filesystem::path& dir, const Sound& sound) {
    // The reference file keeps one name per folder and is overwritten by each call, so cases in a
    // loop can share a folder.
    const std::filesystem::path raw = dir / "expected.raw";
    // A failed ASSERT here returns from this helper only; the calling test is marked as failed but
    // carries on. With "-c 2" sox copies a mono channel to both sides, which is the layout the
    // decoded samples must have too.
    ASSERT_TRUE(Sox(wav.string() + " -t raw -e signed -b 16 -c 2 -L " + raw.string()));
    EXPECT_EQ(sound.Data->Samples, RawSamples(raw));
}

struct SoxCase {
    int Bits;
    int Channels;
    int Rate;
    int Frames; // odd counts give odd-sized data chunks at 8-bit mono
};

TEST(WaveReader, DecodesSoxCorpusLikeSox) {
    MD_REQUIRE_SOX();
    // clang-format off
    const SoxCase cases[] = {
        {8,  1, 11025, 301},
        {8,  2, 22050, 300},
        {16, 1, 44100, 257},
        {16, 2, 48000, 480},
        {16, 2, 22050, 1000},
        {8,  1, 48000, 1},
        {16, 1, 32000, 333},
        {8,  2, 16000, 99},
    };
    // clang-format on
    const auto dir = FreshDir("reader_corpus");
    // Each case overwrites the same in.wav, but Sound and error are declared afresh inside the
    // loop, so values left by an earlier case cannot satisfy the checks.
    for (const SoxCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Bits << " bits, " << c.Channels << " ch, " << c.Rate << " Hz");
        const auto wav = dir / "in.wav";
        // The "s" after the frame count makes sox measure the length in samples instead of
        // seconds, which fixes the exact frame count checked below. 8-bit WAV samples are unsigned
        // and 16-bit ones signed, hence the choice of encoding.
        ASSERT_TRUE(Sox("-r " + std::to_string(c.Rate) + " -c " + std::to_string(c.Channels) + " -n -b " +
                        std::to_string(c.Bits) + " -e " + (c.Bits == 8 ? "unsigned" : "signed") +
                        " -t wavpcm " + wav.string() + " synth " + std::to_string(c.Frames) +
                        "s sine 300-900"));
        Sound sound;
        std::string error;
        ASSERT_TRUE(platform::LoadWaveFile(wav, sound, error)) << error;
        EXPECT_EQ(sound.Rate, static_cast<uint32_t>(c.Rate));
        // The alignment describes the source format, not the decoded one: 16-bit mono gives 1 * 16
        // / 8 = 2, although its decoded stereo frame takes 4 bytes.
        EXPECT_EQ(sound.BlockAlign, static_cast<uint32_t>(c.Channels * c.Bits / 8));
        EXPECT_EQ(sound.Data->Frames(), static_cast<uint32_t>(c.Frames));
        // DataBytes also counts source bytes: the 301-frame 8-bit mono case has 301 of them, while
        // its decoded form holds 602 samples.
        EXPECT_EQ(sound.DataBytes, static_cast<uint32_t>(c.Frames) * sound.BlockAlign);
        ExpectSameAsSox(wav, dir, sound);
    }
}

TEST(WaveReader, WalksOddSizedChunksByTheirPaddedLength) {
    MD_REQUIRE_SOX();
    const auto dir = FreshDir("reader_odd");
    const auto plain = dir / "plain.wav";
    // 101 frames of 8-bit mono make the data chunk itself odd-sized as well.
    ASSERT_TRUE(
        Sox("-r 11025 -c 1 -n -b 8 -e unsigned -t wavpcm " + plain.string() + " synth 101s sine 440"));
    std::vector<uint8_t> bytes = ReadBytes(plain);
    // Odd chunks (with their pad bytes) between "fmt " and "data", and an odd chunk before "fmt ".
    const size_t fmtAt = 12;
    // The first chunk starts after the 12-byte RIFF header; its 8-byte chunk header and 16-byte
    // body put the next one at 36. The ASSERT below stops the test if sox laid the file out
    // differently, since the splicing relies on this offset.
    const size_t dataAt = fmtAt + 8 + 16;
    ASSERT_EQ(std::memcmp(bytes.data() + dataAt, "data", 4), 0);
    std::vector<uint8_t> odd1, odd2, odd3;
    // The bodies are 5, 3 and 7 bytes long, so PutChunk adds a pad byte to each and they take up
    // 14, 12 and 16 bytes. A reader that stepped by the stored length alone would land on the pad
    // byte and misread the next chunk id.
    PutChunk(odd1, "LIST", {'I', 'N', 'F', 'O', 'x'});
    PutChunk(odd2, "junk", {1, 2, 3});
    // The body begins with the letters "data", so a search for that tag, instead of a walk from
    // chunk to chunk, would stop at the wrong place.
    PutChunk(odd3, "fake", {'d', 'a', 't', 'a', 9, 9, 9});
    std::vector<uint8_t> out(bytes.begin(), bytes.begin() + fmtAt);
    out.insert(out.end(), odd3.begin(), odd3.end());
    out.insert(out.end(), bytes.begin() + fmtAt, bytes.begin() + dataAt);
    out.insert(out.end(), odd1.begin(), odd1.end());
    out.insert(out.end(), odd2.begin(), odd2.end());
    out.insert(out.end(), bytes.begin() + dataAt, bytes.end());
    // The RIFF length leaves out its own 8-byte header. It has to be rewritten because the
    // splicing added 42 bytes, which the length stored by sox does not cover.
    const uint32_t riff = static_cast<uint32_t>(out.size() - 8);
    std::memcpy(out.data() + 4, &riff, 4);
    const auto patched = dir / "odd.wav";
    WriteBytes(patched, out);

    Sound sound;
    std::string error;
    ASSERT_TRUE(platform::LoadWaveFile(patched, sound, error)) << error;
    EXPECT_EQ(sound.Data->Frames(), 101u);
    // The reference is made from the untouched file: the inserted chunks must not change a single
    // sample.
    ExpectSameAsSox(plain, dir, sound);
}

TEST(WaveReader, ExtensibleFormatPlaysPcmAndRefusesTheRest) {
    MD_REQUIRE_SOX();
    const auto dir = FreshDir("reader_ext");
    // sox writes the extensible format for 24-bit and for more than two channels.
    struct Refused {
        std::string Args;
        std::string Message;
    };
    const Refused refused[] = {
        {"-r 22050 -b 24 -c 2",                   "24-bit"         },
        {"-r 22050 -b 16 -c 4",                   "channel count 4"},
        {"-r 22050 -b 32 -e floating-point -c 1", "format tag 3"   },
        {"-r 22050 -b 8 -e u-law -c 1",           "format tag 7"   },
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.Args);
        const auto wav = dir / "ext.wav";
        ASSERT_TRUE(Sox("-n " + r.Args + " " + wav.string() + " synth 0.01 sine 440"));
        Sound sound;
        std::string error;
        // Matching a fragment of the message as well as the result ties each refusal to its
        // intended cause; a file turned down for another reason fails the test.
        EXPECT_FALSE(platform::LoadWaveFile(wav, sound, error));
        EXPECT_NE(error.find(r.Message), std::string::npos) << error;
    }
    // A 16-bit stereo extensible file with the PCM sub-format is played like plain PCM.
    const auto plain = dir / "plain.wav";
    ASSERT_TRUE(Sox("-r 22050 -c 2 -n -b 16 -t wavpcm " + plain.string() + " synth 64s sine 440"));
    const std::vector<uint8_t> bytes = ReadBytes(plain);
    WavSpec spec;
    spec.Tag = platform::kWaveFormatExtensible;
    // The format body is 16 common bytes plus the 24 listed in FmtTail, so FmtBody neither cuts
    // nor pads it.
    spec.FmtBytes = 40;
    spec.FmtTail = {22,   0,    16,   0,    3,    0,    0,    0,    0x01, 0x00, 0x00, 0x00,
                    0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    // Samples start at 44: 12 bytes of RIFF header, 24 of format chunk and 8 of data chunk header.
    // The spec's default channels, rate and bits equal those passed to sox above, and must stay
    // equal for the copied samples to fit the new header.
    spec.Data.assign(bytes.begin() + 44, bytes.end());
    const auto ext = dir / "ext_pcm.wav";
    WriteBytes(ext, MakeWav(spec));
    Sound sound;
    std::string error;
    ASSERT_TRUE(platform::LoadWaveFile(ext, sound, error)) << error;
    ExpectSameAsSox(plain, dir, sound);
    // The same with a non-PCM sub-format is refused.
    spec.FmtTail[8] = 3;
    // The accepted file is overwritten with an image that differs in one sub-format byte, so
    // nothing else can explain the refusal.
    WriteBytes(ext, MakeWav(spec));
    EXPECT_FALSE(platform::LoadWaveFile(ext, sound, error));
    EXPECT_NE(error.find("not PCM"), std::string::npos) << error;
}

TEST(WaveReader, EveryTruncatedCopyIsRefused) {
    MD_REQUIRE_SOX();
    const auto dir = FreshDir("reader_trunc");
    const auto wav = dir / "whole.wav";
    ASSERT_TRUE(Sox("-r 11025 -c 2 -n -b 16 -t wavpcm " + wav.string() + " synth 40s sine 440"));
    const std::vector<uint8_t> whole = ReadBytes(wav);
    Sound sound;
    std::string error;
    // The whole image must load first, or the refusals in the loop would prove nothing about
    // truncation.
    ASSERT_TRUE(platform::LoadWave(whole.data(), whole.size(), sound, error)) << error;
    for (size_t len = 0; len < whole.size(); ++len) {
        // Exactly the bytes present, so that a read past them shows under the sanitizers.
        std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(len));
        // The stored RIFF length still describes the whole image here, so it promises more bytes
        // than the copy has.
        EXPECT_FALSE(platform::LoadWave(cut.data(), cut.size(), sound, error)) << len;
        // With the RIFF length corrected, the chunk that runs past the end is named.
        if (len >= 12) {
            // From 12 bytes on the length field is complete, and the subtraction cannot wrap below
            // zero.
            const uint32_t riff = static_cast<uint32_t>(len - 8);
            std::memcpy(cut.data() + 4, &riff, 4);
            EXPECT_FALSE(platform::LoadWave(cut.data(), cut.size(), sound, error)) << len;
            // Past 44 bytes the data chunk header is complete and some samples are present. It
            // still promises 160 bytes (40 frames of 4), so a copy of 100 bytes holds only 56 of
            // them. Shorter copies are only required to fail, whatever the message.
            if (len > 44) {
                EXPECT_NE(error.find("\"data\" is truncated"), std::string::npos) << error;
            }
        }
    }
    const auto part = dir / "part.wav";
    // The RIFF length is left uncorrected, so the error must name the RIFF container and not the
    // data chunk.
    WriteBytes(part, std::vector<uint8_t>(whole.begin(), whole.begin() + 100));
    EXPECT_FALSE(platform::LoadWaveFile(part, sound, error));
    EXPECT_NE(error.find("truncated RIFF"), std::string::npos) << error;
    EXPECT_FALSE(platform::LoadWaveFile(dir / "missing.wav", sound, error));
}

TEST(WaveReader, RefusesMalformedImages) {
    const std::vector<uint8_t> frames = ConstantFrames(4, 100, -100);
    struct Case {
        const char* Name;
        WavSpec Spec;
        const char* Message;
    };
    // Each case starts from a valid 16-bit stereo spec and applies its own change. The 12-bit and
    // zero-channel cases also set BlockAlign to 4, because the derived values would be 3 and 0 and
    // would break the alignment too. Three data bytes count as empty since a frame needs four.
    auto spec = [&](auto change) {
        WavSpec s;
        s.Data = frames;
        change(s);
        return s;
    };
    // clang-format off
    const Case cases[] = {
        {"no fmt",           spec([](WavSpec& s) { s.WithFmt = false; }),                 "no \"fmt \" chunk"},
        {"no data",          spec([](WavSpec& s) { s.WithData = false; }),                "no \"data\" chunk"},
        {"short fmt",        spec([](WavSpec& s) { s.FmtBytes = 14; }),                   "too short (14 bytes)"},
        {"float",            spec([](WavSpec& s) { s.Tag = 3; s.Bits = 32; s.FmtBytes = 18; }), "format tag 3"},
        {"12-bit",           spec([](WavSpec& s) { s.Bits = 12; s.BlockAlign = 4; }),     "12-bit"},
        {"no channels",      spec([](WavSpec& s) { s.Channels = 0; s.BlockAlign = 4; }),  "channel count 0"},
        {"rate 0",           spec([](WavSpec& s) { s.Rate = 0; }),                        "rate 0 Hz"},
        {"rate too high",    spec([](WavSpec& s) { s.Rate = 192000; }),                   "rate 192000 Hz"},
        {"bad block align",  spec([](WavSpec& s) { s.BlockAlign = 3; }),                  "block alignment 3"},
        {"empty data",       spec([](WavSpec& s) { s.Data = {1, 2, 3}; }),                "no samples"},
        {"extra past fmt",   spec([](WavSpec& s) { s.Tag = 2; s.FmtBytes = 20; s.FmtTail = {9, 0}; }), "extra bytes (9)"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // In the "extra past fmt" case the tail announces 9 extra bytes, but a 20-byte body has
        // only 2 left after that count.
        const std::vector<uint8_t> image = MakeWav(c.Spec);
        Sound sound;
        std::string error;
        EXPECT_FALSE(platform::LoadWave(image.data(), image.size(), sound, error));
        EXPECT_NE(error.find(c.Message), std::string::npos) << error;
    }
    // The length of 4 agrees with the 12 bytes present, leaving the form type as the only thing
    // wrong.
    const std::vector<uint8_t> notWave = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '};
    Sound sound;
    std::string error;
    EXPECT_FALSE(platform::LoadWave(notWave.data(), notWave.size(), sound, error));
    EXPECT_EQ(error, "not a RIFF/WAVE file");
    EXPECT_FALSE(platform::LoadWave(nullptr, 0, sound, error));
}

TEST(WaveReader, AcceptsChunkOrderAndShortFormatFromMemory) {
    WavSpec s;
    s.Data = ConstantFrames(3, 1000, -1000);
    // The samples now come before the format that describes them, so they cannot be interpreted at
    // the moment the chunk is met.
    s.DataFirst = true;
    std::vector<uint8_t> image = MakeWav(s);
    Sound sound;
    std::string error;
    ASSERT_TRUE(platform::LoadWave(image.data(), image.size(), sound, error)) << error;
    EXPECT_EQ(sound.Data->Samples, (std::vector<int16_t>{1000, -1000, 1000, -1000, 1000, -1000}));

    // A 14-byte format (no bits-per-sample field) is taken from memory images only.
    s.DataFirst = false;
    s.FmtBytes = 14;
    image = MakeWav(s);
    // The last argument is the shortest format body accepted: the same 14-byte image fails with 16
    // and loads with 14.
    EXPECT_FALSE(platform::LoadWave(image.data(), image.size(), sound, error, 16));
    ASSERT_TRUE(platform::LoadWave(image.data(), image.size(), sound, error, 14)) << error;
    // The cut removes the bits field but keeps the block alignment, which is still 4.
    EXPECT_EQ(sound.BlockAlign, 4u);
    EXPECT_EQ(sound.Data->Frames(), 3u);

    // A partial last frame is dropped; 8-bit samples are centred on 128.
    WavSpec eight;
    eight.Bits = 8;
    eight.Channels = 1;
    eight.Data = {0, 128, 255};
    image = MakeWav(eight);
    ASSERT_TRUE(platform::LoadWave(image.data(), image.size(), sound, error)) << error;
    // Each sample becomes (value - 128) * 256 and is written to both channels: 0 gives -32768, 128
    // gives 0 and 255 gives 127 * 256 = 32512, not full scale.
    EXPECT_EQ(sound.Data->Samples, (std::vector<int16_t>{-32768, -32768, 0, 0, 32512, 32512}));
    eight.Channels = 2;
    image = MakeWav(eight);
    ASSERT_TRUE(platform::LoadWave(image.data(), image.size(), sound, error)) << error;
    // Read as stereo, the same three bytes hold one 2-byte frame; the third byte is left out of
    // DataBytes as well.
    EXPECT_EQ(sound.Data->Frames(), 1u);
    EXPECT_EQ(sound.DataBytes, 2u);
}

} // namespace
