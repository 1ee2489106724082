// Explosions, muzzle flashes and debris: one creator and one per-frame update for each pool.
// Every effect carries a Blink phase and is drawn only while it is non-zero.
#pragma once

#include <cstdint>

namespace md {

// An explosion centred on (x, y) flying at speed along heading; one draw for its blink phase.
void CreateBlast(float x, float y, int32_t templateId, float speed, float heading, int32_t frameDelay);
// A muzzle flash (frame delay 1); one draw for its blink phase.
void CreateFlash(float x, float y, int32_t templateId, float speed, float heading);
// A piece of debris living for life frames; one draw for its blink phase (0 or 1).
void CreateDebris(float x, float y, int32_t templateId, float speed, float heading, int32_t life);

// Explosions end with their strip or when they leave the playfield; hidden one frame in five.
void UpdateBlasts();
// Flashes end with their strip only; hidden one frame in five.
void UpdateFlashes();
// Debris ends with its life or when it leaves the playfield; hidden every other frame.
void UpdateDebris();

} // namespace md
