/*
 * Runs a chapter card: it fills in the picture and caption from the card's preset, and answers a
 * click by loading the chapter or by refusing it. The parts are found by position among the card's
 * children, so their order in the scene matters. A refusal plays a sound and starts a shake, which
 * update then carries on frame by frame. shakenFor_ links the two: negative means at rest,
 * otherwise it is the seconds since the last refused press.
 */
#include "game/flow/LoadMaps.h"

#include <cmath>
#include <numbers>

#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/text/RichTextLabel.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

#include "game/core/FieldChecks.h"
#include "game/flow/ChapterName.h"
#include "game/flow/LoadScreen.h"

namespace game {

void LoadMaps::describe(engine::TypeBuilder<LoadMaps>& t) {
    ENGINE_FIELD(t, mapPresets);
    ENGINE_FIELD(t, loadScreenCanvas);
    ENGINE_FIELD(t, slider);
    ENGINE_FIELD(t, lockedClip);
    ENGINE_FIELD(t, shakeSeconds, checks::positive);
    ENGINE_FIELD(t, shakeWidth);
    ENGINE_METHOD(t, updateCard);
    ENGINE_METHOD(t, LoadingMapOnClick);
}

// Gives null past the last child, so a card with missing parts can be reported instead of read out
// of range.
engine::GameObject* LoadMaps::child(std::size_t index) const {
    const engine::Transform& card = transform();
    return index < card.childCount() ? card.child(index)->gameObject() : nullptr;
}

engine::GameObject* LoadMaps::lockOverlay() const {
    return child(1);
}

void LoadMaps::updateCard() {
    if (!mapPresets) {
        return;
    }
    // The layout expected is a frame at child 0 with the picture as its own first child, the lock
    // at child 1 and the caption at child 2.
    engine::GameObject* frame = child(0);
    engine::Image* picture =
        frame != nullptr && frame->transform().childCount() > 0
            ? frame->transform().child(0)->gameObject()->getComponent<engine::Image>()
            : nullptr;
    engine::GameObject* captionObject = child(2);
    engine::RichTextLabel* caption =
        captionObject != nullptr ? captionObject->getComponent<engine::RichTextLabel>() : nullptr;
    // A missing part is logged, yet the other one is still filled in below.
    if (picture == nullptr || caption == nullptr) {
        engine::Log::error(
            "The chapter card \"" + gameObject()->name() +
            "\" needs an image under its child 0 and a rich text label on its child 2");
    }
    if (picture != nullptr) {
        picture->setSprite(mapPresets->MapImage);
    }
    if (caption != nullptr) {
        // The caption reads in the player's language; the name itself stays the unlock key.
        ChapterName::show(*captionObject, mapPresets->MapName);
    }
}

void LoadMaps::LoadingMapOnClick() {
    const engine::GameObject* lock = lockOverlay();
    // Child 1 must also carry the lock's name. With the children reordered the click does nothing,
    // rather than taking some other inactive object for an open lock.
    if (leaving_ || !mapPresets || lock == nullptr || lock->name() != kLockName) {
        return;
    }
    if (lock->activeSelf()) {
        refuseLocked();
        return;
    }
    // A chapter that is not part of the game yet is refused (and logged) by the scene manager;
    // the card stays clickable and the load screen hidden.
    leaving_ = engine::SceneManager::current().hasScene(mapPresets->SceneName);
    startRoutine(LoadScreen::loadBehind(mapPresets->SceneName, loadScreenCanvas, slider));
}

// A locked card answers the press, so a player sees the chapter is not open yet.
void LoadMaps::refuseLocked() {
    if (auto* sound = getComponent<engine::AudioSource>(); sound != nullptr && lockedClip) {
        sound->playOneShot(lockedClip);
    }
    auto* rect = getComponent<engine::UiRect>();
    if (rect == nullptr) {
        return;
    }
    // The resting place is read only when no shake is running. A press in mid-shake restarts the
    // clock but keeps the old place; reading it then would take a displaced position and let the
    // card drift.
    if (shakenFor_ < 0.0f) {
        restingAt_ = rect->anchoredPosition();
    }
    shakenFor_ = 0.0f;
}

void LoadMaps::update() {
    auto* rect = getComponent<engine::UiRect>();
    if (shakenFor_ < 0.0f || rect == nullptr) {
        return;
    }
    shakenFor_ += engine::Time::deltaTime();
    // Ends on the exact resting place. Past this return done stays below 1.
    if (shakenFor_ >= shakeSeconds) {
        shakenFor_ = -1.0f;
        rect->setAnchoredPosition(restingAt_);
        return;
    }
    // Three swings that die away over the shake.
    constexpr float kSwings = 3.0f;
    const float done = shakenFor_ / shakeSeconds;
    // The sine gives the side and 1 - done the shrinking reach. A quarter of the way through, the
    // sine of 1.5 pi is -1, so the card stands 0.75 of shakeWidth to the negative side.
    const float swing = std::sin(done * kSwings * 2.0f * std::numbers::pi_v<float>);
    rect->setAnchoredPosition({restingAt_.x + shakeWidth * (1.0f - done) * swing, restingAt_.y});
}

}  // namespace game
