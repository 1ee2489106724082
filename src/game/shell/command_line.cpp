/*
 * Turns the arguments into a CommandLine value, leaving the printing and the exit to the caller.
 * Arguments are read left to right, and help, version or an unknown one ends the reading at once;
 * with no arguments the defaults start the game in the saved screen mode.
 */
#include "game/shell/command_line.h"

namespace md {

namespace {

constexpr const char* Usage = "Usage: moonlite-drift [--window | --fullscreen]\n"
                              "       moonlite-drift --help | --version\n"
                              "Starts the game in the screen mode chosen on its option screen.\n"
                              "  --window      play this run in a window (the saved setting stays)\n"
                              "  --fullscreen  play this run in full screen (the saved setting stays)\n"
                              "  --help        show this help and end\n"
                              "  --version     show the version and end\n";

} // namespace

CommandLine ReadCommandLine(const std::vector<std::string>& args) {
    CommandLine c;
    for (const std::string& a : args) {
        if (a == "--window") {
            c.ScreenMode = 1; // the last of the two wins
        } else if (a == "--fullscreen") {
            c.ScreenMode = 0;
        } else if (a == "--help" || a == "-h") {
            // A fresh value drops any screen mode read before, and later arguments go unchecked:
            // "--help --bogus" still ends with status 0, while "--bogus --help" ends with 2.
            return CommandLine{false, 0, Usage, "", -1};
        } else if (a == "--version") {
            return CommandLine{false, 0, std::string("moonlite-drift ") + MD_VERSION + "\n", "", -1};
        } else {
            return CommandLine{false, 2, "", "moonlite-drift: unknown argument '" + a + "'\n" + Usage, -1};
        }
    }
    return c;
}

} // namespace md
