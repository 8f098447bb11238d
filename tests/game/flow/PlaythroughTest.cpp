#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"

#include "game/characters/Respawn.h"
#include "game/core/SaveSystem.h"

#include "tests/game/GameWorldFixture.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

struct GameRun {
    int status = -1;
    std::vector<std::string> lines;  // standard output, one log line each
};

// Runs the real game executable headless on the game's own content.
GameRun play(const std::string& arguments) {
    GameRun run;
    const std::string command =
        std::string("\"") + TANDEM_EXE + "\" --headless " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    std::string current;
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        current += buffer.data();
        if (!current.empty() && current.back() == '\n') {
            current.pop_back();
            run.lines.push_back(current);
            current.clear();
        }
    }
    run.status = WEXITSTATUS(::pclose(pipe));
    return run;
}

std::size_t indexOf(const GameRun& run, const std::string& line) {
    for (std::size_t i = 0; i < run.lines.size(); ++i) {
        if (run.lines[i] == line) {
            return i;
        }
    }
    return run.lines.size();
}

std::string joined(const GameRun& run) {
    std::string text;
    for (const std::string& line : run.lines) {
        text += line + "\n";
    }
    return text;
}

// The first object of this name in a scene dump's trees.
const nlohmann::json* find(const nlohmann::json& objects, const std::string& name) {
    for (const nlohmann::json& object : objects) {
        if (object.value("name", "") == name) {
            return &object;
        }
        const auto children = object.find("children");
        if (const nlohmann::json* below =
                children != object.end() ? find(*children, name) : nullptr) {
            return below;
        }
    }
    return nullptr;
}

// The game run as a separate program on a data folder of the test's own, which this process's
// context reads too.
class PlaythroughTest : public GameWorldFixture {
protected:
    std::string options(const std::string& script) const {
        return "--data-dir \"" + dataFolder + "\" --script \"" + TANDEM_SCRIPTS + "/" + script +
               "\"";
    }
};

TEST_F(PlaythroughTest, TheFirstChapterFromAFreshStartUnlocksTheSecondWithTheCoinsCollected) {
    const GameRun first = play(options("tutorial-01-playthrough.txt"));
    ASSERT_EQ(first.status, 0) << joined(first);

    LoadResult loaded = SaveSystem::readRecord(savePath());
    ASSERT_TRUE(loaded.hasRecord()) << loaded.errorText();
    EXPECT_EQ(loaded.record().chapters, (StringList{"Tutorial 01", "Tutorial 02"}));
    EXPECT_EQ(loaded.record().coins, 6) << "six coins lie along the way";

    engine::Settings::reload();
    EXPECT_EQ(engine::Settings::getInt(Respawn::kDieTimeKey), 1) << "one fall was counted";

    // The advertisement was asked for at the exit; the script expects "Tutorial 02" a few frames
    // after the exit is reached, so the load went on without waiting for it.
    const std::size_t shown = indexOf(first, "Showing Ad: Interstitial_Android");
    const std::size_t nextChapter = indexOf(first, "ActualSceneTutorial 02");
    ASSERT_LT(shown, first.lines.size()) << joined(first);
    ASSERT_LT(nextChapter, first.lines.size()) << joined(first);
    EXPECT_LT(shown, nextChapter);

    const GameRun again = play(options("tutorial-01-revisit.txt") + " --scene \"Tutorial 01\"");
    EXPECT_EQ(again.status, 0) << joined(again);

    // The intro was seen: a relaunched game's Play goes to the chapter select, not back into
    // the first chapter (whose coins are gone once it is done).
    const GameRun relaunched = play(options("menu-start-after-intro.txt"));
    EXPECT_EQ(relaunched.status, 0) << joined(relaunched);
}

TEST_F(PlaythroughTest, AfterJapaneseIsChosenARelaunchedGameSavesJapaneseWithoutAChoice) {
    const GameRun chosen = play(options("menu-japanese.txt"));
    ASSERT_EQ(chosen.status, 0) << joined(chosen);
    const GameRun relaunched = play(options("menu-save-unchanged.txt"));
    ASSERT_EQ(relaunched.status, 0) << joined(relaunched);
    LoadResult loaded = SaveSystem::readRecord(savePath());
    ASSERT_TRUE(loaded.hasRecord()) << loaded.errorText();
    EXPECT_EQ(loaded.record().language, "jp");
}

TEST_F(PlaythroughTest, ASkinBoughtAndSelectedInTheStoreDressesTheBirdInTheNextChapter) {
    fs::create_directories(dataFolder);
    ASSERT_TRUE(SaveSystem::writeRecord(
        savePath(), GameData({"Tutorial 01"}, 12, "skin01", {"skin01"}, false, "en")));
    const fs::path dump = fs::path(dataFolder) / "dump.json";
    const GameRun run = play(options("store-skin.txt") + " --dump-scene \"" + dump.string() + "\"");
    ASSERT_EQ(run.status, 0) << joined(run);

    LoadResult loaded = SaveSystem::readRecord(savePath());
    ASSERT_TRUE(loaded.hasRecord()) << loaded.errorText();
    EXPECT_EQ(loaded.record().coins, 7);
    EXPECT_EQ(loaded.record().companionSkin, "skin03");
    EXPECT_EQ(loaded.record().skinsEnabled, (StringList{"skin01", "skin03"}));

    // The chapter's objects at the end: the bird in the skin, the chapter music and the cycle
    // kept alive as roots, and no menu music left.
    std::ifstream file(dump);
    const nlohmann::json roots = nlohmann::json::parse(file);
    std::vector<std::string> rootNames;
    for (const nlohmann::json& root : roots) {
        rootNames.push_back(root.value("name", ""));
    }
    EXPECT_NE(std::find(rootNames.begin(), rootNames.end(), "GameMusicAudio"), rootNames.end());
    EXPECT_NE(std::find(rootNames.begin(), rootNames.end(), "DayNightCycle"), rootNames.end());
    EXPECT_EQ(std::find(rootNames.begin(), rootNames.end(), "MenuMusic"), rootNames.end());
    const nlohmann::json* bird = find(roots, "Companion(Clone)");
    ASSERT_NE(bird, nullptr);
    const nlohmann::json& body = bird->at("children").at(0);
    EXPECT_EQ(body.at("name"), "Body");
    EXPECT_EQ(body.at("components").at(0).at("fields").at("materials").at(0),
              "BodyMaterial/skin03");
}

}  // namespace
}  // namespace game::testing
