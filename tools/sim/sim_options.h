// The simulator's command line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

enum class InputKind { None, Fire, Autopilot, File };

struct SimOptions {
    bool WholeGame = false; // --game: every stage of both laps
    int32_t Stage = 0;      // --stage N, 0..4
    int32_t Lap = 0;        // --lap L, 0 or 1
    int32_t Seed = 1;       // --seed S: the seed of every stage
    int64_t Frames = -1;    // --frames F; -1: until the stage or the game ends
    InputKind Input = InputKind::None;
    std::string InputFile; // --input FILE
    bool Invincible = false;
    bool Draw = false;
    std::string TracePath;      // --trace FILE; empty: no trace
    std::string RecordDir;      // --record DIR: the run is written there as a stored game
    std::string VerifyDir;      // --verify DIR: replays every stage file of the stored game there
    int64_t SeekFrame = -1;     // --seek FRAME (with --verify): each stage re-simulated to FRAME
    std::string ScreenshotPath; // --screenshot FILE: the last frame as a binary PPM (implies --draw)
    bool Help = false;          // --help or -h: print the usage and run nothing
};

// The usage text: on stdout for --help, on stderr after bad arguments.
extern const char* const SimUsage;

// Reads the arguments after the program name; false with a reason on anything unknown, missing
// or out of range (exactly one of --stage and --game is required, except with --verify, which
// takes neither; --seek only comes with --verify). --help or -h ends the reading with Help set,
// whatever follows it.
bool ParseSimOptions(const std::vector<std::string>& args, SimOptions& options, std::string& error);

} // namespace sim
