#pragma once

#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

#include "game/flow/MapsPresets.h"

namespace game {

// Pages through the chapters on the chapter select, three cards at a time, with one indicator
// dot per page. Cards of chapters the save does not list as unlocked show their lock overlay.
// Only chapters the scene list has are offered; on a last page with fewer chapters than cards the
// spare cards are hidden, and so are the dots of pages there are none of.
class LoadNextStages : public engine::Behaviour {
    ENGINE_COMPONENT(LoadNextStages);

public:
    static constexpr int kCardsPerPage = 3;
    static constexpr const char* kMenuScene = "Menu";

    std::string RadioNull;
    std::string RadioSelected;
    std::vector<engine::Ref<engine::Image>> options;
    float countsOptions = 0.0f;
    int actualCountMapsOptions = 0;
    float countThreePerCard = 1.0f;
    std::vector<std::string> unlockMapsList;
    // Every chapter in display order; at start those that cannot be loaded are dropped.
    std::vector<MapsPresetsRef> ListMaps;
    engine::Ref<engine::GameObject> MapCard1;
    engine::Ref<engine::GameObject> MapCard2;
    engine::Ref<engine::GameObject> MapCard3;

    void onClickNextMaps();
    void onClickPreviousMaps();
    void returnMenu();
    // Marks the dot of the page shown and fills the cards from actualCountMapsOptions on.
    void ChangeMaps();
    // The pages the chapters take, at least one.
    int pageCount() const;

protected:
    void start() override;

private:
    void dropChaptersThatCannotLoad();
    void showPage(int page);
    void showOnCard(const engine::Ref<engine::GameObject>& card, const MapsPresetsRef& presets);
    bool unlocked(const std::string& mapName) const;
};

}  // namespace game
