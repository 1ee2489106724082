// The background star field: StarCount stars falling at their own speeds, faster while the
// background scrolls.
#pragma once

#include <cstdint>
#include <vector>

namespace md {

struct Star {
    float X = 0, Y = 0;
    float Speed = 0;
    int32_t Colour = 0; // row of the star dot on the font sheet, 0..3
};

struct StarState {
    int32_t StarCount = 100;
    std::vector<Star> StarList;
};

extern StarState Stars;

// Builds the list anew with StarCount stars.
void ResetStars();
// Moves every star down; a star past the bottom restarts at the top.
void UpdateStars();

} // namespace md
