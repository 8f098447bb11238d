#pragma once

#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/math/Color.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/text/TextLabel.h"

#include "game/core/Constants.h"

namespace game {

class MovementController;
class RuneScroller;

// The start zone of the rhythm challenge and its opening. While the mage stands in the zone the
// start button shows; pressing it freezes the mage, opens the panel over a darkening background
// and counts down five seconds on the title (the title, "3", "2", "1", "GO!"). Then the chart
// starts, the game music is muted, the labels appear in the player's language and the staff and
// the rune buttons fade in. resetUI gives control back once the attempt is over.
class StartMusicPuzzle : public engine::Behaviour {
    ENGINE_COMPONENT(StartMusicPuzzle);

public:
    static constexpr std::string_view PORTUGUESE = Constants::PORTUGUESE;
    static constexpr std::string_view ENGLISH = Constants::ENGLISH;
    static constexpr std::string_view CHINESE = Constants::CHINESE;
    static constexpr std::string_view SPANISH = Constants::SPANISH;
    static constexpr std::string_view JAPANESE = Constants::JAPANESE;
    static constexpr float kDarkAlpha = 0.8f;

    engine::Ref<engine::GameObject> _btnStartMusic;
    engine::Ref<engine::GameObject> _background;
    // The panel; its children 7 to 10 are the combo, multiplier, score and best-score labels.
    engine::Ref<engine::GameObject> _musicPuzzle;
    engine::Ref<engine::GameObject> _fixedJoy;
    engine::Ref<engine::GameObject> _playerSwitch;
    engine::Ref<engine::TextLabel> titlePuzzle;
    engine::Ref<engine::GameObject> btnGreen;
    engine::Ref<engine::GameObject> btnRed;
    engine::Ref<engine::GameObject> btnBlue;
    engine::Ref<engine::GameObject> btnPurple;
    // The bar group: the staff image at child 2, a detail at child 3.
    engine::Ref<engine::GameObject> progressBar;
    engine::Ref<engine::GameObject> player;
    engine::Ref<RuneScroller> runeScroller;
    engine::Ref<engine::AudioSource> GameMusicAudio;
    float durationBlackout = 5.0f;
    float timer = 0.0f;
    engine::Color originalColor;
    engine::Color lerpedColor;
    bool enableChangeColor = false;
    float timeAppearItems = 1.5f;
    float timerItems = 0.0f;
    bool canCreateAnotherItems = false;
    engine::Color originalColorStaff;
    engine::Color lerpColorStaff;
    engine::Color originalBtnGreenColor;
    engine::Color lerpedBtnGreenColor;
    engine::Color originalBtnBlueColor;
    engine::Color lerpedBtnBlueColor;
    engine::Color originalBtnRedColor;
    engine::Color lerpedBtnRedColor;
    engine::Color originalBtnPurpleColor;
    engine::Color lerpedBtnPurpleColor;

    // Bound to the start button.
    void OnclickStartMusicPuzzle();
    // Called when an attempt is over: the joystick and switch back, the game music on, the mage
    // free to move.
    void resetUI();
    void getOriginalAndLerpedColorAndSetAlphaInit();

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

protected:
    void update() override;

private:
    void initPuzzle();
    void countdown();
    void endCountdown();
    void writeLabels();
    void fadeIn();
    void showDetails(bool shown);
    MovementController* playerMovement() const;
    bool attemptRunning() const;

    bool attemptOpen_ = false;  // from the press of the start button to resetUI
};

}  // namespace game
