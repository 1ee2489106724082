/*
 * Turns the argument list into a SimOptions in one pass, then checks how the options combine. Each
 * argument is matched by name, its value is taken from the next position and checked at once, and
 * the first problem ends the parse with a message in error. Rules that involve several options
 * wait until the pass is over, so the order on the command line does not matter to them.
 */
#include "sim_options.h"

#include <charconv>
#include <cstdint>

namespace sim {

// Printed with fputs or through %s, never as a format itself, so a percent sign here would need no
// doubling. The ranges repeat the checks in ParseSimOptions and have to be changed together with
// them.
const char* const SimUsage =
    "usage: md-sim (--stage N | --game) [--lap L] [--seed S] [--frames F]\n"
    "              [--input none|fire|autopilot|FILE] [--invincible] [--draw] [--trace FILE]\n"
    "              [--record DIR] [--screenshot FILE]\n"
    "       md-sim --verify DIR [--seek FRAME] [--invincible] [--draw]\n"
    "       md-sim --help\n"
    "  --stage N     play stage N (0..4) alone; --game plays every stage of both laps\n"
    "  --lap L       first lap, 0 or 1 (default 0)\n"
    "  --seed S      random seed of every stage (default 1)\n"
    "  --frames F    stop after F frames (default: when the stage or game ends, at most 20000 a stage)\n"
    "  --input I     none; fire (shot 1 held); autopilot; or a file of one input byte per frame\n"
    "  --invincible  enemy bullets never hit the ship\n"
    "  --draw        compose every frame as well\n"
    "  --trace FILE  one CSV line per frame: frame,stage,lap,enemies,enemy_bullets,player_shots,\n"
    "                items,blasts,patterns,score,lives,bombs,boss_hp,digest\n"
    "  --record DIR  write the run as a stored game (header and stage files) into DIR; one\n"
    "                recorded with --invincible replays as it ran only with --invincible\n"
    "  --screenshot FILE  write the last frame's picture (360 x 480) to FILE as a binary PPM;\n"
    "                implies --draw\n"
    "  --verify DIR  replay every stage file in DIR and check its state digests: one line per\n"
    "                stage, ok or the first frame that differs; exit status 1 on any difference\n"
    "  --seek FRAME  with --verify: re-simulate each stage to FRAME (or its last frame) as the\n"
    "                program's replay seek does: one line per stage, stage= frame= digest= lap=\n"
    "  -h, --help    print this text and exit\n"
    "The last line on stdout: frames= stage= lap= enemies_spawned= enemies_destroyed=\n"
    "enemy_bullets_fired= score= lives= bombs= boss_frame= boss_destroyed_frame= stages_cleared=\n"
    "game_over= digest= fps=  (with --verify: stages= ok= frames= fps=)\n";

namespace {

// Accepts the text only when the number uses all of it: "12" passes, while "12x", " 12", "+12" and
// an empty string fail. A number too large for T fails too, so the type of the option's field sets
// the outer limit.
template <typename T> bool ParseNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc{} && ptr == end;
}

} // namespace

bool ParseSimOptions(const std::vector<std::string>& args, SimOptions& o, std::string& error) {
    // Starts from the defaults, so nothing is carried over when the caller reuses the struct.
    o = SimOptions{};
    bool stageGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            // Drops what earlier arguments set, leaving Help alone on top of the defaults. A bad
            // argument before --help has already returned its error by now.
            o = SimOptions{};
            o.Help = true;
            return true;
        }
        // An option that needs a value must be listed here as well as in the chain below;
        // otherwise its value stays empty and the next argument is read as an option.
        const bool takesValue = a == "--stage" || a == "--lap" || a == "--seed" || a == "--frames" ||
                                a == "--input" || a == "--trace" || a == "--record" || a == "--verify" ||
                                a == "--seek" || a == "--screenshot";
        if (takesValue && i + 1 >= args.size()) {
            error = a + " needs a value";
            return false;
        }
        // The next argument is taken whatever it looks like: "--trace --draw" traces to a file
        // named --draw and does not turn drawing on.
        const std::string value = takesValue ? args[++i] : std::string();
        if (a == "--stage") {
            if (!ParseNumber(value, o.Stage) || o.Stage < 0 || o.Stage > 4) {
                error = "--stage takes 0..4";
                return false;
            }
            // Stage is 0 by default, so its value alone cannot tell "--stage 0" from no --stage.
            stageGiven = true;
        } else if (a == "--game") {
            o.WholeGame = true;
        } else if (a == "--lap") {
            if (!ParseNumber(value, o.Lap) || o.Lap < 0 || o.Lap > 1) {
                error = "--lap takes 0 or 1";
                return false;
            }
        } else if (a == "--seed") {
            if (!ParseNumber(value, o.Seed)) {
                error = "--seed takes a signed 32-bit number";
                return false;
            }
        } else if (a == "--frames") {
            // Negative counts are refused because -1 in Frames means no limit. Zero is valid and
            // plays no frame.
            if (!ParseNumber(value, o.Frames) || o.Frames < 0) {
                error = "--frames takes a count of frames";
                return false;
            }
        } else if (a == "--input") {
            if (value.empty()) {
                error = "--input needs none, fire, autopilot or a file";
                return false;
            }
            // The three words win over files of the same name; a file called fire can still be
            // given as ./fire.
            if (value == "none") {
                o.Input = InputKind::None;
            } else if (value == "fire") {
                o.Input = InputKind::Fire;
            } else if (value == "autopilot") {
                o.Input = InputKind::Autopilot;
            } else {
                o.Input = InputKind::File;
                o.InputFile = value;
            }
        } else if (a == "--seek") {
            // SeekFrame has 64 bits, so 3000000000 parses and is then turned down here for not
            // fitting in 32.
            if (!ParseNumber(value, o.SeekFrame) || o.SeekFrame < 0 || o.SeekFrame > INT32_MAX) {
                error = "--seek takes a frame number";
                return false;
            }
        } else if (a == "--invincible") {
            o.Invincible = true;
        } else if (a == "--draw") {
            o.Draw = true;
        } else if (a == "--trace") {
            if (value.empty()) {
                error = "--trace needs a file";
                return false;
            }
            o.TracePath = value;
        } else if (a == "--screenshot") {
            if (value.empty()) {
                error = "--screenshot needs a file";
                return false;
            }
            o.ScreenshotPath = value;
            o.Draw = true;
        } else if (a == "--record" || a == "--verify") {
            if (value.empty()) {
                error = a + " needs a folder";
                return false;
            }
            (a == "--record" ? o.RecordDir : o.VerifyDir) = value;
        } else {
            error = "unknown argument " + a;
            return false;
        }
    }
    // An empty folder was refused above, so a non-empty VerifyDir means that --verify was given.
    // Its rules replace the ones below, which is why it returns before the check for --stage or
    // --game.
    if (!o.VerifyDir.empty()) {
        if (stageGiven || o.WholeGame || !o.RecordDir.empty() || !o.ScreenshotPath.empty()) {
            error = "--verify takes no --stage, --game, --record or --screenshot";
            return false;
        }
        return true;
    }
    // SeekFrame stays at -1 unless --seek was given.
    if (o.SeekFrame >= 0) {
        error = "--seek comes only with --verify";
        return false;
    }
    // The two are equal when both or neither were given, so this one test catches both mistakes.
    if (stageGiven == o.WholeGame) {
        error = "give exactly one of --stage N and --game";
        return false;
    }
    return true;
}

} // namespace sim
