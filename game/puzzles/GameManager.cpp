/*
 * Runs one attempt at a rhythm challenge from the first note to the verdict. update() waits for
 * the scroller to start, then for the music to stop; in between, notes call in hits and misses,
 * which animate the two bars and rewrite the labels. The closing routine, started by update() or
 * by a miss that finds the red bar full, shows the result and either finishes the challenge or
 * resets the flags for another try. Combo, multiplier and score live only in the label texts, and
 * endPuzzle keeps the closing routine from starting twice in an attempt.
 */
#include "game/puzzles/GameManager.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "engine/assets/SceneBuilder.h"
#include "engine/assets/SceneManager.h"
#include "engine/localization/LocalizationService.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include "game/core/Constants.h"
#include "game/puzzles/RuneScroller.h"
#include "game/puzzles/StartMusicPuzzle.h"

namespace game {

engine::Ref<GameManager> GameManager::instance;

namespace {

struct ResultTexts {
    std::string_view language;
    std::string_view conjuring;
    std::string_view success;
    std::string_view failure;
};

constexpr std::array<ResultTexts, 5> kResultTexts{{
    {Constants::PORTUGUESE, "Conjurando", "Shazam!!", "Falha na conjuração"},
    {Constants::ENGLISH, "Conjuring", "Shazam!!", "You failed, try again"},
    {Constants::SPANISH, "Prestidigitación", "Shazam!!", "Fallaste, inténtalo de nuevo"},
    {Constants::CHINESE, "变戏法", "沙赞!!", "你失败了，再试一次"},
    {Constants::JAPANESE, "手品", "シャザム!!", "失敗しました。もう一度やり直してください"},
}};

// The texts of the current language; none for a language outside the five.
const ResultTexts* resultTexts() {
    const std::string& language = engine::LocalizationService::instance().currentLanguage();
    const auto found = std::find_if(kResultTexts.begin(), kResultTexts.end(),
                                    [&](const ResultTexts& t) { return t.language == language; });
    return found != kResultTexts.end() ? &*found : nullptr;
}

std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// Erases each occurrence of part, resuming the search at the place just erased. An empty part
// returns at once, because find would keep matching it at the same position and the loop would
// never end.
std::string withoutAll(std::string text, const std::string& part) {
    if (part.empty()) {
        return text;
    }
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
        text.erase(at, part.size());
    }
    return text;
}

// The decimal integer of text once trimmed; 0 when it holds anything else.
int integerOf(const std::string& text) {
    const auto first = std::find_if_not(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isspace(c) != 0; });
    const auto last = std::find_if_not(text.rbegin(), text.rend(), [](unsigned char c) {
                          return std::isspace(c) != 0;
                      }).base();
    // Empty or blank text leaves nothing between first and last; returning here keeps &*first from
    // reading outside the text.
    if (first >= last) {
        return 0;
    }
    int value = 0;
    const char* begin = &*first;
    const char* end = begin + (last - first);
    const auto [ptr, error] = std::from_chars(begin, end, value);
    // The digits must run to the end and fit an int: "120" gives 120, while "12a" and a number too
    // large give 0.
    return error == std::errc{} && ptr == end ? value : 0;
}

std::string textOf(const engine::Ref<engine::TextLabel>& label) {
    return label ? label->text() : std::string{};
}

void setText(const engine::Ref<engine::TextLabel>& label, std::string text) {
    if (label) {
        label->setText(std::move(text));
    }
}

void setLabelShown(const engine::Ref<engine::TextLabel>& label, bool shown) {
    if (label) {
        label->gameObject()->setActive(shown);
    }
}

void setButtonShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) {
        button->gameObject()->setActive(shown);
    }
}

}  // namespace

// The combo, multiplier, score and best score labels are not registered here, because takeLabels()
// finds them when an attempt starts.
void GameManager::describe(engine::TypeBuilder<GameManager>& t) {
    ENGINE_FIELD(t, theMusic);
    ENGINE_FIELD(t, runeScroller);
    ENGINE_FIELD(t, timeForFinish);
    ENGINE_FIELD(t, updateSpeedSeconds);
    ENGINE_FIELD(t, amountOfPointsIfHit);
    ENGINE_FIELD(t, amountOfPointsIfNotHit);
    ENGINE_FIELD(t, _sliderGreen);
    ENGINE_FIELD(t, _sliderRed);
    ENGINE_FIELD(t, _sliderProgress);
    ENGINE_FIELD(t, _resultText);
    ENGINE_FIELD(t, _btnGreen);
    ENGINE_FIELD(t, _btnBlue);
    ENGINE_FIELD(t, _btnRed);
    ENGINE_FIELD(t, _btnPurple);
    ENGINE_FIELD(t, _background);
    ENGINE_FIELD(t, textEffect);
    ENGINE_FIELD(t, scriptsToExecute);
}

// The scene name leads the key, so chapters keep separate scores: "Cave" gives "CavebestScore".
std::string GameManager::bestScoreKey(std::string_view sceneName) {
    return std::string(sceneName) + "bestScore";
}

// With "Score\n120" the word "Score" is taken out and the remaining "\n120" trims to 120. A text
// of one line loses everything and gives 0.
int GameManager::labelNumber(const std::string& text) {
    return integerOf(withoutAll(text, firstLine(text)));
}

void GameManager::start() {
    _startMusicPuzzle = getComponent<StartMusicPuzzle>();
    hitFirstTime = false;
    instance = this;
}

void GameManager::onDestroy() {
    // A manager started later may have taken instance over, so only the current holder clears it.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void GameManager::update() {
    if (startPlaying) {
        const bool musicPlaying = theMusic && theMusic->isPlaying();
        const bool resultShown = _resultText && _resultText->gameObject()->activeSelf();
        // A visible result text holds the ending back as well as playing music, and endPuzzle
        // makes sure the routine is started once rather than on each frame of silence.
        if (!musicPlaying && !resultShown && !endPuzzle) {
            endPuzzle = true;
            startRoutine(endMusicPuzzle());
        }
        return;
    }
    if (runeScroller && runeScroller->hasStarted) {
        startPlaying = true;
        if (theMusic) {
            theMusic->play();
        }
        endPuzzle = false;
        takeLabels();
    }
}

void GameManager::takeLabels() {
    const engine::Transform* panel =
        _sliderProgress ? _sliderProgress->transform().parent() : nullptr;
    // Indices count from 0 under the parent of _sliderProgress, so reordering the panel's children
    // breaks the lookup. A missing child, or one without a text label, gives null.
    const auto labelAt = [&](std::size_t index) -> engine::TextLabel* {
        if (panel == nullptr || panel->childCount() <= index) {
            return nullptr;
        }
        return panel->child(index)->gameObject()->getComponent<engine::TextLabel>();
    };
    comboTxt = labelAt(7);
    multiplyTxt = labelAt(8);
    scoreTxt = labelAt(9);
    bestScoreTxt = labelAt(10);
    if (!comboTxt || !multiplyTxt || !scoreTxt || !bestScoreTxt) {
        engine::Log::error("GameManager on \"" + gameObject()->name() +
                           "\": the challenge panel needs text labels at children 7 to 10");
    }
}

float GameManager::fillOf(const engine::Ref<engine::Image>& bar) {
    return bar ? bar->fillAmount() : 0.0f;
}

void GameManager::NoteHit() {
    hitFirstTime = true;
    updateComboTxt("hit");
    const float g = fillOf(_sliderGreen);
    const float r = fillOf(_sliderRed);
    // With red empty a hit adds to green; otherwise it drains red, provided green is empty. By the
    // default step green goes from 0.3 to 0.4, or red from 0.4 to 0.3.
    if (r == 0.0f) {
        startRoutine(ChangeControlMusicBarGreen(g + amountOfPointsIfHit));
    } else if (g == 0.0f) {
        startRoutine(ChangeControlMusicBarRed(r - amountOfPointsIfHit));
    }
}

void GameManager::NoteMissed() {
    hitFirstTime = true;
    updateComboTxt("miss");
    const float g = fillOf(_sliderGreen);
    const float r = fillOf(_sliderRed);
    // A miss takes from green first and fills red only once green is empty. By the default step
    // green falls from 0.5 to 0.3, or with green at 0 red rises from 0.2 to 0.4.
    if (g > 0.0f && r == 0.0f) {
        startRoutine(ChangeControlMusicBarGreen(g - amountOfPointsIfNotHit));
    } else if (g == 0.0f) {
        startRoutine(ChangeControlMusicBarRed(r + amountOfPointsIfNotHit));
    }
    checkRedBarFull();
}

void GameManager::checkRedBarFull() {
    // Reads the fill as drawn now, not the value this miss is animating towards. Setting endPuzzle
    // here stops update() from starting a second closing routine when the music falls silent.
    if (fillOf(_sliderRed) >= 1.0f && theMusic && theMusic->isPlaying() && !endPuzzle) {
        endPuzzle = true;
        startRoutine(endMusicPuzzle());
    }
}

engine::Routine GameManager::ChangeControlMusicBarGreen(float value) {
    return animateBar(_sliderGreen, value);
}

engine::Routine GameManager::ChangeControlMusicBarRed(float value) {
    return animateBar(_sliderRed, value);
}

// The reference is taken by value so the coroutine keeps its own copy across suspensions, and it
// is tested again in each round because the image may have gone meanwhile. The fill moves
// linearly: going from 0.2 to 0.4 in 0.5 s, it stands at 0.3 after 0.25 s. An updateSpeedSeconds
// of 0 skips the loop, so nothing is divided by it.
engine::Routine GameManager::animateBar(engine::Ref<engine::Image> bar, float value) {
    if (!bar) {
        co_return;
    }
    const float from = bar->fillAmount();
    float elapsed = 0.0f;
    while (elapsed < updateSpeedSeconds) {
        elapsed += engine::Time::deltaTime();
        const float share = std::clamp(elapsed / updateSpeedSeconds, 0.0f, 1.0f);
        if (bar) {
            bar->setFillAmount(from + share * (value - from));
        }
        co_await engine::WaitForFrame{};
    }
    if (bar) {
        // Lands on the exact value. Rounding in the steps above could leave a tiny remainder, and
        // the scoring compares the bars with exactly 0.
        bar->setFillAmount(value);
    }
}

// The labels are the store: combo and score are read back from below the first line of their text,
// changed, and written again under the same first line.
void GameManager::updateComboTxt(const std::string& noteStatus) {
    const std::string comboText = textOf(comboTxt);
    const std::string word = firstLine(comboText);
    int combo = integerOf(withoutAll(comboText, word));
    if (noteStatus == "miss") {
        combo = 0;
        setText(multiplyTxt, "x1");
    } else {
        if (noteStatus == "hit") {
            ++combo;
        }
        // The multiplier label is touched only up to 4 and at 8 and 12. In between no branch
        // applies and it keeps its text, so combos 5 to 7 stay at x2 and those above 12 at x4.
        if (combo == 12) {
            setText(multiplyTxt, "x4");
        } else if (combo == 8) {
            setText(multiplyTxt, "x3");
        } else if (combo == 4) {
            setText(multiplyTxt, "x2");
        } else if (combo <= 3) {
            setText(multiplyTxt, "x1");
        }
    }
    setText(comboTxt, word + "\n" + std::to_string(combo));
    if (noteStatus != "hit") {
        return;
    }
    const std::string scoreText = textOf(scoreTxt);
    const std::string scoreWord = firstLine(scoreText);
    engine::Log::info(scoreWord);
    const int score = integerOf(withoutAll(scoreText, scoreWord));
    // Read after the label was updated above, so the fourth hit in a row already counts double: 15
    // * 2 = 30 points.
    const int multiplier = integerOf(withoutAll(textOf(multiplyTxt), "x"));
    setText(scoreTxt, scoreWord + "\n" + std::to_string(score + kPointsPerHit * multiplier));
}

void GameManager::instantiateEffectHitted(const std::string& color) {
    showTextEffect(color, true);
}

void GameManager::instantiateEffectNotHitted(const std::string& color) {
    showTextEffect(color, false);
}

void GameManager::showTextEffect(const std::string& color, bool hit) {
    const engine::Button* button = color == "blue"     ? _btnBlue.get()
                                   : color == "red"    ? _btnRed.get()
                                   : color == "green"  ? _btnGreen.get()
                                   : color == "purple" ? _btnPurple.get()
                                                       : nullptr;
    // A colour outside the four gives no button, and so no effect.
    if (button == nullptr || !textEffect) {
        return;
    }
    engine::GameObject* copy = engine::instantiate(textEffect, &button->gameObject()->transform());
    if (copy == nullptr) {
        return;
    }
    // Only a miss replaces the text; a hit keeps the one the template carries.
    if (!hit) {
        if (auto* label = copy->getComponentInChildren<engine::TextLabel>(true)) {
            label->setText(std::string(kMissText));
        }
    }
    engine::World::current().destroy(*copy, kTextEffectSeconds);
}

void GameManager::hideChallengeItems() {
    setButtonShown(_btnGreen, false);
    setButtonShown(_btnBlue, false);
    setButtonShown(_btnPurple, false);
    setButtonShown(_btnRed, false);
    if (_sliderProgress) {
        _sliderProgress->setActive(false);
    }
    setLabelShown(comboTxt, false);
    setLabelShown(scoreTxt, false);
    setLabelShown(multiplyTxt, false);
    setLabelShown(bestScoreTxt, false);
}

void GameManager::setResult(std::string_view text) {
    setText(_resultText, std::string(text));
}

engine::Routine GameManager::endMusicPuzzle() {
    // A full red bar can end the attempt in mid-song, so the music and the notes still on their
    // way have to be cleared here.
    if (fillOf(_sliderRed) >= 1.0f) {
        if (theMusic) {
            theMusic->stop();
        }
        if (runeScroller) {
            // Counting down keeps the lower indices right should a destroyed note leave the list
            // at once, and testing i-- > 0 copes with no children at all.
            for (std::size_t i = runeScroller->transform().childCount(); i-- > 0;) {
                engine::GameObject* note = runeScroller->transform().child(i)->gameObject();
                if (note->name().find("Clone") != std::string::npos) {
                    engine::World::current().destroy(*note);
                }
            }
        }
    }
    // Gives bar animations still running time to settle before the fills are read: by default 1 s
    // against their 0.5 s.
    co_await engine::WaitForSeconds{timeForFinish};
    // Both fills are kept now because the bars are set back to 0 before the outcome is acted on.
    const float ga = fillOf(_sliderGreen);
    const float ra = fillOf(_sliderRed);
    hideChallengeItems();
    const ResultTexts* texts = resultTexts();
    if (texts != nullptr) {
        setResult(texts->conjuring);
    }
    setLabelShown(_resultText, true);
    for (const std::string_view dots : {".", "..", "..."}) {
        co_await engine::WaitForSeconds{0.5f};
        setResult(dots);
    }
    co_await engine::WaitForSeconds{0.5f};
    // Red alone decides: an empty red bar succeeds even when green is empty too.
    const bool success = ra == 0.0f;
    if (texts != nullptr) {
        if (success) {
            setResult(texts->success);
        } else if (ga == 0.0f) {
            setResult(texts->failure);
        }
    }
    co_await engine::WaitForSeconds{1.0f};
    setLabelShown(_resultText, false);
    if (_background) {
        _background->setActive(false);
    }
    if (_sliderGreen) {
        _sliderGreen->setFillAmount(0.0f);
    }
    if (_sliderRed) {
        _sliderRed->setFillAmount(0.0f);
    }
    if (_startMusicPuzzle) {
        _startMusicPuzzle->resetUI();
    }
    if (success) {
        succeed();
    } else {
        prepareAnotherAttempt();
    }
    co_await engine::WaitForFrame{};
}

void GameManager::succeed() {
    gameObject()->setActive(false);
    for (const engine::Ref<engine::Behaviour>& script : scriptsToExecute) {
        if (script) {
            script->setEnabled(true);
        }
    }
    saveStatus();
}

// Both hasStarted and startPlaying have to drop: were hasStarted left true, update() would start
// the music again straight away. endPuzzle stays true until the next start clears it.
void GameManager::prepareAnotherAttempt() {
    if (runeScroller) {
        runeScroller->hasStarted = false;
        runeScroller->timer = 0.0f;
        runeScroller->lastTimeMock = 0.0f;
        runeScroller->preGenerateNotes = true;
    }
    startPlaying = false;
    hitFirstTime = false;
}

void GameManager::saveStatus() {
    const int score = labelNumber(textOf(scoreTxt));
    const std::string key = bestScoreKey(engine::SceneManager::current().activeSceneName());
    const std::string stored = engine::Settings::getString(key);
    // No entry means no score yet, so even 0 is stored the first time. After that only a higher
    // score is written: 150 replaces 120, an equal 120 does not.
    if (stored.empty() || integerOf(stored) < score) {
        engine::Settings::setString(key, std::to_string(score));
    }
}

}  // namespace game
