/*
 * Keeps two positions that move together: countsOptions, the page whose dot is lit, and
 * actualCountMapsOptions, the index in ListMaps of the first chapter shown. start resets both and
 * copies the save's chapter names into unlockMapsList, which must happen before the first
 * ChangeMaps because the locks are decided from it. A click moves both positions, wraps each
 * against its own list and calls ChangeMaps, which hands up to three chapters to showOnCard.
 */
#include "game/flow/LoadNextStages.h"

#include <algorithm>

#include "engine/assets/SceneManager.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"

#include "game/core/SaveSystem.h"
#include "game/flow/LoadMaps.h"

namespace game {

void LoadNextStages::describe(engine::TypeBuilder<LoadNextStages>& t) {
    ENGINE_FIELD(t, RadioNull);
    ENGINE_FIELD(t, RadioSelected);
    ENGINE_FIELD(t, options);
    ENGINE_FIELD(t, ListMaps);
    ENGINE_FIELD(t, MapCard1);
    ENGINE_FIELD(t, MapCard2);
    ENGINE_FIELD(t, MapCard3);
    ENGINE_METHOD(t, onClickNextMaps);
    ENGINE_METHOD(t, onClickPreviousMaps);
    ENGINE_METHOD(t, returnMenu);
}

void LoadNextStages::start() {
    countsOptions = 0.0f;
    actualCountMapsOptions = 0;
    // The menu guarantees a save; without a readable one only the first-run chapters open.
    const GameData record = SaveSystem::LoadGame().takeRecordOr(GameData::defaultRecord());
    unlockMapsList.clear();
    for (const NullableString& chapter : record.chapters) {
        // A null entry names no chapter and is skipped; it must not be dereferenced.
        if (chapter) {
            unlockMapsList.push_back(*chapter);
        }
    }
    ChangeMaps();
}

// With 3 dots and 9 chapters, a click on the last page takes the positions from 2 and 6 to 3 and
// 9; both reach their list's size and go back to 0.
void LoadNextStages::onClickNextMaps() {
    countsOptions += 1.0f;
    actualCountMapsOptions += kCardsPerPage;
    if (countsOptions >= static_cast<float>(options.size())) {
        countsOptions = 0.0f;
    }
    if (actualCountMapsOptions >= static_cast<int>(ListMaps.size())) {
        actualCountMapsOptions = 0;
    }
    ChangeMaps();
}

void LoadNextStages::onClickPreviousMaps() {
    countsOptions -= 1.0f;
    actualCountMapsOptions -= kCardsPerPage;
    if (countsOptions < 0.0f) {
        countsOptions = static_cast<float>(options.size()) - 1.0f;
    }
    if (actualCountMapsOptions < 0) {
        // With fewer chapters than one page the last page is the first.
        actualCountMapsOptions = std::max(0, static_cast<int>(ListMaps.size()) - kCardsPerPage);
    }
    ChangeMaps();
}

void LoadNextStages::returnMenu() {
    engine::SceneManager::current().loadScene(kMenuScene);
}

void LoadNextStages::ChangeMaps() {
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (options[i]) {
            options[i]->setSprite(static_cast<float>(i) == countsOptions ? RadioSelected
                                                                         : RadioNull);
        }
    }
    const engine::Ref<engine::GameObject>* cards[kCardsPerPage] = {&MapCard1, &MapCard2, &MapCard3};
    for (std::size_t i = static_cast<std::size_t>(actualCountMapsOptions); i < ListMaps.size();
         ++i) {
        // countThreePerCard is the 1-based card to fill. Starting at index 3 of 9 chapters,
        // indexes 3, 4 and 5 go to cards[0] to cards[2]; at 6 the counter is 4 and the loop ends
        // before reading past the array.
        if (countThreePerCard > static_cast<float>(kCardsPerPage)) {
            break;
        }
        showOnCard(*cards[static_cast<int>(countThreePerCard) - 1], ListMaps[i]);
        countThreePerCard += 1.0f;
    }
    // Put back for the next call, which starts from the first card again.
    countThreePerCard = 1.0f;
}

void LoadNextStages::showOnCard(const engine::Ref<engine::GameObject>& card,
                                const MapsPresetsRef& presets) {
    LoadMaps* loadMaps = card ? card->getComponent<LoadMaps>() : nullptr;
    if (loadMaps == nullptr || !presets) {
        engine::Log::error("LoadNextStages on \"" + gameObject()->name() +
                           "\": a card without LoadMaps, or an empty chapter in ListMaps");
        return;
    }
    // updateCard draws from mapPresets, so the preset has to be assigned first.
    loadMaps->mapPresets = presets;
    loadMaps->updateCard();
    if (engine::GameObject* lock = loadMaps->lockOverlay()) {
        lock->setActive(!unlocked(presets->MapName));
    }
}

bool LoadNextStages::unlocked(const std::string& mapName) const {
    return std::find(unlockMapsList.begin(), unlockMapsList.end(), mapName) != unlockMapsList.end();
}

}  // namespace game
