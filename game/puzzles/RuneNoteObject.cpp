/*
 * Lets a falling rune be hit or missed. The trigger callbacks open and close the span in which it
 * can be pressed, and update looks in that span for a press of its colour in the shared
 * colorClicked. hitted_ keeps one rune from counting as both hit and miss.
 */
#include "game/puzzles/RuneNoteObject.h"

#include "engine/physics/Collider2D.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/World.h"

#include "game/puzzles/GameManager.h"
#include "game/puzzles/MusicButtonManagement.h"

namespace game {

namespace {

constexpr std::string_view kHitLineTag = "Activator";

}  // namespace

void RuneNoteObject::describe(engine::TypeBuilder<RuneNoteObject>& t) {
    ENGINE_FIELD(t, runeColor);
}

void RuneNoteObject::start() {
    buttonsManagement = engine::World::current().findComponent<MusicButtonManagement>();
}

void RuneNoteObject::update() {
    MusicButtonManagement* buttons = buttonsManagement.get();
    if (buttons == nullptr || !canBePressed || buttons->colorClicked != runeColor) {
        return;
    }
    hitted_ = true;
    if (GameManager* scoring = GameManager::instance.get()) {
        scoring->instantiateEffectHitted(runeColor);
        scoring->NoteHit();
    }
    engine::World::current().destroy(*gameObject());
    // The press is used up here, so that a second rune of the same colour on the line is not hit
    // by it too.
    buttons->colorClicked = MusicButtonManagement::kNoPress;
}

void RuneNoteObject::onTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject()->compareTag(kHitLineTag)) {
        canBePressed = true;
    }
}

void RuneNoteObject::onTriggerExit2D(engine::Collider2D& other) {
    if (!other.gameObject()->compareTag(kHitLineTag)) {
        return;
    }
    canBePressed = false;
    if (MusicButtonManagement* buttons = buttonsManagement.get()) {
        // A press left over when a rune leaves is dropped, so it cannot hit the next one.
        buttons->colorClicked = MusicButtonManagement::kNoPress;
    }
    if (hitted_) {
        return;
    }
    if (GameManager* scoring = GameManager::instance.get()) {
        scoring->instantiateEffectNotHitted(runeColor);
        scoring->NoteMissed();
    }
    engine::World::current().destroy(*gameObject(), kSecondsShownAfterMiss);
}

}  // namespace game
