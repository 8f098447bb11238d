// tilemap: builds a procedural tile island from the generator's fields and a seed, without the
// game, and writes its grids and props as JSON and a top-view picture, so that a designer can
// judge an island before putting its fields into a scene.
#include <charconv>
#include <iostream>
#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "engine/platform/FileSystem.h"

#include "game/tilemap/FieldProbe.h"
#include "game/tilemap/IslandGenerator.h"
#include "game/tilemap/PropFilling.h"

#include "tools/tilemap/IslandJson.h"
#include "tools/tilemap/IslandPreview.h"
#include "tools/tilemap/IslandRequest.h"

namespace {

// Exit statuses a calling script can tell apart: 2 comes back before anything is built, 1 once
// building, filling or writing has failed. The help text repeats these numbers, so change both
// together.
constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kBadUsage = 2;

constexpr const char* kUsage =
    "usage: tilemap --size N --seed S [--config FILE] [--json FILE] [--png FILE] [--FIELD "
    "VALUE...]\n";

// Goes to standard output, unlike badUsage, because help was asked for. The field list comes from
// IslandRequest::fieldHelp; the options and exit statuses are written out by hand and have to be
// kept in step with parse and main.
void printHelp() {
    std::cout
        << kUsage
        << "\nBuilds a tile island the way the game's generator does (same steps, same draws from\n"
           "the shared random generator seeded with S) and fills it with props, probing the\n"
           "built-in collider layouts of the pieces. Prints a summary line.\n\n"
           "  --size N             cells per side, 10..100 (the generator's mapSize)\n"
           "  --seed S             seed of the random generator, a whole number >= 0\n"
           "  --config FILE        a JSON object of generator fields, as a scene gives the\n"
           "                       generator's component (\"type\" and \"enabled\" are skipped);\n"
           "                       template lists count by their length. --size and field\n"
           "                       options given after it override it\n"
           "  --json FILE          writes the island: settings, points of interest, the holes,\n"
           "                       heights, roads and ladders grids (a row per z), the pieces and\n"
           "                       the props in spawn order with their world positions\n"
           "  --png FILE           writes a top view, north (+z) up: water around the island and\n"
           "                       in its holes, grass paling with height, dark edges where the\n"
           "                       ground steps, sand roads with brown fences, wooden bridges,\n"
           "                       orange ladders climbing towards the higher cell, start "
           "(green),\n"
           "                       end (red) and special (gold) points, trees dark green, bushes,\n"
           "                       pale grass tufts, grey stones, brown branches and logs\n"
           "  --help               this text\n\n"
           "Generator fields (defaults: every feature on in moderate amounts, one template per\n"
           "list). Levels are None, VeryLow, Low, Medium, High, VeryHigh, Random; switches are\n"
           "Enabled, Disabled; a template list takes a count:\n"
        << tilemap::IslandRequest::fieldHelp()
        << "\nExit status: 0 built, 1 the island cannot be built or a file cannot be written,\n"
           "2 bad options or configuration (nothing is written).\n";
}

// Returns the status as well as printing, so main can report and leave in one statement.
int badUsage(const std::string& message) {
    std::cerr << "tilemap: " << message << "\n" << kUsage << "Try tilemap --help.\n";
    return kBadUsage;
}

// The request starts from the defaults, so each option only overrides what it names. An empty path
// means that output is not written.
struct Options {
    tilemap::IslandRequest request = tilemap::IslandRequest::defaults();
    std::string jsonPath;
    std::string pngPath;
    bool help = false;
};

// Reads the options in order; returns an error message.
std::optional<std::string> parse(int argc, char** argv, Options& options) {
    // The settings hold a mapSize from the start, so its value cannot show whether the user gave
    // one; this flag records that instead.
    bool sized = false;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--help" || flag == "-h") {
            // Leaves at once, before the checks for a missing seed or size, so --help works alone.
            // A mistake earlier on the line is still reported first.
            options.help = true;
            return std::nullopt;
        }
        if (flag.rfind("--", 0) != 0) {
            return "unexpected argument \"" + flag + "\"";
        }
        // A following word that starts with two dashes is taken as the next option: "--json --png
        // a.png" reports that --json needs a value. A single dash passes, so a negative number
        // such as -3 reaches the field's own check.
        if (i + 1 >= argc || std::string(argv[i + 1]).rfind("--", 0) == 0) {
            return flag + " needs a value";
        }
        // Steps over the value, so the loop's own increment lands on the next option.
        const std::string value = argv[++i];
        if (flag == "--seed") {
            std::uint64_t seed = 0;
            const char* end = value.data() + value.size();
            // Both tests are needed: ec catches text without leading digits, a minus sign and
            // numbers beyond 64 bits, while ptr catches trailing text, as in "12x", where parsing
            // stops at the x without an error.
            if (auto [ptr, ec] = std::from_chars(value.data(), end, seed);
                ec != std::errc{} || ptr != end) {
                return "--seed expects a whole number >= 0, not \"" + value + "\"";
            }
            options.request.seed = seed;
        } else if (flag == "--size") {
            if (auto problem = options.request.setField("mapSize", tilemap::optionValue(value))) {
                return "--size " + *problem + ", not \"" + value + "\"";
            }
            sized = true;
        } else if (flag == "--config") {
            // The message is passed on unchanged because it already names the file and field;
            // setField's messages get the option and value added around them.
            if (auto problem = options.request.readConfig(value)) {
                return *problem;
            }
            sized = true;
        } else if (flag == "--json") {
            options.jsonPath = value;
        } else if (flag == "--png") {
            options.pngPath = value;
        } else if (const std::string field = flag.substr(2);
                   tilemap::IslandRequest::isField(field)) {
            // The text becomes a JSON value first, so an option and a configuration entry can go
            // through the same setField. This branch comes after the fixed options, which
            // therefore win over a field of the same name.
            if (auto problem = options.request.setField(field, tilemap::optionValue(value))) {
                return flag + " " + *problem + ", not \"" + value + "\"";
            }
        } else {
            return "unknown option " + flag;
        }
    }
    // Checked after the loop, so the options may come in any order.
    if (!options.request.seed) {
        return "--seed is missing";
    }
    if (!sized) {
        return "--size is missing";
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (std::optional<std::string> problem = parse(argc, argv, options)) {
        return badUsage(*problem);
    }
    // Has to come before the seed is dereferenced below, since parse accepts --help without one.
    if (options.help) {
        printHelp();
        return kOk;
    }
    const tilemap::IslandRequest& request = options.request;
    // Seeds right before generating: an extra draw from the shared generator in between would give
    // a different island for the same seed.
    engine::Random::seed(*request.seed);
    const game::IslandGenerator::Result built =
        game::IslandGenerator::generate(request.settings, request.variants);
    if (!built.ok()) {
        std::cerr << "tilemap: the island cannot be built: " << *built.error << "\n";
        return kFailed;
    }
    // Resolved once and reused for the probe, the filler, the JSON and the summary, so all four
    // describe the same amounts. Without a value the props stay empty and the island is still
    // written.
    const std::optional<game::FillingValues> filling =
        game::FillingValues::resolve(request.additionalFilling, request.settings.mapSize);
    std::vector<game::PlacedProp> props;
    if (filling) {
        // Declared before the filler that is given it, so it is destroyed after the filler.
        game::FieldProbe probe = game::FieldProbe::builtIn(built.plan, *filling);
        game::PropFilling filler(built.plan.roads, built.plan.ladders, request.propVariants, probe);
        game::PropFilling::Result dressed = filler.run(*filling);
        if (!dressed.ok()) {
            std::cerr << "tilemap: the island cannot be filled: " << *dressed.error << "\n";
            return kFailed;
        }
        props = std::move(dressed.props);
    }
    // Output starts only after building and filling have succeeded, so a failure in either leaves
    // existing files untouched.
    if (!options.jsonPath.empty()) {
        const std::string text = tilemap::islandJson(request, built.plan, filling, props);
        if (std::optional<std::string> problem =
                engine::FileSystem::writeAtomically(options.jsonPath, text)) {
            std::cerr << "tilemap: " << *problem << "\n";
            return kFailed;
        }
    }
    // Written after the JSON, so when this fails a requested JSON file is already in place.
    if (!options.pngPath.empty()) {
        if (std::optional<std::string> problem =
                tilemap::renderPreview(built.plan, props).writePng(options.pngPath)) {
            std::cerr << "tilemap: " << *problem << "\n";
            return kFailed;
        }
    }
    // Reached only when every requested file has been written. For size 20 and seed 7 the line
    // begins "island 20x20 seed 7: ".
    std::cout << "island " << request.settings.mapSize << "x" << request.settings.mapSize
              << " seed " << *request.seed << ": " << built.plan.pieces.size() << " pieces, "
              << built.plan.pointsOfInterest.size() << " points of interest, " << props.size()
              << " props";
    if (filling) {
        std::cout << " (filling " << filling->logLine() << ")";
    }
    std::cout << "\n";
    return kOk;
}
