#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

// The hub: when it loads, each gem already won closes its portal and lights its display (and
// the hub's ordinary dialogue stays silent); with all three won, the last trigger resets the gem
// records, switches the dialogue trigger back on for the final dialogue and starts the cutscene.
class FinalChapterController : public engine::Behaviour {
    ENGINE_COMPONENT(FinalChapterController);

public:
    // The settings keys of the three gems, for chapters 31, 32 and 33.
    static constexpr std::array<std::string_view, 3> kGemKeys = {
        "GemChapter31Status", "GemChapter32Status", "GemChapter33Status"};

    engine::Ref<engine::GameObject> dialogTrigger;
    std::string ENABLED = "enabled";
    std::string DISABLED = "disabled";
    std::string gemChapter31Status;
    std::string gemChapter32Status;
    std::string gemChapter33Status;
    engine::Ref<engine::GameObject> portalChapter31;
    engine::Ref<engine::GameObject> portalChapter32;
    engine::Ref<engine::GameObject> portalChapter33;
    std::vector<engine::Ref<engine::GameObject>> gemsToActive;

    // Whether the settings store holds exactly "enabled" for all three gems.
    static bool allGemsWon();
    void DoSomething();

protected:
    void start() override;

private:
    // Closes a won gem's portal (the portal's open look; the volume given) and lights its display.
    void closePortal(engine::GameObject* portalLook, engine::GameObject* volumeOwner,
                     std::size_t gem);
};

}  // namespace game
