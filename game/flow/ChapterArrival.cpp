/*
 * Shows the chapter's name and then its hints on one clock, elapsed_, which update() advances only
 * while no modal panel is open and hints remain. The hint due is computed from that clock, and
 * shownHint_ limits the label changes to the frames where it differs. showControls() replays the
 * hints by resetting both.
 */
#include "game/flow/ChapterArrival.h"

#include "engine/assets/SceneManager.h"
#include "engine/localization/LocalizedText.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/time/Time.h"
#include "engine/ui/ModalPanel.h"

#include "game/core/FieldChecks.h"
#include "game/flow/ChapterName.h"
#include "game/flow/ShownKeys.h"

namespace game {

void ChapterArrival::describe(engine::TypeBuilder<ChapterArrival>& t) {
    ENGINE_FIELD(t, title);
    ENGINE_FIELD(t, hint);
    ENGINE_FIELD(t, titleSeconds, checks::positive);
    ENGINE_FIELD(t, hintSeconds, checks::positive);
    ENGINE_FIELD(t, hints);
    ENGINE_METHOD(t, showControls);
}

void ChapterArrival::start() {
    if (title) {
        title->setActive(true);
        ChapterName::show(*title, engine::SceneManager::current().activeSceneName());
    }
    if (hint) {
        hint->setActive(false);
    }
}

void ChapterArrival::update() {
    // A window over the chapter (the intro, the menu) holds the name and the hints back, so the
    // player sees them once it is closed.
    if (shownHint_ > hints.size() || engine::ModalPanel::topmost() != nullptr) {
        return;
    }
    elapsed_ += engine::Time::deltaTime();
    if (title && elapsed_ >= titleSeconds) {
        title->setActive(false);
    }
    const float sinceHints = elapsed_ - titleSeconds;
    if (sinceHints < 0.0f) {
        return;
    }
    // With 3 seconds for the title and 5 per hint, 9 seconds elapsed leave 6, so due is 2 and
    // hints[1] is shown. Once due passes the last hint, showHint() hides the label and shownHint_
    // exceeds the list size, which ends the updates.
    const std::size_t due = static_cast<std::size_t>(sinceHints / hintSeconds) + 1;
    if (due != shownHint_) {
        showHint(due - 1);
        shownHint_ = due;
    }
}

const std::vector<std::string>& ChapterArrival::generalHints() {
    static const std::vector<std::string> general{"hint.move", "hint.switch", "hint.hop",
                                                  "hint.turn"};
    return general;
}

void ChapterArrival::showControls() {
    if (hints.empty()) {
        hints = generalHints();
    }
    if (title) {
        title->setActive(false);
    }
    // Starting the clock at the end of the title time skips the name, and shownHint_ at 0 makes
    // the next running update show the first hint.
    elapsed_ = titleSeconds;
    shownHint_ = 0;
}

void ChapterArrival::showHint(std::size_t index) {
    if (!hint) {
        return;
    }
    if (index >= hints.size()) {
        hint->setActive(false);
        return;
    }
    hint->setActive(true);
    engine::LocalizedText* text = hint->getComponent<engine::LocalizedText>();
    if (text == nullptr) {
        text = hint->addComponent<engine::LocalizedText>();
    }
    text->bind("Menu", hints[index], ShownKeys::forHint(hints[index]));
}

}  // namespace game
