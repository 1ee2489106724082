// The library's WAV half: 31 numbered slots of sounds, each with one or more copies that share
// their sample memory, played, looped, stopped, pitched, panned and set in volume by slot.
#pragma once

#include "platform/mixer/mixer.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace warble::wave {

constexpr int32_t kSlotCount = 31;

struct WaveSlot {
    uint8_t EverLoaded = 0; // a load was made since the library was loaded (never cleared)
    int32_t Loaded = 0;
    int32_t Copies = 0;       // copies requested by the last load
    std::vector<int> Buffers; // mixer buffer ids of the copies
    int32_t Current = 0;      // the copy used last
    uint32_t Frequency = 0;
    uint32_t BaseFrequency = 0;
    int32_t Volume = 0;
    int32_t Pan = 0;
    int32_t DataBytes = 0;
    platform::Sound Sound; // kept to refill a copy whose memory was lost
};

class WavePlayer {
  public:
    // Opens the sound device on the mixer; true when it opened.
    using DeviceOpener = std::function<bool(platform::Mixer&)>;

    explicit WavePlayer(platform::Mixer& mixer) : mixer_(mixer) {}

    static int32_t LimitSlot(int32_t slot) {
        return slot < 0 ? 0 : (slot >= kSlotCount ? kSlotCount - 1 : slot);
    }

    int32_t Init(void* window, const DeviceOpener& open);
    int32_t End();
    int32_t ReadFile(int32_t slot, const char* path, int32_t copies);
    int32_t ReadBytes(int32_t slot, const void* image, int32_t copies);
    int32_t Play(int32_t slot);
    int32_t PlayEx(int32_t slot, int32_t pan, int32_t volume, int32_t flags);
    int32_t Loop(int32_t slot);
    int32_t Stop(int32_t slot, int32_t mode);
    int32_t Pitch(int32_t slot, int32_t change);
    int32_t SetPitch(int32_t slot, int32_t rate);
    int32_t GetPitch(int32_t slot);
    int32_t PanBy(int32_t slot, int32_t change);
    int32_t SetPan(int32_t slot, int32_t pan);
    int32_t VolumeBy(int32_t slot, int32_t change);
    int32_t SetVolume(int32_t slot, int32_t volume);
    int32_t GetPosition(int32_t slot);
    int32_t SetPosition(int32_t slot, int32_t position);
    int32_t GetBufferSize(int32_t slot);

    // The copy to start next, or -1 when none can start.
    int PickCopy(WaveSlot& slot);

    bool WaveReady = false;
    void* Window = nullptr;
    std::array<WaveSlot, kSlotCount> Slots;

  private:
    using Loader = std::function<bool(platform::Sound&)>;
    int32_t Load(int32_t slot, const Loader& load, int32_t copies);
    void Empty(WaveSlot& slot);
    // The slot when it holds a sound, else null.
    WaveSlot* Usable(int32_t slot);
    int32_t SetFrequencyOnAll(WaveSlot& s, int64_t hz);
    int32_t SetPanOnAll(WaveSlot& s, int64_t pan);
    int32_t SetVolumeOnAll(WaveSlot& s, int64_t volume);

    platform::Mixer& mixer_;
};

// The library's own player and mixer.
WavePlayer& Player();

} // namespace warble::wave
