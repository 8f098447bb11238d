/*
 * Runs the save file tool as a separate process through the shell and checks its exit code,
 * standard output and standard error. Each savefile call leaves three capture files in the test's
 * own folder, so a test that counts files there has to count those too. The show command is held
 * against pairs of .by and .json fixtures; the write command is fed such JSON and its file is read
 * back through show. Exit code 0 stands for success, 1 for a file without a record and 2 for an
 * error.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "tests/TestFolder.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

const std::string kFixtures = std::string(TANDEM_TEST_DATA) + "/save";

std::string readText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    // The empty braces make a default iterator, which marks the end of the stream. A file that
    // can't be opened gives an empty string rather than a failure, so a missing fixture shows only
    // as a mismatch later on.
    return std::string(std::istreambuf_iterator<char>(file), {});
}

struct ToolRun {
    int exitCode;
    std::string out;
    std::string err;
};

class SaveFileToolTest : public ::testing::Test {
protected:
    // Runs the tool with the arguments, feeding input (if any) on standard input.
    ToolRun savefile(const std::string& arguments, const std::string& input = "") const {
        const fs::path in = folder_ / "stdin";
        const fs::path out = folder_ / "stdout";
        const fs::path err = folder_ / "stderr";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the shell opens it. With no input the file is still created, so the tool
        // meets end of file at once instead of waiting on a terminal.
        std::ofstream(in, std::ios::binary) << input;
        // The single quotes keep a path with spaces together, provided the path holds no single
        // quote itself. The arguments go in unquoted because they are several words, so callers
        // wrap each path with quoted().
        const std::string command = std::string("'") + SAVEFILE_TOOL + "' " + arguments + " <'" +
                                    in.string() + "' >'" + out.string() + "' 2>'" + err.string() +
                                    "'";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code: on Linux an exit with 2 arrives as
        // 512. The -1 stands for a process that did not exit normally and matches no expected
        // code.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readText(out), readText(err)};
    }

    static std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

    const engine::testing::TestFolder folder_;
};

TEST_F(SaveFileToolTest, ShowPrintsEachFixtureAsItsJson) {
    for (const auto& entry : fs::directory_iterator(kFixtures)) {
        if (entry.path().extension() != ".by") {
            continue;
        }
        SCOPED_TRACE(entry.path().filename().string());
        // replace_extension changes the path in place, so it works on a copy of the entry's path.
        const std::string json = readText(fs::path(entry.path()).replace_extension(".json"));
        const ToolRun run = savefile("show " + quoted(entry.path()));
        // The fixture's JSON also picks the expected outcome. For these two results the tool
        // prints a plain message instead of JSON, and the match has to be exact, final newline
        // included.
        if (json == "{\"result\":\"no-record\"}\n") {
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(run.out, "no record\n");
        } else if (json == "{\"result\":\"read-error\"}\n") {
            EXPECT_EQ(run.exitCode, 2);
            EXPECT_NE(run.err.find("read error at byte "), std::string::npos) << run.err;
            EXPECT_NE(run.err.find(entry.path().string()), std::string::npos) << run.err;
        } else {
            EXPECT_EQ(run.exitCode, 0) << run.err;
            EXPECT_EQ(run.out, json);
        }
    }
}

TEST_F(SaveFileToolTest, WriteTurnsFixtureJsonBackIntoTheSameRecord) {
    for (const char* stem : {"default", "distinct-strings", "list-added-5", "null-entry-middle"}) {
        SCOPED_TRACE(stem);
        const std::string json = readText(kFixtures + "/" + stem + ".json");
        const fs::path file = folder_ / (std::string(stem) + ".by");
        const ToolRun written = savefile("write " + quoted(file), json);
        ASSERT_EQ(written.exitCode, 0) << written.err;
        const ToolRun show = savefile("show " + quoted(file));
        EXPECT_EQ(show.exitCode, 0) << show.err;
        EXPECT_EQ(show.out, json);
    }
    // The loop compares records only through their JSON; this line also pins the bytes of the
    // written file for the default record.
    EXPECT_EQ(readText(folder_ / "default.by"), readText(kFixtures + "/default.by"));
}

TEST_F(SaveFileToolTest, CoinsBeyondTwoToThe53AreDecimalStrings) {
    const fs::path file = folder_ / "rich.by";
    // The amount is -2^63, the lowest signed 64-bit value. A double holds every whole number
    // exactly only up to 2^53 = 9007199254740992, so larger amounts travel as text. show adds the
    // final newline that this input lacks.
    const std::string json =
        R"({"chapters":[],"coins":"-9223372036854775808","companionSkin":null,)"
        R"("skinsEnabled":[null],"firstTimeInGame":false,"language":"jp"})";
    ASSERT_EQ(savefile("write " + quoted(file), json).exitCode, 0);
    EXPECT_EQ(savefile("show " + quoted(file)).out, json + "\n");
}

TEST_F(SaveFileToolTest, WriteRejectsBadInputNamingTheFieldAndWritesNothing) {
    const fs::path file = folder_ / "gameData.by";
    // A valid file stands at the target first, so that a refused write which emptied or replaced
    // it would be noticed.
    fs::copy_file(kFixtures + "/default.by", file);
    // mentions is text the error message must contain. Among the coins, 18446744073709551615 is
    // 2^64 - 1, above the signed maximum of 9223372036854775807, and 1e999 is beyond the range of
    // a double.
    const struct {
        const char* input;
        const char* mentions;
    } cases[] = {
        {"not json", "not JSON"},
        {R"(["chapters"])", "JSON object"},
        {R"({"result":"no-record"})", "result"},
        {R"({"coins":0,"companionSkin":"s","skinsEnabled":[],"firstTimeInGame":true,"language":"en"})",
         "chapters"},
        {R"({"chapters":[1],"coins":0,"companionSkin":"s","skinsEnabled":[],"firstTimeInGame":true,"language":"en"})",
         "chapters"},
        {R"({"chapters":[],"coins":"12a","companionSkin":"s","skinsEnabled":[],"firstTimeInGame":true,"language":"en"})",
         "coins"},
        {R"({"chapters":[],"coins":1.5,"companionSkin":"s","skinsEnabled":[],"firstTimeInGame":true,"language":"en"})",
         "coins"},
        {R"({"chapters":[],"coins":18446744073709551615,"companionSkin":"s","skinsEnabled":[],"firstTimeInGame":true,"language":"en"})",
         "coins"},
        {R"({"chapters":[],"coins":1e999,"companionSkin":"s","skinsEnabled":[],"firstTimeInGame":true,"language":"en"})",
         "\"coins\""},
        {R"({"chapters":["a",-1e999],"coins":0,"companionSkin":"s","skinsEnabled":[],"firstTimeInGame":true,"language":"en"})",
         "\"chapters\""},
        {R"({"chapters":[],"coins":0,"companionSkin":5,"skinsEnabled":[],"firstTimeInGame":true,"language":"en"})",
         "companionSkin"},
        {R"({"chapters":[],"coins":0,"companionSkin":"s","skinsEnabled":{},"firstTimeInGame":true,"language":"en"})",
         "skinsEnabled"},
        {R"({"chapters":[],"coins":0,"companionSkin":"s","skinsEnabled":[],"firstTimeInGame":1,"language":"en"})",
         "firstTimeInGame"},
        {R"({"chapters":[],"coins":0,"companionSkin":"s","skinsEnabled":[],"firstTimeInGame":true})",
         "language"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const ToolRun run = savefile("write " + quoted(file), c.input);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.mentions), std::string::npos) << run.err;
        EXPECT_EQ(readText(file), readText(kFixtures + "/default.by"));
    }
    // The four entries are gameData.by and the stdin, stdout and stderr files of savefile; a fifth
    // would be a leftover of a refused write.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()), 4);
}

TEST_F(SaveFileToolTest, ShowReportsAMissingFile) {
    const ToolRun run = savefile("show " + quoted(folder_ / "absent.by"));
    // A missing file is an error here, not the exit code 1 of a file without a record.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("absent.by"), std::string::npos);
}

}  // namespace
}  // namespace game::testing
