// Our small mixer on one SDL audio device: static sound buffers with stop and rewind, play once
// or looping, volume and pan in hundredths of a decibel, playback frequency, play cursor and
// copies that share one sample memory.
//
// Devices: the SDL audio device; the silent device, which keeps time without a sound card
// (cursors advance, sounds end); and the manual device, whose samples a test pulls with Render.
// The audio thread mixes under a lock that the other calls only hold for a few assignments:
// nothing is allocated or freed while it is held with a device running.
#pragma once

#include "platform/mixer/sound_data.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

constexpr int32_t kVolumeMin = -10000; // silent
constexpr int32_t kVolumeMax = 0;      // full level
constexpr int32_t kPanMin = -10000;    // right channel silent
constexpr int32_t kPanMax = 10000;     // left channel silent
constexpr uint32_t kFrequencyMin = 100;
constexpr uint32_t kFrequencyMax = 100000;

// The final mix passes a soft limiter: samples up to the knee (-3 dBFS) are left as they are,
// louder ones bend towards the ceiling and never reach it, so the output never wraps or clips.
constexpr float kLimitKnee = 23198.0f; // 32768 x 10^(-3/20)
constexpr float kLimitCeiling = 32767.0f;

// Gain of an attenuation in hundredths of a decibel; -10000 and below is silence.
float GainOfHundredths(int32_t hundredths);

enum class DeviceKind { None, Sdl, Silent, Manual };

class Mixer {
  public:
    static constexpr int kDefaultRate = 44100;
    static constexpr int kDefaultCallbackFrames = 512;

    explicit Mixer(int voiceCapacity = 1024);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // --- Devices. Opening closes any device already open (and releases its buffers).
    // The SDL audio device of the current driver; false (and nothing open) when it cannot open.
    bool OpenSdl(int rate = kDefaultRate, int callbackFrames = kDefaultCallbackFrames);
    // The SDL device, or else the silent device with one warning line on stderr.
    void OpenDefault(const std::string& program);
    // Silent device keeping time by clockNs (nanoseconds; the steady clock when empty).
    void OpenSilent(std::function<uint64_t()> clockNs = {}, int rate = kDefaultRate);
    void OpenManual(int rate = kDefaultRate);
    // Stops the device and releases every buffer.
    void Close();
    bool IsOpen() const { return kind_ != DeviceKind::None; }
    DeviceKind Kind() const { return kind_; }
    int Rate() const { return rate_; }
    // The manual device: mixes the next frames into out (2 samples per frame).
    void Render(int16_t* out, int frames);
    // The SDL device's driver error when OpenSdl failed.
    const std::string& LastError() const { return lastError_; }

    // --- Buffers, by id; -1 when it cannot be made. Calls on a bad id fail and change nothing.
    int CreateBuffer(const Sound& sound);
    // A copy sharing the sample memory, with the original's frequency, volume and pan, stopped at 0.
    int Duplicate(int id);
    void Release(int id);
    bool Play(int id, bool looping);
    // Stops where it is; the position is kept.
    bool Stop(int id);
    bool IsPlaying(int id);
    // Positions and sizes are bytes of the file's format (frames times its block alignment).
    bool SetPosition(int id, uint32_t bytes);
    uint32_t Position(int id);
    uint32_t SizeBytes(int id);
    bool SetVolume(int id, int32_t hundredths); // limited to -10000 .. 0
    int32_t Volume(int id);
    bool SetPan(int id, int32_t hundredths); // limited to -10000 .. 10000
    int32_t Pan(int id);
    bool SetFrequency(int id, uint32_t hz); // limited to 100 .. 100000; 0 = the sound's own rate
    uint32_t Frequency(int id);
    bool SharesMemory(int a, int b);
    int BuffersInUse();
    // Since the last call: output samples (each channel counts) the limiter changed, and the
    // loudest sum it met, in sample units (above 32767 it would have clipped).
    struct LimiterStats {
        uint64_t Limited = 0;
        float LoudestSum = 0.0f;
    };
    LimiterStats TakeLimiterStats();

    // A buffer whose memory was lost cannot play until it is restored and refilled.
    bool IsLost(int id);
    bool Restore(int id, const SampleData& data);
    void LoseMemoryForTests(int id);
    // Makes Duplicate fail, as a platform without shared copies would.
    void RefuseDuplicatesForTests(bool refuse) { refuseDuplicates_ = refuse; }

    // When the last start of a buffer first reached the device.
    std::optional<std::chrono::steady_clock::time_point> FirstSampleTime(int id);

    // --- The sound-call log (for headless runs and tests): one line per call that changes a buffer.
    void SetCallLog(bool on);
    std::vector<std::string> TakeCallLog();

  private:
    struct Voice {
        bool Used = false;
        std::shared_ptr<const SampleData> Data; // empty while lost
        const int16_t* Samples = nullptr;
        uint32_t Frames = 0;
        uint32_t BaseRate = 0;
        uint32_t Rate = 0;
        uint32_t BlockAlign = 0;
        // The cursor: a whole frame plus Frac / device rate of the next; each device frame adds
        // Rate / device rate, kept exact as StepWhole + StepFrac / device rate.
        uint64_t Index = 0;
        uint32_t Frac = 0;
        uint32_t StepWhole = 0;
        uint32_t StepFrac = 0;
        bool Playing = false;
        bool Looping = false;
        int32_t Volume = 0;
        int32_t Pan = 0;
        float GainLeft = 1.0f;
        float GainRight = 1.0f;
        bool StartPending = false;
        bool Started = false;
        std::chrono::steady_clock::time_point FirstSample{};
    };

    static void SdlCallback(void* self, uint8_t* stream, int len);
    void OpenCommon(DeviceKind kind, int rate);
    void MixLocked(int16_t* out, int frames);
    void RenderVoice(Voice& v, float* acc, int frames, std::chrono::steady_clock::time_point now);
    void AdvanceVoice(Voice& v, uint64_t frames);
    void CatchUpLocked();
    void UpdateGains(Voice& v);
    void UpdateStep(Voice& v);
    Voice* Find(int id);
    // Sets a gain field (volume or pan) of one voice and its channel gains; logs the call.
    bool SetGainField(int id, int32_t Voice::*field, int32_t value, const char* name);
    template <typename T> T ReadField(int id, T Voice::*field);
    int FreeVoiceLocked() const;
    bool Logging() const { return logging_.load(std::memory_order_relaxed); }
    void Log(const std::string& line);

    static constexpr int kChunkFrames = 256;

    std::mutex mutex_;
    std::vector<Voice> voices_;
    std::array<float, 2 * kChunkFrames> acc_{};
    LimiterStats limiter_;
    DeviceKind kind_ = DeviceKind::None;
    int rate_ = kDefaultRate;
    uint32_t sdlDevice_ = 0;
    bool audioUpWithoutDevice_ = false; // the audio system is up without a device
    std::string lastError_;
    std::function<uint64_t()> clockNs_;
    uint64_t silentStartNs_ = 0;
    uint64_t silentFrames_ = 0;

    bool refuseDuplicates_ = false;

    std::mutex logMutex_;
    std::atomic<bool> logging_{false};
    std::vector<std::string> log_;
};

// The game's mixer.
Mixer& GameMixer();

} // namespace platform
