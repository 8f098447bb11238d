/*
 * Drives the headless runner within the test process, from command-line arguments to exit code,
 * and checks what it prints and writes. A test prepares scripts, settings or a copy of the content
 * in its own temporary folder, calls the fixture's run() and compares the returned status and the
 * two captured streams. Runs within one test share a data folder, so what one run or the
 * preparation leaves there is present at the next. Exit code 0 stands for a passed run, 1 for a
 * failed expectation or faulty data, 2 for a malformed script.
 */
#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/platform/FileSystem.h"

#include "app/HeadlessRunner.h"
#include "tests/TestFolder.h"
#include "tests/app/Echo.h"

namespace tandem::testing {
namespace {

struct RunResult {
    int status;
    std::string out;
    std::string err;
};

// The status of a run whose arguments did not parse: none the runner gives.
constexpr int kNotRun = -1;

// Runs in a folder of the test's own, so tests running side by side never share one; the
// runner's data folder is in it.
class HeadlessRunnerTest : public ::testing::Test {
protected:
    // Puts the standard arguments first and the test's own after them, parses the whole as a
    // command line and plays it with both streams captured. Arguments that do not parse fail the
    // test here and come back as kNotRun with the parse error in err, so callers need not check
    // for that case.
    RunResult run(std::vector<std::string> args,
                  const std::string& content = TANDEM_TEST_DATA) const {
        // Has to come before the run, so that a scene naming the component type "Echo" finds it
        // registered.
        registerEcho();
        std::vector<std::string> all = {"--headless", "--content",  content,   "--scene",
                                        "Runner",     "--data-dir", dataFolder};
        // Appended last so that a test can override a default: {"--scene", "Overflow"} follows
        // "--scene Runner", and the later value has to win.
        all.insert(all.end(), args.begin(), args.end());
        std::string error;
        std::optional<RunOptions> options = RunOptions::parse(all, error);
        if (!options.has_value()) {
            ADD_FAILURE() << error;
            return {kNotRun, "", error};
        }
        std::ostringstream out;
        std::ostringstream err;
        const int status = runHeadless(*options, out, err);
        return {status, out.str(), err.str()};
    }

    // Declared before dataFolder, whose initializer uses it; members are initialized in the order
    // of their declaration.
    const engine::testing::TestFolder folder;
    const std::string dataFolder = folder.file("data");
};

// Takes scripts from the shared test data, even when a test runs on its own copy of the content.
std::string script(const char* name) {
    return std::string(TANDEM_TEST_DATA) + "/scripts/" + name;
}

TEST_F(HeadlessRunnerTest, PlaysTheScriptAndPassesItsExpectations) {
    const RunResult result = run({"--script", script("runner-pass.txt")});
    EXPECT_EQ(result.status, 0) << result.err;
    // One search for both lines, so they must be adjacent and in this order.
    EXPECT_NE(result.out.find("hello\nchosen\n"), std::string::npos) << result.out;
}

TEST_F(HeadlessRunnerTest, AFailedExpectationNamesTheLineAndExitsWithOne) {
    const RunResult result = run({"--script", script("runner-fail.txt")});
    EXPECT_EQ(result.status, 1);
    // The 2 is the line of the failed expectation within the script.
    EXPECT_NE(result.err.find("runner-fail.txt:2: expected the log line \"goodbye\""),
              std::string::npos)
        << result.err;
}

TEST_F(HeadlessRunnerTest, TheSameArgumentsGiveTheSameOutputAndDump) {
    const std::string dump = dataFolder + "/dump.json";
    const std::vector<std::string> args = {
        "--seconds",    "3", "--seed", "7", "--script", script("runner-pass.txt"),
        "--dump-scene", dump};
    const RunResult first = run(args);
    // Read before the second run, which writes its dump to the same path.
    const std::optional<std::string> firstDump = engine::FileSystem::readAll(dump);
    const RunResult second = run(args);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(firstDump, engine::FileSystem::readAll(dump));
    EXPECT_NE(firstDump->find("\"SayBtn\""), std::string::npos);
    // Another seed draws other numbers.
    std::vector<std::string> otherSeed = args;
    // Index 3 is the value after "--seed": the list begins "--seconds", "3", "--seed", "7".
    otherSeed[3] = "8";
    EXPECT_NE(run(otherSeed).out, first.out);
}

TEST_F(HeadlessRunnerTest, FaultyScriptsAndOptionsAreRejectedWithTheirPlace) {
    const std::string bad = folder.file("tandem-bad-script.txt");
    ASSERT_FALSE(
        engine::FileSystem::writeAtomically(bad, "at 1 click SayBtn\nat x click SayBtn\n"));
    const RunResult result = run({"--script", bad});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("tandem-bad-script.txt:2:"), std::string::npos) << result.err;

    std::string error;
    EXPECT_FALSE(RunOptions::parse({"--dt", "0"}, error));
    EXPECT_FALSE(RunOptions::parse({"--frames"}, error));
    EXPECT_FALSE(RunOptions::parse({"--fly"}, error));
    // Checked before the next parse, which reports into the same string.
    EXPECT_NE(error.find("--fly"), std::string::npos);
    EXPECT_FALSE(RunOptions::parse({"--generated", "build/generated"}, error));
    EXPECT_NE(error.find("--generated needs --content"), std::string::npos) << error;
}

// Both runners turn --seconds into frames alike, each frame counted as the world counts it (at
// most a third of a second), and a script's times are game time.
TEST_F(HeadlessRunnerTest, SecondsAndScriptTimesAreGameTime) {
    struct Case {
        float frame;
        double seconds;
        std::int64_t frames;
    };
    // A partial frame counts as a whole one: 0.1 s of 0.03 s frames is 3.33, so 4, and 0.01 s of
    // 0.02 s frames is half a frame, so 1. Frames of 1 s count as a third each, so one second
    // takes 3. The float 0.02f lies just below 0.02, so 2.0 divided by it is slightly over 100;
    // plain rounding up would give 101 instead of 100.
    for (const Case& c : {Case{1.0f / 60.0f, 2.0, 120}, Case{0.02f, 2.0, 100}, Case{0.02f, 0.01, 1},
                          Case{0.03f, 0.1, 4}, Case{0.01f, 1.0001, 101}, Case{1.0f, 1.0, 3}}) {
        RunOptions options;
        options.deltaTime = c.frame;
        EXPECT_EQ(options.framesFor(c.seconds), c.frames) << c.seconds << " s of " << c.frame;
    }
    // Two frames of a second count as two thirds of a second: a click at 0.9 s never comes.
    const std::string late = folder.file("late.txt");
    ASSERT_FALSE(engine::FileSystem::writeAtomically(late, "at 0.9 click SayBtn\n"));
    const RunResult result = run({"--dt", "1", "--frames", "2", "--script", late});
    // A script step whose time is never reached does not fail the run.
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out.find("hello"), std::string::npos) << result.out;
    // A minute of 0.02 s frames is 3000 of them, exactly: the wait is over once they have run.
    ASSERT_FALSE(engine::FileSystem::writeAtomically(late, "wait 60\nclick SayBtn\n"));
    // 3000 times the float 0.02f is just under 60, so an exact comparison with the wait's 60 s
    // would leave the click unplayed.
    const RunResult minute = run({"--dt", "0.02", "--frames", "3000", "--script", late});
    EXPECT_EQ(minute.status, 0) << minute.err;
    EXPECT_NE(minute.out.find("hello"), std::string::npos) << minute.out;
    EXPECT_NE(minute.out.find("Played 3000 frames, 60 s of game time\n"), std::string::npos)
        << minute.out;
}

// Faulty data ends the run with exit code 1 and says where the fault lies, whether it is the
// first scene or one loaded later on.
TEST_F(HeadlessRunnerTest, AFaultySceneEndsTheRunWithOneAndNamesTheFault) {
    // The expectation at 2 s would hold if the failed load merely left Runner open, so the exit
    // code of 1 has to come from the load itself.
    const std::string clickLoad = dataFolder + "/click-load.txt";
    ASSERT_FALSE(engine::FileSystem::writeAtomically(
        clickLoad, "at 0.5 click LoadBtn\nat 2 expect-scene Runner\n"));
    const std::vector<std::string> runs[] = {{"--scene", "Overflow"}, {"--script", clickLoad}};
    for (const std::vector<std::string>& args : runs) {
        const RunResult result = run(args);
        EXPECT_EQ(result.status, 1) << args.back();
        EXPECT_NE(result.err.find("scenes/Overflow.json: is not valid JSON (line 3, column 68: "
                                  "number overflow parsing '1e999')"),
                  std::string::npos)
            << result.err;
    }
}

// A scene list entry that is a path (which would load a file from outside the scenes folder)
// stops the start, naming the list and the entry.
TEST_F(HeadlessRunnerTest, ASceneListEntryThatIsAPathStopsTheStart) {
    // A copy, because the test changes the scene list and the shared test data must stay as it is
    // for other tests.
    const std::filesystem::path content = folder / "content";
    std::filesystem::create_directories(content);
    std::filesystem::copy(TANDEM_TEST_DATA, content, std::filesystem::copy_options::recursive);
    ASSERT_FALSE(
        engine::FileSystem::writeAtomically((content / "scenes" / "scenes.json").string(),
                                            R"({"scenes": ["Runner", "../scenes/Runner"]})"));
    const RunResult result = run({"--frames", "1"}, content.string());
    EXPECT_EQ(result.status, 1);
    // Entries count from 0, so entry 1 is the second. Its path leads back to the existing Runner
    // scene, so the entry is refused for its form and not for a missing file.
    EXPECT_NE(result.err.find("scenes/scenes.json, field \"scenes\": entry 1: \"../scenes/Runner\" "
                              "is not a plain scene name"),
              std::string::npos)
        << result.err;
}

// A content folder whose key table is missing or faulty does not start, and says where.
TEST_F(HeadlessRunnerTest, AFaultyKeyTableStopsTheStartAndNamesFileAndField) {
    const std::filesystem::path content = folder / "content";
    std::filesystem::create_directories(content);
    std::filesystem::copy(TANDEM_TEST_DATA, content, std::filesystem::copy_options::recursive);
    const std::string table = (content / "input" / "keys.json").string();
    const struct {
        const char* text;  // null: no table
        const char* error;
    } cases[] = {
        {nullptr, "input/keys.json: cannot be read"},
        {R"({"actions": {"Menu": ["openMenu"]}, "keys": {"Esc": "Menu"}})",
         "input/keys.json, field \"keys.Esc\": is not a key"},
    };
    for (const auto& c : cases) {
        // Clears the copied table, or the previous case's, so that the null case really runs
        // without one; removing a file that does not exist is no error.
        std::filesystem::remove(table);
        if (c.text != nullptr) {
            ASSERT_FALSE(engine::FileSystem::writeAtomically(table, c.text));
        }
        const RunResult result = run({}, content.string());
        EXPECT_EQ(result.status, 1) << c.error;
        EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
    }
}

// The player's keys and interface size are read from the settings store when the game starts.
TEST_F(HeadlessRunnerTest, ThePlayersStoredKeysApplyFromTheStartAndFaultySettingsAreNamed) {
    const std::filesystem::path content = folder / "content";
    std::filesystem::create_directories(content);
    std::filesystem::copy(TANDEM_TEST_DATA, content, std::filesystem::copy_options::recursive);
    ASSERT_FALSE(engine::FileSystem::writeAtomically(
        (content / "input" / "keys.json").string(),
        R"({"actions": {"Say": ["say"]}, "keys": {"Enter": "Say"}, "rebindable": {"Say": "Enter"}})"));
    ASSERT_FALSE(engine::FileSystem::writeAtomically(
        dataFolder + "/settings.json",
        R"({"keys.Say": "J", "keys.Fly": "X", "interfaceScale": 130})"));
    // The content binds Say to Enter and the stored settings move it to J, so of the two key
    // presses only the one at 0.4 s may say hello.
    const std::string keys = folder.file("keys.txt");
    ASSERT_FALSE(engine::FileSystem::writeAtomically(keys, "at 0.2 key Enter\nat 0.4 key J\n"));
    const RunResult result = run({"--script", keys}, content.string());
    EXPECT_EQ(result.status, 0) << result.err;
    const std::size_t hello = result.out.find("hello");
    ASSERT_NE(hello, std::string::npos) << result.out;
    EXPECT_EQ(result.out.find("hello", hello + 1), std::string::npos) << "Enter no longer says it";
    // Faulty settings are reported in the ordinary output and do not stop the game: the status
    // above is still 0.
    EXPECT_NE(result.out.find("field \"keys.Fly\""), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("field \"interfaceScale\""), std::string::npos) << result.out;
}

TEST_F(HeadlessRunnerTest, AStartRemovesOnlyTheTemporaryFilesOfInterruptedWrites) {
    namespace fs = std::filesystem;
    fs::create_directories(dataFolder);
    // The pattern to remove is a data file's name followed by ".tmp" and exactly six letters or
    // digits.
    const std::vector<std::string> stale = {"settings.json.tmpA1b2C3", "gameData.by.tmpzZ09yY"};
    // Near misses that must survive: the data files themselves, a suffix of five characters, extra
    // text after the suffix, a base name that is not one of the game's data files, and a different
    // ending.
    const std::vector<std::string> others = {"settings.json",          "gameData.by",
                                             "settings.json.tmpA1b2C", "gameData.by.tmpA1b2C3.bak",
                                             "notes.txt.tmpA1b2C3",    "gameData.by.unreadable"};
    for (const std::string& name : stale) {
        ASSERT_FALSE(engine::FileSystem::writeAtomically(dataFolder + "/" + name, "half"));
    }
    for (const std::string& name : others) {
        ASSERT_FALSE(engine::FileSystem::writeAtomically(dataFolder + "/" + name, "{}"));
    }
    // A single frame is enough, since the removal belongs to the start.
    const RunResult result = run({"--frames", "1"});
    ASSERT_EQ(result.status, 0) << result.err;
    for (const std::string& name : stale) {
        EXPECT_FALSE(fs::exists(dataFolder + "/" + name)) << name;
        EXPECT_NE(result.out.find(name + ", left by an interrupted write"), std::string::npos)
            << result.out;
    }
    for (const std::string& name : others) {
        EXPECT_TRUE(fs::exists(dataFolder + "/" + name)) << name;
    }
}

}  // namespace
}  // namespace tandem::testing
