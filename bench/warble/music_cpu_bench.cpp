// The CPU cost of music as a desktop plays it: a private sound server with a null sink is started
// (PulseAudio, in a temporary folder), then, in interleaved rounds:
// - the floor: the synthesizer's own command line renders the song to a file, its CPU time over the
//   song's length (soundfont loading included);
// - warble-play playing the song in a loop through the server, its CPU share after two seconds of
//   warming up (the soundfont loaded).
// Every figure is the median of its rounds; the load average is printed beside them.
// Usage: music_cpu_bench [seconds per round] [rounds] [song.mid] [player]   (player: another build's
// warble-play, to compare)
#include "../pacing/child_run.h"
#include "../pacing/sound_server.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

const char* const SoundFont = "/usr/share/sounds/sf2/default-GM.sf2";

// User and system time of a running process (all its threads), in seconds.
double ProcessCpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    const size_t close = line.rfind(')');
    if (close == std::string::npos) return -1;
    std::vector<std::string> fields;
    std::string field;
    for (size_t i = close + 2; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == ' ') {
            fields.push_back(field);
            field.clear();
        } else {
            field += line[i];
        }
    }
    // Fields after the name, from state (field 3): utime and stime are fields 14 and 15.
    if (fields.size() < 13) return -1;
    return (std::stod(fields[11]) + std::stod(fields[12])) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The synthesizer's own render of the song: CPU seconds per second of music, in percent.
double RenderFloor(const std::string& song, const std::string& dir) {
    const std::string wav = dir + "/render.wav";
    const double before = [] {
        rusage u{};
        getrusage(RUSAGE_CHILDREN, &u);
        return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
               static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
    }();
    const benchutil::ChildRun run = benchutil::RunProgram(
        "/usr/bin/fluidsynth",
        {"fluidsynth", "-ni", "-q", "-F", wav, "-r", "44100", "-g", "0.6", SoundFont, song}, true);
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    const double cpu = static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
                       static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6 - before;
    struct stat st {};
    if (!run.Ok || stat(wav.c_str(), &st) != 0 || st.st_size <= 44) return -1;
    const double musicSeconds = static_cast<double>(st.st_size - 44) / (44100.0 * 4);
    return 100.0 * cpu / musicSeconds;
}

// warble-play looping the song through the server: its CPU share between warm-up and the end.
double PlayerShare(const std::string& player, const std::string& song, int seconds) {
    const pid_t pid = benchutil::SpawnQuiet({player, song, "--loop"});
    if (pid < 0) return -1;
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const double cpu0 = ProcessCpuSeconds(pid);
    const double wall0 = benchutil::NowMs();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double cpu1 = ProcessCpuSeconds(pid);
    const double wall1 = benchutil::NowMs();
    kill(pid, SIGINT);
    int status = 0;
    waitpid(pid, &status, 0);
    if (cpu0 < 0 || cpu1 < 0) return -1;
    return 100.0 * (cpu1 - cpu0) * 1000.0 / (wall1 - wall0);
}

} // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 8;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const std::string song = argc > 3 ? argv[3] : std::string(MD_BENCH_DIST_DIR) + "/Data/Bgm/stg01.mid";
    const std::string player = argc > 4 ? argv[4] : std::string(MD_BENCH_DIST_DIR) + "/warble-play";
    char dirTemplate[] = "/tmp/music-bench-XXXXXX";
    if (!mkdtemp(dirTemplate)) return 1;
    const std::string dir = dirTemplate;
    int status = 1;
    {
        benchutil::SoundServer server;
        if (!server.Start(dir)) {
            std::printf("music_cpu_bench: no sound server could be started (is pulseaudio installed?)\n");
        } else {
            server.Use();
            std::vector<double> floors, players;
            for (int r = 0; r < rounds; ++r) {
                floors.push_back(RenderFloor(song, dir));
                players.push_back(PlayerShare(player, song, seconds));
                std::printf(
                    "round %d: render %.2f %% per second of music, warble-play %.2f %%, load average %.2f\n",
                    r + 1, floors.back(), players.back(), benchutil::LoadAverage());
            }
            const double floor = benchutil::Median(floors), play = benchutil::Median(players);
            std::printf(
                "music_cpu_bench: median of %d rounds: render floor %.2f %%, warble-play %.2f %%, ratio "
                "%.2f (load average %.2f)\n",
                rounds, floor, play, play / floor, benchutil::LoadAverage());
            status = floor > 0 && play >= 0 ? 0 : 1;
        }
    }
    std::filesystem::remove_all(dir);
    return status;
}
