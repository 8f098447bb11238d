#pragma once

#include "engine/animation/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/TemplateRef.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Slider.h"

namespace game {

// The closing scene, placed disabled in the hub and enabled by its last trigger: behind a black
// fade it hides the controls, puts the mage and the bird on their final marks and switches to
// the cutscene camera; then, on a fixed timetable, the bird becomes the prince and the mage a
// bunny, the black fade returns, the continue text shows and the main menu loads.
class DoFinalCutscene : public engine::Behaviour {
    ENGINE_COMPONENT(DoFinalCutscene);

public:
    struct Pose {
        engine::Vector3 position;
        engine::Quaternion rotation;
    };

    // The timetable, in seconds: the preparation's waits, then the cutscene's steps.
    static constexpr float kFadeInSeconds = 6.0f;
    static constexpr float kSettleSeconds = 2.0f;
    static constexpr float kFadeOutSeconds = 2.0f;
    static constexpr float kBeforeBirdAura = 64.0f;
    static constexpr float kBirdAura = 4.0f;
    static constexpr float kBeforeMageAura = 10.0f;
    static constexpr float kMageAura = 6.0f;
    static constexpr float kBeforeFinalFade = 30.0f;
    static constexpr float kFinalFade = 6.0f;
    static constexpr float kContinueText = 10.0f;

    engine::Ref<engine::GameObject> _mainCamera;
    engine::Ref<engine::GameObject> _finalCutsceneCamera;
    engine::Ref<engine::GameObject> _player;
    engine::Ref<engine::GameObject> _companion;
    Pose _playerFinalPos;
    Pose _companionFinalPos;
    engine::Ref<engine::GameObject> _playerInterface;
    engine::Ref<engine::GameObject> _switcherController;
    engine::Ref<engine::GameObject> _companionJump;
    engine::Ref<engine::GameObject> _coin;
    engine::Ref<engine::GameObject> _coinValue;
    engine::Ref<engine::GameObject> _config;
    engine::Ref<engine::GameObject> _floatingJoy;
    engine::TemplateRef magicAuraVfxPrefab;
    engine::TemplateRef poofTransformationPrefab;
    engine::TemplateRef bunnyPrefab;
    engine::TemplateRef princePrefab;
    engine::Ref<engine::GameObject> finalCutsceneCanvas;
    engine::Ref<engine::TextLabel> continueTxt;
    engine::Ref<engine::GameObject> loadScreenCanvas;
    engine::Ref<engine::Animator> blackImageAnimator;
    engine::Ref<engine::Slider> slider;

    void StartCutscene();
    void DisableAndEnableSomeThings();
    void SwitchPlayerAndCompanionPosition();

protected:
    void start() override;

private:
    engine::Routine PrepareCutscene();
    engine::Routine PlayCutscene();
    // Turns a character into its new self where it stands: the aura is cleared away, a puff
    // bursts, the character goes and its new self appears in its place.
    void changeInto(engine::GameObject* character, const engine::Ref<engine::GameObject>& aura,
                    const engine::TemplateRef& newSelf);
    engine::GameObject* spawnAt(const engine::TemplateRef& prefab, engine::GameObject* where);
    void fade(bool in);
};

}  // namespace game
