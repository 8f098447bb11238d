/*
 * Runs the skin store on an in-memory copy of the save record. start() loads the record into data
 * and draws items and coins from it; without a record, purchases and selections return early. A
 * purchase takes two steps: buy() checks the price and leaves the name in skin, then
 * confirmPurchase() takes the coins, adds the skin and redraws. selectSkin() changes the worn skin
 * and redraws only the items affected. BackToMenu() hands the changed record to the save system.
 */
#include "game/economy/StoreManagement.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/assets/SceneManager.h"
#include "engine/localization/LocalizationService.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"

#include "game/core/Constants.h"
#include "game/core/SaveSystem.h"
#include "game/core/SceneLookup.h"
#include "game/puzzles/ChallengeResultLine.h"

namespace game {
namespace {

constexpr int kMarker = 1;
constexpr int kBuyButton = 2;
constexpr int kSelectButton = 3;
constexpr int kSelectedButton = 4;

// The captions in the order English, Portuguese, Spanish, Chinese, Japanese.
using Captions = std::array<std::string_view, 5>;
constexpr Captions kBuy{"Buy", "Comprar", "Compra", "购买", "購入"};
constexpr Captions kSelect{"Select", "Selecionar", "Seleccione", "选择", "選択する"};
constexpr Captions kSelected{"Selected", "Selecionado", "Seleccionado", "已选中", "選択済み"};

// The caption in the current language; English for any other.
std::string_view inCurrentLanguage(const Captions& captions) {
    // The position of the matching language is also the index of its caption, so the order of each
    // Captions table must follow Constants::LANGUAGES.
    const std::string& current = engine::LocalizationService::instance().currentLanguage();
    for (std::size_t i = 0; i < Constants::LANGUAGES.size(); ++i) {
        if (current == Constants::LANGUAGES[i].displayName) {
            return captions[i];
        }
    }
    return captions[0];
}

}  // namespace

void StoreManagement::describe(engine::TypeBuilder<StoreManagement>& t) {
    ENGINE_FIELD(t, confirmationWindow);
    ENGINE_FIELD(t, skinOnStore);
    ENGINE_FIELD(t, skin);
    ENGINE_FIELD(t, captionFontSize);
    ENGINE_METHOD(t, buy);
    ENGINE_METHOD(t, confirmPurchase);
    ENGINE_METHOD(t, notConfirmPurchase);
    ENGINE_METHOD(t, selectSkin);
    ENGINE_METHOD(t, BackToMenu);
    ENGINE_METHOD(t, loadStoreInformations);
    ENGINE_METHOD(t, loadCoins);
}

void StoreManagement::start() {
    coinValue = SceneLookup::componentOn<engine::RichTextLabel>("CoinValue");
    LoadResult loaded = SaveSystem::LoadGame();
    if (!loaded.hasRecord()) {
        engine::Log::warning("The store has no save record to work on; its buttons do nothing");
        return;
    }
    data = loaded.takeRecord();
    loadStoreInformations();
    loadCoins();
}

engine::GameObject* StoreManagement::child(engine::GameObject& item, int index) {
    // A negative index turns into a huge unsigned value, so the single comparison below rejects it
    // as well.
    const auto at = static_cast<std::size_t>(index);
    if (at >= item.transform().childCount()) {
        engine::Log::error("Store item \"" + item.name() + "\" has no child " +
                           std::to_string(index));
        return nullptr;
    }
    return item.transform().child(at)->gameObject();
}

void StoreManagement::show(engine::GameObject& item, int index, bool shown) {
    if (engine::GameObject* part = child(item, index)) {
        part->setActive(shown);
    }
}

void StoreManagement::caption(engine::GameObject& item, int index, Caption which, bool sized) {
    engine::GameObject* button = child(item, index);
    // A missing button was already logged by child(); a button without children is passed over
    // silently.
    if (button == nullptr || button->transform().childCount() == 0) {
        return;
    }
    auto* label = button->transform().child(0)->gameObject()->getComponent<engine::RichTextLabel>();
    if (label == nullptr) {
        return;
    }
    const Captions& captions = which == Caption::Buy      ? kBuy
                               : which == Caption::Select ? kSelect
                                                          : kSelected;
    label->setText(std::string(inCurrentLanguage(captions)));
    if (sized) {
        label->setFontSize(captionFontSize);
    }
}

// Reads data without testing it, so callers must have made sure that a record is present. The same
// holds for wears().
bool StoreManagement::owns(const std::string& skinName) const {
    return std::find(data->skinsEnabled.begin(), data->skinsEnabled.end(), skinName) !=
           data->skinsEnabled.end();
}

bool StoreManagement::wears(const engine::GameObject& item) const {
    return data->companionSkin == item.name();
}

void StoreManagement::loadStoreInformations() {
    if (!data) {
        return;
    }
    for (const engine::Ref<engine::GameObject>& entry : skinOnStore) {
        if (!entry) {
            continue;
        }
        engine::GameObject& item = *entry;
        // For a skin not owned only the buy caption is written, at its existing font size; which
        // of the item's children are visible stays as it was.
        if (!owns(item.name())) {
            // Buy stays pressable without the coins, so the press can say what is missing.
            caption(item, kBuyButton, Caption::Buy, false);
            continue;
        }
        show(item, kMarker, false);
        // An owned skin never offers itself for sale again, worn or not.
        show(item, kBuyButton, false);
        showWorn(item, wears(item));
    }
}

void StoreManagement::showWorn(engine::GameObject& item, bool worn) {
    // The two buttons get opposite states, so an owned skin offers either the selected or the
    // select button, and only the one shown has its caption rewritten.
    show(item, kSelectedButton, worn);
    show(item, kSelectButton, !worn);
    caption(item, worn ? kSelectedButton : kSelectButton,
            worn ? Caption::Selected : Caption::Select, true);
}

void StoreManagement::loadCoins() {
    if (data && coinValue) {
        coinValue->setText(std::to_string(data->coins));
    }
}

void StoreManagement::buy(const std::string& skinName) {
    if (!data || owns(skinName)) {
        return;
    }
    // Exactly 5 coins are enough, while 4 bring the refusal. No coins are taken here: the balance
    // changes only once the purchase is confirmed.
    if (data->coins < kPrice) {
        ChallengeResultLine::refuse("store.notEnoughCoins");
        return;
    }
    skin = skinName;
    if (confirmationWindow) {
        confirmationWindow->setActive(true);
    }
}

void StoreManagement::confirmPurchase() {
    // The conditions are tested again because this is a separate call from buy(). They also make a
    // repeated confirmation harmless: with 12 coins the first call leaves 7, and a second finds
    // the skin owned and returns before charging again.
    if (!data || data->coins < kPrice || skin.empty() || owns(skin)) {
        return;
    }
    data->coins -= kPrice;
    data->skinsEnabled.emplace_back(skin);
    if (confirmationWindow) {
        confirmationWindow->setActive(false);
    }
    loadCoins();
    // Must follow the addition to skinsEnabled, since the redraw asks owns() to decide that the
    // buy button goes and the select button appears.
    loadStoreInformations();
}

void StoreManagement::notConfirmPurchase() {
    if (confirmationWindow) {
        confirmationWindow->setActive(false);
    }
}

void StoreManagement::selectSkin(const std::string& skinName) {
    if (!data || !owns(skinName)) {
        return;
    }
    // Set before the redraw, because wears() compares each item's name with this field.
    data->companionSkin = skinName;
    reloadStoreAfterSelect();
}

void StoreManagement::reloadStoreAfterSelect() {
    for (const engine::Ref<engine::GameObject>& entry : skinOnStore) {
        engine::GameObject* selected = entry ? child(*entry, kSelectedButton) : nullptr;
        if (selected == nullptr) {
            continue;
        }
        const bool worn = wears(*entry);
        // The selected button's own active flag tells what the item shows now, so items already
        // right are skipped. Going from skin A to skin B redraws A, whose button is on but no
        // longer due, and B, the reverse. An item not owned, with that button off, is left alone
        // and gains no select button.
        if (worn == selected->activeSelf()) {
            continue;
        }
        showWorn(*entry, worn);
    }
}

void StoreManagement::BackToMenu() {
    if (leaving_) {
        return;
    }
    // The flag takes the result of the request, so further presses are ignored only after
    // loadScene() returned true; after false, the next press tries again.
    leaving_ = engine::SceneManager::current().loadScene("Menu");
    // The save is written now, before the menu loads at the end of the frame; without a record
    // there is nothing of the player's to write.
    if (data) {
        SaveSystem::SaveGame(*data);
    }
}

}  // namespace game
