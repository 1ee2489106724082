// md-sim: the game's own frames on the headless platform, without a window or sound, as fast as
// the machine allows. The last line on stdout sums the run up; bad arguments exit with status 2,
// --help prints the usage on stdout.
// --verify replays a stored game instead and exits with status 1 when it differs.
#include "sim_options.h"
#include "sim_run.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    sim::SimOptions options;
    std::string error;
    if (!sim::ParseSimOptions(args, options, error)) {
        std::fprintf(stderr, "md-sim: %s\n%s", error.c_str(), sim::SimUsage);
        return 2;
    }
    if (options.Help) {
        std::fputs(sim::SimUsage, stdout);
        return 0;
    }
    if (!options.VerifyDir.empty() && options.SeekFrame >= 0) return sim::SeekStoredGame(options) ? 0 : 1;
    if (!options.VerifyDir.empty()) return sim::VerifyStoredGame(options) ? 0 : 1;
    sim::SimResult result;
    if (!sim::RunSimulation(options, result, error)) {
        std::fprintf(stderr, "md-sim: %s\n", error.c_str()); // a file it cannot use: one line
        return 2;
    }
    std::printf("%s\n", sim::FormatResult(result).c_str());
    return 0;
}
