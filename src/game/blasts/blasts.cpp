/*
 * Fills and steps the three effect pools. Each creator appends a record through one shared helper,
 * then draws one random number for its blink phase. The updates move records by the velocity fixed
 * at creation and mark finished ones Dead; they never erase, so indexes stay valid during the
 * loops.
 */
#include "game/blasts/blasts.h"

#include "game/bool16.h"
#include "game/objects/geometry.h"
#include "game/objects/motion.h"
#include "game/objects/pools.h"
#include "game/objects/random.h"

#include <cmath>
#include <vector>

namespace md {

namespace {

// A record of pool centred on (x, y) with the template's picture, flying along heading.
CharacterRecord& AppendEffect(std::vector<CharacterRecord>& pool, float x, float y, int32_t templateId,
                              float speed, float heading, int32_t frameDelay) {
    CharacterRecord& r = AppendSlot(pool);
    BindTemplate(r, templateId);
    r.FrameDelay = frameDelay;
    // X and Y are the top left corner, so half the picture is taken off: a 64 px wide picture at x
    // = 180 gets X = 148. BindTemplate must run first, because it supplies Width and Height.
    r.X = x - static_cast<float>(r.Width) / 2.0f;
    r.Y = y - static_cast<float>(r.Height) / 2.0f;
    r.Speed = speed;
    r.Heading = heading;
    r.VX = speed * CosDeg(heading);
    r.VY = speed * SinDeg(heading);
    return r;
}

// The strip end, the flight and the blink shared by explosions and flashes.
void StepAnimatedEffect(CharacterRecord& r) {
    // Ends the effect once the last frame has stood for its full delay; both counters are only
    // read here.
    if (r.Frame >= r.LastFrame && r.AnimCounter >= r.FrameDelay) r.Dead = True16;
    r.X += r.VX;
    r.Y += r.VY;
    r.Blink += 1;
    if (r.Blink >= 5) r.Blink = 0;
}

} // namespace

void CreateBlast(float x, float y, int32_t templateId, float speed, float heading, int32_t frameDelay) {
    CharacterRecord& b = AppendEffect(Pools.BlastList, x, y, templateId, speed, heading, frameDelay);
    // A random start among phases 0 to 4 keeps explosions created together from blinking in step.
    b.Blink = std::floor(Rnd() * 5.0f);
}

void CreateFlash(float x, float y, int32_t templateId, float speed, float heading) {
    CharacterRecord& f = AppendEffect(Pools.FlashList, x, y, templateId, speed, heading, 1);
    f.Blink = std::floor(Rnd() * 5.0f);
}

void CreateDebris(float x, float y, int32_t templateId, float speed, float heading, int32_t life) {
    CharacterRecord& d = AppendEffect(Pools.DebrisList, x, y, templateId, speed, heading, life);
    d.Blink = std::floor(Rnd() * 2.0f);
}

void UpdateBlasts() {
    const int32_t n = BlastCount();
    for (int32_t i = 0; i < n; ++i) {
        CharacterRecord& b = Pools.BlastList[static_cast<size_t>(i)];
        StepAnimatedEffect(b);
        if (!IsTrue(b.Dead) && OutsidePlayfield(b)) b.Dead = True16;
    }
}

void UpdateFlashes() {
    const int32_t n = FlashCount();
    for (int32_t i = 0; i < n; ++i) StepAnimatedEffect(Pools.FlashList[static_cast<size_t>(i)]);
}

void UpdateDebris() {
    const int32_t n = DebrisCount();
    for (int32_t i = 0; i < n; ++i) {
        CharacterRecord& d = Pools.DebrisList[static_cast<size_t>(i)];
        d.X += d.VX;
        d.Y += d.VY;
        d.Blink += 1;
        if (d.Blink >= 2) d.Blink = 0;
        // For debris FrameDelay is the remaining life, not an animation delay: a life of 30 ends
        // on the 30th update.
        d.FrameDelay -= 1;
        if (d.FrameDelay <= 0) d.Dead = True16;
        if (!IsTrue(d.Dead) && OutsidePlayfield(d)) d.Dead = True16;
    }
}

} // namespace md
