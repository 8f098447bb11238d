#pragma once

#include <string>
#include <string_view>

#include "engine/reflect/Reflect.h"
#include "engine/reflect/TemplateRef.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

// The rhythm challenge's four rune buttons. A press makes its colour the pending press for
// 0.05 seconds (a note of that colour on the hit line takes it) and bursts the click effect on
// the button. Every press starts its own reset, and no later press cancels an earlier one's.
class MusicButtonManagement : public engine::Behaviour {
    ENGINE_COMPONENT(MusicButtonManagement);

public:
    static constexpr std::string_view kNoPress = "default";
    static constexpr float kPressSeconds = 0.05f;

    // "green", "blue", "red", "purple", or "default" when no press is pending.
    std::string colorClicked{kNoPress};
    // A particle effect shown on the pressed button; none shows nothing.
    engine::TemplateRef clickedVFX;
    engine::Ref<engine::GameObject> btnGreen;
    engine::Ref<engine::GameObject> btnRed;
    engine::Ref<engine::GameObject> btnBlue;
    engine::Ref<engine::GameObject> btnPurple;

    // Bound to the buttons' press-down events.
    void OnclickRuneGreenBtnDown();
    void OnclickRuneBlueBtnDown();
    void OnclickRuneRedBtnDown();
    void OnclickRunePurpleBtnDown();

private:
    void press(std::string_view colour, const engine::Ref<engine::GameObject>& button);
    engine::Routine setDefaultAgain();
    void clickedButtonsVfx(engine::GameObject& button);
};

}  // namespace game
