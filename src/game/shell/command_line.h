// The program's command line: the screen mode for one run, help and version.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace md {

struct CommandLine {
    bool Run = true;         // start the game; otherwise end at once with ExitStatus
    int ExitStatus = 0;      // 0 after --help or --version, 2 after an unknown argument
    std::string Out;         // for stdout
    std::string Err;         // for stderr
    int32_t ScreenMode = -1; // this run only: 1 windowed, 0 full screen, -1 the saved setting
};

// Reads the arguments after the program's name.
CommandLine ReadCommandLine(const std::vector<std::string>& args);

} // namespace md
