// A private sound server for whole-process benchmarks: PulseAudio with one null sink, in a folder of
// its own, named to every child started afterwards through PULSE_SERVER. A desktop's path for sound
// without a sound card.
#pragma once

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace benchutil {

// Starts args[0] (looked up on PATH) with stdout and stderr to /dev/null, and fd3, if given, as its
// descriptor 3; -1 when it cannot start.
inline pid_t SpawnQuiet(const std::vector<std::string>& args, int fd3 = -1) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (fd3 >= 0) posix_spawn_file_actions_adddup2(&actions, fd3, 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int r = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return r == 0 ? pid : -1;
}

class SoundServer {
  public:
    // Starts the server in dir (which must exist) and waits up to five seconds for its socket.
    bool Start(const std::string& dir) {
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
        setenv("HOME", dir.c_str(), 1);
        const std::string socket = dir + "/native";
        pid_ = SpawnQuiet({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                           "--load=module-null-sink sink_name=bench",
                           "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket});
        if (pid_ < 0) return false;
        struct stat st {};
        for (int i = 0; i < 100 && stat(socket.c_str(), &st) != 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        server_ = "unix:" + socket;
        return stat(socket.c_str(), &st) == 0;
    }
    // PULSE_SERVER for the children started from now on.
    void Use() const { setenv("PULSE_SERVER", server_.c_str(), 1); }
    SoundServer() = default;
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;
    ~SoundServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }

  private:
    pid_t pid_ = -1;
    std::string server_;
};

} // namespace benchutil
