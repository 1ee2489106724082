/*
 * Adds one mask draw to each value on writing and subtracts the same draw on reading, so values
 * must be read in the order written.
 */
#include "game/persistence/masking.h"

#include <cmath>

namespace md {

namespace {

// The product is taken in double, which holds a 24-bit fraction times 100000 exactly; masks run
// from 0 to 99999.
int32_t NextMask(RandomGenerator& g) {
    return static_cast<int32_t>(std::floor(static_cast<double>(NextFloat(g)) * MaskBound));
}

void PutRaw(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint32_t GetRaw(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

} // namespace

// The sums wrap in 32 bits, so every value, however large, round-trips.
MaskedWriter::MaskedWriter(int32_t seed) {
    PutRaw(Bytes, static_cast<uint32_t>(seed));
    SeedGenerator(Masks, seed);
}

void MaskedWriter::Put(int32_t value) {
    PutRaw(Bytes, static_cast<uint32_t>(value) + static_cast<uint32_t>(NextMask(Masks)));
}

bool MaskedReader::Begin(const uint8_t* data, size_t size) {
    Data = data;
    Size = size;
    Pos = 0;
    if (Size < 4) return false;
    Seed = static_cast<int32_t>(GetRaw(Data));
    Pos = 4;
    SeedGenerator(Masks, Seed);
    return true;
}

bool MaskedReader::Get(int32_t& value) {
    // After Begin, Pos never exceeds Size, so the unsigned difference cannot wrap; testing before
    // the draw leaves the mask sequence unmoved on failure.
    if (Size - Pos < 4) return false;
    value = static_cast<int32_t>(GetRaw(Data + Pos) - static_cast<uint32_t>(NextMask(Masks)));
    Pos += 4;
    return true;
}

} // namespace md
