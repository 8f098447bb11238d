#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/text/RichTextLabel.h"

#include "game/core/GameData.h"

namespace game {

// The skin store: every skin costs five coins, bought through a confirmation window; an owned
// skin can be selected for the bird to wear. Changes stay in memory until the back button saves
// them and returns to the main menu.
//
// Each item of skinOnStore is named after its skin; its children by index: 1 a marker shown
// while the skin is not owned, 2 the buy button, 3 the select button, 4 the selected button, each
// button with its caption (a rich text label) as child 0.
class StoreManagement : public engine::Behaviour {
    ENGINE_COMPONENT(StoreManagement);

public:
    static constexpr std::int64_t kPrice = 5;

    void buy(const std::string& skinName);
    void confirmPurchase();
    void notConfirmPurchase();
    void selectSkin(const std::string& skinName);
    void BackToMenu();
    void loadStoreInformations();
    void loadCoins();

    engine::Ref<engine::GameObject> confirmationWindow;
    // The record loaded when the store started; none when no save could be read, and then the
    // buttons have nothing to work on and nothing is ever written.
    std::optional<GameData> data;
    std::vector<engine::Ref<engine::GameObject>> skinOnStore;
    engine::Ref<engine::RichTextLabel> coinValue;
    std::string skin;
    // The size the select and selected captions take when the store writes them.
    float captionFontSize = 9.0f;

protected:
    void start() override;

private:
    enum class Caption { Buy, Select, Selected };

    void reloadStoreAfterSelect();
    bool owns(const std::string& skinName) const;
    bool wears(const engine::GameObject& item) const;
    void show(engine::GameObject& item, int child, bool shown);
    void caption(engine::GameObject& item, int child, Caption which, bool sized);
    // Shows the selected or the select button of an owned skin, with its caption.
    void showWorn(engine::GameObject& item, bool worn);
    static engine::GameObject* child(engine::GameObject& item, int index);

    bool leaving_ = false;
};

}  // namespace game
