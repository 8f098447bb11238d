/*
 * Brings the hub in line with the gem records. start() copies the three settings into the status
 * strings and calls closePortal for each gem won; DoSomething, called later by the hub's last
 * trigger, tests those copies and starts the final sequence. allGemsWon reads the settings afresh
 * instead, so the two can differ once DoSomething has reset the records.
 */
#include "game/story/FinalChapterController.h"

#include "engine/physics/BoxCollider.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/World.h"

#include "game/mechanisms/EnableGemAnimatorParticle.h"
#include "game/story/DoFinalCutscene.h"

namespace game {

void FinalChapterController::describe(engine::TypeBuilder<FinalChapterController>& t) {
    ENGINE_FIELD(t, portalChapter31);
    ENGINE_FIELD(t, portalChapter32);
    ENGINE_FIELD(t, portalChapter33);
    ENGINE_FIELD(t, gemsToActive);
    ENGINE_METHOD(t, DoSomething);
}

bool FinalChapterController::allGemsWon() {
    for (const std::string_view key : kGemKeys) {
        if (engine::Settings::getString(key) != EnableGemAnimatorParticle::ENABLED) {
            return false;
        }
    }
    return true;
}

void FinalChapterController::start() {
    dialogTrigger = engine::GameObject::find("DialogTrigger");
    gemChapter31Status = engine::Settings::getString(kGemKeys[0]);
    gemChapter32Status = engine::Settings::getString(kGemKeys[1]);
    gemChapter33Status = engine::Settings::getString(kGemKeys[2]);
    // The portal to chapter 31 is the hub's own exit, "SceneChange".
    if (gemChapter31Status == ENABLED) {
        // The look and the collider belong to different objects here; for chapters 32 and 33 the
        // portal object is passed as both.
        closePortal(portalChapter31.get(), engine::GameObject::find("SceneChange"), 0);
    }
    if (gemChapter32Status == ENABLED) {
        closePortal(portalChapter32.get(), portalChapter32.get(), 1);
    }
    if (gemChapter33Status == ENABLED) {
        closePortal(portalChapter33.get(), portalChapter33.get(), 2);
    }
}

// The parts are handled independently, so a missing collider, child or display does not stop the
// others.
void FinalChapterController::closePortal(engine::GameObject* portalLook,
                                         engine::GameObject* volumeOwner, std::size_t gem) {
    if (volumeOwner != nullptr) {
        if (auto* volume = volumeOwner->getComponent<engine::BoxCollider>()) {
            volume->setEnabled(false);
        }
    }
    if (portalLook != nullptr && portalLook->transform().childCount() > 0) {
        portalLook->transform().child(0)->gameObject()->setActive(false);
    }
    // The index follows the order of kGemKeys, so gemsToActive must list its displays for chapters
    // 31, 32 and 33 in that order.
    if (gem < gemsToActive.size() && gemsToActive[gem]) {
        if (auto* display = gemsToActive[gem]->getComponent<EnableGemAnimatorParticle>()) {
            display->setEnabled(true);
        }
    }
    // One won gem is enough to switch the trigger off; the reference kept from start() lets
    // DoSomething switch it on again.
    if (dialogTrigger) {
        dialogTrigger->setActive(false);
    }
}

void FinalChapterController::DoSomething() {
    if (gemChapter31Status != ENABLED || gemChapter32Status != ENABLED ||
        gemChapter33Status != ENABLED) {
        return;
    }
    engine::Log::info("Todas as joias estão ativas, Executando alguma coisa.");
    for (const std::string_view key : kGemKeys) {
        engine::Settings::setString(key, DISABLED);
    }
    if (dialogTrigger) {
        dialogTrigger->setActive(true);
    }
    const std::vector<DoFinalCutscene*> cutscenes =
        engine::World::current().findAllComponents<DoFinalCutscene>();
    if (cutscenes.empty()) {
        engine::Log::error("FinalChapterController: the scene has no DoFinalCutscene to start");
        return;
    }
    // Enabling the component, which is placed disabled, is what lets its start() run.
    cutscenes.front()->setEnabled(true);
}

}  // namespace game
