/*
 * Mixes sounds into 16-bit stereo through a fixed set of voices; the id a caller holds is a
 * voice's index. An SDL device pulls frames through its callback, a manual one gives them out in
 * Render, and a silent one only moves the positions on by a clock when a call needs them current.
 * One of these must be open before CreateBuffer succeeds, and opening or closing resets every
 * voice. mutex_ guards the voices against the callback, and methods ending in Locked expect it
 * held. The call log has its own mutex, taken after mutex_ is released.
 */
#include "platform/mixer/mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

uint64_t SteadyNs() {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count());
}

// SDL's audio back ends print their own noise on stderr when no card is there; the caller
// reports the failure in one line of its own instead.
class StderrSilenced {
  public:
    StderrSilenced() {
        // Text already buffered must still reach the real stderr. Descriptor 2 belongs to the
        // whole process, so other threads are silenced too while this object lives.
        std::fflush(stderr);
        saved_ = ::dup(2);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Without a saved copy there would be no way back, so stderr is then left alone.
        if (saved_ >= 0 && null >= 0) ::dup2(null, 2);
        if (null >= 0) ::close(null);
    }
    ~StderrSilenced() {
        // Pushes what was buffered meanwhile into the null device before the real stderr returns.
        std::fflush(stderr);
        if (saved_ >= 0) {
            ::dup2(saved_, 2);
            ::close(saved_);
        }
    }
    StderrSilenced(const StderrSilenced&) = delete;
    StderrSilenced& operator=(const StderrSilenced&) = delete;

  private:
    int saved_ = -1;
};

// The limiter's curve; its knee and ceiling are in mixer.h.
float SoftLimit(float s) {
    const float a = std::fabs(s);
    if (a <= kLimitKnee) return s;
    // Above the knee the curve bends with slope 1 and approaches the ceiling without reaching it.
    constexpr float range = kLimitCeiling - kLimitKnee;
    // Measures the excess in units of the room between knee and ceiling. An excess of 1 ends
    // halfway up that room, an excess of 3 three quarters up.
    const float over = (a - kLimitKnee) / range;
    const float limited = kLimitKnee + range * over / (1.0f + over);
    return s < 0 ? -limited : limited;
}

} // namespace

// The unit is a hundredth of a decibel of amplitude: -2000 gives 0.1 and -600 about 0.5. The
// minimum gives exactly 0, which RenderVoice uses to skip the sample work.
float GainOfHundredths(int32_t hundredths) {
    if (hundredths <= kVolumeMin) return 0.0f;
    if (hundredths >= 0) return 1.0f;
    return static_cast<float>(std::pow(10.0, hundredths / 2000.0));
}

// At least one voice exists whatever is asked for. The list is not resized afterwards, so pointers
// into it hold while the mutex is held.
Mixer::Mixer(int voiceCapacity) : voices_(static_cast<size_t>(std::max(voiceCapacity, 1))) {}

Mixer::~Mixer() {
    Close();
    // Covers an audio system left up by a failed open; Close shuts it down only together with a
    // device.
    if (audioUpWithoutDevice_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Mixer::OpenCommon(DeviceKind kind, int rate) {
    kind_ = kind;
    rate_ = rate;
}

bool Mixer::OpenSdl(int rate, int callbackFrames) {
    Close();
    lastError_.clear();
    SDL_AudioDeviceID device = 0;
    {
        StderrSilenced quiet;
        // SDL counts initialisations, so one kept from a failed open is used again instead of
        // being counted twice.
        if (audioUpWithoutDevice_ || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            audioUpWithoutDevice_ = true;
            SDL_AudioSpec want{};
            SDL_AudioSpec have{};
            want.freq = rate;
            want.format = AUDIO_S16SYS;
            want.channels = 2;
            want.samples = static_cast<Uint16>(callbackFrames);
            want.callback = &Mixer::SdlCallback;
            want.userdata = this;
            // Allowing no changes makes SDL convert to whatever the hardware takes, so the
            // callback gets exactly the format asked for and have needs no check.
            device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        }
        if (device == 0) lastError_ = SDL_GetError();
    }
    // After a failed open the audio system stays up until the mixer goes: shutting it down waits
    // for its device-watching thread (a tenth of a second), which start-up cannot afford.
    if (device == 0) return false;
    audioUpWithoutDevice_ = false; // the open device holds it now; Close releases both
    {
        std::lock_guard lock(mutex_);
        OpenCommon(DeviceKind::Sdl, rate);
        sdlDevice_ = device;
    }
    // SDL opens a device paused. The callback starts only here, once the rate and the device id
    // are in place.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void Mixer::OpenDefault(const std::string& program) {
    if (OpenSdl()) return;
    std::fprintf(stderr, "%s: warning: no sound device could be opened (%s); sound is off\n", program.c_str(),
                 lastError_.empty() ? "no driver" : lastError_.c_str());
    std::fflush(stderr);
    // Voices still advance and end on time without a device, so code that waits for a sound to
    // finish goes on working.
    OpenSilent();
}

void Mixer::OpenSilent(std::function<uint64_t()> clockNs, int rate) {
    Close();
    std::lock_guard lock(mutex_);
    clockNs_ = clockNs ? std::move(clockNs) : std::function<uint64_t()>(SteadyNs);
    // The start time and the frame count belong together: CatchUpLocked compares the frames due
    // since this instant with silentFrames_.
    silentStartNs_ = clockNs_();
    silentFrames_ = 0;
    OpenCommon(DeviceKind::Silent, rate);
}

void Mixer::OpenManual(int rate) {
    Close();
    std::lock_guard lock(mutex_);
    OpenCommon(DeviceKind::Manual, rate);
}

void Mixer::Close() {
    uint32_t device = 0;
    {
        // The id is taken and zeroed in one step, so a second Close finds nothing to close.
        std::lock_guard lock(mutex_);
        device = sdlDevice_;
        sdlDevice_ = 0;
    }
    // Not under the lock: closing waits for a callback that may be waiting for it.
    if (device != 0) {
        SDL_CloseAudioDevice(device);
        // Gives back the one initialisation that OpenSdl left to the open device.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // No callback runs any more, so the sample memory may be freed under the lock.
    std::lock_guard lock(mutex_);
    // Drops each voice's share of its sample data; ids handed out before this are no longer valid.
    for (Voice& v : voices_) v = Voice{};
    kind_ = DeviceKind::None;
    clockNs_ = nullptr;
}

void Mixer::SdlCallback(void* self, uint8_t* stream, int len) {
    auto* mixer = static_cast<Mixer*>(self);
    std::lock_guard lock(mixer->mutex_);
    // A frame is two 16-bit samples, 4 bytes, so len 4096 asks for 1024 frames.
    mixer->MixLocked(reinterpret_cast<int16_t*>(stream), len / 4);
}

void Mixer::Render(int16_t* out, int frames) {
    std::lock_guard lock(mutex_);
    // Other kinds get silence and their voices stay where they are, so a stray call cannot eat
    // frames of running playback.
    if (kind_ != DeviceKind::Manual) {
        std::fill(out, out + 2 * frames, int16_t{0});
        return;
    }
    MixLocked(out, frames);
}

void Mixer::MixLocked(int16_t* out, int frames) {
    // Read once, so all voices that start in this call share one start time.
    const Clock::time_point now = Clock::now();
    while (frames > 0) {
        // Long requests are cut into pieces, so acc_ is never filled beyond kChunkFrames stereo
        // frames.
        const int n = std::min(frames, kChunkFrames);
        std::fill(acc_.begin(), acc_.begin() + 2 * n, 0.0f);
        for (Voice& v : voices_) {
            if (v.Used && v.Playing) RenderVoice(v, acc_.data(), n, now);
        }
        // The sum is kept in float, so loud voices may add up beyond 16 bits before the limiter
        // bends them back. The statistics look at the sum before limiting and count single
        // samples, not frames.
        for (int i = 0; i < 2 * n; ++i) {
            const float s = acc_[static_cast<size_t>(i)];
            const float level = std::fabs(s);
            limiter_.LoudestSum = std::max(limiter_.LoudestSum, level);
            if (level > kLimitKnee) ++limiter_.Limited;
            out[i] = static_cast<int16_t>(std::lrint(SoftLimit(s)));
        }
        out += 2 * n;
        frames -= n;
    }
}

void Mixer::RenderVoice(Voice& v, float* acc, int frames, Clock::time_point now) {
    if (!v.Samples || v.Frames == 0) {
        v.Playing = false;
        return;
    }
    // SetPosition may leave a voice exactly at its end. A single play then stops without a sound,
    // and a loop wraps to its beginning.
    if (v.Index >= v.Frames) {
        if (!v.Looping) {
            v.Playing = false;
            v.Index = 0;
            v.Frac = 0;
            return;
        }
        v.Index %= v.Frames;
    }
    // Comes after the checks above, so a voice with nothing to play reports no start.
    if (v.StartPending) {
        v.StartPending = false;
        v.Started = true;
        v.FirstSample = now;
    }
    const int16_t* s = v.Samples;
    const float gl = v.GainLeft, gr = v.GainRight;
    // A silent voice skips the interpolation but its position still moves, so raising the volume
    // later finds it at the right place.
    const bool silent = gl == 0.0f && gr == 0.0f;
    const uint32_t rate = static_cast<uint32_t>(rate_);
    const float perFrac = 1.0f / static_cast<float>(rate);
    for (int i = 0; i < frames; ++i) {
        if (!silent) {
            const uint32_t idx = static_cast<uint32_t>(v.Index);
            // The frame to blend towards: a loop's last frame leads into frame 0, a single play's
            // last frame is held.
            const uint32_t next = idx + 1 < v.Frames ? idx + 1 : (v.Looping ? 0 : idx);
            const float frac = static_cast<float>(v.Frac) * perFrac;
            const float l0 = s[2 * idx], r0 = s[2 * idx + 1];
            const float l = l0 + (s[2 * next] - l0) * frac;
            const float r = r0 + (s[2 * next + 1] - r0) * frac;
            acc[2 * i] += l * gl;
            acc[2 * i + 1] += r * gr;
        }
        v.Index += v.StepWhole;
        v.Frac += v.StepFrac;
        // Frac and StepFrac are both below rate, so their sum is below twice the rate and one
        // subtraction is enough.
        if (v.Frac >= rate) {
            v.Frac -= rate;
            ++v.Index;
        }
        if (v.Index >= v.Frames) {
            if (!v.Looping) {
                v.Playing = false;
                v.Index = 0;
                v.Frac = 0;
                return;
            }
            v.Index %= v.Frames; // a step can span several loops of a short sound
        }
    }
}

// Moves a voice as RenderVoice would, but by arithmetic on whole stretches and without reading
// samples. Start, wrap and end must follow the same rules in both.
void Mixer::AdvanceVoice(Voice& v, uint64_t frames) {
    if (!v.Samples || v.Frames == 0) {
        v.Playing = false;
        return;
    }
    if (v.StartPending) {
        v.StartPending = false;
        v.Started = true;
        v.FirstSample = Clock::now();
    }
    const uint64_t rate = static_cast<uint64_t>(rate_);
    while (frames > 0) {
        // Pieces of at most 2^20 frames keep StepFrac * n below 2^52, well inside 64 bits.
        const uint64_t n = std::min<uint64_t>(frames, uint64_t{1} << 20);
        frames -= n;
        // A 22050 Hz sound at 44100 Hz, moved 3 frames from the start: frac is 66150, which gives
        // index 1 and leaves 22050, so the position is 1.5.
        const uint64_t frac = v.Frac + v.StepFrac * n;
        const uint64_t index = v.Index + v.StepWhole * n + frac / rate;
        v.Frac = static_cast<uint32_t>(frac % rate);
        if (index >= v.Frames) {
            if (!v.Looping) {
                v.Playing = false;
                v.Index = 0;
                v.Frac = 0;
                return;
            }
            v.Index = index % v.Frames;
        } else {
            v.Index = index;
        }
    }
}

void Mixer::CatchUpLocked() {
    if (kind_ != DeviceKind::Silent) return;
    const uint64_t elapsed = clockNs_() - silentStartNs_;
    // Counting from the start rather than from the last call keeps rounding from adding up. A
    // 64-bit integer product would overflow after about five days at 44100 Hz, hence long double.
    const uint64_t due = static_cast<uint64_t>(static_cast<long double>(elapsed) * rate_ / 1e9L);
    if (due <= silentFrames_) return;
    const uint64_t frames = due - silentFrames_;
    silentFrames_ = due;
    for (Voice& v : voices_) {
        if (v.Used && v.Playing) AdvanceVoice(v, frames);
    }
}

// Pan only weakens the side it moves away from. Volume -500 with pan 1000 gives -1500 on the left
// and leaves -500 on the right.
void Mixer::UpdateGains(Voice& v) {
    v.GainLeft = GainOfHundredths(v.Volume + (v.Pan > 0 ? -v.Pan : 0));
    v.GainRight = GainOfHundredths(v.Volume + (v.Pan < 0 ? v.Pan : 0));
}

// Splits the step per output frame into whole source frames and a remainder in units of 1/rate, so
// positions are exact and do not drift. A 48000 Hz sound at 44100 Hz steps 1 whole frame and
// 3900/44100.
void Mixer::UpdateStep(Voice& v) {
    const uint32_t rate = static_cast<uint32_t>(std::max(rate_, 1));
    v.StepWhole = v.Rate / rate;
    v.StepFrac = v.Rate % rate;
}

// Takes the lowest free index, so a released id may soon name another sound; callers must forget
// it on release.
int Mixer::FreeVoiceLocked() const {
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (!voices_[i].Used) return static_cast<int>(i);
    }
    return -1;
}

// Null for an id out of range or not in use. The pointer is good only while the caller holds
// mutex_.
Mixer::Voice* Mixer::Find(int id) {
    if (id < 0 || static_cast<size_t>(id) >= voices_.size() || !voices_[static_cast<size_t>(id)].Used) {
        return nullptr;
    }
    return &voices_[static_cast<size_t>(id)];
}

int Mixer::CreateBuffer(const Sound& sound) {
    // SetPosition divides by BlockAlign, so a sound with zero there must not get in.
    if (!sound.Data || sound.Data->Frames() == 0 || sound.BlockAlign == 0) return -1;
    int id = -1;
    {
        std::lock_guard lock(mutex_);
        if (kind_ == DeviceKind::None) return -1;
        CatchUpLocked();
        id = FreeVoiceLocked();
        if (id < 0) return -1;
        Voice& v = voices_[static_cast<size_t>(id)];
        v = Voice{};
        v.Used = true;
        v.Data = sound.Data;
        v.Samples = v.Data->Samples.data();
        v.Frames = v.Data->Frames();
        // Rate may change later; BaseRate stays, for SetFrequency(0) to return to.
        v.BaseRate = std::clamp(sound.Rate, kFrequencyMin, kFrequencyMax);
        v.Rate = v.BaseRate;
        v.BlockAlign = sound.BlockAlign;
        UpdateStep(v);
        UpdateGains(v);
    }
    if (Logging())
        Log("create " + std::to_string(id) + " rate " + std::to_string(sound.Rate) + " bytes " +
            std::to_string(sound.Data->Frames() * sound.BlockAlign));
    return id;
}

// The copy shares the sample memory and takes over rate, volume and pan, but begins stopped at
// position 0. An original whose memory is lost cannot be duplicated.
int Mixer::Duplicate(int original) {
    int id = -1;
    {
        std::lock_guard lock(mutex_);
        CatchUpLocked();
        Voice* src = Find(original);
        if (!src || !src->Data || refuseDuplicates_) return -1;
        id = FreeVoiceLocked();
        if (id < 0) return -1;
        Voice& v = voices_[static_cast<size_t>(id)];
        v = Voice{};
        v.Used = true;
        v.Data = src->Data;
        v.Samples = src->Samples;
        v.Frames = src->Frames;
        v.BaseRate = src->BaseRate;
        v.Rate = src->Rate;
        v.BlockAlign = src->BlockAlign;
        v.Volume = src->Volume;
        v.Pan = src->Pan;
        UpdateStep(v);
        UpdateGains(v);
    }
    if (Logging()) Log("duplicate " + std::to_string(id) + " of " + std::to_string(original));
    return id;
}

void Mixer::Release(int id) {
    // Outlives the lock below, so if this was the last share the memory is freed without making
    // the callback wait.
    std::shared_ptr<const SampleData> freed;
    {
        std::lock_guard lock(mutex_);
        Voice* v = Find(id);
        if (!v) return;
        freed = std::move(v->Data);
        *v = Voice{};
    }
    if (Logging()) Log("release " + std::to_string(id));
}

bool Mixer::Play(int id, bool looping) {
    {
        std::lock_guard lock(mutex_);
        // Settles the time up to now first; otherwise the silent device would charge the new sound
        // for time before it started.
        CatchUpLocked();
        Voice* v = Find(id);
        if (!v || !v->Data) return false;
        // Playing a voice that already plays changes only its looping and keeps position and start
        // time. A stopped one goes on from where it stopped.
        if (!v->Playing) {
            v->StartPending = true;
            v->Started = false;
        }
        v->Playing = true;
        v->Looping = looping;
    }
    if (Logging()) Log("play " + std::to_string(id) + (looping ? " loop" : " once"));
    return true;
}

bool Mixer::Stop(int id) {
    {
        std::lock_guard lock(mutex_);
        // The silent device credits the time played so far, so the position kept is that of this
        // moment.
        CatchUpLocked();
        Voice* v = Find(id);
        if (!v) return false;
        v->Playing = false;
        v->StartPending = false;
    }
    if (Logging()) Log("stop " + std::to_string(id));
    return true;
}

bool Mixer::IsPlaying(int id) {
    std::lock_guard lock(mutex_);
    CatchUpLocked();
    const Voice* v = Find(id);
    return v && v->Playing;
}

bool Mixer::SetPosition(int id, uint32_t bytes) {
    {
        std::lock_guard lock(mutex_);
        CatchUpLocked();
        Voice* v = Find(id);
        if (!v) return false;
        // Rounds down to a whole frame: with 4 bytes a frame, byte 10 is frame 2. Anything past
        // the end becomes the end itself, which RenderVoice handles.
        const uint32_t frame = std::min(bytes / v->BlockAlign, v->Frames);
        v->Index = frame;
        v->Frac = 0;
    }
    if (Logging()) Log("position " + std::to_string(id) + " " + std::to_string(bytes));
    return true;
}

uint32_t Mixer::Position(int id) {
    std::lock_guard lock(mutex_);
    CatchUpLocked();
    const Voice* v = Find(id);
    if (!v) return 0;
    const uint32_t frame = static_cast<uint32_t>(std::min<uint64_t>(v->Index, v->Frames));
    // Counts in the sound's own BlockAlign, the same unit SetPosition takes, not in the 16-bit
    // stereo frames being mixed.
    return frame * v->BlockAlign;
}

uint32_t Mixer::SizeBytes(int id) {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v ? v->Frames * v->BlockAlign : 0;
}

// Serves volume and pan, since both gains depend on both fields. No catching up is needed, as a
// gain does not affect the position.
bool Mixer::SetGainField(int id, int32_t Voice::*field, int32_t value, const char* name) {
    {
        std::lock_guard lock(mutex_);
        Voice* v = Find(id);
        if (!v) return false;
        v->*field = value;
        UpdateGains(*v);
    }
    if (Logging()) Log(std::string(name) + " " + std::to_string(id) + " " + std::to_string(value));
    return true;
}

// An unknown id reads as zero.
template <typename T> T Mixer::ReadField(int id, T Voice::*field) {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v ? v->*field : T{};
}

bool Mixer::SetVolume(int id, int32_t hundredths) {
    return SetGainField(id, &Voice::Volume, std::clamp(hundredths, kVolumeMin, kVolumeMax), "volume");
}

int32_t Mixer::Volume(int id) {
    return ReadField(id, &Voice::Volume);
}

bool Mixer::SetPan(int id, int32_t hundredths) {
    return SetGainField(id, &Voice::Pan, std::clamp(hundredths, kPanMin, kPanMax), "pan");
}

int32_t Mixer::Pan(int id) {
    return ReadField(id, &Voice::Pan);
}

bool Mixer::SetFrequency(int id, uint32_t hz) {
    uint32_t rate = 0;
    {
        std::lock_guard lock(mutex_);
        // Frames already due must pass at the old rate before the step changes.
        CatchUpLocked();
        Voice* v = Find(id);
        if (!v) return false;
        v->Rate = hz == 0 ? v->BaseRate : std::clamp(hz, kFrequencyMin, kFrequencyMax);
        UpdateStep(*v);
        rate = v->Rate;
    }
    if (Logging()) Log("frequency " + std::to_string(id) + " " + std::to_string(rate));
    return true;
}

uint32_t Mixer::Frequency(int id) {
    return ReadField(id, &Voice::Rate);
}

// Two voices that both lost their memory do not count as sharing.
bool Mixer::SharesMemory(int a, int b) {
    std::lock_guard lock(mutex_);
    const Voice* va = Find(a);
    const Voice* vb = Find(b);
    return va && vb && va->Data && va->Data == vb->Data;
}

// Reads and resets under one lock, so no block mixed in between goes uncounted.
Mixer::LimiterStats Mixer::TakeLimiterStats() {
    std::lock_guard lock(mutex_);
    return std::exchange(limiter_, LimiterStats{});
}

int Mixer::BuffersInUse() {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.Used; }));
}

bool Mixer::IsLost(int id) {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v && !v->Data;
}

bool Mixer::Restore(int id, const SampleData& data) {
    {
        std::lock_guard lock(mutex_);
        // An early check that saves copying the samples for a call that would be refused.
        const Voice* v = Find(id);
        if (!v || v->Frames != data.Frames()) return false;
    }
    auto fresh = std::make_shared<const SampleData>(data); // allocated outside the lock
    std::lock_guard lock(mutex_);
    // Looked up again because the voice may have been released or replaced while the lock was
    // free.
    Voice* v = Find(id);
    if (!v || v->Frames != fresh->Frames()) return false;
    // Memory that is still there is kept and the new copy dropped. The voice's position and
    // settings stay as they were in either case.
    if (v->Data) return true;
    v->Data = std::move(fresh);
    v->Samples = v->Data->Samples.data();
    return true;
}

void Mixer::LoseMemoryForTests(int id) {
    // Declared before the lock, so it is destroyed after it and the memory is freed with the mutex
    // released.
    std::shared_ptr<const SampleData> freed;
    std::lock_guard lock(mutex_);
    Voice* v = Find(id);
    if (!v) return;
    v->Playing = false;
    v->StartPending = false;
    // Frames stays set, since Restore compares it with the new data.
    v->Samples = nullptr;
    freed.swap(v->Data);
}

std::optional<Clock::time_point> Mixer::FirstSampleTime(int id) {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    // Empty from Play until the voice's first frames are mixed or, on the silent device, until a
    // later call catches up. It is kept after a stop, until the next start.
    if (!v || !v->Started) return std::nullopt;
    return v->FirstSample;
}

void Mixer::SetCallLog(bool on) {
    std::lock_guard lock(logMutex_);
    logging_.store(on);
    if (!on) log_.clear();
}

std::vector<std::string> Mixer::TakeCallLog() {
    std::lock_guard lock(logMutex_);
    std::vector<std::string> out;
    out.swap(log_);
    return out;
}

void Mixer::Log(const std::string& line) {
    std::lock_guard lock(logMutex_);
    // Checked again under the lock, so a line that races with switching the log off does not land
    // in the cleared list.
    if (logging_.load(std::memory_order_relaxed)) log_.push_back(line);
}

// Built on first use and destroyed at program exit, which closes its device.
Mixer& GameMixer() {
    static Mixer mixer;
    return mixer;
}

} // namespace platform
