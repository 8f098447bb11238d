/*
 * Parses a command line, runs the headless runner on it inside the test process, and then reads
 * the save that the scripted menu visit left behind.
 */
#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/platform/Platform.h"

#include "game/core/SaveSystem.h"

#include "app/HeadlessRunner.h"
#include "app/RunOptions.h"
#include "tests/TestFolder.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

// The runner as the command line starts it: the game's own content, a data folder with no save.
TEST(MenuScriptTest, AFirstRunChoosesJapaneseThroughTheSettingsAndTheSaveHoldsJp) {
    const engine::testing::TestFolder folder;
    const fs::path data = folder / "data";
    std::string error;
    const std::optional<tandem::RunOptions> options =
        tandem::RunOptions::parse({"--headless", "--data-dir", data.string(), "--content",
                                   TANDEM_CONTENT_DIR, "--generated", TANDEM_GENERATED_CONTENT_DIR,
                                   "--script", std::string(TANDEM_SCRIPTS) + "/menu-language.txt"},
                                  error);
    // The options are dereferenced below, so a command line that fails to parse has to end the
    // test here.
    ASSERT_TRUE(options) << error;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(tandem::runHeadless(*options, out, err), 0) << err.str() << out.str();
    // This line proves that the run began without a save, so the "jp" read below was written by
    // the run itself.
    EXPECT_NE(out.str().find("Save file not found in " + data.string() + "/gameData.by"),
              std::string::npos);

    LoadResult saved = SaveSystem::readRecord((data / "gameData.by").string());
    ASSERT_TRUE(saved.hasRecord()) << saved.errorText();
    EXPECT_EQ(saved.record().language, "jp");
    // Choosing a language must not count as having seen the intro.
    EXPECT_TRUE(saved.record().firstTimeInGame);
}

}  // namespace
}  // namespace game::testing
