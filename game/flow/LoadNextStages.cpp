/*
 * Shows the chapter select one page of three cards at a time. At start the unlocked chapter names
 * are copied out of the save, the chapter list is reduced to what can be loaded, and the first
 * page is drawn. The next and previous handlers only work out a page number; showPage() turns it
 * into the dot index and the first chapter index, and ChangeMaps() redraws dots and cards from
 * those two. The list has to be reduced before the first redraw, because page count, dots and
 * cards are derived from its size.
 */
#include "game/flow/LoadNextStages.h"

#include <algorithm>
#include <utility>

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
    // A null entry in the save names no chapter and is skipped, so unlocked() can compare plain
    // strings.
    for (const NullableString& chapter : record.chapters) {
        if (chapter) {
            unlockMapsList.push_back(*chapter);
        }
    }
    dropChaptersThatCannotLoad();
    ChangeMaps();
}

// A card of a chapter the game cannot load would open nothing, so such chapters are not offered.
void LoadNextStages::dropChaptersThatCannotLoad() {
    const engine::SceneManager& scenes = engine::SceneManager::current();
    std::string left;
    std::vector<MapsPresetsRef> offered;
    // Order is kept. An empty entry is logged as an error by itself, while unlisted scenes are
    // gathered into one info line.
    for (const MapsPresetsRef& presets : ListMaps) {
        if (!presets) {
            engine::Log::error("LoadNextStages on \"" + gameObject()->name() +
                               "\": an empty chapter in ListMaps");
        } else if (scenes.hasScene(presets->SceneName)) {
            offered.push_back(presets);
        } else {
            left += (left.empty() ? "" : ", ") + presets->SceneName;
        }
    }
    if (!left.empty()) {
        engine::Log::info("The chapter select leaves out what the scene list does not have: " +
                          left);
    }
    // No null preset is left after this, which showOnCard() relies on when it reads
    // presets->MapName.
    ListMaps = std::move(offered);
}

int LoadNextStages::pageCount() const {
    const int chapters = static_cast<int>(ListMaps.size());
    // Rounds up: 7 chapters give (7 + 2) / 3 = 3 pages, 6 give 2. No chapters would give 0, and
    // the max keeps the modulo in the click handlers from dividing by zero.
    return std::max(1, (chapters + kCardsPerPage - 1) / kCardsPerPage);
}

void LoadNextStages::onClickNextMaps() {
    showPage((static_cast<int>(countsOptions) + 1) % pageCount());
}

void LoadNextStages::onClickPreviousMaps() {
    // Adding pageCount() first keeps the left side from going negative, which % would carry
    // through: page 0 of 3 gives (0 + 3 - 1) % 3 = 2, the last page.
    showPage((static_cast<int>(countsOptions) + pageCount() - 1) % pageCount());
}

// The dot and the first chapter move together, so the last page always starts on a multiple of
// three and each dot stands for one page.
void LoadNextStages::showPage(int page) {
    countsOptions = static_cast<float>(page);
    actualCountMapsOptions = page * kCardsPerPage;
    ChangeMaps();
}

void LoadNextStages::returnMenu() {
    engine::SceneManager::current().loadScene(kMenuScene);
}

void LoadNextStages::ChangeMaps() {
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (options[i]) {
            // The exact float comparison holds because countsOptions is only set from whole page
            // numbers here.
            options[i]->setSprite(static_cast<float>(i) == countsOptions ? RadioSelected
                                                                         : RadioNull);
            options[i]->gameObject()->setActive(static_cast<int>(i) < pageCount());
        }
    }
    const engine::Ref<engine::GameObject>* cards[kCardsPerPage] = {&MapCard1, &MapCard2, &MapCard3};
    // countThreePerCard is the next card to fill, counted from 1. With 7 chapters, the third page
    // starts at index 6, fills card 1 and ends with the counter at 2, so cards 2 and 3 are hidden
    // below.
    for (std::size_t i = static_cast<std::size_t>(actualCountMapsOptions); i < ListMaps.size();
         ++i) {
        if (countThreePerCard > static_cast<float>(kCardsPerPage)) {
            break;
        }
        showOnCard(*cards[static_cast<int>(countThreePerCard) - 1], ListMaps[i]);
        countThreePerCard += 1.0f;
    }
    // Cards left without a chapter on this page are hidden rather than repeat one of another page.
    for (int slot = static_cast<int>(countThreePerCard); slot <= kCardsPerPage; ++slot) {
        if (*cards[slot - 1]) {
            (*cards[slot - 1])->setActive(false);
        }
    }
    // Left at 4 after a full page, the counter would make the next redraw stop before its first
    // card.
    countThreePerCard = 1.0f;
}

void LoadNextStages::showOnCard(const engine::Ref<engine::GameObject>& card,
                                const MapsPresetsRef& presets) {
    LoadMaps* loadMaps = card ? card->getComponent<LoadMaps>() : nullptr;
    if (loadMaps == nullptr) {
        engine::Log::error("LoadNextStages on \"" + gameObject()->name() +
                           "\": a card without LoadMaps");
        return;
    }
    // An earlier, shorter page may have hidden this card.
    card->setActive(true);
    // The preset must be in place before updateCard(), which draws from it.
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
