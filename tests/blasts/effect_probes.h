// Test probes for the effects of gameplay code: how many random numbers a call drew, and which
// sound effects it played where.
#pragma once

#include "game/audio/sound_effects.h"
#include "game/objects/random.h"
#include "game/persistence/settings.h"
#include "platform/mixer/mixer.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace effecttest {

// Counts the game generator's draws since construction (up to 100000).
class DrawCounter {
  public:
    DrawCounter() : start_(md::Random.Game) {}
    int Draws() const {
        md::RandomGenerator g = start_;
        int n = 0;
        while (g.State != md::Random.Game.State && n < 100000) {
            md::NextBits(g);
            ++n;
        }
        return n;
    }

  private:
    md::RandomGenerator start_;
};

struct PlayedSound {
    int Id = 0;
    int Pan = 0;
    bool operator==(const PlayedSound&) const = default;
};

// The thirteen effect buffers on a manual mixer with the call log on.
class SoundProbe {
  public:
    SoundProbe() {
        md::Settings.SeVolume = 3;
        md::SoundEffects = md::SoundEffectsState{};
        Mixer().OpenManual(22050);
        for (int id = 0; id < md::kSoundEffectCount; ++id) {
            auto data = std::make_shared<platform::SampleData>();
            data->Samples.assign(4, 0);
            const int buffer = Mixer().CreateBuffer({data, 22050, 4, 8});
            md::SoundEffects.SoundBuffers[static_cast<size_t>(id)] = buffer;
            effectOf_[buffer] = id;
        }
        Mixer().SetCallLog(true);
    }
    ~SoundProbe() {
        md::ReleaseSoundEffects();
        Mixer().SetCallLog(false);
    }
    SoundProbe(const SoundProbe&) = delete;
    SoundProbe& operator=(const SoundProbe&) = delete;

    // The effects started since the last call, with the pan they were given.
    std::vector<PlayedSound> Played() {
        std::vector<PlayedSound> out;
        std::map<int, int> pan;
        for (const std::string& line : Mixer().TakeCallLog()) {
            int buffer = 0, value = 0;
            if (std::sscanf(line.c_str(), "pan %d %d", &buffer, &value) == 2) pan[buffer] = value;
            if (std::sscanf(line.c_str(), "play %d", &buffer) == 1)
                out.push_back({effectOf_[buffer], pan[buffer]});
        }
        return out;
    }

  private:
    static platform::Mixer& Mixer() { return md::EffectsMixer(); }
    std::map<int, int> effectOf_;
};

// The pan of a sound played at playfield x.
inline int PanAt(float x) {
    return md::EffectPan(x);
}

} // namespace effecttest
