#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/TemplateRef.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

class RuneScroller;
class StartMusicPuzzle;

// The rhythm challenge's scorekeeper and referee. It starts the music with the chart, moves the
// green (progress) and red (failure) bars on every hit and miss, counts the combo, multiplier
// and score on their labels, and ends the attempt when the music stops, or at once when a miss
// finds the red bar full. An attempt whose red bar is empty at the end succeeds: it switches on
// the designer's components, keeps the chapter's best score and removes the challenge.
class GameManager : public engine::Behaviour {
    ENGINE_COMPONENT(GameManager);

public:
    static constexpr std::string_view kMissText = "Miss ~(T-T)~";
    static constexpr float kTextEffectSeconds = 0.4f;
    static constexpr int kPointsPerHit = 15;

    // The scoring that notes report to: the last one started.
    static engine::Ref<GameManager> instance;

    // The settings-store key of a chapter's best score.
    static std::string bestScoreKey(std::string_view sceneName);
    // The integer of a two-line label ("Score\n120"): the text without its first line's word.
    static int labelNumber(const std::string& text);

    engine::Ref<engine::AudioSource> theMusic;
    engine::Ref<RuneScroller> runeScroller;
    bool startPlaying = false;
    bool endPuzzle = false;
    bool hitFirstTime = false;
    float timeForFinish = 1.0f;
    float updateSpeedSeconds = 0.5f;
    float amountOfPointsIfHit = 0.1f;
    float amountOfPointsIfNotHit = 0.2f;
    engine::Ref<engine::Image> _sliderGreen;
    engine::Ref<engine::Image> _sliderRed;
    engine::Ref<engine::GameObject> _sliderProgress;
    engine::Ref<engine::TextLabel> comboTxt;
    engine::Ref<engine::TextLabel> multiplyTxt;
    engine::Ref<engine::TextLabel> scoreTxt;
    engine::Ref<engine::TextLabel> bestScoreTxt;
    engine::Ref<engine::TextLabel> _resultText;
    engine::Ref<engine::Button> _btnGreen;
    engine::Ref<engine::Button> _btnBlue;
    engine::Ref<engine::Button> _btnRed;
    engine::Ref<engine::Button> _btnPurple;
    engine::Ref<engine::GameObject> _background;
    engine::TemplateRef textEffect;
    std::vector<engine::Ref<engine::Behaviour>> scriptsToExecute;
    engine::Ref<StartMusicPuzzle> _startMusicPuzzle;

    void NoteHit();
    void NoteMissed();
    void instantiateEffectHitted(const std::string& color);
    void instantiateEffectNotHitted(const std::string& color);
    // "hit" or "miss": the combo, the multiplier and, for a hit, the score.
    void updateComboTxt(const std::string& noteStatus);
    void saveStatus();

protected:
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    static float fillOf(const engine::Ref<engine::Image>& bar);
    void takeLabels();
    void checkRedBarFull();
    engine::Routine ChangeControlMusicBarGreen(float value);
    engine::Routine ChangeControlMusicBarRed(float value);
    engine::Routine animateBar(engine::Ref<engine::Image> bar, float value);
    engine::Routine endMusicPuzzle();
    void hideChallengeItems();
    void setResult(std::string_view text);
    void showTextEffect(const std::string& color, bool hit);
    void succeed();
    void prepareAnotherAttempt();
};

}  // namespace game
