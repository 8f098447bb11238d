#pragma once

#include <string>
#include <string_view>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/KeyTable.h"

namespace game {

class KeyBindingRow;

// The settings' keys window. Each KeyBindingRow under it shows the key its binding is on; a
// row's button waits for the next key (Escape cancels, so does a click elsewhere in the window)
// and moves the binding there through the world's KeyTable, which keeps the player's keys in the
// settings store. A key that another of the rows holds swaps with it; a key that holds any other
// binding (Enter confirms, Q switches too, D presses a rune) is refused; the status line says
// which. Reset gives every binding its key of the table back.
class KeyBindingsWindow : public engine::Behaviour {
    ENGINE_COMPONENT(KeyBindingsWindow);

public:
    static constexpr std::string_view kTable = "Menu";

    engine::Ref<engine::TextLabel> statusLabel;

    void Open();
    void Close();
    // Bound to each row's button, with the row's action as the argument.
    void OnClickRebind(const std::string& action);
    void OnClickReset();

    // Whether a row waits for its key.
    bool waiting() const { return !waitingFor_.empty(); }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void caught(engine::Key key);
    void stopWaiting();
    // The text of the menu table's key in the current language, {0} and {1} filled in.
    static std::string text(std::string_view key, std::string_view first = {},
                            std::string_view second = {});
    // The action's name as the rows label it ("keys.action.NAME").
    static std::string actionName(std::string_view action);
    void showStatus(std::string status);
    void showEveryKey();
    KeyBindingRow* rowFor(std::string_view action) const;

    std::string waitingFor_;  // the action whose key is being chosen
};

}  // namespace game
