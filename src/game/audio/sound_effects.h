// The game's sound effects: thirteen buffers loaded from Data/Se at start-up, panned by the
// position of what made the sound and played at the effect volume setting.
#pragma once

#include <array>
#include <cstdint>

namespace platform {
class Mixer;
}

namespace md {

constexpr int kSoundEffectCount = 13;

// The two explosion sounds with two buffers each, used in turn.
enum class SoundPair {
    A, // enemy destruction: buffers 8 and 9, EnemyBlastSoundToggle
    B, // large explosions: buffers 10 and 11, ExplosionSoundToggle
};

struct SoundEffectsState {
    // Mixer buffer ids of the effects 0..12; -1 while not loaded.
    std::array<int, kSoundEffectCount> SoundBuffers = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int32_t EnemyBlastSoundToggle = 0;
    int32_t ExplosionSoundToggle = 0;
};

extern SoundEffectsState SoundEffects;

// The effect files in Data/Se, by effect id.
extern const std::array<const char*, kSoundEffectCount> SoundEffectFiles;

// The mixer the effects play on (the game's mixer).
platform::Mixer& EffectsMixer();

// Opens the sound device (unless one is open already) and loads the thirteen buffers. A missing
// or unreadable file is fatal.
void SetUpSoundEffects();
// Restarts effect id from its beginning, panned by x (playfield pixels, 180 the centre).
void PlaySoundEffect(int32_t id, float x);
// Plays the next buffer of a pair: the first use plays its second buffer.
void PlayPairedEffect(SoundPair pair, float x);
// Stops and releases every buffer in id order, then closes the sound device.
void ReleaseSoundEffects();

// The pan and volume an effect is played with, in hundredths of a decibel.
int32_t EffectPan(float x);
int32_t EffectVolume(int32_t seVolume);

} // namespace md
