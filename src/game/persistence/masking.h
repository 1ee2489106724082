// The value masking every file of the game uses: a file is a run of little-endian signed 32-bit
// values; the first is a seed stored as it is, every later value v is stored as v + m, m the next
// mask of a generator restarted from the seed. The masks come from a generator of their own, so
// reading or writing a file never shifts the game's random numbers.
#pragma once

#include "game/objects/random.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace md {

// Masks are Int(r x MaskBound), r the mask generator's next number in [0, 1).
inline constexpr int32_t MaskBound = 100000;

struct MaskedWriter {
    std::vector<uint8_t> Bytes;
    RandomGenerator Masks;
    explicit MaskedWriter(int32_t seed);
    void Put(int32_t value);
};

// Reads a file's values in order; every Get checks the length against the bytes there are.
struct MaskedReader {
    const uint8_t* Data;
    size_t Size;
    size_t Pos = 0;
    RandomGenerator Masks;
    int32_t Seed = 0;
    // False when the file cannot hold even its seed.
    bool Begin(const uint8_t* data, size_t size);
    // False (value untouched) at the end of the file.
    bool Get(int32_t& value);
    size_t ValuesLeft() const { return (Size - Pos) / 4; }
};

} // namespace md
