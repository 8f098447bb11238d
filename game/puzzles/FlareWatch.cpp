/*
 * Detects flares by comparing each lamp's total of particle births with the total at the previous
 * look, and queues the paired button when it has grown. answer() then empties that queue by
 * pressing the buttons in order. watch() has to come first, since it sets the lamps and their
 * starting totals.
 */
#include "game/puzzles/FlareWatch.h"

#include "engine/automation/FocusKeys.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

namespace game {
namespace {

std::optional<std::uint64_t> birthsUnder(const std::string& name) {
    const engine::GameObject* lamp = engine::World::current().find(name);
    if (lamp == nullptr) {
        return std::nullopt;
    }
    std::uint64_t births = 0;
    for (const engine::ParticleSystem* effect :
         lamp->getComponentsInChildren<engine::ParticleSystem>()) {
        births += effect->particlesBorn();
    }
    return births;
}

}  // namespace

void FlareWatch::watch(std::vector<LampAndButton> lamps) {
    lamps_.clear();
    unanswered_.clear();
    for (auto& [object, button] : lamps) {
        lamps_.push_back({std::move(object), std::move(button), std::nullopt});
    }
    // No lamp has a total yet, so this look only records one: particles born before the watch
    // don't count as flares.
    look();
}

void FlareWatch::look() {
    for (Lamp& lamp : lamps_) {
        const std::optional<std::uint64_t> births = birthsUnder(lamp.object);
        // Needs a total from both looks, so a lamp coming back into sight only gets a new starting
        // total. Growth from 10 to 25 is one flare, however many bursts made it.
        if (births && lamp.births && *births > *lamp.births) {
            unanswered_.push_back(lamp.button);
        }
        lamp.births = births;
    }
}

std::optional<std::string> FlareWatch::answer(bool byKeys) {
    if (lamps_.empty()) {
        return "no lamps are watched (\"watch-flares\" comes first)";
    }
    if (unanswered_.empty()) {
        return "no lamp has flared since the last answer";
    }
    // The queue is emptied before the first press, so a fault midway also drops the buttons not
    // yet pressed.
    const std::vector<std::string> buttons = std::move(unanswered_);
    unanswered_.clear();
    for (const std::string& name : buttons) {
        engine::GameObject* object = engine::World::current().find(name);
        engine::Button* button =
            object != nullptr ? object->getComponent<engine::Button>() : nullptr;
        if (button == nullptr) {
            return "no active button named \"" + name + "\"";
        }
        if (byKeys) {
            if (std::optional<std::string> fault = engine::FocusKeys::press(*button)) {
                return fault;
            }
        } else if (!button->click()) {
            return "the button \"" + name + "\" takes no input now";
        }
    }
    return std::nullopt;
}

}  // namespace game
