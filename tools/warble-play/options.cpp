/*
 * Turns the command line into an Options value or refuses it with a message. Parse walks the
 * arguments once; options that take a number are found in a table giving their range and target
 * field, and ParseInt holds the value to that range. An argument that is no option becomes the
 * path, and checks involving the path wait until after the loop, so the order of arguments is
 * free.
 */
#include "tools/warble-play/options.h"

#include <cerrno>
#include <cstdlib>
#include <strings.h>

namespace warble_play {

namespace {

bool ParseInt(const char* text, long low, long high, int32_t& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an older error would otherwise refuse
    // a good number.
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    // The end must be the terminator, so "12x" is refused; out is written only on success.
    if (errno != 0 || *end != '\0' || v < low || v > high) return false;
    out = static_cast<int32_t>(v);
    return true;
}

bool EndsWith(const std::string& s, const char* suffix) {
    const std::string t(suffix);
    return s.size() >= t.size() && strcasecmp(s.c_str() + s.size() - t.size(), t.c_str()) == 0;
}

struct NumberOption {
    const char* Name;
    long Low, High;
    int32_t Options::*Field;
};

// Each range lies within int32_t, which ParseInt's narrowing cast depends on.
constexpr NumberOption NumberOptions[] = {
    {"--tempo",  1,   100000,   &Options::TempoPercent },
    {"--key",    -48, 48,       &Options::KeySemitones },
    {"--volume", 0,   200,      &Options::VolumePercent},
    {"--seek",   0,   1L << 30, &Options::SeekTick     },
};

} // namespace

bool Parse(int argc, const char* const* argv, Options& out, std::string& error) {
    out = Options{};
    error.clear();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") return false;
        if (arg == "--loop") {
            out.Loop = true;
            continue;
        }
        const NumberOption* number = nullptr;
        for (const NumberOption& n : NumberOptions)
            if (arg == n.Name) number = &n;
        if (number) {
            if (i + 1 >= argc || !ParseInt(argv[i + 1], number->Low, number->High, out.*(number->Field))) {
                error = arg + " needs a whole number from " + std::to_string(number->Low) + " to " +
                        std::to_string(number->High);
                return false;
            }
            // Skips the value, so the -5 of "--key -5" never reaches the unknown-option test.
            ++i;
            continue;
        }
        // A lone "-" passes this test and is taken as a path.
        if (arg.size() > 1 && arg[0] == '-') {
            error = "unknown option " + arg;
            return false;
        }
        if (!out.Path.empty()) {
            error = "one file at a time";
            return false;
        }
        out.Path = arg;
    }
    if (out.Path.empty()) {
        error = "no file given";
        return false;
    }
    out.Wave = EndsWith(out.Path, ".wav");
    if (out.Wave && (out.KeySemitones != 0 || out.SeekTick != 0)) {
        error = "--key and --seek apply to songs only";
        return false;
    }
    return true;
}

} // namespace warble_play
