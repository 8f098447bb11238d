#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/localization/LocalizationService.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/LoadContext.h"

#include "game/flow/LoadNextStages.h"

#include "tests/game/flow/ChapterFixture.h"

namespace game::testing {
namespace {

// Known gaps while chapters are still being built: each line is a fault the check below finds
// today. Whoever lands what fills a gap removes its line (and adds the gaps the new chapter opens,
// such as its exit to a chapter still missing); a line that is no longer a fault fails the check,
// so the list only ever shrinks to empty.
const std::set<std::string> kKnownGaps = {};

// The game's chapters: "Tutorial 01" to "Tutorial 04", then "Chapter 01" to "Chapter 34".
std::vector<std::string> gameChapters() {
    std::vector<std::string> chapters;
    const auto numbered = [&](const std::string& word, int last) {
        for (int n = 1; n <= last; ++n) {
            chapters.push_back(word + (n < 10 ? " 0" : " ") + std::to_string(n));
        }
    };
    numbered("Tutorial", 4);
    numbered("Chapter", 34);
    return chapters;
}

bool namesAScene(const std::string& field) {
    std::string lower = field;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // A cutscene's fields ("_finalCutsceneCamera") name objects, not scenes.
    for (std::size_t at = lower.find("cutscene"); at != std::string::npos;
         at = lower.find("cutscene")) {
        lower.erase(at, 8);
    }
    return lower.find("scene") != std::string::npos;
}

// Checks the game as a whole: every scene of the scene list loads without a fault line, every
// field of a component that names a scene (exits, portals, scene changes) names one the list has,
// the exits lead from "Tutorial 01" to every chapter, and every chapter has its solution script,
// its chapter-select card with its picture and its name in every language.
class ChapterChainTest : public ChapterFixture {
protected:
    std::string prepareContent() override { return TANDEM_CONTENT_DIR; }

    std::set<std::string> chainFaults() {
        std::set<std::string> faults;
        const std::vector<std::string> list = scenes->sceneList();
        const auto listed = [&](const std::string& scene) {
            return std::find(list.begin(), list.end(), scene) != list.end();
        };
        std::map<std::string, std::set<std::string>> leadsTo;
        for (const std::string& scene : list) {
            leadsTo[scene] = loadAndFollow(scene, listed, faults);
        }
        std::set<std::string> reached;
        std::vector<std::string> next = {"Tutorial 01"};
        while (!next.empty()) {
            const std::string scene = next.back();
            next.pop_back();
            if (reached.insert(scene).second) {
                next.insert(next.end(), leadsTo[scene].begin(), leadsTo[scene].end());
            }
        }
        restart();
        save({"Tutorial 01"}, 0);
        open("SelectStage");
        frames(1);
        const std::vector<MapsPresetsRef>& cards = part<LoadNextStages>("Stages").ListMaps;
        for (const std::string& chapter : gameChapters()) {
            if (!listed(chapter)) {
                faults.insert('"' + chapter + "\" is not in the scene list");
                continue;
            }
            if (reached.count(chapter) == 0) {
                faults.insert('"' + chapter +
                              "\" is not reached by the exits from \"Tutorial 01\"");
            }
            checkParts(chapter, cards, faults);
        }
        return faults;
    }

private:
    // Opens the scene in a fresh world and gives the scenes its components name.
    template <class Listed>
    std::set<std::string> loadAndFollow(const std::string& scene, const Listed& listed,
                                        std::set<std::string>& faults) {
        restart();
        save({"Tutorial 01"}, 0);
        engine::Log::clear();
        if (const std::optional<engine::LoadError> error = scenes->openNow(scene)) {
            faults.insert('"' + scene + "\" does not load: " + error->text());
            return {};
        }
        frames(2);
        for (const engine::Log::Line& line : engine::Log::lines()) {
            if (line.level == engine::Log::Level::Error) {
                faults.insert('"' + scene + "\" logs a fault: " + line.text);
            }
        }
        std::set<std::string> targets;
        world->forEachObject([&](engine::GameObject& object) {
            for (const auto& component : object.components()) {
                const engine::ComponentType* type =
                    engine::ComponentRegistry::instance().typeOf(*component);
                for (const engine::FieldInfo& field : type ? type->fields() : noFields()) {
                    engine::Json value;
                    field.write(*component, value);
                    if (!namesAScene(field.name) || !value.is_string() ||
                        value.get<std::string>().empty()) {
                        continue;
                    }
                    const std::string target = value.get<std::string>();
                    targets.insert(target);
                    if (!listed(target)) {
                        faults.insert('"' + scene + "\": " + engine::objectPath(object) + "#" +
                                      type->name() + "." + field.name + " leads to \"" + target +
                                      "\", which is not in the scene list");
                    }
                }
            }
        });
        return targets;
    }
    static const std::vector<engine::FieldInfo>& noFields() {
        static const std::vector<engine::FieldInfo> none;
        return none;
    }

    void checkParts(const std::string& chapter, const std::vector<MapsPresetsRef>& cards,
                    std::set<std::string>& faults) {
        const std::string quoted = '"' + chapter + '"';
        if (!fs::exists(fs::path(TANDEM_SOLUTIONS) / (chapter + ".txt"))) {
            faults.insert(quoted + " has no solution script tests/solutions/" + chapter + ".txt");
        }
        const auto card = std::find_if(cards.begin(), cards.end(), [&](const MapsPresetsRef& c) {
            return c->SceneName == chapter && c->MapName == chapter;
        });
        if (card == cards.end()) {
            faults.insert(quoted + " has no card in the chapter select");
        } else if (!fs::exists(fs::path(engine::Platform::contentPath()) / "images" /
                               ((*card)->MapImage + ".png"))) {
            faults.insert(quoted + " has no picture " + (*card)->MapImage + ".png");
        }
        const engine::LocalizationTable* menu =
            engine::LocalizationService::instance().table("Menu");
        const std::string key = "chapter." + chapter.substr(0, chapter.rfind(' '));
        for (const char* language : {"English", "Portuguese", "Spanish", "Chinese", "Japanese"}) {
            if (menu == nullptr || menu->text(key, language) == nullptr) {
                faults.insert(quoted + " has no name in " + language);
            }
        }
    }
};

TEST_F(ChapterChainTest, TheGameLeadsFromTheFirstTutorialThroughEveryChapterWithAllItNeeds) {
    const std::set<std::string> faults = chainFaults();
    for (const std::string& fault : faults) {
        EXPECT_TRUE(kKnownGaps.count(fault)) << fault;
    }
    for (const std::string& gap : kKnownGaps) {
        EXPECT_TRUE(faults.count(gap)) << "no longer a gap, remove it from kKnownGaps: " << gap;
    }
}

// The game's content with one exit turned to a scene that does not exist.
class BrokenChainTest : public ChapterChainTest {
protected:
    std::string prepareContent() override {
        const fs::path content = testFolder / "content";
        fs::create_directories(content / "scenes");
        for (const fs::directory_entry& entry : fs::directory_iterator(TANDEM_CONTENT_DIR)) {
            if (entry.path().filename() != "scenes") {
                fs::create_directory_symlink(entry.path(), content / entry.path().filename());
            }
        }
        fs::copy(fs::path(TANDEM_CONTENT_DIR) / "scenes", content / "scenes");
        const fs::path chapter = content / "scenes" / "Chapter 05.json";
        std::ifstream in(chapter);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string exit = R"("SceneChange#SceneChange._sceneName": "Chapter 06")";
        const std::size_t at = text.find(exit);
        EXPECT_NE(at, std::string::npos);
        text.replace(at, exit.size(), R"("SceneChange#SceneChange._sceneName": "Chapter 60")");
        std::ofstream(chapter) << text;
        return content.string();
    }
};

TEST_F(BrokenChainTest, AnExitToAMissingSceneAndTheChaptersItCutsOffAreFaults) {
    const std::set<std::string> faults = chainFaults();
    // The exit to a scene the list lacks is a load error of its chapter, naming the field.
    EXPECT_TRUE(std::any_of(faults.begin(), faults.end(), [](const std::string& fault) {
        return fault.starts_with("\"Chapter 05\" does not load: ") &&
               fault.find("SceneChange._sceneName\": \"Chapter 60\" is not in the scene list") !=
                   std::string::npos;
    })) << ::testing::PrintToString(faults);
    for (const char* cutOff : {"Chapter 06", "Chapter 16"}) {
        EXPECT_TRUE(faults.count('"' + std::string(cutOff) +
                                 "\" is not reached by the exits from \"Tutorial 01\""))
            << cutOff;
    }
}

}  // namespace
}  // namespace game::testing
