// The default output: a software synthesizer with the system's General MIDI soundfont, playing on
// its own audio driver. The soundfont loads on a worker thread from construction on; the audio
// driver opens there too, once the output is first opened (a program that only loads the library
// opens no audio device). Messages that arrive before it is ready keep the channel settings they
// carry (programs, controllers, bends) and apply them once it is, notes are dropped. When no audio
// device, synthesizer or soundfont can be had the output is silent: it opens, accepts and drops
// everything.
#pragma once

#include "warble/midi/output.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The synthesizer library's own type names, declared as its header declares them.
typedef struct _fluid_hashtable_t fluid_settings_t;        // NOLINT(bugprone-reserved-identifier)
typedef struct _fluid_synth_t fluid_synth_t;               // NOLINT(bugprone-reserved-identifier)
typedef struct _fluid_audio_driver_t fluid_audio_driver_t; // NOLINT(bugprone-reserved-identifier)

namespace warble::midi {

class SynthOutput final : public MidiOutput {
  public:
    struct Options {
        std::string SoundFont = "/usr/share/sounds/sf2/default-GM.sf2";
        // Tried in order; the first that opens plays. SDL first: its sound server client wakes
        // about twice a block, the synthesizer's own "pulseaudio" driver about twelve times (its
        // stream is fed a quarter block at a time), which cost more than the synthesis itself.
        // The output holds a reference on SDL's audio while its "sdl2" driver plays.
        std::vector<std::string> Drivers = {"sdl2", "pulseaudio", "pipewire", "alsa"};
        // No audio driver: the owner pulls samples from Synth() (tests, offline rendering).
        bool RenderOnly = false;
        double Gain = 0.6; // the synthesizer's own default is quiet
        // Frames per audio block: messages take effect at the next block. 1024 (23 ms, about two
        // sequencer ticks) keeps the sound server's wake-ups few; smaller blocks cost several
        // times the CPU of the synthesis itself.
        int PeriodSize = 1024;
        int Periods = 3;
        double SampleRate = 44100.0;
        // Writes one line to stderr when the output ends up silent, once it has been opened.
        bool AnnounceSilence = false;

        static Options System();
    };
    enum class State { Loading, Ready, Silent };

    explicit SynthOutput(Options options);
    ~SynthOutput() override;
    SynthOutput(const SynthOutput&) = delete;
    SynthOutput& operator=(const SynthOutput&) = delete;

    bool Open() override;
    void Close() override;
    bool IsOpen() const override { return open_; }
    void SendShort(uint32_t message) override;
    int32_t SendLong(const uint8_t* bytes, uint32_t length) override;
    void Reset() override;

    State CurrentState() const { return state_.load(); }
    // Blocks until loading has finished; true when the synthesizer plays. With an audio driver
    // loading finishes only after the first Open.
    bool WaitUntilLoaded();
    // Why the output is silent (empty otherwise). Read it after loading has finished.
    const std::string& SilentReason() const { return silentReason_; }
    // The synthesizer once Ready, else null.
    fluid_synth_t* Synth() const { return state_.load() == State::Ready ? synth_ : nullptr; }

  private:
    void Load();
    bool OpenDriver();
    void GoSilent(std::string reason, bool withLog = true);
    void AnnounceSilenceOnce();
    void Apply(uint32_t message);
    void KeepPending(uint32_t message);
    void FlushPending();

    Options options_;
    std::atomic<State> state_{State::Loading};
    std::string silentReason_;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_audio_driver_t* driver_ = nullptr;
    bool startedSdlAudio_ = false;
    bool open_ = false;

    // The first Open asks the loader for the audio driver; the destructor tells it to give up.
    std::mutex wakeMutex_;
    std::condition_variable wake_;
    std::atomic<bool> openAsked_{false};
    bool quitting_ = false;
    std::atomic<bool> announced_{false};

    // Channel settings received while loading; -1 = none.
    bool pendingAny_ = false;
    std::array<int16_t, 16> pendingProgram_{};
    std::array<int32_t, 16> pendingBend_{};
    std::array<std::array<int16_t, 128>, 16> pendingController_{};

    std::thread loader_;
};

} // namespace warble::midi
