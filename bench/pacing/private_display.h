// A private X display of a given size for whole-process benchmarks: Xvfb with openbox on it, ended
// with the object. Children started with its name in DISPLAY see a screen of that size only.
#pragma once

#include "sound_server.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace benchutil {

class PrivateDisplay {
  public:
    // Starts Xvfb with one screen of size ("640x480") at 24 bits, waits up to five seconds for it
    // to take connections, then starts openbox on it.
    bool Start(const std::string& size) {
        int fds[2];
        if (pipe(fds) != 0) return false;
        // Xvfb writes its display number to its descriptor 3.
        xvfb_ =
            SpawnQuiet({"Xvfb", "-displayfd", "3", "-screen", "0", size + "x24", "-nolisten", "tcp"}, fds[1]);
        close(fds[1]);
        if (xvfb_ <= 0) {
            close(fds[0]);
            return false;
        }
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&p, 1, 5000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) return false;
        name_ = ":" + number;
        const char* outer = getenv("DISPLAY");
        const std::string saved = outer ? outer : "";
        setenv("DISPLAY", name_.c_str(), 1);
        openbox_ = SpawnQuiet({"openbox"});
        if (outer)
            setenv("DISPLAY", saved.c_str(), 1);
        else
            unsetenv("DISPLAY");
        std::this_thread::sleep_for(std::chrono::milliseconds(500)); // openbox takes over the screen
        return openbox_ > 0;
    }
    // The display's name for DISPLAY, e.g. ":12".
    const std::string& Name() const { return name_; }
    PrivateDisplay() = default;
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;
    ~PrivateDisplay() {
        for (pid_t pid : {openbox_, xvfb_}) {
            if (pid <= 0) continue;
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }

  private:
    pid_t xvfb_ = -1, openbox_ = -1;
    std::string name_;
};

} // namespace benchutil
