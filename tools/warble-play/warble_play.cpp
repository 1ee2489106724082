// warble-play: plays a Standard MIDI File or a WAV file through libwarble's C exports.
#include "tools/warble-play/options.h"
#include "warble/warble.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Plays one file through the library and shows its progress until it ends or a signal arrives.
// main parses the command line, checks the path, installs the signal handler and hands over to
// PlaySong or PlayWave. Each loads the file, applies the options, starts playback and then polls
// the position every 50 ms. Interrupted is the handler's only link to those loops, which test it
// each round. The exit code is 1 when playing cannot begin, 2 for a bad command line and 130 after
// a signal.
std::atomic<bool> Interrupted{false};
// Set by PlaySong before its first status line, because SongStatus reads it from here.
int32_t TempoPercent = 100;

void OnSignal(int) {
    // Does no more than set a flag, since very little may be called from a signal handler; the
    // playing loop sees it on its next round.
    Interrupted = true;
}

// Refuses what the library would only answer with 0: a path that is no readable regular file.
bool CheckFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        std::fprintf(stderr, "warble-play: %s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        std::fprintf(stderr, "warble-play: %s: not a regular file\n", path.c_str());
        return false;
    }
    return true;
}

class ProgressLine {
  public:
    ProgressLine() : terminal_(::isatty(STDOUT_FILENO) != 0) {}
    // On a terminal the line is rewritten in place; elsewhere one line every second.
    void Show(const std::string& text, bool force = false) {
        const auto now = std::chrono::steady_clock::now();
        if (terminal_) {
            // Erasing to the end of the line removes what a longer previous text left behind.
            std::printf("\r%s\033[K", text.c_str());
        } else if (force || now - lastLine_ >= std::chrono::seconds(1)) {
            std::printf("%s\n", text.c_str());
            lastLine_ = now;
        }
        // The terminal text ends without a newline, so line buffering alone would hold it back.
        std::fflush(stdout);
    }
    void Finish(const std::string& text) {
        // Forced, so the one-second limit cannot swallow the final status when output goes to a
        // file or pipe.
        Show(text, true);
        if (terminal_) std::printf("\n");
        std::fflush(stdout);
    }

  private:
    bool terminal_;
    std::chrono::steady_clock::time_point lastLine_{};
};

std::string SongTitle() {
    char title[257] = {};
    // The clamp keeps the length inside the buffer, with its last byte left as terminator,
    // whatever count is returned.
    const int32_t n = std::clamp(MTGetTitle(title), 0, 256);
    std::string text(title, static_cast<size_t>(n));
    // A newline or escape in a title would break the one-line display. The unsigned cast keeps
    // bytes above 127, which a signed char would make negative and so turn into spaces.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    return text;
}

std::string SongStatus(int32_t length, const std::string& title) {
    char line[512];
    char tempo[32] = "";
    if (MTGetTempo() > 0 && TempoPercent != 100)
        std::snprintf(tempo, sizeof tempo, " x%d%%", static_cast<int>(TempoPercent));
    // Capped at the length so that the percentage stays at or below 100; 100LL makes the product
    // 64-bit, as a long song's ticks times 100 can exceed 32 bits.
    const int32_t pos = std::min(MTGetPlayCount(), length);
    std::snprintf(line, sizeof line, "%7d / %d ticks  %3d%%  %3d bpm%s  %s", static_cast<int>(pos),
                  static_cast<int>(length), length > 0 ? static_cast<int>(100LL * pos / length) : 100,
                  static_cast<int>(MTGetTempo()), tempo, title.c_str());
    return line;
}

int PlaySong(const warble_play::Options& o) {
    if (MTReadFile(o.Path.c_str()) == 0) {
        std::fprintf(stderr, "warble-play: %s: cannot be opened\n", o.Path.c_str());
        return 1;
    }
    MTSetLoop(o.Loop ? 1 : 0);
    MTSetTempo(o.TempoPercent);
    TempoPercent = o.TempoPercent;
    MTSetKey(o.KeySemitones);
    MTSetVolume(o.VolumePercent);
    if (MTPlay() == 0) {
        std::fprintf(stderr, "warble-play: %s: not a playable Standard MIDI File\n", o.Path.c_str());
        return 1;
    }
    if (o.SeekTick > 0) MTSetPlayCount(o.SeekTick);
    const int32_t length = MTGetLength();
    const std::string title = SongTitle();
    ProgressLine progress;
    while (MTIsPlay() != 0 && !Interrupted) {
        progress.Show(SongStatus(length, title));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Read once, so the final text and the exit code agree even if a signal arrives in between.
    const bool stopped = Interrupted;
    MTStop();
    progress.Finish(SongStatus(length, title) + (stopped ? "  (stopped)" : ""));
    // 130 is the shell's convention for an end by SIGINT, 128 + 2; SIGTERM gives the same code
    // here.
    return stopped ? 130 : 0;
}

// Volume in percent (of amplitude) to WBSetVolume's scale: 100 is full level, each step below it
// one decibel less, 0 silent. Above 100 % the wave player stays at full level.
int32_t WaveVolume(int32_t percent) {
    if (percent <= 0) return 0;
    // 50 % is -6.02 dB and gives 94, 10 % gives 80, and 200 % would give 106 but is clamped to
    // 100. Zero was returned earlier, as it has no logarithm.
    return std::clamp(100 + static_cast<int32_t>(std::lround(20.0 * std::log10(percent / 100.0))), 0, 100);
}

std::string WaveStatus(int32_t pos, int32_t size, int32_t hz) {
    char line[256];
    std::snprintf(line, sizeof line, "%9d / %d bytes  %3d%%  %d Hz", static_cast<int>(pos),
                  static_cast<int>(size), size > 0 ? static_cast<int>(100LL * pos / size) : 100,
                  static_cast<int>(hz));
    return line;
}

int PlayWave(const warble_play::Options& o) {
    if (WBInit(nullptr, 0) == 0) {
        std::fprintf(stderr, "warble-play: no sound device to play %s on\n", o.Path.c_str());
        return 1;
    }
    WBReadFile(0, o.Path.c_str(), 1); // answers whether the slot was new, not whether the file was good
    // The buffer size serves as the test of whether the file was loaded.
    if (WBGetBufferSize(0) <= 0) {
        std::fprintf(stderr, "warble-play: %s: not a playable WAV file\n", o.Path.c_str());
        WBEnd();
        return 1;
    }
    const int32_t size = WBGetBufferSize(0);
    // Tempo is applied as a playback rate, so the pitch moves with it: 22050 Hz at 150 % becomes
    // 33075. The product is 64-bit because 44100 times the largest tempo, 100000, overflows 32
    // bits.
    const int32_t hz = static_cast<int32_t>(static_cast<int64_t>(WBGetPitch(0)) * o.TempoPercent / 100);
    WBSetPitch(0, hz);
    WBSetVolume(0, WaveVolume(o.VolumePercent));
    if ((o.Loop ? WBLoop(0) : WBPlay(0)) != 1) {
        std::fprintf(stderr, "warble-play: %s: cannot be started\n", o.Path.c_str());
        WBEnd();
        return 1;
    }
    ProgressLine progress;
    int32_t last = 0;
    // A one-shot sound has ended when its cursor stops or wraps back to the start.
    int idle = 0;
    while (!Interrupted) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const int32_t pos = WBGetPosition(0);
        progress.Show(WaveStatus(pos, size, hz));
        if (!o.Loop) {
            // Ten unchanged polls, about half a second, count as the end; this also allows a sound
            // that long to leave position 0.
            idle = (pos == last) ? idle + 1 : 0;
            if (pos < last || pos >= size || idle >= 10) break;
        }
        last = pos;
    }
    const bool stopped = Interrupted;
    WBStop(0, 0);
    // After a natural end the cursor may already be back at the start, so the full size is shown
    // instead of the last position.
    progress.Finish(WaveStatus(stopped ? last : size, size, hz) + (stopped ? "  (stopped)" : ""));
    WBEnd();
    return stopped ? 130 : 0;
}

} // namespace

int main(int argc, char** argv) {
    warble_play::Options options;
    std::string error;
    if (!warble_play::Parse(argc, argv, options, error)) {
        if (!error.empty()) std::fprintf(stderr, "warble-play: %s\n", error.c_str());
        // An empty error means help was asked for: the usage goes to stdout with code 0, otherwise
        // to stderr with code 2.
        std::fputs(warble_play::Usage, error.empty() ? stdout : stderr);
        return error.empty() ? 0 : 2;
    }
    if (!CheckFile(options.Path)) return 1;
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    // Installed before the file is loaded, so a Ctrl-C during loading is kept in the flag and ends
    // the playing loop at its first test.
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    return options.Wave ? PlayWave(options) : PlaySong(options);
}
