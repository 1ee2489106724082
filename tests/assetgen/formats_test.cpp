// The file formats the generator writes, and its readers' refusal of bad files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "assets.h"
#include "image.h"
#include "smf.h"
#include "wave.h"

namespace assetgen {
namespace {

// Red depends on x alone and green on y alone, so at the small sizes used here no two pixels are
// equal and a swapped row or column shows up in the comparison.
Image Sample(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.At(x, y) = static_cast<uint32_t>((x * 40) << 16 | (y * 50) << 8 | (x + y));
    return img;
}

TEST(AssetgenBmp, StoredFormHasClearedSignatureAndRoundTrips) {
    const Image img = Sample(5, 3); // 15-byte rows need one byte of padding
    const std::vector<uint8_t> bytes = EncodeStoredBmp(img);
    // A 54-byte header, then three rows of 15 bytes padded to 16: 102 bytes in all.
    ASSERT_EQ(bytes.size(), 54u + 16u * 3u);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[1], 0);
    const auto back = DecodeBmp(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Width, 5);
    EXPECT_EQ(back->Height, 3);
    EXPECT_EQ(back->Pixels, img.Pixels);

    // The reader has to take the usual "BM" signature as well as the cleared one.
    std::vector<uint8_t> signed_ = bytes;
    signed_[0] = 'B', signed_[1] = 'M';
    const auto again = DecodeBmp(signed_);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Pixels, img.Pixels);
}

TEST(AssetgenBmp, BadFilesAreRefused) {
    const std::vector<uint8_t> good = EncodeStoredBmp(Sample(4, 4));
    // Returns a copy with a little-endian 32-bit value written at an offset. In the cases below,
    // 10 is the pixel data offset, 14 the info header's size, 18 the width and 22 the height; the
    // byte at 28 is the low byte of the bits per pixel.
    auto put32 = [](std::vector<uint8_t> b, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
        return b;
    };
    struct Case {
        const char* Name;
        std::vector<uint8_t> Bytes;
    };
    const Case cases[] = {
        {"empty",                    {}                                 },
        {"header only",              std::vector<uint8_t>(good.begin(),   good.begin() + 54)},
        {"last row cut",                          std::vector<uint8_t>(good.begin(),                                                good.end() - 1)},
        {"wrong signature",
         [&] {
             auto b = good;
             b[0] = 'P';
             return b;
         }()},
        {"width 0",                        put32(good,                                                             18, 0)},
        {"huge height",put32(good,22, 0x7FFFFFFF)},
        {"data offset past the end",                          put32(good,                                                 10, 0xFFFFFFF0u)},
        {"info header past the end",                        put32(good,                                                                                   14, 0xFFFFFFF0u)},
        {"32 bits per pixel",
         [&] {
             auto b = good;
             b[28] = 32;
             return b;
         }()},
    };
    for (const Case& c : cases) EXPECT_FALSE(DecodeBmp(c.Bytes)) << c.Name;
}

TEST(AssetgenWave, StereoPcmRoundTripsAndBadFilesAreRefused) {
    const std::vector<float> mono = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f};
    const std::vector<uint8_t> bytes = EncodeStereoWave(mono, 22050);
    // A 44-byte header, then two 16-bit samples for each mono value.
    ASSERT_EQ(bytes.size(), 44u + 4u * mono.size());
    const auto w = DecodeWave(bytes);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Channels, 2);
    EXPECT_EQ(w->Rate, 22050);
    EXPECT_EQ(w->Bits, 16);
    // Each value appears twice, for left and right. Full scale is 32767, so 0.5 gives 16383.5,
    // which is rounded to 16384, and -1.0 gives -32767 rather than -32768.
    const std::vector<int16_t> expect = {0,     0,     16384,  16384,  -16384, -16384,
                                         32767, 32767, -32767, -32767, 32767,  32767};
    EXPECT_EQ(w->Samples, expect); // out-of-range input is clipped, not wrapped

    // Bytes 40 to 43 hold the data chunk's length in the 44-byte header.
    auto withData = [&](uint32_t len) {
        auto b = bytes;
        for (int i = 0; i < 4; ++i) b[40 + i] = (len >> (8 * i)) & 0xFF;
        return b;
    };
    EXPECT_FALSE(DecodeWave(withData(0xFFFFFFF0u))) << "data chunk longer than the file";
    // The first 36 bytes end just before the data chunk's own head.
    EXPECT_FALSE(DecodeWave(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 36))) << "no data chunk";
    auto adpcm = bytes;
    // Byte 20 is the low byte of the format tag, where 1 means PCM.
    adpcm[20] = 2;
    EXPECT_FALSE(DecodeWave(adpcm)) << "not PCM";
}

TEST(AssetgenSmf, NotesAreOrderedClampedAndEndTogether) {
    MidiTrack a, b;
    a.Tempo(0, 150);
    a.Note(0, 480, 0, 60, 100);
    a.Note(480, 480, 0, 60, 100);    // re-struck: its off must come first at tick 480
    b.Note(16384, 99999, 9, 36, 90); // runs past the end: cut at the end
    // The last argument is the end tick for all tracks, whatever their notes reach.
    const auto bytes = EncodeSmf(480, {a, b}, 20000);
    const auto m = DecodeSmf(bytes);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Format, 1);
    EXPECT_EQ(m->Division, 480);
    ASSERT_EQ(m->Tracks.size(), 2u);
    for (const auto& t : m->Tracks) {
        EXPECT_TRUE(t.Ended);
        EXPECT_EQ(t.EndTick, 20000u);
    }
    const auto& ev = m->Tracks[0].Events;
    ASSERT_GE(ev.size(), 5u);
    // Events 0 and 1 belong to tick 0: the tempo and the first note. With the new note's on placed
    // before the old one's off at tick 480, the off would silence the note just struck.
    EXPECT_EQ(ev[2].Tick, 480u);
    EXPECT_EQ(ev[3].Tick, 480u);
    EXPECT_EQ(ev[2].Bytes[0], 0x80); // off before the new on
    EXPECT_EQ(ev[3].Bytes[0], 0x90);
    const auto& drums = m->Tracks[1].Events;
    // The note's on and off and the end-of-track event, which the reader lists too.
    ASSERT_EQ(drums.size(), 3u);
    EXPECT_EQ(drums[0].Tick, 16384u);
    EXPECT_EQ(drums[1].Tick, 20000u);
    // 0x89 is a note-off on channel 9, moved from tick 116383 to the end at 20000.
    EXPECT_EQ(drums[1].Bytes[0], 0x89);
    // Alone, the drum track is a format 0 file whose first delta, 16384, is the three-byte
    // quantity 81 80 00 right after the track head.
    const auto single = EncodeSmf(480, {b}, 20000);
    EXPECT_EQ(single[9], 0);
    // Offset 22 is where track data begins, after the 14-byte file header and the 8-byte track
    // head.
    EXPECT_EQ(single[22], 0x81);
    EXPECT_EQ(single[23], 0x80);
    EXPECT_EQ(single[24], 0x00);
}

TEST(AssetgenSmf, RunningStatusIsReadAndBadFilesAreRefused) {
    // Header, then one track: 90 3C 64, 00 3E 64 (running status), FF 2F 00.
    std::vector<uint8_t> b = {'M', 'T',  'h',  'd',  0,   0,    0,    6, 0,    0,    0,
                              1,   0,    96,   'M',  'T', 'r',  'k',  0, 0,    0,    11,
                              0,   0x90, 0x3C, 0x64, 0,   0x3E, 0x64, 0, 0xFF, 0x2F, 0};
    const auto m = DecodeSmf(b);
    ASSERT_TRUE(m);
    // Two notes and the end-of-track event.
    ASSERT_EQ(m->Tracks[0].Events.size(), 3u);
    // The second note has no status byte in the file; the reader must put back the 0x90 of the
    // note before it.
    EXPECT_EQ(m->Tracks[0].Events[1].Bytes, (std::vector<uint8_t>{0x90, 0x3E, 0x64}));

    auto longer = b;
    // Byte 21 is the low byte of the track length, 11 in the good file.
    longer[21] = 200; // the track claims more bytes than the file holds
    EXPECT_FALSE(DecodeSmf(longer));
    auto riff = b;
    riff[0] = 'R';
    EXPECT_FALSE(DecodeSmf(riff));
    auto meta = b;
    meta[32] = 0x7F; // end-of-track claims 127 data bytes
    EXPECT_FALSE(DecodeSmf(meta));
    // Cuts the file three bytes into its 11 bytes of track data.
    EXPECT_FALSE(DecodeSmf(std::vector<uint8_t>(b.begin(), b.begin() + 25)));
}

TEST(AssetgenWrite, WritesEveryFileAndReplacesReadOnlyOnes) {
    // The process id keeps test runs going on at the same time out of each other's folder;
    // removing it first clears what an earlier run with the same id left behind.
    const auto dir =
        std::filesystem::temp_directory_path() / ("assetgen_write_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const std::vector<Asset> assets = {
        {"Graphics/a.bmp", {1, 2, 3}},
        {"Se/b.wav",       {4}      }
    };
    std::string error;
    ASSERT_TRUE(WriteAssets(dir, assets, &error)) << error;
    // With the file now read-only, the second write must still replace it, and the shorter content
    // must leave no old bytes at its end.
    std::filesystem::permissions(dir / "Graphics/a.bmp", std::filesystem::perms::owner_read);
    const std::vector<Asset> again = {
        {"Graphics/a.bmp", {9, 9}}
    };
    ASSERT_TRUE(WriteAssets(dir, again, &error)) << error;
    std::ifstream in(dir / "Graphics/a.bmp", std::ios::binary);
    const std::vector<char> got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(got, (std::vector<char>{9, 9}));
    // A file that is not in the second list stays where it is.
    EXPECT_TRUE(std::filesystem::exists(dir / "Se/b.wav"));

    // A file where the Graphics folder should be: refused with the path in the reason.
    std::filesystem::remove_all(dir / "Graphics");
    // The temporary stream closes at the end of this statement, so the file exists before the next
    // write is tried.
    std::ofstream(dir / "Graphics") << "x";
    EXPECT_FALSE(WriteAssets(dir, assets, &error));
    EXPECT_NE(error.find("a.bmp"), std::string::npos);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace assetgen
