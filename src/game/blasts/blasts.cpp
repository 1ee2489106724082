#include "game/blasts/blasts.h"

#include "game/objects/geometry.h"
#include "game/objects/pools.h"
#include "game/objects/random.h"

#include <cmath>

namespace md {

void CreateBlast(float x, float y, int32_t templateId, float speed, float heading, int32_t frameDelay) {
    CharacterRecord& b = AppendSlot(Pools.BlastList);
    BindTemplate(b, templateId);
    b.FrameDelay = frameDelay;
    b.X = x - static_cast<float>(b.Width) / 2.0f;
    b.Y = y - static_cast<float>(b.Height) / 2.0f;
    b.Speed = speed;
    b.Heading = heading;
    b.VX = speed * CosDeg(heading);
    b.VY = speed * SinDeg(heading);
    b.Blink = std::floor(Rnd() * 5.0f);
}

} // namespace md
