/*
 * Turns a character's entry into one run of the dialogue box. onTriggerEnter uses up canSay and
 * either speaks at once or sets waiting_, in which case update polls until no modal panel is open.
 * Both paths end in speak.
 */
#include "game/story/Dialog.h"

#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/ModalPanel.h"

#include "game/flow/ChapterProgress.h"
#include "game/story/DialogManagement.h"

namespace game {

void Dialog::describe(engine::TypeBuilder<Dialog>& t) {
    ENGINE_FIELD(t, dialogUI);
    ENGINE_FIELD(t, canSay);
    ENGINE_METHOD(t, DisableDialog);
}

void Dialog::start() {
    if (!findManagement()) {
        engine::Log::error("Dialog on \"" + gameObject()->name() +
                           "\": dialogUI is not set or has no DialogManagement; it cannot speak");
    }
}

void Dialog::onTriggerEnter(engine::Collider& other) {
    // findManagement is part of the test, so a box that cannot be found does not use up canSay.
    if (!canSay || !ChapterProgress::isCharacter(*other.gameObject()) || !findManagement()) {
        return;
    }
    canSay = false;
    waiting_ = engine::ModalPanel::topmost() != nullptr;
    if (!waiting_) {
        speak();
    }
}

void Dialog::update() {
    if (waiting_ && engine::ModalPanel::topmost() == nullptr) {
        waiting_ = false;
        speak();
    }
}

// Needs a successful findManagement first, as neither reference is tested here.
void Dialog::speak() {
    dialogUI->setActive(true);
    dialogManagement->executeDialog();
}

bool Dialog::findManagement() {
    // A trigger switched on while a character stands in it may hear of them before it starts.
    if (!dialogManagement && dialogUI) {
        dialogManagement = dialogUI->getComponent<DialogManagement>();
    }
    return static_cast<bool>(dialogManagement);
}

// DialogManagement calls this after the last piece; canSay is left as it is, so hiding the box
// does not rearm the trigger.
void Dialog::DisableDialog() {
    if (dialogUI) {
        dialogUI->setActive(false);
    }
}

}  // namespace game
