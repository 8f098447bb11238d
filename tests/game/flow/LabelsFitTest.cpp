#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/text/Font.h"
#include "engine/text/FontAsset.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/RichTextLabel.h"
#include "engine/text/TextLabel.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/UiRect.h"

#include "game/core/Constants.h"

#include "tests/game/flow/ChapterFixture.h"

namespace game::testing {
namespace {

// Every label of every scene of the game, in every language, as a player first sees it (the
// first frames run; the intro shows): each word fits its label's width, so no word is broken
// across lines, and the lines fit its height. Widths come from the label's own font.
class LabelsFitTest : public ChapterFixture {
protected:
    std::string prepareContent() override { return TANDEM_CONTENT_DIR; }

    static std::vector<std::string> sceneList() {
        std::ifstream in(std::string(TANDEM_CONTENT_DIR) + "/scenes/scenes.json");
        const nlohmann::json list = nlohmann::json::parse(in);
        return list.at("scenes").get<std::vector<std::string>>();
    }
};

constexpr const char* kRiddleTable = "txtDescRiddle";

// Lays the text out with the renderer's own line breaking and says what does not fit.
std::string whyNotFitting(const std::string& text, const engine::Font& font, float size,
                          engine::Vector2 box) {
    const std::optional<std::u32string> decoded = engine::Utf8::decode(text);
    if (!decoded || font.metrics().unitsPerEm <= 0) {
        return "cannot be read";
    }
    const float perUnit = size / static_cast<float>(font.metrics().unitsPerEm);
    const auto advance = [&](char32_t c) {
        const int units = font.advance(c);
        // A glyph the face lacks is drawn by a fallback face: about one em.
        return units > 0 ? static_cast<float>(units) * perUnit : size;
    };
    // Slack for the renderer's rounding of advances to whole pixels.
    const std::vector<engine::LineBreaker::Line> lines =
        engine::LineBreaker::lines(*decoded, advance, box.x * 0.98f);
    for (const engine::LineBreaker::Line& line : lines) {
        if (line.cutsWord) {
            std::size_t end = line.end;
            while (end < decoded->size() && (*decoded)[end] != U' ' && (*decoded)[end] != U'\n') {
                ++end;
            }
            std::string shown;
            for (std::size_t i = line.begin; i < end; ++i) {
                shown += engine::Utf8::encode((*decoded)[i]);
            }
            return "the word \"" + shown + "\" is wider than the label";
        }
    }
    const float lineHeight = static_cast<float>(font.metrics().lineHeight) * perUnit;
    if (static_cast<float>(lines.size()) * lineHeight > box.y * 1.02f) {
        return std::to_string(lines.size()) + " lines are taller than the label";
    }
    return {};
}

TEST_F(LabelsFitTest, EveryLabelOfEverySceneFitsInEveryLanguage) {
    engine::Input::setScreenSize(1280, 720);
    for (const std::string& scene : sceneList()) {
        for (const Language& language : Constants::LANGUAGES) {
            SCOPED_TRACE(scene + " in " + std::string(language.displayName));
            engine::LocalizationService::instance().setCurrentLanguage(
                std::string(language.displayName));
            ASSERT_TRUE(SaveSystem::SaveGame({"Tutorial 01"}, 0, "skin01", {"skin01"}, true,
                                             std::string(language.code)));
            open(scene);
            frames(3);
            for (engine::Label* label : world->findAllComponents<engine::Label>()) {
                const engine::UiRect* rect = label->getComponent<engine::UiRect>();
                const engine::Font* font = nullptr;
                if (const auto* plain = dynamic_cast<engine::TextLabel*>(label)) {
                    font = plain->font().get();
                } else if (const auto* rich = dynamic_cast<engine::RichTextLabel*>(label)) {
                    font = rich->fontAsset() ? &rich->fontAsset()->sourceFont() : nullptr;
                }
                // A riddle station's description holds its whole table of riddles until the
                // station opens and shows one of them.
                if (rect == nullptr || font == nullptr || label->text().empty() ||
                    label->gameObject()->name() == kRiddleTable) {
                    continue;
                }
                std::vector<std::string> texts{label->text()};
                // A dropdown's caption shows each of its options in turn.
                const engine::Transform* parent = label->transform().parent();
                if (const engine::Dropdown* dropdown =
                        parent != nullptr ? parent->gameObject()->getComponent<engine::Dropdown>()
                                          : nullptr) {
                    texts = dropdown->options();
                }
                for (const std::string& text : texts) {
                    const std::string problem =
                        whyNotFitting(text, *font, label->fontSize(), rect->referenceSize());
                    EXPECT_EQ(problem, "") << engine::objectPath(*label->gameObject()) << ": \""
                                           << text << "\" in " << font->familyName();
                }
            }
        }
    }
}

}  // namespace
}  // namespace game::testing
