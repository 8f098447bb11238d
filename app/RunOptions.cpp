/*
 * Turns command line words into a RunOptions value and converts game time into a number of frames.
 * parse walks the arguments once, checks each value as it meets it and stops at the first fault
 * with a message in error. Rules that tie several options together are checked after the walk, so
 * the order of the flags does not matter. The runners and GameSetup build on these checks, for
 * instance on the fixed words for platforms and service failures.
 */
#include "app/RunOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/time/Time.h"

namespace tandem {
namespace {

// The sizes a window or a picture may take.
constexpr int kMinimumSide = 16;
constexpr int kMaximumSide = 8192;

// Succeeds only if the whole text is one number that fits N. from_chars skips no leading blanks
// and takes no plus sign, so "12x", " 5", "+5" and the empty text all fail. For a double it does
// accept "inf" and "nan", which the caller has to rule out.
template <class N>
bool parseNumber(const std::string& text, N& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc{} && end == text.data() + text.size();
}

}  // namespace

// Counts in whole ticks of the world's clock, so the result matches how the world adds up its
// frames. The division is rounded up: with a frame of 100 ticks, 250 ticks of game time need 3
// frames.
std::int64_t RunOptions::framesFor(double gameTime) const {
    using engine::Time;
    // The duration is capped like a frame of the world, then raised to at least one tick so that
    // the division below never has a zero divisor.
    const double frame = static_cast<double>(
        std::max<std::int64_t>(1, Time::toClock(std::min(deltaTime, Time::kMaximumDeltaTime))));
    const double count =
        std::ceil(std::round(gameTime * static_cast<double>(Time::kClockRate)) / frame);
    // Converting a double beyond the integer's range is undefined, so huge counts become the
    // largest value instead. 9e18 lies just under the 64-bit limit of about 9.22e18.
    return count < 9e18 ? static_cast<std::int64_t>(count)
                        : std::numeric_limits<std::int64_t>::max();
}

// The defaults in this text are typed by hand. The size and seed must be kept in step with the
// fields of RunOptions, and the one and two seconds at the end with the constants of the headless
// runner.
const char* RunOptions::helpText() {
    return "Usage: tandem [--headless] [options]\n"
           "\n"
           "Without --headless the game opens in a window when there is a display.\n"
           "\n"
           "  --headless          run without a window: every log line goes to standard output\n"
           "  --scene NAME        open this scene instead of the first of the scene list\n"
           "  --seconds S         run S seconds of game time (headless)\n"
           "  --frames N          run N frames (headless; wins over --seconds)\n"
           "  --dt SECONDS        the duration of one frame (default 1/60)\n"
           "  --seed N            seed of the shared random generator (default 1)\n"
           "  --data-dir DIR      the persistent data folder (save file and settings)\n"
           "  --content DIR       a content folder that holds every file the game reads (default:\n"
           "                      data beside the executable, with the sounds the build made in\n"
           "                      generated beside it)\n"
           "  --generated DIR     with --content: the folder of the sounds the build made\n"
           "  --script FILE       an input script to play (see the README)\n"
           "  --dump-scene FILE   write the object tree as JSON at the end of the run\n"
           "  --screenshot FILE   window: render --frames frames (default 1), write the last as "
           "PNG\n"
           "  --record FILE       window: write every input, the seed and the frame durations as\n"
           "                      an input script that --headless --script FILE replays\n"
           "  --record-video FILE window: render --frames frames (or --seconds), each into the\n"
           "                      VP9/WebM clip FILE at 1/--dt frames a second\n"
           "  --size WxH          window: its size in pixels, and the screenshot's (default "
           "1280x720)\n"
           "  --portrait T/PART   write a picture of a part of template T (Player/Body/Head), "
           "seen\n"
           "                      from the front on a clear ground, to --screenshot at --size;\n"
           "                      PART * is the whole template\n"
           "  --skin NAME         with --portrait: dress the bird in this skin first\n"
           "  --chapter-pictures DIR  write a picture of every chapter of the scene list (or of\n"
           "                      --scene), the whole chapter from its camera's angle, to\n"
           "                      DIR/<scene>.png at --size\n"
           "  --ads-fail WHAT     make the advertising service fail to initialize, load or show\n"
           "                      (may be given more than once)\n"
           "  --review-fail STEP  make the review service fail to request or launch its flow\n"
           "                      (may be given more than once)\n"
           "  --platform NAME     ios, android or desktop: the platform the game believes it runs "
           "on\n"
           "  --help              show this text\n"
           "\n"
           "A headless run without --seconds or --frames lasts until one second after the\n"
           "script's last command, or 2 seconds without a script. A failed expectation of the\n"
           "script, or a scene that cannot be loaded (the first one or a later one), is printed\n"
           "to standard error and the run exits with status 1; a bad option or script line\n"
           "exits with status 2.\n";
}

// On a fault the options read so far are dropped and error holds the reason. A flag given twice
// keeps its last value, except the two failure flags, which collect theirs.
std::optional<RunOptions> RunOptions::parse(const std::vector<std::string>& args,
                                            std::string& error) {
    RunOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Steps i onto the value, so the loop does not read it again as a flag. It must therefore
        // be called once per flag. The next argument is taken whatever it looks like, even if it
        // starts with dashes.
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = flag + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--help" || flag == "-h") {
            // Parsing goes on after this, so a faulty option later in the line still makes the
            // whole parse fail.
            options.help = true;
        } else if (flag == "--scene" || flag == "--data-dir" || flag == "--content" ||
                   flag == "--generated" || flag == "--script" || flag == "--dump-scene" ||
                   flag == "--screenshot" || flag == "--skin" || flag == "--chapter-pictures" ||
                   flag == "--record-video" || flag == "--record") {
            const std::string* v = value();
            if (v == nullptr) {
                return std::nullopt;
            }
            // dumpScene is the fallback for --dump-scene. A flag added to the condition above also
            // needs a branch here, or its value would land in dumpScene.
            std::optional<std::string>& target = flag == "--scene"          ? options.scene
                                                 : flag == "--data-dir"     ? options.dataDir
                                                 : flag == "--content"      ? options.contentDir
                                                 : flag == "--generated"    ? options.generatedDir
                                                 : flag == "--script"       ? options.script
                                                 : flag == "--screenshot"   ? options.screenshot
                                                 : flag == "--record-video" ? options.recordVideo
                                                 : flag == "--record"       ? options.record
                                                 : flag == "--skin"         ? options.skin
                                                 : flag == "--chapter-pictures"
                                                     ? options.chapterPictures
                                                     : options.dumpScene;
            target = *v;
        } else if (flag == "--size") {
            const std::string* v = value();
            // A missing value is treated like a missing x, and the test below stops there before
            // it touches v. For "640x480" x is 3, giving "640" and "480"; "640x480x2" fails
            // because "480x2" is not a number as a whole.
            const std::size_t x = v != nullptr ? v->find('x') : std::string::npos;
            int width = 0;
            int height = 0;
            if (x == std::string::npos || !parseNumber(v->substr(0, x), width) ||
                !parseNumber(v->substr(x + 1), height) || width < kMinimumSide ||
                height < kMinimumSide || width > kMaximumSide || height > kMaximumSide) {
                error = "--size needs WIDTHxHEIGHT in pixels, each " +
                        std::to_string(kMinimumSide) + " to " + std::to_string(kMaximumSide);
                return std::nullopt;
            }
            // Stored only once both sides have passed, with the limits 16 and 8192 themselves
            // allowed.
            options.width = width;
            options.height = height;
        } else if (flag == "--portrait") {
            // Only the presence of a slash is checked; the text is stored whole, not split into
            // template and part.
            const std::string* v = value();
            if (v == nullptr || v->find('/') == std::string::npos) {
                error = "--portrait needs TEMPLATE/PART, such as Player/Body/Head";
                return std::nullopt;
            }
            options.portrait = *v;
        } else if (flag == "--ads-fail") {
            // These words are matched again in the GameSetup constructor, so both places have to
            // change together.
            const std::string* v = value();
            if (v == nullptr || (*v != "initialize" && *v != "load" && *v != "show")) {
                error = "--ads-fail needs initialize, load or show";
                return std::nullopt;
            }
            options.adsFailures.push_back(*v);
        } else if (flag == "--review-fail") {
            const std::string* v = value();
            if (v == nullptr || (*v != "request" && *v != "launch")) {
                error = "--review-fail needs request or launch";
                return std::nullopt;
            }
            options.reviewFailures.push_back(*v);
        } else if (flag == "--platform") {
            const std::string* v = value();
            if (v == nullptr || (*v != "ios" && *v != "android" && *v != "desktop")) {
                error = "--platform needs ios, android or desktop";
                return std::nullopt;
            }
            options.platform = *v;
        } else if (flag == "--seconds" || flag == "--dt") {
            // Zero passes for --seconds but not for --dt, because the frame rate check after the
            // loop divides by the frame duration.
            const std::string* v = value();
            double number = 0.0;
            if (v == nullptr || !parseNumber(*v, number) || !std::isfinite(number) ||
                number < 0.0 || (flag == "--dt" && number <= 0.0)) {
                error = flag + " needs a positive number of seconds";
                return std::nullopt;
            }
            if (flag == "--seconds") {
                options.seconds = number;
            } else {
                options.deltaTime = static_cast<float>(number);
            }
        } else if (flag == "--frames" || flag == "--seed") {
            const std::string* v = value();
            // Unsigned, so a minus sign is refused by parseNumber: "-1" is a fault for both flags.
            std::uint64_t number = 0;
            if (v == nullptr || !parseNumber(*v, number)) {
                error = flag + " needs a whole number";
                return std::nullopt;
            }
            if (flag == "--frames") {
                options.frames = static_cast<std::int64_t>(number);
            } else {
                options.seed = number;
            }
        } else {
            error = "unknown option " + flag + " (see --help)";
            return std::nullopt;
        }
    }
    // GameSetup reads the generated folder only along with a content folder, so on its own the
    // option would be ignored without a word.
    if (options.generatedDir && !options.contentDir) {
        error = "--generated needs --content DIR";
        return std::nullopt;
    }
    if (options.recordVideo && !options.frames && !options.seconds) {
        error = "--record-video needs --frames N or --seconds S";
        return std::nullopt;
    }
    // The clip runs at 1/--dt frames a second, which has to be a whole number. The tolerance
    // allows for float rounding: 0.04 comes out within a hair of 25 and passes, while 0.03 gives
    // about 33.33 and is refused.
    if (options.recordVideo &&
        std::fabs(1.0 / options.deltaTime - std::round(1.0 / options.deltaTime)) > 1e-3) {
        error = "--record-video needs a --dt of 1/N seconds (a whole number of frames a second)";
        return std::nullopt;
    }
    if (options.record && options.headless) {
        error = "--record writes what a window run gets; replay it with --headless --script FILE";
        return std::nullopt;
    }
    // The portrait has no output option of its own; its picture goes to the --screenshot file.
    if (options.portrait && !options.screenshot) {
        error = "--portrait needs --screenshot FILE";
        return std::nullopt;
    }
    return options;
}

}  // namespace tandem
