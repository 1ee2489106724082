/*
 * Turns slot numbers and script-scale values into calls on a mixer, with a fixed array of slots as
 * the shared state. Loading fills a slot with one or more mixer buffers, and playing picks one of
 * those buffers, starts it and leaves the slot loaded. Pitch, pan and volume changes are limited
 * to the mixer's range, stored in the slot and then sent to its buffers. Init must succeed before
 * a load can yield a sound, since Load skips the loader while the device is not ready. Slot
 * numbers are limited first, so 40 acts on slot 30.
 */
#include "warble/wave/wave_player.h"

#include "platform/mixer/wave_reader.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace warble::wave {

namespace {

int32_t Limit(int64_t v, int64_t lo, int64_t hi) {
    return static_cast<int32_t>(std::clamp(v, lo, hi));
}

} // namespace

// Gives the slot's buffers back to the mixer and clears what described the sound. EverLoaded and
// Copies stay as they are, and GetPosition relies on the first to tell an emptied slot from one
// that was never loaded.
void WavePlayer::Empty(WaveSlot& s) {
    for (int id : s.Buffers) {
        mixer_.Stop(id);
        mixer_.Release(id);
    }
    s.Buffers.clear();
    s.Loaded = 0;
    s.Current = 0;
    s.Frequency = 0;
    s.BaseFrequency = 0;
    s.Volume = 0;
    s.Pan = 0;
    s.DataBytes = 0;
    s.Sound = {};
}

int32_t WavePlayer::Init(void* window, const DeviceOpener& open) {
    // A second start without an end first releases what the first one holds.
    if (WaveReady) End();
    // When the device does not open, the player stays not ready and Window keeps its earlier
    // value.
    if (!open(mixer_)) return 0;
    for (WaveSlot& s : Slots) Empty(s);
    Window = window;
    WaveReady = true;
    return 1;
}

int32_t WavePlayer::End() {
    const int32_t was = WaveReady ? 1 : 0;
    if (WaveReady) {
        // The buffers belong to the mixer, so they are released while it is still open.
        for (WaveSlot& s : Slots) Empty(s);
        mixer_.Close();
    }
    WaveReady = false;
    return was;
}

// Replaces the slot's sound, all copies or none. The old sound goes first, so a failed load leaves
// the slot empty rather than with its former sound. The result tells only whether this was the
// first load of the slot, not whether it worked: a bad file in a fresh slot still gives 1, and the
// next load gives 0.
int32_t WavePlayer::Load(int32_t slot, const Loader& load, int32_t copies) {
    WaveSlot& s = Slots[static_cast<size_t>(LimitSlot(slot))];
    const uint8_t wasLoaded = s.EverLoaded;
    s.Copies = copies;
    if (s.Loaded || !s.Buffers.empty()) Empty(s);
    // Zero or negative requests still make one copy, while Copies keeps the number as it was asked
    // for.
    const int32_t n = std::max(copies, 1);
    try {
        platform::Sound sound;
        const int first = WaveReady && load(sound) ? mixer_.CreateBuffer(sound) : -1;
        if (first >= 0) {
            s.Buffers.push_back(first);
            for (int32_t i = 1; i < n; ++i) {
                int copy = mixer_.Duplicate(first);
                if (copy < 0) {
                    // When the mixer cannot duplicate the first buffer, the loader runs again and
                    // a buffer is made from its result.
                    platform::Sound again;
                    if (load(again)) copy = mixer_.CreateBuffer(again);
                }
                if (copy < 0) {
                    // One missing copy drops those already made, so a loaded slot has exactly n
                    // buffers.
                    Empty(s);
                    break;
                }
                s.Buffers.push_back(copy);
            }
        }
        // Still empty here when the device is not ready, the loader failed or a copy could not be
        // made; the slot then keeps its cleared values.
        if (!s.Buffers.empty()) {
            s.Frequency = s.BaseFrequency = mixer_.Frequency(first);
            s.Volume = 0;
            s.Pan = 0;
            s.Current = 0;
            s.DataBytes = static_cast<int32_t>(mixer_.SizeBytes(first));
            s.Sound = std::move(sound);
            s.Loaded = 1;
        }
    } catch (const std::bad_alloc&) {
        Empty(s);
    }
    // Set after failures too, including running out of memory.
    s.EverLoaded = 1;
    return wasLoaded ? 0 : 1;
}

int32_t WavePlayer::ReadFile(int32_t slot, const char* path, int32_t copies) {
    return Load(
        slot,
        [path](platform::Sound& out) {
            std::string error;
            return path && platform::LoadWaveFile(path, out, error);
        },
        copies);
}

// The image must be complete in memory, because its length is read from it: header bytes 24 08 00
// 00 give 2084, and with the 8 bytes before the counted part 2092 bytes are handed to the reader.
int32_t WavePlayer::ReadBytes(int32_t slot, const void* image, int32_t copies) {
    return Load(
        slot,
        [image](platform::Sound& out) {
            // An image comes without its size: its RIFF header gives it.
            const auto* bytes = static_cast<const uint8_t*>(image);
            if (!bytes || std::memcmp(bytes, "RIFF", 4) != 0) return false;
            const uint32_t riff = static_cast<uint32_t>(bytes[4]) | (static_cast<uint32_t>(bytes[5]) << 8) |
                                  (static_cast<uint32_t>(bytes[6]) << 16) |
                                  (static_cast<uint32_t>(bytes[7]) << 24);
            if (riff > platform::kMaxWaveFileBytes) return false;
            std::string error;
            return platform::LoadWave(bytes, 8 + static_cast<size_t>(riff), out, error, 14);
        },
        copies);
}

// The gate for the slot methods: on null, most of them answer with the limited slot number, while
// the getters answer 0.
WaveSlot* WavePlayer::Usable(int32_t slot) {
    WaveSlot& s = Slots[static_cast<size_t>(LimitSlot(slot))];
    if (!s.EverLoaded || !s.Loaded || s.Buffers.empty()) return nullptr;
    return &s;
}

// Stays on the current copy when it is idle, else moves to the next one. With three copies and
// Current 2 playing, copy 0 is taken; if that plays too, it is cut off and rewound. A single copy
// that is still playing is left alone and gives -1, so Play returns 0.
int WavePlayer::PickCopy(WaveSlot& s) {
    const int32_t n = static_cast<int32_t>(s.Buffers.size());
    if (s.Current < 0 || s.Current >= n) s.Current = 0;
    int id = s.Buffers[static_cast<size_t>(s.Current)];
    if (mixer_.IsPlaying(id)) {
        if (n == 1) return -1;
        s.Current = (s.Current + 1) % n;
        id = s.Buffers[static_cast<size_t>(s.Current)];
        if (mixer_.IsPlaying(id)) {
            mixer_.Stop(id);
            mixer_.SetPosition(id, 0);
        }
    }
    // A lost buffer must be refilled from the kept sound before it can be used.
    if (mixer_.IsLost(id) && !(s.Sound.Data && mixer_.Restore(id, *s.Sound.Data))) return -1;
    return id;
}

int32_t WavePlayer::Play(int32_t slot) {
    WaveSlot* s = Usable(slot);
    if (!s) return LimitSlot(slot);
    const int id = PickCopy(*s);
    return id >= 0 && mixer_.Play(id, false) ? 1 : 0;
}

int32_t WavePlayer::PlayEx(int32_t slot, int32_t pan, int32_t volume, int32_t flags) {
    WaveSlot* s = Usable(slot);
    if (!s) return LimitSlot(slot);
    const int id = PickCopy(*s);
    if (id < 0) return 0;
    // Pan and volume given here go to the picked copy only. The slot's stored values do not
    // change, so a later PanBy or VolumeBy counts from those instead.
    if (flags & 1) mixer_.SetPan(id, Limit(int64_t{pan} * 100, platform::kPanMin, platform::kPanMax));
    // Volume 100 becomes 0, 80 becomes -2000 and 0 becomes -10000.
    if (flags & 2) mixer_.SetVolume(id, Limit(int64_t{volume} * 100 - 10000, platform::kVolumeMin, 0));
    return mixer_.Play(id, false) ? 1 : 0;
}

int32_t WavePlayer::Loop(int32_t slot) {
    WaveSlot* s = Usable(slot);
    if (!s) return LimitSlot(slot);
    if (s->Buffers.size() != 1) return 0;
    const int id = PickCopy(*s);
    return id >= 0 && mixer_.Play(id, true) ? 1 : 0;
}

int32_t WavePlayer::Stop(int32_t slot, int32_t mode) {
    WaveSlot* s = Usable(slot);
    if (!s) return LimitSlot(slot);
    // The position is not reset here, so the next Play goes on from it. The result is 0 when the
    // mixer stopped the copy.
    if (mode == 1 && s->Buffers.size() == 1) return mixer_.Stop(s->Buffers[0]) ? 0 : 1;
    for (int id : s->Buffers) {
        mixer_.Stop(id);
        mixer_.SetPosition(id, 0);
    }
    return 1;
}

int32_t WavePlayer::SetFrequencyOnAll(WaveSlot& s, int64_t hz) {
    s.Frequency = static_cast<uint32_t>(Limit(hz, platform::kFrequencyMin, platform::kFrequencyMax));
    int32_t changed = 0;
    for (int id : s.Buffers) changed += mixer_.SetFrequency(id, s.Frequency) ? 1 : 0;
    return changed;
}

int32_t WavePlayer::Pitch(int32_t slot, int32_t change) {
    WaveSlot* s = Usable(slot);
    if (!s) return LimitSlot(slot);
    // A positive change adds Hz and a negative one sets a percentage of the current rate: from
    // 22050, 1000 gives 23050, -50 gives 11025 and -200 gives 44100. Zero sends the stored rate
    // again.
    int64_t hz = s->Frequency;
    if (change > 0) {
        hz += change;
    } else if (change < 0) {
        hz = -int64_t{change} * hz / 100; // a percentage, rounded down
    }
    return SetFrequencyOnAll(*s, hz);
}

int32_t WavePlayer::SetPitch(int32_t slot, int32_t rate) {
    WaveSlot* s = Usable(slot);
    if (!s) return LimitSlot(slot);
    return SetFrequencyOnAll(*s, rate);
}

int32_t WavePlayer::GetPitch(int32_t slot) {
    WaveSlot* s = Usable(slot);
    if (!s) return 0;
    return static_cast<int32_t>(mixer_.Frequency(s->Buffers[0]));
}

int32_t WavePlayer::SetPanOnAll(WaveSlot& s, int64_t pan) {
    s.Pan = Limit(pan, platform::kPanMin, platform::kPanMax);
    int32_t changed = 0;
    for (int id : s.Buffers) changed += mixer_.SetPan(id, s.Pan) ? 1 : 0;
    return changed;
}

int32_t WavePlayer::PanBy(int32_t slot, int32_t change) {
    WaveSlot* s = Usable(slot);
    if (!s) return LimitSlot(slot);
    // Widened to 64 bits before multiplying, so a huge change is limited instead of overflowing.
    return SetPanOnAll(*s, int64_t{s->Pan} + int64_t{change} * 100);
}

int32_t WavePlayer::SetPan(int32_t slot, int32_t pan) {
    WaveSlot* s = Usable(slot);
    if (!s) return LimitSlot(slot);
    return SetPanOnAll(*s, int64_t{pan} * 100);
}

int32_t WavePlayer::SetVolumeOnAll(WaveSlot& s, int64_t volume) {
    s.Volume = Limit(volume, platform::kVolumeMin, platform::kVolumeMax);
    int32_t changed = 0;
    for (int id : s.Buffers) changed += mixer_.SetVolume(id, s.Volume) ? 1 : 0;
    return changed;
}

int32_t WavePlayer::VolumeBy(int32_t slot, int32_t change) {
    WaveSlot* s = Usable(slot);
    if (!s) return LimitSlot(slot);
    return SetVolumeOnAll(*s, int64_t{s->Volume} + int64_t{change} * 100);
}

int32_t WavePlayer::SetVolume(int32_t slot, int32_t volume) {
    WaveSlot* s = Usable(slot);
    if (!s) return LimitSlot(slot);
    return SetVolumeOnAll(*s, int64_t{volume} * 100 - 10000);
}

int32_t WavePlayer::GetPosition(int32_t slot) {
    // Looks at the slot directly, since Usable returns null both for a slot never loaded (-1) and
    // for an empty one (0).
    const WaveSlot& raw = Slots[static_cast<size_t>(LimitSlot(slot))];
    if (!raw.EverLoaded) return -1;
    WaveSlot* s = Usable(slot);
    if (!s) return 0;
    return static_cast<int32_t>(mixer_.Position(s->Buffers[0]));
}

int32_t WavePlayer::SetPosition(int32_t slot, int32_t position) {
    WaveSlot* s = Usable(slot);
    if (!s) return LimitSlot(slot);
    const uint32_t bytes = static_cast<uint32_t>(Limit(position, 0, s->DataBytes));
    return mixer_.SetPosition(s->Buffers[0], bytes) ? 0 : 1;
}

int32_t WavePlayer::GetBufferSize(int32_t slot) {
    WaveSlot* s = Usable(slot);
    return s ? s->DataBytes : 0;
}

namespace {
struct Library {
    // Mixer must stay above Wave: members are built in this order and destroyed in reverse, and
    // Wave holds a reference to Mixer.
    platform::Mixer Mixer;
    WavePlayer Wave{Mixer};
};
} // namespace

WavePlayer& Player() {
    // Built on the first call and shared by later ones.
    static Library library;
    return library.Wave;
}

} // namespace warble::wave
