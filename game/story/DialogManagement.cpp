/*
 * Plays a dialogue box's text piece by piece. capture takes the text once, from the label or from
 * the ending, and empties the label; executeDialog splits it at semicolons and starts setDialogs,
 * which shows each piece for a time set by its length and then has the trigger hide the box.
 * playing_ links the parts: it is true from executeDialog to the end of the routine, and start and
 * anySpeaking read it.
 */
#include "game/story/DialogManagement.h"

#include <optional>

#include "engine/assets/SceneManager.h"
#include "engine/localization/LocalizationService.h"
#include "engine/platform/Settings.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/World.h"
#include "engine/text/Utf8.h"

#include "game/story/Dialog.h"
#include "game/story/DialogPortraits.h"
#include "game/story/FinalChapterController.h"
#include "game/story/FinalDialogue.h"

namespace game {

namespace {

// Only a starting value: setDialogs works the timer out again for each non-empty piece it puts on
// the label.
constexpr float kFinalDialogueTimer = 6.0f;

}  // namespace

void DialogManagement::describe(engine::TypeBuilder<DialogManagement>& t) {
    ENGINE_FIELD(t, dialogTrigger);
    ENGINE_FIELD(t, dialogUI);
    ENGINE_FIELD(t, DIALOG_TIMER);
    ENGINE_METHOD(t, executeDialog);
    ENGINE_METHOD(t, setTimeOfDialog);
}

// Code points from 0x10000 up count as two units: "Olá" gives 3 though it takes four bytes, and
// the single code point U+1F600 gives 2. Text that does not decode is counted after replacements.
std::size_t DialogManagement::utf16Length(std::string_view text) {
    std::optional<std::u32string> points = engine::Utf8::decode(text);
    if (!points) {
        points = engine::Utf8::decode(engine::Utf8::withReplacements(text));
    }
    std::size_t units = 0;
    for (const char32_t point : points.value_or(std::u32string{})) {
        units += point >= 0x10000 ? 2 : 1;
    }
    return units;
}

// Both limits are inclusive: 40 units give 4 seconds, 41 and 150 give 6, and 151 gives 8. An empty
// piece keeps the time of the one before.
float DialogManagement::secondsFor(std::size_t length, float previous) {
    if (length == 0) {
        return previous;
    }
    if (length <= 40) {
        return 4.0f;
    }
    if (length <= 150) {
        return 6.0f;
    }
    return 8.0f;
}

// "a;b" gives "a" and "b", "a;" gives "a" and an empty piece, and an empty text gives one empty
// piece, so the result always has an element.
std::vector<std::string> DialogManagement::splitLines(const std::string& dialogue) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    while (true) {
        const std::size_t separator = dialogue.find(';', from);
        pieces.push_back(dialogue.substr(from, separator - from));
        if (separator == std::string::npos) {
            return pieces;
        }
        from = separator + 1;
    }
}

bool DialogManagement::finalDialogueDue(std::string_view sceneName) const {
    // Only the hub's own dialogue box, the one of "DialogTrigger", speaks the ending; another
    // box in the hub keeps its lines.
    const bool hubBox = dialogTrigger && dialogTrigger->gameObject()->name() == kHubTrigger;
    return sceneName == kHubScene && hubBox && FinalChapterController::allGemsWon();
}

bool DialogManagement::anySpeaking() {
    if (!engine::World::exists()) {
        return false;
    }
    for (const DialogManagement* box :
         engine::World::current().findAllComponents<DialogManagement>(false)) {
        if (box->playing_) {
            return true;
        }
    }
    return false;
}

void DialogManagement::start() {
    capture();
    // The box shows only while its dialogue plays.
    if (!playing_) {
        gameObject()->setActive(false);
    }
}

void DialogManagement::capture() {
    if (captured_) {
        return;
    }
    // A second pass would read the label that the first one emptied and lose the text.
    captured_ = true;
    if (finalDialogueDue(engine::SceneManager::current().activeSceneName())) {
        const std::optional<std::string_view> text =
            FinalDialogue::inLanguage(engine::LocalizationService::instance().currentLanguage());
        if (!text) {
            return;
        }
        dialogBackup = std::string(*text);
        DIALOG_TIMER = kFinalDialogueTimer;
    } else if (dialogUI) {
        dialogBackup = dialogUI->text();
    }
    if (dialogUI) {
        dialogUI->setText("");
    }
}

void DialogManagement::executeDialog() {
    // A trigger may fire before the box has started; the dialogue is taken now then.
    capture();
    // Set before the routine starts; if start runs only after this, it sees the flag and leaves
    // the box open.
    playing_ = true;
    startRoutine(setDialogs(splitLines(dialogBackup)));
}

void DialogManagement::setTimeOfDialog(const std::string& dialog) {
    DIALOG_TIMER = secondsFor(utf16Length(dialog), DIALOG_TIMER);
}

// pieces is taken by value so that the routine owns the strings across its waits; a reference to
// executeDialog's temporary would dangle.
engine::Routine DialogManagement::setDialogs(std::vector<std::string> pieces) {
    DialogPortraits* portraits = getComponent<DialogPortraits>();
    for (const std::string& piece : pieces) {
        if (dialogUI) {
            dialogUI->setText(piece);
            setTimeOfDialog(dialogUI->text());
        }
        if (portraits != nullptr) {
            portraits->showSpeakerOf(piece);
        }
        co_await engine::WaitForSeconds{DIALOG_TIMER};
    }
    playing_ = false;
    if (dialogTrigger) {
        dialogTrigger->DisableDialog();
    }
}

}  // namespace game
