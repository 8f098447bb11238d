/*
 * Runs a chapter select first on a small generated scene, then on the game's own content. In the
 * generated tests openSelect() builds the cards, dots and presets, clicks or paging calls drive
 * them, and small readers turn captions, locks and dot sprites back into plain values to compare.
 * Any save has to be written before the select opens, as the tests with locks do. The last test
 * goes through the real chapter list and compares each picture's PNG header with the size of the
 * picture on the first card.
 */
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "engine/text/RichTextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

#include "game/flow/ChapterManifest.h"
#include "game/flow/LoadMaps.h"
#include "game/flow/LoadNextStages.h"

#include "tests/game/flow/ChapterFixture.h"

namespace game::testing {
namespace {

// A chapter select built from data: `chapters` presets, the first three named after the tests'
// scenes "Tutorial 01", "Chapter 08", "Chapter 09" and the others "Stage 04"..., which open
// "Chapter 09" unless listed as missing (then their own scene, which the scene list lacks),
// `dots` indicator dots and the three cards, each with picture, lock overlay and caption.
class ChapterSelectTest : public ChapterFixture {
protected:
    // Takes a 0-based index while the names count from 1: index 3 gives "Stage 04", index 8 "Stage
    // 09" and index 9 "Stage 10", where the padding zero stops. shown() searches these same names
    // to turn a caption back into a number.
    static std::string chapterName(int index) {
        static const char* kFirst[] = {"Tutorial 01", "Chapter 08", "Chapter 09"};
        if (index < 3) {
            return kFirst[index];
        }
        return "Stage " + std::string(index < 9 ? "0" : "") + std::to_string(index + 1);
    }
    // The button names its handler as "object#component", here the card's own LoadMaps, so a click
    // on one card can only start that card's load. The child names Frame/Picture, Lock and Caption
    // are the paths the readers and tests look up.
    static std::string card(int number) {
        const std::string name = "MapCard" + std::to_string(number);
        return R"({"name": ")" + name +
               R"(", "components": [{"type": "LoadMaps", "loadScreenCanvas": "LoadScreen"},
                   {"type": "Button", "onClick": [{"target": ")" +
               name + R"(#LoadMaps", "method": "LoadingMapOnClick"}]}],
                   "children": [{"name": "Frame", "children": [{"name": "Picture", "components": [{"type": "Image"}]}]},
                                {"name": "Lock"},
                                {"name": "Caption", "components": [{"type": "RichTextLabel"}]}]})";
    }
    // `missing` holds 0-based indices and matters only from 3 up, because the first three presets
    // carry their own scene names anyway. With {3} the fourth preset asks for scene "Stage 04",
    // while the fifth is captioned "Stage 05" but opens "Chapter 09".
    void openSelect(int chapters, int dots, const std::set<int>& missing = {}) {
        std::string presets;
        for (int i = 0; i < chapters; ++i) {
            const std::string scene =
                i < 3 || missing.count(i) ? chapterName(i) : std::string("Chapter 09");
            // The picture path carries the preset's index, so a test can tell from a sprite which
            // preset a card took: "Maps/0" is the first.
            presets += std::string(i ? ", " : "") + R"({"SceneName": ")" + scene +
                       R"(", "MapImage": "Maps/)" + std::to_string(i) + R"(", "MapName": ")" +
                       chapterName(i) + R"("})";
        }
        std::string dotObjects;
        std::string dotRefs;
        for (int i = 0; i < dots; ++i) {
            const std::string name = "Dot" + std::to_string(i);
            dotObjects += R"(, {"name": ")" + name + R"(", "components": [{"type": "Image"}]})";
            dotRefs += std::string(i ? ", " : "") + "\"" + name + "#Image\"";
        }
        // LoadScreen starts inactive, so finding it active later shows that a load has begun.
        adopt(
            R"([{"name": "LoadScreen", "active": false}, )" + card(1) + ", " + card(2) + ", " +
            card(3) + dotObjects +
            R"(, {"name": "Stages", "components": [{"type": "LoadNextStages", "RadioNull": "UI/Dot", "RadioSelected": "UI/DotOn",
                  "options": [)" +
            dotRefs + R"(], "ListMaps": [)" + presets + R"(],
                  "MapCard1": "MapCard1", "MapCard2": "MapCard2", "MapCard3": "MapCard3"}]}])");
        frames(1);
    }
    LoadNextStages& stages() { return *component<LoadNextStages>("Stages"); }
    std::string caption(int cardNumber) {
        return component<engine::RichTextLabel>("MapCard" + std::to_string(cardNumber) + "/Caption")
            ->text();
    }
    bool locked(int cardNumber) {
        return object("MapCard" + std::to_string(cardNumber) + "/Lock")->activeSelf();
    }
    // Gives the 0-based position of the lit dot, or -1 when none is lit. A second lit dot fails
    // the test here, since the returned index alone would hide it.
    int selectedDot() {
        int selected = -1;
        for (std::size_t i = 0; i < stages().options.size(); ++i) {
            if (stages().options[i]->sprite() == "UI/DotOn") {
                EXPECT_EQ(selected, -1) << "two dots selected";
                selected = static_cast<int>(i);
            }
        }
        return selected;
    }
    // Counts active dots rather than the size of `options`, because a dot without a page stays in
    // the list and is only switched off.
    int shownDots() {
        int shown = 0;
        for (const auto& dot : stages().options) {
            shown += dot->gameObject()->activeSelf() ? 1 : 0;
        }
        return shown;
    }
    // The chapter numbers (1-based) the three cards show; 0 for a hidden card.
    std::vector<int> shown() {
        std::vector<int> numbers;
        for (int cardNumber = 1; cardNumber <= 3; ++cardNumber) {
            const std::string text = caption(cardNumber);
            int number = 0;
            // The bound of 40 must stay at or above the largest chapter count used, 38 at present.
            // A caption beyond it would give 0 and look like a hidden card.
            for (int i = 0; i < 40 && number == 0; ++i) {
                number = chapterName(i) == text ? i + 1 : 0;
            }
            const bool visible = object("MapCard" + std::to_string(cardNumber))->activeSelf();
            numbers.push_back(visible ? number : 0);
        }
        return numbers;
    }
};

TEST_F(ChapterSelectTest, OnlyUnlockedCardsOpenAndTheyLoadBehindTheLoadScreen) {
    save({"Tutorial 01", "chapter 08"}, 0);
    // Four chapters need two pages of three cards, hence two dots.
    openSelect(4, 2);
    EXPECT_EQ(caption(1), "Tutorial 01");
    EXPECT_EQ(component<engine::Image>("MapCard1/Frame/Picture")->sprite(), "Maps/0");
    EXPECT_FALSE(locked(1));
    EXPECT_TRUE(locked(2)) << "the unlocked name differs in letter case";
    EXPECT_TRUE(locked(3));

    // click() returns true for a locked card too, so the refusal shows only in the load screen
    // staying hidden a frame later.
    EXPECT_TRUE(component<engine::Button>("MapCard2")->click());
    frames(1);
    EXPECT_FALSE(object("LoadScreen")->activeSelf());
    EXPECT_TRUE(component<engine::Button>("MapCard1")->click());
    EXPECT_TRUE(object("LoadScreen")->activeSelf());
    // The load runs in the background for a set number of frames, so the active scene is checked
    // only after one frame more than that.
    frames(engine::SceneManager::kBackgroundLoadFrames + 1);
    EXPECT_EQ(activeScene(), "Tutorial 01");
}

// An unlocked chapter the game cannot load gets no card: the pages close up over it, so every
// card shown opens its chapter.
TEST_F(ChapterSelectTest, AChapterTheSceneListLacksIsNotOffered) {
    // "Stage 05" is saved but its scene "Chapter 09" is not, so the unlocked card below shows that
    // locks go by the chapter's name and not by the scene it opens.
    save({"Tutorial 01", "Stage 04", "Stage 05"}, 0);
    openSelect(6, 3, {3});
    // Six presets less the missing one leave five: 1, 2, 3 on the first page and 5, 6 on the
    // second. The third dot therefore has no page and is hidden.
    EXPECT_EQ(stages().pageCount(), 2);
    EXPECT_EQ(shownDots(), 2);
    stages().onClickNextMaps();
    EXPECT_EQ(shown(), (std::vector<int>{5, 6, 0}));
    // Stops here if the card is locked, since a locked card loads nothing and the scene check
    // below would fail for the wrong reason.
    ASSERT_FALSE(locked(1));
    component<LoadMaps>("MapCard1")->LoadingMapOnClick();
    frames(engine::SceneManager::kBackgroundLoadFrames + 1);
    EXPECT_EQ(activeScene(), "Chapter 09");
}

// Clicks from the first page and the cards and dot they lead to.
TEST_F(ChapterSelectTest, PagingWrapsOverThePagesAndHidesTheCardsALastPageLeavesEmpty) {
    struct Case {
        int chapters;
        int dots;
        std::string clicks;  // n: next, p: previous
        std::vector<int> cards;
        int dot;
        // 0-based index of the page's first chapter, three times the dot: dot 3 of ten chapters
        // starts at 9, which is chapter 10.
        int first;
    };
    const std::vector<Case> cases = {
        {9, 3, "", {1, 2, 3}, 0, 0},
        {9, 3, "n", {4, 5, 6}, 1, 3},
        {9, 3, "nnn", {1, 2, 3}, 0, 0},
        {9, 3, "p", {7, 8, 9}, 2, 6},
        {10, 4, "nn", {7, 8, 9}, 2, 6},
        {10, 4, "nnn", {10, 0, 0}, 3, 9},
        {10, 4, "nnnn", {1, 2, 3}, 0, 0},
        {10, 4, "p", {10, 0, 0}, 3, 9},
        {10, 4, "pn", {1, 2, 3}, 0, 0},
        {38, 13, "p", {37, 38, 0}, 12, 36},  // the whole game: 13 pages
        {38, 13, "pp", {34, 35, 36}, 11, 33},
        {2, 1, "p", {1, 2, 0}, 0, 0},  // fewer chapters than a page: always the first
        {2, 1, "n", {1, 2, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        // Each case builds objects with the same names, so the previous select has to go first or
        // lookups by name could find the old cards.
        world->clearScene();
        openSelect(c.chapters, c.dots);
        for (char click : c.clicks) {
            // Any letter other than 'n' counts as a step back.
            click == 'n' ? stages().onClickNextMaps() : stages().onClickPreviousMaps();
        }
        const std::string label =
            std::to_string(c.chapters) + " chapters, clicks \"" + c.clicks + "\"";
        EXPECT_EQ(shown(), c.cards) << label;
        EXPECT_EQ(selectedDot(), c.dot) << label;
        EXPECT_EQ(stages().actualCountMapsOptions, c.first) << label;
        EXPECT_EQ(stages().countThreePerCard, 1.0f) << label;
    }
}

// The width and height a PNG file's header gives, or nothing when it is not a PNG file.
std::optional<std::pair<int, int>> pngSize(const std::string& file) {
    // Binary mode keeps the bytes as they are; a text mode that translates line ends would shift
    // the header's offsets.
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    // A file that is absent or shorter than 24 bytes fails the read and gives nothing, just like
    // one without the PNG letters.
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) || header[1] != 'P' ||
        header[2] != 'N' || header[3] != 'G') {
        return std::nullopt;
    }
    // PNG stores its numbers with the highest byte first: bytes 0, 0, 1, 64 give 256 + 64 = 320.
    // The width starts at byte 16 and the height at byte 20.
    const auto number = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    return std::pair{number(16), number(20)};
}

// Uses the game's real content directory, so a chapter or picture missing there fails the test.
class GameChapterSelectTest : public ChapterFixture {
protected:
    std::string prepareContent() override { return TANDEM_CONTENT_DIR; }
};

// Every chapter of the game has a card whose picture is there, at the size of the card's picture.
TEST_F(GameChapterSelectTest, EveryChapterOfTheSceneListHasItsPictureAtTheCardsSize) {
    save({"Tutorial 01"}, 0);
    open("SelectStage");
    frames(1);
    const engine::Vector2 slot =
        part<engine::UiRect>("StagesCanvas/MapCard1/Frame/MapImage").size();
    const auto& presets = part<LoadNextStages>("Stages").ListMaps;
    engine::LoadError fault;
    const std::optional<ChapterManifest> manifest = ChapterManifest::ofContent(fault);
    ASSERT_TRUE(manifest) << fault.text();
    int chapters = 0;
    for (const ChapterManifest::Chapter& chapter : manifest->chapters()) {
        const std::string& scene = chapter.scene;
        SCOPED_TRACE(scene);
        ++chapters;
        // Entries of the list may be null, so each is checked before its name is read. The match
        // is exact, including letter case.
        const auto preset = std::find_if(presets.begin(), presets.end(),
                                         [&](const auto& p) { return p && p->SceneName == scene; });
        // Ends the whole test at the first chapter without a card, because the iterator is
        // dereferenced next; a wrong size below only records a failure and goes on.
        ASSERT_NE(preset, presets.end()) << "no card";
        const std::string file =
            std::string(TANDEM_CONTENT_DIR) + "/images/" + (*preset)->MapImage + ".png";
        const std::optional<std::pair<int, int>> size = pngSize(file);
        ASSERT_TRUE(size.has_value())
            << file << " is missing: cmake --build --preset release --target chapter_pictures";
        EXPECT_EQ(size->first, static_cast<int>(slot.x)) << file;
        EXPECT_EQ(size->second, static_cast<int>(slot.y)) << file;
    }
    // With an empty chapter list the loop would check nothing and the test would pass, so the
    // count must be above zero.
    EXPECT_GT(chapters, 0) << "the scene list names chapters";
}

}  // namespace
}  // namespace game::testing
