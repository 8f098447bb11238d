/*
 * Shows a short message with a sound over the scene and hides it again after a set time. The
 * static calls find the line in the current world, or place it from its template, and hand it a
 * text key and a clip; show() fills the label and starts a timer that update() advances. Without a
 * world the calls do nothing.
 */
#include "game/puzzles/ChallengeResultLine.h"

#include <string>

#include "engine/assets/SceneBuilder.h"
#include "engine/audio/AudioSource.h"
#include "engine/localization/LocalizationService.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include "game/core/FieldChecks.h"
#include "game/core/ManageFonts.h"

namespace game {

void ChallengeResultLine::describe(engine::TypeBuilder<ChallengeResultLine>& t) {
    ENGINE_FIELD(t, _seconds, checks::positive);
    ENGINE_FIELD(t, panel);
    ENGINE_FIELD(t, label);
    ENGINE_FIELD(t, rightClip);
    ENGINE_FIELD(t, wrongClip);
    t.require<engine::AudioSource>();
}

void ChallengeResultLine::report(bool right) {
    if (ChallengeResultLine* line = inWorld()) {
        line->show(right ? "challenge.right" : "challenge.wrong",
                   right ? line->rightClip : line->wrongClip);
    }
}

void ChallengeResultLine::refuse(std::string_view key) {
    if (ChallengeResultLine* line = inWorld()) {
        line->show(key, line->wrongClip);
    }
}

ChallengeResultLine* ChallengeResultLine::inWorld() {
    if (!engine::World::exists()) {
        return nullptr;
    }
    ChallengeResultLine* line = engine::World::current().findComponent<ChallengeResultLine>();
    // The template is tried only when the world holds no line yet. A failed try is logged and
    // gives null, on which the callers skip the message.
    if (line == nullptr) {
        std::string error;
        const engine::TemplateRef source = engine::TemplateLibrary::get(kTemplate, error);
        engine::GameObject* placed = source ? engine::instantiate(source) : nullptr;
        line = placed != nullptr ? placed->getComponent<ChallengeResultLine>() : nullptr;
        if (line == nullptr) {
            engine::Log::error("Cannot show a short line over the scene: the template " +
                               std::string(kTemplate) + " gives no ChallengeResultLine" +
                               (error.empty() ? "" : " (" + error + ")"));
            return nullptr;
        }
        placed->setName(std::string(kTemplate));
    }
    return line;
}

void ChallengeResultLine::show(std::string_view key, const engine::AudioClipRef& clip) {
    if (engine::TextLabel* text = label.get()) {
        const std::string* line = engine::LocalizationService::instance().lookup("Menu", key);
        // A key without an entry is shown as it stands, so the player still sees something.
        text->setText(line != nullptr ? *line : std::string(key));
    }
    if (panel) {
        panel->setActive(true);
    }
    // Restarts the time, so an answer given while an earlier line is still up gets its full
    // _seconds.
    shownFor_ = 0.0f;
    if (ManageFonts* fonts = engine::World::current().findComponent<ManageFonts>()) {
        fonts->ChangeFonts();
    }
    if (auto* sound = getComponent<engine::AudioSource>()) {
        if (clip) {
            sound->playOneShot(clip);
        }
    }
}

void ChallengeResultLine::update() {
    // Negative means hidden: nothing is counted until show() sets 0. With _seconds at 2, the first
    // frame that brings the sum to 2 or more hides the panel and stores -1 again.
    if (shownFor_ < 0.0f) {
        return;
    }
    shownFor_ += engine::Time::deltaTime();
    if (shownFor_ >= _seconds) {
        if (panel) {
            panel->setActive(false);
        }
        shownFor_ = -1.0f;
    }
}

}  // namespace game
