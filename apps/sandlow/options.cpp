/*
 * Reads the arguments from left to right into one AppOptions and stops at the first one that is
 * wrong. Each option checks its own value on the spot through ParseNumber or ParseSeconds, while
 * rules about pairs of options wait until the loop is over, since options may come in any order. A
 * repeated option overwrites its earlier value. The caller must look at `ok` before using the
 * options, because a failed parse still carries those read so far.
 */
#include "apps/sandlow/options.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace sandlow {
namespace {

// The whole text has to be the number: "12x", " 5" and "+5" fail, and so does a value too large
// for T. A failed call may still have written `out` ("12x" leaves 12 there), so callers parse into
// a local and copy it only on success.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseSeconds(const std::string& text, double& out) {
    if (!ParseNumber(text, out)) return false;
    // from_chars accepts "inf" and "nan" as numbers, so both are refused here together with zero
    // and negatives.
    return std::isfinite(out) && out > 0;
}

}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    AppOptions& o = r.options;
    // Returns a copy of the result, which lets each branch report an error and leave the function
    // in one statement.
    auto fail = [&r](std::string message) {
        r.ok = false;
        r.error = std::move(message);
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Splits at the first '=' only, so "--data-dir=a=b" gives the value "a=b". Arguments
        // without the "--" prefix stay whole: "-h=1" matches no switch and ends as an unknown
        // option.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // Hands out the inline value if there is one, else the next argument, and moves `i` past
        // it so the loop does not read it as an option. The next argument is taken even when it
        // starts with a dash: "--fps --headless" fails with "--headless" as a bad number. An
        // inline value may be empty ("--seed=") and still counts as given.
        auto value = [&](std::string& out) {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        // Switches take no value, all alike ("--headless=1" is as wrong as "--show-fps=x").
        const std::pair<const char*, bool*> switches[] = {{"--help", &o.help},
                                                          {"-h", &o.help},
                                                          {"--headless", &o.headless},
                                                          {"--dev-powerups", &o.devPowerUps},
                                                          {"--dev-offers", &o.devOffers},
                                                          {"--show-fps", &o.showFps},
                                                          {"--demo", &o.demo},
                                                          {"--dev", &o.developerRun},
                                                          {"--realtime", &o.realtime}};
        bool* flag = nullptr;
        for (const auto& [switchName, target] : switches)
            if (name == switchName) flag = target;
        if (flag) {
            if (inlineValue) return fail(name + " takes no value");
            *flag = true;
        } else if (name == "--data-dir" || name == "--script" || name == "--screenshot" || name == "--deeplink" ||
                   name == "--trace" || name == "--sync-dir" || name == "--sample") {
            // An empty value is refused because an empty string in AppOptions means that the
            // option was not given.
            if (!value(v) || v.empty()) return fail(name + " needs a value");
            if (name == "--data-dir")
                o.dataDir = v;
            else if (name == "--script")
                o.script = v;
            else if (name == "--screenshot")
                o.screenshot = v;
            else if (name == "--deeplink")
                o.deeplink = v;
            else if (name == "--sync-dir")
                o.syncDir = v;
            else if (name == "--sample")
                o.sample = v;
            else
                o.trace = v;
        } else if (name == "--seed") {
            uint32_t seed = 0;
            if (!value(v)) return fail(name + " needs a value");
            // The unsigned 32-bit type sets the range by itself: "-1" and "4294967296" both fail
            // to parse.
            if (!ParseNumber(v, seed)) return fail("--seed needs a whole number from 0 to 4294967295, got '" + v + "'");
            o.seed = seed;
        } else if (name == "--fps") {
            int fps = 0;
            if (!value(v)) return fail(name + " needs a value");
            if (!ParseNumber(v, fps) || fps < 1 || fps > 1000)
                return fail("--fps needs a whole number from 1 to 1000, got '" + v + "'");
            o.fps = fps;
        } else if (name == "--frames") {
            int frames = 0;
            if (!value(v)) return fail(name + " needs a value");
            if (!ParseNumber(v, frames) || frames < 1)
                return fail("--frames needs a positive whole number, got '" + v + "'");
            o.frames = frames;
        } else if (name == "--seconds") {
            double seconds = 0;
            if (!value(v)) return fail(name + " needs a value");
            if (!ParseSeconds(v, seconds)) return fail("--seconds needs a positive number, got '" + v + "'");
            o.seconds = seconds;
        } else if (name == "--level") {
            int level = 0;
            if (!value(v)) return fail(name + " needs a value");
            // Far past any level a player reaches, and far from the counters' overflow (level + 1, shown as "N/M").
            if (!ParseNumber(v, level) || level < 1 || level > kMaxLevel)
                return fail("--level needs a whole number from 1 to " + std::to_string(kMaxLevel) + ", got '" + v +
                            "'");
            o.level = level;
        } else if (name == "--window") {
            int w = 0, h = 0;
            if (!value(v)) return fail(name + " needs a value");
            const auto x = v.find('x');
            // "540x960" splits into "540" and "960". "540x" fails on the empty second half, and
            // "540x960x2" fails because "960x2" is not wholly a number. The range tests come last,
            // when both numbers are known to be read.
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) ||
                w < 100 || h < 100 || w > 8192 || h > 8192)
                return fail("--window needs a size WIDTHxHEIGHT from 100 to 8192 pixels, got '" + v + "'");
            o.window = std::make_pair(w, h);
        } else if (name.rfind("-", 0) == 0) {
            // A lone "-" or a stray "-5" lands here as well; a negative number after an option was
            // already consumed as that option's value.
            return fail("unknown option '" + name + "'");
        } else {
            return fail("unexpected argument '" + name + "'");
        }
    }
    // Tests whether both were given, not their values.
    if (o.frames && o.seconds) return fail("use --frames or --seconds, not both");
    if (o.demo && o.level) return fail("use --demo or --level, not both");
    if (!o.sample.empty() && (o.demo || o.level)) return fail("use --sample alone, without --demo or --level");
    r.ok = true;
    return r;
}

// Defaults, ranges and names are plain text here, so a change to AppOptions, ParseOptions or
// ExitCode has to be repeated by hand.
std::string UsageText() {
    return "usage: sandlow [options]\n"
           "  --headless         run without a window (also chosen when no display is available)\n"
           "  --data-dir DIR     keep saves and logs in DIR\n"
           "  --seed N           seed the random generator\n"
           "  --fps N            fixed frame rate of headless, scripted and bounded runs (default 60)\n"
           "  --frames N         stop after N frames\n"
           "  --seconds S        stop after S seconds of game time\n"
           "  --level N          developer shortcut: load straight into level N (without it the game starts as on a\n"
           "                     phone: splash, loading, then the first level or the home view)\n"
           "  --demo             developer shortcut: the screens demo scene instead of the start-up\n"
           "  --sample NAME      developer tool (with --dev): a sample scene instead of the start-up:\n"
           "                     chat, mail, team, leaderboard, shell, pass-demo, template, level-json\n"
           "  --dev-powerups     developer switch: keys 1-9 trigger the power-ups in a level; C+D wins it, C+O leaves "
           "1 s,\n"
           "                     C+S sets the bomb off\n"
           "  --dev-offers       developer switch: the pick offer runs from its built-in configuration\n"
           "  --window WxH       the window's size in pixels (default 540x960); a 4:3 window is a tablet\n"
           "  --show-fps         show the frames per second in the corner\n"
           "  --dev              a developer run: the stored developer switches (\"Cheat*\" keys) count\n"
           "  --script FILE      play a scripted session (one command a line)\n"
           "  --screenshot FILE  write the last frame as PNG and exit (after 10 frames unless bounded)\n"
           "  --deeplink URL     open the game through a deep link\n"
           "  --trace FILE       write one JSON line per game event\n"
           "  --sync-dir DIR     the folder a script's signal and wait-signal share with another process\n"
           "  --realtime         headless frames paced to the wall clock at --fps\n"
           "  --help             show this text\n"
           "exit codes: 0 ran, 1 failed, 2 bad usage\n";
}

}  // namespace sandlow
