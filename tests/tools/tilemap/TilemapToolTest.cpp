/*
 * These tests run the tile map generator as a separate process and judge it by its exit code, its
 * two output streams and the files it leaves behind. Each test writes any configuration it needs
 * into the fixture's folder, builds a shell command from quoted paths, runs it through the fixture
 * and then reads the results back. The tests take 0 as success, 2 as refused input and 1 as an
 * island that cannot be built. Output is compared as whole text where repeatability matters, and
 * as parsed JSON where single fields matter.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "tests/TestFolder.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary so that PNG bytes and line ends come back unchanged. A file that cannot be
// opened gives an empty string, not an error.
std::string readText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A path quoted for the shell.
std::string quoted(const fs::path& path) {
    // Within single quotes the shell leaves spaces and dollar signs alone. The path itself must
    // hold no single quote, as that would end the quoting early.
    std::string text = "'";
    text += path.string();
    text += "'";
    return text;
}

// What one finished run left behind; exitCode is -1 when the command did not end by a normal exit.
struct ToolRun {
    int exitCode;
    std::string out;
    std::string err;
};

class TilemapToolTest : public ::testing::Test {
protected:
    ToolRun tilemap(const std::string& arguments) const {
        // Both streams go to fixed names in the test's folder, and the shell empties these files
        // at each run, so a result must be read before the next run starts.
        const fs::path out = folder_ / "stdout";
        const fs::path err = folder_ / "stderr";
        const std::string command =
            quoted(TILEMAP_TOOL) + " " + arguments + " >" + quoted(out) + " 2>" + quoted(err);
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not an exit code, so it has to be unpacked. The
        // streams are read only now, after the command has ended.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readText(out), readText(err)};
    }

    // For command lines only, since the result carries the quotes; the tests open files through
    // folder_ / name instead.
    std::string path(const std::string& name) const { return quoted(folder_ / name); }
    void write(const std::string& name, const std::string& text) const {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the tool is started.
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }

    // googletest builds a new fixture for each test, so each one works with its own TestFolder
    // object.
    const engine::testing::TestFolder folder_;
};

TEST_F(TilemapToolTest, HelpExplainsEveryOption) {
    const ToolRun run = tilemap("--help");
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option :
         {"--size N", "--seed S", "--config FILE", "--json FILE", "--png FILE", "--holesCount",
          "--maxHeight", "--additionalFilling", "--roadBridges", "--logsPrefabs", "Exit status"}) {
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
}

// Bad options and configurations say what is wrong, exit with 2 and write nothing.
TEST_F(TilemapToolTest, BadInputIsNamedAndWritesNothing) {
    write("broken.json", "{\"mapSize\": 30,");
    write("wrong.json", "{\"type\": \"TESSARO_TilesMapGenerator\", \"holesCount\": \"Lots\"}");
    write("unknown.json", "{\"mapSize\": 30, \"holeCount\": \"Low\"}");
    write("list.json", "[1, 2]");
    // 1e999 is beyond the range of a double, so the parser itself refuses it. The message expected
    // below names column 13, where the number starts: the brace, nine characters of quoted key,
    // the colon and the space fill columns 1 to 12.
    write("overflow.json", "{\"mapSize\": 1e999}");
    // 1e300 still fits a double, so this file parses and the refusal has to come from the check of
    // the field.
    write("far.json", "{\"mapPosition\": [1e300, 0, 0]}");
    struct Case {
        std::string arguments;
        std::string message;
    };
    // Each message is a fragment that must appear somewhere in stderr. The configuration cases
    // give no --size, yet the complaint about the file is still expected.
    const Case cases[] = {
        {"--size 30", "--seed is missing"},
        {"--seed 1", "--size is missing"},
        {"--size 5 --seed 1", "--size expects a whole number in 10..100"},
        {"--size big --seed 1", "--size expects"},
        {"--size 30 --seed -4", "--seed expects a whole number"},
        {"--size 30 --seed 1 --holesCount Huge", "--holesCount expects one of None, VeryLow"},
        {"--size 30 --seed 1 --mapPosition 1,2", "--mapPosition expects three numbers"},
        {"--size 30 --seed 1 --bogus 3", "unknown option --bogus"},
        {"--size 30 --seed", "--seed needs a value"},
        {"--seed 1 --config " + path("missing.json"), "missing.json: cannot be read"},
        {"--seed 1 --config " + path("broken.json"), "broken.json: not JSON"},
        {"--seed 1 --config " + path("wrong.json"), "wrong.json: field \"holesCount\" expects"},
        {"--seed 1 --config " + path("unknown.json"), "field \"holeCount\" is not a field"},
        {"--seed 1 --config " + path("list.json"), "list.json: expects one object"},
        {"--seed 1 --config " + path("overflow.json"),
         "overflow.json: not JSON (line 1, column 13: number overflow parsing '1e999')"},
        {"--seed 1 --config " + path("far.json"), "field \"mapPosition\" expects three numbers"},
        {"--size 30 --seed 1 --mapPosition 1e300,0,0", "--mapPosition expects three numbers"},
    };
    for (const Case& c : cases) {
        // Both outputs are requested each time so that their absence means something. They also
        // follow the arguments directly, so in the case ending in --seed the next word is --json,
        // which must not be taken as the seed's value.
        const ToolRun run =
            tilemap(c.arguments + " --json " + path("out.json") + " --png " + path("out.png"));
        EXPECT_EQ(run.exitCode, 2) << c.arguments;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << ": " << run.err;
        EXPECT_FALSE(fs::exists(folder_ / "out.json")) << c.arguments;
        EXPECT_FALSE(fs::exists(folder_ / "out.png")) << c.arguments;
    }
}

// Two runs with seed 7 must agree byte for byte, while seed 8 must differ, which shows that the
// seed is really used.
TEST_F(TilemapToolTest, TheSameSeedWritesTheSameIsland) {
    ASSERT_EQ(tilemap("--size 40 --seed 7 --json " + path("a.json")).exitCode, 0);
    ASSERT_EQ(tilemap("--size 40 --seed 7 --json " + path("b.json")).exitCode, 0);
    ASSERT_EQ(tilemap("--size 40 --seed 8 --json " + path("c.json")).exitCode, 0);
    const std::string a = readText(folder_ / "a.json");
    EXPECT_EQ(a, readText(folder_ / "b.json"));
    EXPECT_NE(a, readText(folder_ / "c.json"));
    const nlohmann::json island = nlohmann::json::parse(a);
    EXPECT_EQ(island["seed"], 7);
    EXPECT_EQ(island["grids"]["heights"].size(), 40u);
    EXPECT_EQ(island["grids"]["heights"][0].size(), 40u);
    EXPECT_EQ(island["pointsOfInterest"].size(), 6u);
    EXPECT_EQ(island["pieces"][0]["template"], "laddersTiles");
    // Only a lower bound, so the exact number of props is left open.
    EXPECT_GT(island["props"].size(), 100u);
    EXPECT_EQ(island["centring"], nlohmann::json::parse("[-39.0, 0.0, -39.0]"));
}

// A scene's generator block serves as configuration; options after it override it.
TEST_F(TilemapToolTest, AConfigurationAndOptionsSetTheFields) {
    write("generator.json", R"({"type": "TESSARO_TilesMapGenerator", "enabled": true,
        "mapSize": 24, "holesCount": "None", "heightsCount": "None", "contentOnMap": "Disabled",
        "ladders": "Disabled", "additionalFilling": "None", "tiles": ["A", "B", "C"],
        "startTile": "Start", "TapToGenerate": false})");
    // No --size is given here, so the 24 has to come from the configuration.
    ASSERT_EQ(
        tilemap("--seed 2 --config " + path("generator.json") + " --json " + path("flat.json"))
            .exitCode,
        0);
    const nlohmann::json flat = nlohmann::json::parse(readText(folder_ / "flat.json"));
    EXPECT_EQ(flat["settings"]["mapSize"], 24);
    // The three tile names come back as their number, not as a list.
    EXPECT_EQ(flat["settings"]["tiles"], 3);
    EXPECT_EQ(flat["pieces"].size(), 24u * 24u);
    EXPECT_TRUE(flat["props"].empty());
    EXPECT_TRUE(flat["filling"].is_null());
    // The same file with two fields overridden: 12 replaces 24, leaving 144 pieces, and Low
    // replaces None, so the filling is no longer null.
    ASSERT_EQ(tilemap("--seed 2 --config " + path("generator.json") +
                      " --size 12 --additionalFilling Low --json " + path("small.json"))
                  .exitCode,
              0);
    const nlohmann::json small = nlohmann::json::parse(readText(folder_ / "small.json"));
    EXPECT_EQ(small["pieces"].size(), 12u * 12u);
    EXPECT_EQ(small["filling"]["clusters"], 4);

    // The settings an island was built with configure the same island again.
    write("settings.json", small["settings"].dump());
    // Neither --size nor --additionalFilling is repeated, so both must have been kept in the
    // settings. The seed is passed again on the command line.
    ASSERT_EQ(
        tilemap("--seed 2 --config " + path("settings.json") + " --json " + path("again.json"))
            .exitCode,
        0);
    EXPECT_EQ(readText(folder_ / "again.json"), readText(folder_ / "small.json"));
}

TEST_F(TilemapToolTest, WritesAPreviewPicture) {
    const ToolRun run = tilemap("--size 100 --seed 7 --png " + path("island.png"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("island 100x100 seed 7"), std::string::npos) << run.out;
    const std::string png = readText(folder_ / "island.png");
    // The reads below touch bytes up to index 23, so a shorter file has to stop the test here.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // Joins four bytes, highest first, as PNG stores its numbers: 0, 0, 3, 32 gives 3 * 256 + 32 =
    // 800. The casts keep bytes above 127 from turning negative. Width starts at 16, after the
    // 8-byte signature and the header chunk's length and type, and height at 20.
    const auto word = [&](std::size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) |
               (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) |
               static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_GE(word(16), 800u);  // width
    EXPECT_EQ(word(16), word(20));
}

// An island that needs a template its list lacks cannot be built: exit 1, the field named.
TEST_F(TilemapToolTest, AnUnbuildableIslandIsReported) {
    // The arguments are valid in themselves, so the expected status is 1 and not 2. Whether a
    // bridge is needed depends on the layout, so the seed belongs to the case.
    const ToolRun run = tilemap(
        "--size 40 --seed 1 --holesCount VeryHigh --roadsBetweenPOI 100 "
        "--roadBridges 0 --json " +
        path("out.json"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("roadBridges is empty"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(folder_ / "out.json"));
}

}  // namespace
