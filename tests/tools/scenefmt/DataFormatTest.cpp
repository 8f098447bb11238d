/*
 * Tests the JSON layout both through DataFormat::format, called on texts in memory, and through
 * the built tool, run by the shell on a folder of files. The tool test writes its files, runs the
 * tool, then reads the captured output and the files back. Its runs depend on their order: the
 * checks of the loose file come before the rewrite that repairs it. The exit codes it expects are
 * 0 for nothing to change, 1 for files out of the layout and 2 for faulty files or arguments.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "tests/TestFolder.h"
#include "tools/scenefmt/DataFormat.h"

namespace {

namespace fs = std::filesystem;
using scenefmt::DataFormat;

std::string repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// A failure is reported but does not stop the test, as a fatal assertion cannot be used in a
// function that returns a value. The empty text returned then fails the caller's comparison.
std::string formatted(const std::string& text) {
    std::string error;
    const std::optional<std::string> out = DataFormat::format(text, error);
    EXPECT_TRUE(out.has_value()) << error;
    return out.value_or("");
}

TEST(DataFormatTest, ValuesStayOnOneLineWhileTheLineFits) {
    struct Case {
        std::string text;
        std::string layout;
    };
    // With these texts the line "  "a": ["..."]," is exactly as wide as a line may be, or one more.
    const int fits = static_cast<int>(DataFormat::kLineWidth) - 12;
    // The 12 is the rest of that line: nine characters before the text, from the two spaces to the
    // opening quote, and three after it. The comma at the end therefore counts towards the width.
    const std::string widest = repeat("x", fits);
    const std::string tooWide = repeat("x", fits + 1);
    const std::string widestAccented = repeat("\xc3\xa9", fits);  // "é": two bytes, one character
    // In the width cases the whole object on one line would take 19 characters besides the text, 7
    // over the limit, so it is always broken up. The array inside stays whole with the widest text
    // and breaks with one character more.
    const Case cases[] = {
        {"{\n \"position\" :[ 1,2 ,3 ] }", "{\"position\": [1, 2, 3]}\n"},
        {"[]", "[]\n"},
        {"{\"a\": {}, \"b\": [[], {}]}", "{\"a\": {}, \"b\": [[], {}]}\n"},
        // Keys keep their order; numbers and texts read back exactly as they were.
        {R"({"z": 1, "a": 1.0, "m": [0.1, -204.0, 1e-7, 18446744073709551615], "t": "\"\n\u0001"})",
         R"({"z": 1, "a": 1.0, "m": [0.1, -204.0, 1e-07, 18446744073709551615], "t": "\"\n\u0001"})"
         "\n"},
        {"{\"a\": [\"" + widest + "\"], \"b\": 1}",
         "{\n  \"a\": [\"" + widest + "\"],\n  \"b\": 1\n}\n"},
        {"{\"a\": [\"" + tooWide + "\"], \"b\": 1}",
         "{\n  \"a\": [\n    \"" + tooWide + "\"\n  ],\n  \"b\": 1\n}\n"},
        {"{\"a\": [\"" + widestAccented + "\"], \"b\": 1}",
         "{\n  \"a\": [\"" + widestAccented + "\"],\n  \"b\": 1\n}\n"},
        // Only what does not fit is broken up.
        {R"({"objects": [{"name": "Coin", "position": [0, 0.7, 2], "components": [{"type": "SphereCollider",
            "isTrigger": true, "radius": 0.45}, {"type": "MeshRenderer", "mesh": "cylinder"}]}]})",
         R"({
  "objects": [
    {
      "name": "Coin",
      "position": [0, 0.7, 2],
      "components": [
        {"type": "SphereCollider", "isTrigger": true, "radius": 0.45},
        {"type": "MeshRenderer", "mesh": "cylinder"}
      ]
    }
  ]
}
)"},
    };
    for (const Case& c : cases) {
        const std::string once = formatted(c.text);
        EXPECT_EQ(once, c.layout) << c.text;
        EXPECT_EQ(formatted(once), once) << "the layout of a file in the layout is itself";
        // ordered_json compares keys in their order, so a rewrite that sorted them would fail
        // here; plain json would not notice.
        EXPECT_EQ(nlohmann::ordered_json::parse(once), nlohmann::ordered_json::parse(c.text));
    }
}

// A key held twice would be dropped by a rewrite; such a file, and one that is not JSON, are
// refused with the place of the fault.
TEST(DataFormatTest, FilesThatARewriteWouldChangeAreRefused) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The errors are fragments to be found in the message. The place is a path with indexes from
    // 0: /objects/1/components/0 is the first component of the second object.
    const Case cases[] = {
        {R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "T", "size": 1, "size": 2}]}]})",
         "the key \"size\" appears twice in the object at /objects/1/components/0"},
        {R"({"a": 1, "b": [], "a": 2})", "the key \"a\" appears twice in the object at the top"},
        {"{\"a\": [1,\n 2,]}", "line 2, column 5: syntax error"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(DataFormat::format(c.text, error).has_value()) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

class SceneFmtToolTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(folder_ / "scenes"); }

    // Both output streams go to the file "out", which each run overwrites, so it has to be read
    // before the next run. It lies beside the scenes folder, not in it. The result is the exit
    // code, or -1 if the tool did not exit normally.
    int run(const std::string& arguments) const {
        const std::string command =
            std::string("'") + SCENEFMT_TOOL + "' " + arguments + " >" + path("out") + " 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string read(const std::string& name) const {
        std::ifstream file(folder_ / name, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }
    // A path in the folder, quoted for the shell.
    std::string path(const std::string& name) const {
        // Single quotes keep spaces and special characters from the shell, provided the path holds
        // no single quote itself.
        std::string quoted = "'";
        quoted += (folder_ / name).string();
        quoted += "'";
        return quoted;
    }

    const engine::testing::TestFolder folder_;
};

// --check names what is out of the layout and writes nothing; a rewrite fixes those files only
// and leaves a faulty one as it was; skipped files and folders are left alone.
TEST_F(SceneFmtToolTest, ChecksAndRewritesTheJsonFilesOfAFolder) {
    const std::string loose = "{\n  \"objects\": [\n  ]\n}";
    fs::create_directories(folder_ / "scenes/kept");
    write("scenes/Good.json", "{\"objects\": []}\n");
    write("scenes/Loose.json", loose);
    write("scenes/kept/Copy.json", loose);
    write("scenes/Broken.json", "{\"objects\": [");
    write("scenes/notes.txt", "not JSON, not taken");
    const std::string skips =
        "--skip " + path("scenes/Broken.json") + " --skip " + path("scenes/kept/") + " ";

    // Broken.json has 13 characters, so its missing end is noticed at column 14. That fault gives
    // 2, although Loose.json is out of the layout too.
    EXPECT_EQ(run("--check " + path("scenes")), 2);
    EXPECT_NE(read("out").find("Broken.json: is not valid JSON (line 1, column 14"),
              std::string::npos)
        << read("out");
    EXPECT_EQ(run("--check " + skips + path("scenes")), 1);
    EXPECT_NE(read("out").find("Loose.json: not in the layout"), std::string::npos) << read("out");
    EXPECT_EQ(read("out").find("Good.json"), std::string::npos) << read("out");
    EXPECT_EQ(read("out").find("Copy.json"), std::string::npos) << read("out");
    EXPECT_EQ(read("scenes/Loose.json"), loose);

    // The permissions are set outright so that the check after the rewrite does not depend on the
    // umask.
    const fs::perms readable = fs::perms::owner_read | fs::perms::owner_write |
                               fs::perms::group_read | fs::perms::others_read;
    fs::permissions(folder_ / "scenes/Loose.json", readable);
    // Broken.json is not skipped this time: the run ends with 2 but still has to rewrite
    // Loose.json. The folder is skipped without its closing slash here, and with it above.
    EXPECT_EQ(run("--skip " + path("scenes/kept") + " " + path("scenes")), 2)
        << "the faulty file counts";
    EXPECT_EQ(read("scenes/Loose.json"), "{\"objects\": []}\n");
    EXPECT_EQ(fs::status(folder_ / "scenes/Loose.json").permissions(), readable)
        << "still readable by all";
    EXPECT_EQ(read("scenes/kept/Copy.json"), loose);
    EXPECT_EQ(read("scenes/Broken.json"), "{\"objects\": [");
    EXPECT_EQ(read("scenes/notes.txt"), "not JSON, not taken");
    EXPECT_EQ(run("--check " + skips + path("scenes")), 0) << read("out");
    EXPECT_EQ(run("--check " + path("scenes/Nowhere.json")), 2);
    EXPECT_EQ(run("--frobnicate " + path("scenes")), 2);
}

}  // namespace
