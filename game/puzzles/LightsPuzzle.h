#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

class LightsPuzzleUIController;

// The lamp-post memory challenge, beside its answer panel (the template LightsChallenge, which a
// chapter adds under its interface). Its start button makes the four lamps
// flare in a random order, two seconds apart; half a second after the last flare the answer
// panel opens. Once the row of chosen icons holds as many icons as there were flares, the answer
// is checked: each colour chosen as often as it flared wins, in any order. A win switches on what
// the designer queued (a component, or an object); a loss brings the start button back.
class LightsPuzzle : public engine::Behaviour {
    ENGINE_COMPONENT(LightsPuzzle);

public:
    static constexpr std::string_view EASY = "easy";
    static constexpr std::string_view MEDIUM = "medium";
    static constexpr std::string_view HARD = "hard";
    static constexpr int kParticlesPerFlare = 16;
    static constexpr float kSecondsBetweenFlares = 2.0f;
    static constexpr float kSecondsBeforePanel = 0.5f;
    static constexpr float kLanternVolume = 0.05f;

    // The number of flares of a difficulty, compared exactly: 4, 6 or 8; nothing otherwise.
    static std::optional<int> turnsOf(std::string_view difficulty);

    std::string difficult;
    engine::Ref<engine::ParticleSystem> lightRed;
    engine::Ref<engine::ParticleSystem> lightBlue;
    engine::Ref<engine::ParticleSystem> lightGreen;
    engine::Ref<engine::ParticleSystem> lightYellow;
    engine::Ref<engine::ParticleSystem> flamesRed;
    engine::Ref<engine::ParticleSystem> flamesBlue;
    engine::Ref<engine::ParticleSystem> flamesGreen;
    engine::Ref<engine::ParticleSystem> flamesYellow;
    // The colours flared in this attempt, in flare order: "RED", "BLUE", "GREEN", "YELLOW".
    std::vector<std::string> correctOrder;
    // The names of the chosen icons at the last check: "red", "blue", "green", "yellow".
    std::vector<std::string> playerOrder;
    bool challengeResult = false;
    bool isChallengeRunning = false;
    engine::Ref<engine::GameObject> orderChoosen;
    engine::Ref<LightsPuzzleUIController> lightsPuzzleControllerScript;
    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClipRef lanternAudioClip;
    engine::Ref<engine::GameObject> startButton;
    std::string function{"script"};
    engine::Ref<engine::Behaviour> script;
    std::vector<engine::Ref<engine::Behaviour>> anotherScripts;
    std::vector<engine::Ref<engine::GameObject>> triggerToDisable;
    engine::Ref<engine::GameObject> objectForActiveOrDesactive;

    // Bound to the start button: hides it and flares a new sequence.
    void startChallenge();
    // Called by the answer panel after every choice: checks the answer once the row is full.
    void finishChallenge();

protected:
    void start() override;

private:
    struct Lamp {
        engine::Ref<engine::ParticleSystem> light;
        engine::Ref<engine::ParticleSystem> flames;
    };

    void findLamps();
    Lamp lampOf(int code) const;
    void blinkLightsRandomized();
    engine::Routine blinkLight(int maxTurns);
    void challengeCheckResult();
    void collectPlayerOrder();
    void reward();
};

}  // namespace game
