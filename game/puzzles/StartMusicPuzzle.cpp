/*
 * Runs the opening of the rhythm challenge as two timed stages driven from update. The trigger
 * callbacks show the start button and remember the player; the button's handler opens the panel,
 * and initPuzzle arms the first stage by setting enableChangeColor. countdown then runs on timer
 * until endCountdown sets canCreateAnotherItems, after which fadeIn runs on timerItems and clears
 * its own flag. initPuzzle must store the colours before either stage, since both blend between
 * stored end points. resetUI ends the attempt.
 */
#include "game/puzzles/StartMusicPuzzle.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/assets/SceneManager.h"
#include "engine/localization/LocalizationService.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Settings.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

#include "game/characters/MovementController.h"
#include "game/core/SceneLookup.h"
#include "game/mechanisms/Wiring.h"
#include "game/puzzles/GameManager.h"
#include "game/puzzles/RuneScroller.h"

namespace game {

namespace {

struct PanelTexts {
    std::string_view language;
    std::string_view title;
    std::string_view score;
    std::string_view bestScore;  // before the best score itself
    std::string_view combo;
};

// The score and combo strings are whole labels with a zero value after the line break, while the
// best-score string stops at the break so that writeLabels can append the number.
constexpr std::array<PanelTexts, 5> kPanelTexts{{
    {StartMusicPuzzle::PORTUGUESE, "Conjure a magia!", "Pontuação\n000", "Melhor pontuação\n",
     "Combo\n0"},
    {StartMusicPuzzle::ENGLISH, "Conjure the spell!", "Score\n000", "Best score\n", "Combo\n0"},
    {StartMusicPuzzle::SPANISH, "¡Lanza la magia", "Puntaje\n000", "Mejor puntuación\n",
     "Combinado\n0"},
    {StartMusicPuzzle::CHINESE, "施展魔法", "分数\n000", "最佳得分\n", "组合\n0"},
    {StartMusicPuzzle::JAPANESE, "魔法をかけろ", "スコア\n000", "最高のスコア\n", "コンボ\n0"},
}};

// Null when the current language has no row; callers then blank the title or leave the labels as
// they are. The pointer leads into the constant table, so it stays valid.
const PanelTexts* panelTexts() {
    const std::string& language = engine::LocalizationService::instance().currentLanguage();
    const auto found = std::find_if(kPanelTexts.begin(), kPanelTexts.end(),
                                    [&](const PanelTexts& t) { return t.language == language; });
    return found != kPanelTexts.end() ? &*found : nullptr;
}

engine::Image* imageOf(const engine::GameObject* object) {
    return object != nullptr ? object->getComponent<engine::Image>() : nullptr;
}

// Null for a null parent or an index past the last child, so calls can be nested:
// childOf(childOf(bar, 2), 0) is null when the bar has only two children.
engine::GameObject* childOf(const engine::GameObject* object, std::size_t index) {
    if (object == nullptr || object->transform().childCount() <= index) {
        return nullptr;
    }
    return object->transform().child(index)->gameObject();
}

void setShown(engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->setActive(shown);
    }
}

// The image made fully transparent; start and end colours of its fade-in.
void prepareFade(engine::GameObject* object, engine::Color& from, engine::Color& to) {
    engine::Image* image = imageOf(object);
    if (image == nullptr) {
        return;
    }
    // Both ends differ from the image's colour only in alpha, so a second attempt gets the same
    // pair whatever alpha the last fade left.
    from = image->color().withAlpha(0.0f);
    to = image->color().withAlpha(1.0f);
    image->setColor(from);
}

void fadeStep(engine::GameObject* object, const engine::Color& from, const engine::Color& to,
              float t) {
    if (engine::Image* image = imageOf(object)) {
        image->setColor(engine::Color::lerp(from, to, t));
    }
}

engine::TextLabel* labelAt(const engine::GameObject* panel, std::size_t index) {
    const engine::GameObject* child = childOf(panel, index);
    return child != nullptr ? child->getComponent<engine::TextLabel>() : nullptr;
}

}  // namespace

// player, runeScroller and GameMusicAudio are not registered: the trigger callbacks and initPuzzle
// fill them while the game runs.
void StartMusicPuzzle::describe(engine::TypeBuilder<StartMusicPuzzle>& t) {
    ENGINE_FIELD(t, _btnStartMusic);
    ENGINE_FIELD(t, _background);
    ENGINE_FIELD(t, _musicPuzzle);
    ENGINE_FIELD(t, _fixedJoy);
    ENGINE_FIELD(t, _playerSwitch);
    ENGINE_FIELD(t, titlePuzzle);
    ENGINE_FIELD(t, btnGreen);
    ENGINE_FIELD(t, btnRed);
    ENGINE_FIELD(t, btnBlue);
    ENGINE_FIELD(t, btnPurple);
    ENGINE_FIELD(t, progressBar);
    ENGINE_METHOD(t, OnclickStartMusicPuzzle);
    ENGINE_METHOD(t, resetUI);
}

MovementController* StartMusicPuzzle::playerMovement() const {
    return player ? player->getComponent<MovementController>() : nullptr;
}

// attemptOpen_ covers the span from the button press to resetUI; the two stage flags keep the
// answer true if resetUI comes while the opening is still playing.
bool StartMusicPuzzle::attemptRunning() const {
    return attemptOpen_ || enableChangeColor || canCreateAnotherItems;
}

void StartMusicPuzzle::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->compareTag("Player")) {
        return;
    }
    Wiring::setActive(_btnStartMusic, true);
    player = other.gameObject();
}

void StartMusicPuzzle::onTriggerStay(engine::Collider& other) {
    if (!other.gameObject()->compareTag("Player") || attemptRunning()) {
        return;
    }
    // After a failed attempt the button comes back where the mage stands, once it can move.
    const auto* movement = other.gameObject()->getComponent<MovementController>();
    if (movement != nullptr && movement->isLive() && _btnStartMusic &&
        !_btnStartMusic->activeSelf()) {
        Wiring::setActive(_btnStartMusic, true);
        player = other.gameObject();
    }
}

void StartMusicPuzzle::onTriggerExit(engine::Collider& other) {
    if (other.gameObject()->compareTag("Player")) {
        Wiring::setActive(_btnStartMusic, false);
    }
}

void StartMusicPuzzle::OnclickStartMusicPuzzle() {
    // Set first, so that onTriggerStay does not bring the button back while the attempt is open.
    attemptOpen_ = true;
    Wiring::setActive(_background, true);
    Wiring::setActive(_musicPuzzle, true);
    initPuzzle();
    Wiring::setActive(_btnStartMusic, false);
    Wiring::setActive(_fixedJoy, false);
    Wiring::setActive(_playerSwitch, false);
    if (titlePuzzle) {
        titlePuzzle->gameObject()->setActive(true);
        // Clears what the last attempt left, such as "GO!", until countdown writes the title.
        titlePuzzle->setText("");
    }
    if (MovementController* movement = playerMovement()) {
        movement->setEnabled(false);
    }
}

void StartMusicPuzzle::initPuzzle() {
    getOriginalAndLerpedColorAndSetAlphaInit();
    if (const engine::Image* background = imageOf(_background.get())) {
        originalColor = background->color();
        lerpedColor = originalColor.withAlpha(kDarkAlpha);
    }
    // Set only after the colours are stored, because countdown blends between them.
    enableChangeColor = true;
    runeScroller = engine::World::current().findComponent<RuneScroller>();
    GameMusicAudio = SceneLookup::componentOn<engine::AudioSource>("GameMusicAudio");
}

void StartMusicPuzzle::getOriginalAndLerpedColorAndSetAlphaInit() {
    engine::GameObject* staff = childOf(progressBar.get(), 2);
    prepareFade(staff, originalColorStaff, lerpColorStaff);
    prepareFade(btnGreen.get(), originalBtnGreenColor, lerpedBtnGreenColor);
    prepareFade(btnBlue.get(), originalBtnBlueColor, lerpedBtnBlueColor);
    prepareFade(btnRed.get(), originalBtnRedColor, lerpedBtnRedColor);
    prepareFade(btnPurple.get(), originalBtnPurpleColor, lerpedBtnPurpleColor);
    // The fade changes only each object's own image, so the child details are hidden until fadeIn
    // has finished; otherwise they would show over a still transparent button.
    showDetails(false);
}

void StartMusicPuzzle::showDetails(bool shown) {
    for (const engine::Ref<engine::GameObject>& button : {btnGreen, btnBlue, btnPurple, btnRed}) {
        setShown(childOf(button.get(), 0), shown);
    }
    setShown(childOf(childOf(progressBar.get(), 2), 0), shown);
    setShown(childOf(progressBar.get(), 3), shown);
}

// The stages are tested in this order, so the frame that ends the countdown also runs the first
// fade step, with timerItems at 0.
void StartMusicPuzzle::update() {
    if (enableChangeColor) {
        countdown();
    }
    if (canCreateAnotherItems) {
        fadeIn();
    }
}

void StartMusicPuzzle::countdown() {
    const float t = timer;
    if (titlePuzzle) {
        static constexpr std::array<std::string_view, 4> kCounts{"3", "2", "1", "GO!"};
        if (t < 1.0f) {
            const PanelTexts* texts = panelTexts();
            titlePuzzle->setText(texts != nullptr ? std::string(texts->title) : std::string{});
        } else if (t < 5.0f) {
            // The first second belongs to the title, hence the minus one: t = 1.3 gives index 0,
            // "3", and t = 4.9 gives index 3, "GO!". The bound of 5 keeps the index inside the
            // four entries.
            titlePuzzle->setText(std::string(kCounts[static_cast<std::size_t>(t) - 1]));
        }
    }
    if (engine::Image* background = imageOf(_background.get())) {
        // t is in seconds, not a share of durationBlackout, so the background reaches lerpedColor
        // after one second.
        background->setColor(engine::Color::lerp(originalColor, lerpedColor, t));
    }
    if (t < durationBlackout) {
        timer = t + engine::Time::deltaTime();
        return;
    }
    endCountdown();
}

void StartMusicPuzzle::endCountdown() {
    enableChangeColor = false;
    canCreateAnotherItems = true;
    // Back to zero for the next attempt, as initPuzzle does not reset it.
    timer = 0.0f;
    for (const engine::Ref<engine::GameObject>& button : {btnGreen, btnBlue, btnPurple, btnRed}) {
        Wiring::setActive(button, true);
    }
    if (titlePuzzle) {
        titlePuzzle->gameObject()->setActive(false);
    }
    if (runeScroller) {
        runeScroller->hasStarted = true;
    }
    if (GameMusicAudio) {
        GameMusicAudio->setMute(true);
    }
    setShown(childOf(_musicPuzzle.get(), 7), true);
    setShown(childOf(_musicPuzzle.get(), 8), true);
    writeLabels();
    setShown(childOf(_musicPuzzle.get(), 9), true);
    setShown(childOf(_musicPuzzle.get(), 10), true);
}

void StartMusicPuzzle::writeLabels() {
    const PanelTexts* texts = panelTexts();
    if (texts == nullptr) {
        return;
    }
    const std::string stored = engine::Settings::getString(
        GameManager::bestScoreKey(engine::SceneManager::current().activeSceneName()));
    if (engine::TextLabel* score = labelAt(_musicPuzzle.get(), 9)) {
        score->setText(std::string(texts->score));
    }
    if (engine::TextLabel* best = labelAt(_musicPuzzle.get(), 10)) {
        // With nothing stored the English label reads "Best score" over "000"; a stored "1250" is
        // appended as it is.
        best->setText(std::string(texts->bestScore) + (stored.empty() ? "000" : stored));
    }
    if (engine::TextLabel* combo = labelAt(_musicPuzzle.get(), 7)) {
        combo->setText(std::string(texts->combo));
    }
}

void StartMusicPuzzle::fadeIn() {
    const float u = timerItems;
    setShown(progressBar.get(), true);
    fadeStep(childOf(progressBar.get(), 2), originalColorStaff, lerpColorStaff, u);
    fadeStep(btnGreen.get(), originalBtnGreenColor, lerpedBtnGreenColor, u);
    fadeStep(btnPurple.get(), originalBtnPurpleColor, lerpedBtnPurpleColor, u);
    fadeStep(btnRed.get(), originalBtnRedColor, lerpedBtnRedColor, u);
    fadeStep(btnBlue.get(), originalBtnBlueColor, lerpedBtnBlueColor, u);
    // The blend reaches full alpha at u = 1; the rest of timeAppearItems, by default another half
    // second, passes before the details appear.
    if (u < timeAppearItems) {
        timerItems = u + engine::Time::deltaTime();
        return;
    }
    timerItems = 0.0f;
    canCreateAnotherItems = false;
    showDetails(true);
}

void StartMusicPuzzle::resetUI() {
    // Lets onTriggerStay offer the button again once the mage can move and neither stage flag is
    // set.
    attemptOpen_ = false;
    Wiring::setActive(_fixedJoy, true);
    Wiring::setActive(_playerSwitch, true);
    if (GameMusicAudio) {
        GameMusicAudio->setMute(false);
    }
    if (MovementController* movement = playerMovement()) {
        movement->setEnabled(true);
    }
}

}  // namespace game
