#include "game/flow/LoadMaps.h"

#include "engine/assets/SceneManager.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/text/RichTextLabel.h"
#include "engine/ui/Image.h"

#include "game/flow/ChapterName.h"
#include "game/flow/LoadScreen.h"

namespace game {

void LoadMaps::describe(engine::TypeBuilder<LoadMaps>& t) {
    ENGINE_FIELD(t, mapPresets);
    ENGINE_FIELD(t, loadScreenCanvas);
    ENGINE_FIELD(t, slider);
    ENGINE_METHOD(t, updateCard);
    ENGINE_METHOD(t, LoadingMapOnClick);
}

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
    engine::GameObject* frame = child(0);
    engine::Image* picture =
        frame != nullptr && frame->transform().childCount() > 0
            ? frame->transform().child(0)->gameObject()->getComponent<engine::Image>()
            : nullptr;
    engine::GameObject* captionObject = child(2);
    engine::RichTextLabel* caption =
        captionObject != nullptr ? captionObject->getComponent<engine::RichTextLabel>() : nullptr;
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
    if (leaving_ || !mapPresets || lock == nullptr || lock->name() != kLockName ||
        lock->activeSelf()) {
        return;
    }
    // A chapter that is not part of the game yet is refused (and logged) by the scene manager;
    // the card stays clickable and the load screen hidden.
    leaving_ = engine::SceneManager::current().hasScene(mapPresets->SceneName);
    startRoutine(LoadScreen::loadBehind(mapPresets->SceneName, loadScreenCanvas, slider));
}

}  // namespace game
