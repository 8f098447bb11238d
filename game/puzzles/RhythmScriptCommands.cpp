/*
 * Adds two script commands for the rhythm challenge: play-runes presses the runes as they reach
 * the line, or lets them pass, until the play ends, and rhythm-result waits for a given result
 * text. A parser turns the rest of the script line into an action, whose poll then looks at the
 * scene's GameManager and runes afresh. Faults go back as text: from the parsers for a malformed
 * line, from poll for a scene that cannot satisfy the command.
 */
#include "game/puzzles/RhythmScriptCommands.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/automation/ScriptCommands.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyActions.h"
#include "engine/ui/KeyTable.h"

#include "game/puzzles/GameManager.h"
#include "game/puzzles/RuneNoteObject.h"

namespace game {
namespace {

// Ties a rune's colour to the two ways of pressing for it: the key with "keys" given, otherwise
// the button found for the action. The colour must equal runeColor exactly.
struct RuneInput {
    const char* colour;
    const char* action;  // of the key table
    engine::Key key;
};
constexpr RuneInput kRuneInputs[] = {
    {"green", "RuneGreen", engine::Key::D},
    {"blue", "RuneBlue", engine::Key::F},
    {"red", "RuneRed", engine::Key::J},
    {"purple", "RunePurple", engine::Key::K},
};

// Takes the first GameManager found, or null when the scene has none; callers look it up again at
// each poll and do not keep the pointer.
GameManager* scoring() {
    const std::vector<GameManager*> all = engine::World::current().findAllComponents<GameManager>();
    return all.empty() ? nullptr : all.front();
}

class PlayRunes : public engine::ScriptAction {
public:
    PlayRunes(bool byKeys, bool missAll) : byKeys_(byKeys), missAll_(missAll) {}

    bool waits() const override { return true; }
    // Resets what an earlier run of the same action gathered, so old presses and an old attempt do
    // not count.
    void start(engine::ScriptRun&) override {
        pressed_.clear();
        hits_ = 0;
        sawAttempt_ = false;
    }

    Outcome poll(engine::ScriptRun&) override {
        GameManager* game = scoring();
        if (game == nullptr) {
            return {true, "the scene has no rhythm challenge"};
        }
        // The play is over once the end sequence has begun (or the challenge has gone).
        const bool running =
            game->gameObject()->activeInHierarchy() && game->startPlaying && !game->endPuzzle;
        // Stays true once play has been seen. The command may start before the challenge does, and
        // without this memory "not running yet" would be taken for "already over".
        sawAttempt_ = sawAttempt_ || running;
        if (sawAttempt_ && !running) {
            return {};
        }
        // With "miss" nothing is pressed, but the command still waits for the play to end.
        if (!missAll_) {
            if (std::optional<std::string> fault = pressReachedRune()) {
                return {true, *fault};
            }
        }
        return {false, {}};
    }

    std::string progress() const override {
        return sawAttempt_ ? std::to_string(hits_) + " runes pressed" : "no attempt under way";
    }

private:
    // Presses for one rune on the line that has had no press yet: one press a frame, as the
    // pending press holds one colour.
    std::optional<std::string> pressReachedRune() {
        for (RuneNoteObject* rune :
             engine::World::current().findAllComponents<RuneNoteObject>(false)) {
            const engine::Ref<RuneNoteObject> ref(rune);
            // A rune can still be pressable and not yet hit after its press, so pressed_ is what
            // stops a second press for it in a later frame.
            if (!rune->canBePressed || rune->hitted() ||
                std::find(pressed_.begin(), pressed_.end(), ref) != pressed_.end()) {
                continue;
            }
            const auto input =
                std::find_if(std::begin(kRuneInputs), std::end(kRuneInputs),
                             [&](const RuneInput& i) { return rune->runeColor == i.colour; });
            if (input == std::end(kRuneInputs)) {
                return "a rune of the unknown colour \"" + rune->runeColor + "\"";
            }
            const bool answered =
                byKeys_ ? engine::KeyActions::press(input->key) : pressButton(*input);
            if (!answered) {
                return std::string("no shown rune button answers ") + input->colour;
            }
            // Recorded only after the press was answered; a failed press ends the command with a
            // fault instead. hits_ therefore counts presses made, not hits the game has scored.
            pressed_.push_back(ref);
            ++hits_;
            return std::nullopt;
        }
        return std::nullopt;
    }

    static bool pressButton(const RuneInput& input) {
        engine::Button* button = engine::KeyActions::target(input.action);
        // A missing button and a refused press both give false, which the caller reports as the
        // same fault.
        return button != nullptr && button->press();
    }

    bool byKeys_;
    bool missAll_;
    std::vector<engine::Ref<RuneNoteObject>> pressed_;
    int hits_ = 0;
    bool sawAttempt_ = false;
};

std::unique_ptr<engine::ScriptAction> parsePlayRunes(engine::ScriptLine& rest, std::string& fault) {
    bool byKeys = false;
    bool missAll = false;
    // Both words are optional and may come in either order; any other word rejects the line. An
    // empty rest means pressing by the buttons.
    while (!rest.atEnd()) {
        const std::string_view word = rest.word();
        if (word == "keys") {
            byKeys = true;
        } else if (word == "miss") {
            missAll = true;
        } else {
            fault = "expects \"play-runes [keys] [miss]\"";
            return nullptr;
        }
    }
    return std::make_unique<PlayRunes>(byKeys, missAll);
}

class RhythmResult : public engine::ScriptAction {
public:
    explicit RhythmResult(std::vector<std::string> texts) : texts_(std::move(texts)) {}

    bool waits() const override { return true; }
    Outcome poll(engine::ScriptRun&) override {
        const GameManager* game = scoring();
        const engine::TextLabel* result = game != nullptr ? game->_resultText.get() : nullptr;
        if (result == nullptr) {
            return {true, "the scene has no rhythm challenge with a result label"};
        }
        // Keeps the last text seen for progress(). A label that is not live reads as empty and
        // cannot match, even if it already holds a wanted text.
        shown_ = result->isLive() ? result->text() : std::string{};
        // One of the alternatives has to equal the whole label text; a part of it or different
        // case keeps the command waiting.
        const bool found =
            result->isLive() && std::find(texts_.begin(), texts_.end(), shown_) != texts_.end();
        return {found, {}};
    }
    std::string progress() const override { return "the result reads \"" + shown_ + "\""; }

private:
    std::vector<std::string> texts_;
    std::string shown_;
};

std::unique_ptr<engine::ScriptAction> parseRhythmResult(engine::ScriptLine& rest,
                                                        std::string& fault) {
    std::vector<std::string> texts;
    if (!rest.alternatives(texts)) {
        fault = "expects \"rhythm-result TEXT [| TEXT ...]\"";
        return nullptr;
    }
    return std::make_unique<RhythmResult>(std::move(texts));
}

}  // namespace

void addRhythmScriptCommands(engine::ScriptCommands& commands) {
    commands.add("play-runes", parsePlayRunes);
    commands.add("rhythm-result", parseRhythmResult);
}

}  // namespace game
