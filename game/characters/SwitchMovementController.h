#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace game {

class MovementController;

// Hands control between the mage and the bird. While the bird is under control the puzzle and
// mechanism buttons are hidden, so only the mage can work them; they come back as they were.
class SwitchMovementController : public engine::Behaviour {
    ENGINE_COMPONENT(SwitchMovementController);

public:
    static constexpr std::string_view _buttonsWhiteList =
        "StartLightBtn, BtnRotacionar, StartMusicBtn, StartRiddleBtn, BonfireBtn, BtnRotacionar1, "
        "BtnRotacionar2,BtnRotacionar3,BtnRotacionar4,BtnRotacionar5";

    // Bound to the switch button's click.
    void switchController();

    // Whether a button of this name is hidden while the bird is under control: the name's first
    // word (up to the first blank) occurs somewhere in the white list.
    static bool takesPart(std::string_view buttonName);

protected:
    void start() override;

private:
    static bool underControl(const engine::Ref<engine::GameObject>& character,
                             const engine::Ref<MovementController>& controller);
    void captureButtons();
    void handOverToCompanion();
    void handBackToPlayer();
    void showJumpButton(bool shown);
    static void setActive(const engine::Ref<engine::GameObject>& object, bool active);
    static void stopWalkingAnimation(const engine::Ref<engine::GameObject>& character);

    engine::Ref<engine::GameObject> Player;
    engine::Ref<engine::GameObject> Companion;
    engine::Ref<MovementController> playerMovementScript;
    engine::Ref<MovementController> companionMovementScript;
    engine::Ref<engine::GameObject> companionJumpBtn;
    engine::Ref<engine::GameObject> companionFaceCam;
    engine::Ref<engine::GameObject> playerFaceCam;
    std::vector<engine::Ref<engine::Button>> _buttons;
    // Per captured button (same index as _buttons): its own active flag at the last hand-over
    // to the bird. Kept per button, not per name, so that two buttons of the same name each
    // come back as they were.
    std::vector<std::optional<bool>> _buttonsStatusList;
};

}  // namespace game
