/*
 * Turns images into PNG bytes and back, with zlib doing the compression and the checksums. The
 * encoder filters all rows into one buffer, packs it and wraps it in three chunks. The decoder
 * walks the chunks, gathers the packed data, unpacks it in one go and then undoes the filters row
 * by row, since a row may depend on the one above it.
 */
#include "png.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>

#include "bytes.h"

namespace assetgen {

namespace {

// The checksum covers the type and the data but not the length, so start is taken after the length
// is written.
void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    Put32Be(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32Be(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

constexpr uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Predicts a byte from its left (a), upper (b) and upper-left (c) neighbours by taking the one
// nearest to a + b - c. With a = 10, b = 20, c = 12 the estimate is 18 and the result 20. Ties
// must go to a, then b, as the PNG format prescribes, or rows decode differently.
int Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

} // namespace

std::vector<uint8_t> EncodePng(const Image& img) {
    const size_t stride = static_cast<size_t>(img.Width) * 3;
    // Every row uses the Sub filter: flat areas and repeated pixels become runs of zeros.
    std::vector<uint8_t> raw;
    raw.reserve((stride + 1) * static_cast<size_t>(img.Height));
    for (int y = 0; y < img.Height; ++y) {
        raw.push_back(1);
        // Restarts at zero for each row because the decoder takes the bytes left of the first
        // pixel as zero.
        uint32_t left = 0;
        for (int x = 0; x < img.Width; ++x) {
            const uint32_t p = img.At(x, y);
            // Goes red, green, blue. Differences wrap modulo 256: 5 after 10 is stored as 251, and
            // adding 10 back gives 5.
            for (int s = 16; s >= 0; s -= 8)
                raw.push_back(static_cast<uint8_t>(((p >> s) - (left >> s)) & 0xFF));
            left = p;
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9);
    // compress2 has replaced the worst-case bound in packedSize with the length really used.
    packed.resize(packedSize);

    std::vector<uint8_t> out(std::begin(Signature), std::end(Signature));
    std::vector<uint8_t> head;
    Put32Be(head, static_cast<uint32_t>(img.Width));
    Put32Be(head, static_cast<uint32_t>(img.Height));
    head.insert(head.end(), {8, 2, 0, 0, 0}); // 8-bit RGB, deflate, adaptive filters, no interlace
    Chunk(out, "IHDR", head);
    Chunk(out, "IDAT", packed);
    Chunk(out, "IEND", {});
    return out;
}

std::optional<Image> DecodePng(const std::vector<uint8_t>& bytes, std::string* error) {
    if (bytes.size() < 8 || std::memcmp(bytes.data(), Signature, 8) != 0)
        return Fail(error, "not a PNG file");
    size_t at = 8;
    uint32_t w = 0, h = 0;
    std::vector<uint8_t> packed;
    bool ended = false;
    while (!ended) {
        // Twelve bytes are the length, type and checksum of an empty chunk. The checks here and
        // below keep at within the file, so the subtraction can't wrap; a file without IEND ends
        // here too.
        if (bytes.size() - at < 12) return Fail(error, "chunk cut off");
        const uint32_t len = Get32Be(&bytes[at]);
        if (len > bytes.size() - at - 12) return Fail(error, "chunk runs past the end of the file");
        const uint8_t* type = &bytes[at + 4];
        const uint8_t* data = type + 4;
        if (crc32(0, type, len + 4) != Get32Be(data + len)) return Fail(error, "bad chunk checksum");
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (len != 13) return Fail(error, "bad header");
            w = Get32Be(data), h = Get32Be(data + 4);
            if (data[8] != 8 || data[9] != 2 || data[10] != 0 || data[11] != 0 || data[12] != 0)
                return Fail(error, "only 8-bit RGB without interlace is read");
            if (w == 0 || h == 0 || w > 16384 || h > 16384) return Fail(error, "bad image size");
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // The IDAT chunks are pieces of one zlib stream and can be unpacked only once joined.
            packed.insert(packed.end(), data, data + len);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        }
        at += 12 + len;
    }
    // A header with zero width was refused above, so zero here means that no IHDR came.
    if (w == 0) return Fail(error, "no header");
    const size_t stride = static_cast<size_t>(w) * 3;
    std::vector<uint8_t> raw((stride + 1) * h + 1); // one spare byte tells a long stream apart
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // A 2x2 image needs 14 bytes and gets a buffer of 15: a short stream leaves rawSize below 14,
    // a longer one fills the spare byte or fails.
    if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
        rawSize != raw.size() - 1)
        return Fail(error, "pixel data does not match the image size");
    Image img(static_cast<int>(w), static_cast<int>(h));
    std::vector<uint8_t> prev(stride, 0), row(stride);
    for (uint32_t y = 0; y < h; ++y) {
        const uint8_t* line = &raw[y * (stride + 1)];
        const int filter = line[0];
        if (filter > 4) return Fail(error, "unknown row filter");
        for (size_t i = 0; i < stride; ++i) {
            // Neighbours are three bytes back, one whole pixel, and come from decoded values;
            // outside the image they count as zero.
            const int a = i >= 3 ? row[i - 3] : 0, b = prev[i], c = i >= 3 ? prev[i - 3] : 0;
            const int pred = filter == 1   ? a
                             : filter == 2 ? b
                             : filter == 3 ? (a + b) / 2
                             : filter == 4 ? Paeth(a, b, c)
                                           : 0;
            row[i] = static_cast<uint8_t>(line[1 + i] + pred);
        }
        for (uint32_t x = 0; x < w; ++x)
            img.At(static_cast<int>(x), static_cast<int>(y)) =
                (static_cast<uint32_t>(row[3 * x]) << 16) | (row[3 * x + 1] << 8) | row[3 * x + 2];
        // The row just decoded becomes the one above; the old buffer is fully overwritten in the
        // next pass.
        prev.swap(row);
    }
    return img;
}

} // namespace assetgen
