/*
 * Plays a random sequence of lamp flares, then checks the icons the player chose against it.
 * startChallenge hides the start button and starts a routine that records each flare's colour in
 * correctOrder and opens the answer panel at its end. The panel calls finishChallenge after adding
 * an icon; once the row is full, both lists are sorted and compared, a win is rewarded and the
 * panel closes. isChallengeRunning marks the attempt, and the panel reads and clears it too.
 */
#include "game/puzzles/LightsPuzzle.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/time/Time.h"

#include "game/core/SceneLookup.h"
#include "game/mechanisms/Wiring.h"
#include "game/puzzles/ChallengeResultLine.h"
#include "game/puzzles/LightsPuzzleUIController.h"

namespace game {

namespace {

// The colours by their code in the flare draw (1 to 4).
struct LampColour {
    const char* name;      // as added to correctOrder
    const char* lampPost;  // the scene object of its lamp
};
// The order is shared: findLamps stores the effects by index and lampOf maps index + 1 back to
// them, so reordering or adding a colour means changing all three.
constexpr std::array<LampColour, 4> kColours{{
    {"RED", "LampPost-RED"},
    {"BLUE", "LampPost-BLUE"},
    {"GREEN", "LampPost-GREEN"},
    {"YELLOW", "LampPost-YELLOW"},
}};

// The lambda takes an unsigned char because std::toupper is undefined for negative values, which a
// plain char can hold.
std::string upperCased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string lowerCased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// findLamps applies this twice per post, first to the post and then to the object holding the
// light, so the flames sit two levels down.
engine::ParticleSystem* effectOnChild0(engine::GameObject* object) {
    if (object == nullptr || object->transform().childCount() == 0) {
        return nullptr;
    }
    return object->transform().child(0)->gameObject()->getComponent<engine::ParticleSystem>();
}

}  // namespace

void LightsPuzzle::describe(engine::TypeBuilder<LightsPuzzle>& t) {
    ENGINE_FIELD(t, difficult);
    ENGINE_FIELD(t, orderChoosen);
    ENGINE_FIELD(t, lanternAudioClip);
    ENGINE_FIELD(t, startButton);
    ENGINE_FIELD(t, function);
    ENGINE_FIELD(t, script);
    ENGINE_FIELD(t, anotherScripts);
    ENGINE_FIELD(t, triggerToDisable);
    ENGINE_FIELD(t, objectForActiveOrDesactive);
    ENGINE_METHOD(t, startChallenge);
    ENGINE_METHOD(t, finishChallenge);
}

std::optional<int> LightsPuzzle::turnsOf(std::string_view difficulty) {
    if (difficulty == EASY) {
        return 4;
    }
    if (difficulty == MEDIUM) {
        return 6;
    }
    if (difficulty == HARD) {
        return 8;
    }
    return std::nullopt;
}

void LightsPuzzle::start() {
    findLamps();
    correctOrder.clear();
    playerOrder.clear();
    isChallengeRunning = false;
    lightsPuzzleControllerScript = getComponent<LightsPuzzleUIController>();
    if (!lightsPuzzleControllerScript) {
        engine::Log::error("LightsPuzzle: no LightsPuzzleUIController on \"" +
                           gameObject()->name() + "\"; the answer panel cannot open");
    }
    audioSource = SceneLookup::componentOn<engine::AudioSource>("Puzzles Audio Manager");
    if (audioSource) {
        audioSource->setVolume(kLanternVolume);
    }
}

void LightsPuzzle::findLamps() {
    Lamp found[kColours.size()];
    for (std::size_t i = 0; i < kColours.size(); ++i) {
        engine::ParticleSystem* light =
            effectOnChild0(engine::GameObject::find(kColours[i].lampPost));
        engine::ParticleSystem* flames =
            light != nullptr ? effectOnChild0(light->gameObject()) : nullptr;
        if (light == nullptr || flames == nullptr) {
            engine::Log::error(std::string("LightsPuzzle: no lamp post \"") + kColours[i].lampPost +
                               "\" with its light effect on child 0 and the flames on that one's "
                               "child 0; that lamp does not flare");
        }
        found[i] = {light, flames};
    }
    lightRed = found[0].light;
    lightBlue = found[1].light;
    lightGreen = found[2].light;
    lightYellow = found[3].light;
    flamesRed = found[0].flames;
    flamesBlue = found[1].flames;
    flamesGreen = found[2].flames;
    flamesYellow = found[3].flames;
}

LightsPuzzle::Lamp LightsPuzzle::lampOf(int code) const {
    switch (code) {
        case 1:
            return {lightRed, flamesRed};
        case 2:
            return {lightBlue, flamesBlue};
        case 3:
            return {lightGreen, flamesGreen};
        default:
            return {lightYellow, flamesYellow};
    }
}

void LightsPuzzle::startChallenge() {
    Wiring::setActive(startButton, false);
    blinkLightsRandomized();
}

void LightsPuzzle::blinkLightsRandomized() {
    // A second start during an attempt would clear the sequence being shown and run two routines
    // at once.
    if (isChallengeRunning) {
        return;
    }
    correctOrder.clear();
    playerOrder.clear();
    isChallengeRunning = true;
    const std::optional<int> turns = turnsOf(difficult);
    if (!turns) {
        engine::Log::info("No difficult");
        return;
    }
    startRoutine(blinkLight(*turns));
}

engine::Routine LightsPuzzle::blinkLight(int maxTurns) {
    // Each wait runs to a time counted from the click, so the flares keep their two-second beat
    // instead of each starting late by the rest of a frame.
    const double clicked = engine::Time::timeAsDouble();
    // Turns a time since the click into the wait left from now. If the routine resumes at 2.016 s
    // instead of 2, the wait for the flare due at 4 s is 1.984 s, so the delay does not add up.
    const auto secondsUntil = [clicked](double sinceClick) {
        return engine::WaitForSeconds{
            static_cast<float>(clicked + sinceClick - engine::Time::timeAsDouble())};
    };
    for (int turn = 1; turn <= maxTurns; ++turn) {
        // Draws 1 to 4, as the upper bound is left out; a 5 would index past the end of kColours
        // below.
        const int code = engine::Random::range(1, 5);
        if (audioSource && lanternAudioClip) {
            audioSource->playOneShot(lanternAudioClip);
        }
        correctOrder.emplace_back(kColours[static_cast<std::size_t>(code - 1)].name);
        const Lamp lamp = lampOf(code);
        if (lamp.light) {
            lamp.light->emit(kParticlesPerFlare);
        }
        if (lamp.flames) {
            lamp.flames->emit(kParticlesPerFlare);
        }
        co_await secondsUntil(kSecondsBetweenFlares * turn);
    }
    // The loop has already waited out the last flare's two seconds. With 4 turns the flares fall
    // at 0, 2, 4 and 6 s, the loop ends at 8 s and the panel opens at 8.5 s.
    co_await secondsUntil(kSecondsBetweenFlares * maxTurns + kSecondsBeforePanel);
    if (lightsPuzzleControllerScript) {
        lightsPuzzleControllerScript->openChallengeUI();
    }
}

void LightsPuzzle::finishChallenge() {
    const std::optional<int> required = turnsOf(difficult);
    if (!required) {
        return;
    }
    if (!orderChoosen) {
        engine::Log::error("LightsPuzzle: orderChoosen is not set; the answer cannot be checked");
        return;
    }
    // A row that is not yet full is no answer: on "easy" the first three icons return here and the
    // fourth goes on to the check.
    if (orderChoosen->transform().childCount() != static_cast<std::size_t>(*required)) {
        return;
    }
    // The check must come before the close: closeChallenge empties correctOrder and destroys the
    // icons. The check also clears isChallengeRunning, so the close does not bring the start
    // button back after a win.
    challengeCheckResult();
    if (lightsPuzzleControllerScript) {
        lightsPuzzleControllerScript->closeChallenge();
    }
}

void LightsPuzzle::collectPlayerOrder() {
    for (engine::GameObject* object : LightsPuzzleUIController::activeSubtree(*orderChoosen)) {
        // The list starts with the row itself, which is recognised only by its name. The row
        // object must therefore be called "orderChoosen", or it would count as a chosen colour.
        if (object->name() == LightsPuzzleUIController::kRowName) {
            continue;
        }
        playerOrder.push_back(object->name());
        engine::Log::info(object->name());
    }
}

void LightsPuzzle::challengeCheckResult() {
    collectPlayerOrder();
    const std::size_t count = static_cast<std::size_t>(turnsOf(difficult).value_or(0));
    engine::Log::info("Correct Order .:" + std::to_string(correctOrder.size()));
    engine::Log::info("Player Order .:" + std::to_string(playerOrder.size()));
    challengeResult = true;
    // Sorting drops the order and leaves only how often each colour occurs. Flares RED, BLUE, RED,
    // GREEN become BLUE, GREEN, RED, RED; choices green, red, red, blue become blue, green, red,
    // red, which match place by place once upper-cased.
    std::sort(playerOrder.begin(), playerOrder.end());
    std::sort(correctOrder.begin(), correctOrder.end());
    for (std::size_t i = 0; i < count; ++i) {
        // A list shorter than the row (an icon that was not active, a sequence cleared meanwhile)
        // has nothing to match at this place: that is a difference, never a read past its end.
        const bool bothHaveIt = i < playerOrder.size() && i < correctOrder.size();
        engine::Log::info(i < playerOrder.size() ? playerOrder[i] : std::string{});
        engine::Log::info(i < correctOrder.size() ? correctOrder[i] : std::string{});
        // Testing challengeResult first means the start button is brought back once, at the first
        // difference, while the loop goes on logging the remaining places.
        if (challengeResult &&
            (!bothHaveIt || upperCased(playerOrder[i]) != upperCased(correctOrder[i]))) {
            challengeResult = false;
            Wiring::setActive(startButton, true);
        }
    }
    if (challengeResult) {
        reward();
    }
    ChallengeResultLine::report(challengeResult);
    engine::Log::info(std::string("Challenge Result .: ") + (challengeResult ? "True" : "False"));
    isChallengeRunning = false;
}

// Each win in "script" mode uses up one step of the queue. With script A and anotherScripts B, C,
// the first win enables A and moves B into script, the second enables B, the third C; after that
// script stays C. The current script is enabled before it is replaced, and one trigger is switched
// off per win while any remain.
void LightsPuzzle::reward() {
    const std::string mode = lowerCased(function);
    if (mode == "script") {
        Wiring::enable(script);
        if (!triggerToDisable.empty()) {
            Wiring::setActive(triggerToDisable.front(), false);
            triggerToDisable.erase(triggerToDisable.begin());
        }
        if (!anotherScripts.empty()) {
            script = anotherScripts.front();
            anotherScripts.erase(anotherScripts.begin());
        }
    } else if (mode == "object") {
        Wiring::setActive(objectForActiveOrDesactive, true);
    }
}

}  // namespace game
