/*
 * Keeps a field of falling stars; ResetStars scatters them, and UpdateStars moves them and sends
 * those past the bottom back to the top with new values.
 */
#include "game/render/stars.h"

#include "game/objects/random.h"
#include "game/session/screen_effects.h"

#include <algorithm>
#include <cmath>

namespace md {

StarState Stars;

namespace {

int32_t RandomInt(float scale) {
    return static_cast<int32_t>(std::floor(Rnd() * scale));
}

// Draw order: speed, x, then y (when placed anywhere) and the colour.
void PlaceStar(Star& s, bool anywhere) {
    s.Speed = Rnd() * 7 + 2;
    s.X = static_cast<float>(RandomInt(364) - 3);
    s.Y = anywhere ? static_cast<float>(RandomInt(484) - 3) : -3.0f;
    s.Colour = RandomInt(4);
}

} // namespace

void ResetStars() {
    // A negative count gives an empty list.
    Stars.StarList.assign(static_cast<size_t>(std::max<int32_t>(Stars.StarCount, 0)), Star{});
    for (Star& s : Stars.StarList) PlaceStar(s, true);
}

void UpdateStars() {
    // A scroll speed of 5 gives a factor of 2, so a star of speed 3 falls 6 rows.
    const float fall = ScreenEffects.ScrollSpeed / 5 + 1;
    for (Star& s : Stars.StarList) {
        s.Y += fall * s.Speed;
        if (s.Y > 480) PlaceStar(s, false);
    }
}

} // namespace md
