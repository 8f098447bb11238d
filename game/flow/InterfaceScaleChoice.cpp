/*
 * Keeps the interface size as a percentage in the settings and passes it to the canvases as a
 * factor. A click goes through OnClickScale to choose, which stores and applies the size, and then
 * to showChoice, which colours the buttons from the stored value. Reads go through storedPercent,
 * so a value outside kPercents counts as the first choice.
 */
#include "game/flow/InterfaceScaleChoice.h"

#include <algorithm>
#include <charconv>

#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Canvas.h"

namespace game {

namespace {

bool isChoice(int percent) {
    return std::find(InterfaceScaleChoice::kPercents.begin(), InterfaceScaleChoice::kPercents.end(),
                     percent) != InterfaceScaleChoice::kPercents.end();
}

// The canvas takes a factor, so 125 becomes 1.25.
void apply(int percent) {
    engine::Canvas::setInterfaceScale(static_cast<float>(percent) / 100.0f);
}

}  // namespace

void InterfaceScaleChoice::describe(engine::TypeBuilder<InterfaceScaleChoice>& t) {
    ENGINE_FIELD(t, choices);
    ENGINE_FIELD(t, chosenColor);
    ENGINE_FIELD(t, otherColor);
    ENGINE_METHOD(t, OnClickScale);
}

int InterfaceScaleChoice::storedPercent() {
    const int stored = engine::Settings::getInt(kKey, kPercents.front());
    return isChoice(stored) ? stored : kPercents.front();
}

void InterfaceScaleChoice::applyStored() {
    // The hasKey test keeps a game with no stored size yet from logging an error; the bad value
    // itself is left in the settings.
    if (engine::Settings::hasKey(kKey) && !isChoice(engine::Settings::getInt(kKey, -1))) {
        engine::Log::error("Settings file " + engine::Settings::filePath() + ": field \"" +
                           std::string(kKey) +
                           "\" is not 100, 125 or 150 (a percentage); 100 is used");
    }
    apply(storedPercent());
}

void InterfaceScaleChoice::choose(int percent) {
    if (!isChoice(percent)) {
        return;
    }
    engine::Settings::setInt(kKey, percent);
    apply(percent);
}

void InterfaceScaleChoice::OnClickScale(const std::string& percent) {
    int value = 0;
    const auto [end, error] =
        std::from_chars(percent.data(), percent.data() + percent.size(), value);
    // The whole argument must be a number: "125" is chosen, while "125%" stops at the sign and is
    // ignored.
    if (error == std::errc() && end == percent.data() + percent.size()) {
        choose(value);
    }
    showChoice();
}

void InterfaceScaleChoice::onEnable() {
    showChoice();
}

void InterfaceScaleChoice::showChoice() {
    const int chosen = storedPercent();
    // Bounded by both lists, so a window with fewer images than sizes, or more, stays within
    // range.
    for (std::size_t i = 0; i < choices.size() && i < kPercents.size(); ++i) {
        if (engine::Image* image = choices[i].get()) {
            image->setColor(kPercents[i] == chosen ? chosenColor : otherColor);
        }
    }
}

}  // namespace game
