#include "warble/midi/synth_output.h"

#include <SDL.h>
#include <cstdio>
#include <dlfcn.h>
#include <fluidsynth.h>
#include <mutex>

namespace warble::midi {

namespace {

// The synthesizer's log goes here instead of stderr; the last error names the reason for silence.
struct LogState {
    std::mutex Mutex;
    std::string LastError;
};

// Never destroyed: the loader thread may still log while the process exits.
LogState& Log() {
    static LogState* state = new LogState;
    return *state;
}

void LogSink(int level, const char* message, void*) {
    if (level > FLUID_WARN || !message) return;
    std::lock_guard<std::mutex> lock(Log().Mutex);
    Log().LastError = message;
}

std::string TakeLastLogError() {
    std::lock_guard<std::mutex> lock(Log().Mutex);
    std::string s;
    s.swap(Log().LastError);
    return s;
}

// The system's sound library prints its own complaints while drivers are probed (a machine without
// a sound card gets a screenful). Its error handler is set to one that says nothing, when the
// library is loaded; our own line still names the reason for silence.
void QuietSoundLibrary(const char*, int, const char*, int, const char*, ...) {}

void SilenceSoundLibraryErrors() {
    void* lib = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!lib) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler")))
        set(&QuietSoundLibrary);
    dlclose(lib);
}

void RouteLog() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, LogSink, nullptr);
    });
}

} // namespace

SynthOutput::Options SynthOutput::Options::System() {
    Options o;
    o.AnnounceSilence = true;
    return o;
}

SynthOutput::SynthOutput(Options options) : options_(std::move(options)) {
    pendingProgram_.fill(-1);
    pendingBend_.fill(-1);
    for (auto& c : pendingController_) c.fill(-1);
    loader_ = std::thread([this] { Load(); });
}

SynthOutput::~SynthOutput() {
    {
        std::lock_guard lock(wakeMutex_);
        quitting_ = true;
    }
    wake_.notify_all();
    loader_.join();
    if (driver_) delete_fluid_audio_driver(driver_);
    if (synth_) delete_fluid_synth(synth_);
    if (settings_) delete_fluid_settings(settings_);
    if (startedSdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SynthOutput::AnnounceSilenceOnce() {
    if (!options_.AnnounceSilence || announced_.exchange(true)) return;
    std::fprintf(stderr, "warble: music is silent (%s)\n", silentReason_.c_str());
}

void SynthOutput::GoSilent(std::string reason, bool withLog) {
    const std::string detail = withLog ? TakeLastLogError() : std::string();
    silentReason_ = detail.empty() ? reason : reason + ": " + detail;
    if (driver_) delete_fluid_audio_driver(driver_);
    if (synth_) delete_fluid_synth(synth_);
    if (settings_) delete_fluid_settings(settings_);
    driver_ = nullptr;
    synth_ = nullptr;
    settings_ = nullptr;
    state_.store(State::Silent);
    // Said only when something was asked to play; Open says it when it comes later.
    if (openAsked_.load()) AnnounceSilenceOnce();
}

// FluidSynth's sdl2 driver plays on SDL's audio, which the program may not have started, and may
// shut down while the driver plays (the effects mixer closing its device): the output takes a
// reference of its own.
bool SynthOutput::OpenDriver() {
    SilenceSoundLibraryErrors();
    for (const std::string& name : options_.Drivers) {
        if (fluid_settings_setstr(settings_, "audio.driver", name.c_str()) != FLUID_OK) continue;
        const bool startSdl = name == "sdl2";
        if (startSdl && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) continue;
        driver_ = new_fluid_audio_driver(settings_, synth_);
        if (driver_) {
            startedSdlAudio_ = startSdl;
            return true;
        }
        if (startSdl) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return false;
}

void SynthOutput::Load() {
    RouteLog();
    settings_ = new_fluid_settings();
    if (!settings_) return GoSilent("no synthesizer settings");
    fluid_settings_setnum(settings_, "synth.gain", options_.Gain);
    fluid_settings_setnum(settings_, "synth.sample-rate", options_.SampleRate);
    fluid_settings_setint(settings_, "audio.period-size", options_.PeriodSize);
    fluid_settings_setint(settings_, "audio.periods", options_.Periods);
    // Float samples on every driver (SDL's device would otherwise get 16 bits).
    fluid_settings_setstr(settings_, "audio.sample-format", "float");
    synth_ = new_fluid_synth(settings_);
    if (!synth_) return GoSilent("no synthesizer");
    if (fluid_synth_sfload(synth_, options_.SoundFont.c_str(), 1) == FLUID_FAILED)
        return GoSilent("cannot load the soundfont " + options_.SoundFont);
    TakeLastLogError();
    if (!options_.RenderOnly) {
        {
            std::unique_lock lock(wakeMutex_);
            wake_.wait(lock, [this] { return quitting_ || openAsked_.load(); });
            if (!openAsked_.load()) return; // never opened: no device, nothing to say
        }
        if (!OpenDriver()) {
            std::string tried;
            for (const std::string& name : options_.Drivers) tried += (tried.empty() ? "" : ", ") + name;
            return GoSilent("no audio device opened (tried " + tried + ")", false);
        }
    }
    state_.store(State::Ready);
}

bool SynthOutput::WaitUntilLoaded() {
    while (state_.load() == State::Loading) std::this_thread::yield();
    return state_.load() == State::Ready;
}

bool SynthOutput::Open() {
    open_ = true;
    if (!openAsked_.load()) {
        {
            std::lock_guard lock(wakeMutex_);
            openAsked_.store(true);
        }
        wake_.notify_all();
    }
    if (state_.load() == State::Silent) AnnounceSilenceOnce();
    return true;
}

void SynthOutput::Close() {
    open_ = false;
}

void SynthOutput::SendShort(uint32_t message) {
    switch (state_.load()) {
    case State::Silent: return;
    case State::Loading: KeepPending(message); return;
    case State::Ready:
        if (pendingAny_) FlushPending();
        Apply(message);
        return;
    }
}

void SynthOutput::Apply(uint32_t message) {
    const int status = static_cast<int>(message & 0xFF);
    const int ch = status & 0x0F;
    const int d1 = static_cast<int>((message >> 8) & 0x7F);
    const int d2 = static_cast<int>((message >> 16) & 0x7F);
    switch (status & 0xF0) {
    case 0x80: fluid_synth_noteoff(synth_, ch, d1); break;
    case 0x90: fluid_synth_noteon(synth_, ch, d1, d2); break; // velocity 0 is a note-off
    case 0xA0: fluid_synth_key_pressure(synth_, ch, d1, d2); break;
    case 0xB0: fluid_synth_cc(synth_, ch, d1, d2); break;
    case 0xC0: fluid_synth_program_change(synth_, ch, d1); break;
    case 0xD0: fluid_synth_channel_pressure(synth_, ch, d1); break;
    case 0xE0: fluid_synth_pitch_bend(synth_, ch, d1 | (d2 << 7)); break;
    default:
        if (status == 0xFF) fluid_synth_system_reset(synth_);
        break;
    }
}

void SynthOutput::KeepPending(uint32_t message) {
    const int status = static_cast<int>(message & 0xFF);
    const int ch = status & 0x0F;
    const auto d1 = static_cast<int16_t>((message >> 8) & 0x7F);
    const auto d2 = static_cast<int16_t>((message >> 16) & 0x7F);
    switch (status & 0xF0) {
    case 0xB0: pendingController_[ch][d1] = d2; break;
    case 0xC0: pendingProgram_[ch] = d1; break;
    case 0xE0: pendingBend_[ch] = d1 | (d2 << 7); break;
    default: return; // notes from before the synthesizer was ready would sound late
    }
    pendingAny_ = true;
}

void SynthOutput::FlushPending() {
    pendingAny_ = false;
    for (int ch = 0; ch < 16; ++ch) {
        // A reset of all controllers first (songs send it before their settings, which it would
        // undo); bank select before the program change it selects for.
        for (int cc : {121, 0, 32})
            if (pendingController_[ch][cc] >= 0) fluid_synth_cc(synth_, ch, cc, pendingController_[ch][cc]);
        if (pendingProgram_[ch] >= 0) fluid_synth_program_change(synth_, ch, pendingProgram_[ch]);
        for (int cc = 1; cc < 128; ++cc)
            if (cc != 32 && cc != 121 && pendingController_[ch][cc] >= 0)
                fluid_synth_cc(synth_, ch, cc, pendingController_[ch][cc]);
        if (pendingBend_[ch] >= 0) fluid_synth_pitch_bend(synth_, ch, pendingBend_[ch]);
        pendingProgram_[ch] = -1;
        pendingBend_[ch] = -1;
        pendingController_[ch].fill(-1);
    }
}

int32_t SynthOutput::SendLong(const uint8_t* bytes, uint32_t length) {
    if (state_.load() != State::Ready || !bytes) return kLongSent;
    if (pendingAny_) FlushPending();
    // F0 data F7, or the escape form F7 F0 data F7: the synthesizer takes the data alone.
    uint32_t at = 0;
    if (length > 0 && bytes[0] == 0xF7) at = 1;
    if (at >= length || bytes[at] != 0xF0) return kLongSent; // no system-exclusive message
    ++at;
    uint32_t end = length;
    if (end > at && bytes[end - 1] == 0xF7) --end;
    if (end <= at) return kLongSent;
    const int r = fluid_synth_sysex(synth_, reinterpret_cast<const char*>(bytes + at),
                                    static_cast<int>(end - at), nullptr, nullptr, nullptr, 0);
    return r == FLUID_OK ? kLongSent : kLongFailed;
}

void SynthOutput::Reset() {
    switch (state_.load()) {
    case State::Silent: return;
    case State::Loading:
        pendingBend_.fill(-1);
        for (auto& c : pendingController_) c.fill(-1);
        return;
    case State::Ready:
        if (pendingAny_) FlushPending();
        for (int ch = 0; ch < 16; ++ch) {
            fluid_synth_cc(synth_, ch, 123, 0); // all notes off
            fluid_synth_cc(synth_, ch, 121, 0); // reset all controllers
        }
        return;
    }
}

} // namespace warble::midi
