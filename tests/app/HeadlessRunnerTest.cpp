#include "app/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/platform/FileSystem.h"
#include "tests/app/Echo.h"

namespace tandem::testing {
namespace {

struct RunResult {
    int status;
    std::string out;
    std::string err;
};

RunResult run(std::vector<std::string> args) {
    registerEcho();
    const std::string data = (std::filesystem::temp_directory_path() / "tandem-runner-test").string();
    std::vector<std::string> all = {"--headless", "--content", TANDEM_TEST_DATA, "--scene", "Runner",
                                    "--data-dir", data};
    all.insert(all.end(), args.begin(), args.end());
    std::string error;
    std::optional<RunOptions> options = RunOptions::parse(all, error);
    EXPECT_TRUE(options.has_value()) << error;
    std::ostringstream out;
    std::ostringstream err;
    const int status = runHeadless(*options, out, err);
    return {status, out.str(), err.str()};
}

std::string script(const char* name) { return std::string(TANDEM_TEST_DATA) + "/scripts/" + name; }

TEST(HeadlessRunnerTest, PlaysTheScriptAndPassesItsExpectations) {
    const RunResult result = run({"--script", script("runner-pass.txt")});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("hello\nchosen\n"), std::string::npos) << result.out;
}

TEST(HeadlessRunnerTest, AFailedExpectationNamesTheLineAndExitsWithOne) {
    const RunResult result = run({"--script", script("runner-fail.txt")});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("runner-fail.txt:2: expected the log line \"goodbye\""), std::string::npos)
        << result.err;
}

TEST(HeadlessRunnerTest, TheSameArgumentsGiveTheSameOutputAndDump) {
    const std::string dump = (std::filesystem::temp_directory_path() / "tandem-runner-dump.json").string();
    const std::vector<std::string> args = {"--seconds", "3", "--seed", "7", "--script", script("runner-pass.txt"),
                                           "--dump-scene", dump};
    const RunResult first = run(args);
    const std::optional<std::string> firstDump = engine::FileSystem::readAll(dump);
    const RunResult second = run(args);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(firstDump, engine::FileSystem::readAll(dump));
    EXPECT_NE(firstDump->find("\"SayBtn\""), std::string::npos);
    // Another seed draws other numbers.
    std::vector<std::string> otherSeed = args;
    otherSeed[3] = "8";
    EXPECT_NE(run(otherSeed).out, first.out);
}

TEST(HeadlessRunnerTest, FaultyScriptsAndOptionsAreRejectedWithTheirPlace) {
    const std::string bad = (std::filesystem::temp_directory_path() / "tandem-bad-script.txt").string();
    ASSERT_FALSE(engine::FileSystem::writeAtomically(bad, "at 1 click SayBtn\nat x click SayBtn\n"));
    const RunResult result = run({"--script", bad});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("tandem-bad-script.txt:2:"), std::string::npos) << result.err;

    std::string error;
    EXPECT_FALSE(RunOptions::parse({"--dt", "0"}, error));
    EXPECT_FALSE(RunOptions::parse({"--frames"}, error));
    EXPECT_FALSE(RunOptions::parse({"--fly"}, error));
    EXPECT_NE(error.find("--fly"), std::string::npos);
}

}  // namespace
}  // namespace tandem::testing
