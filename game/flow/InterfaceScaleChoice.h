#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"

namespace game {

// The settings' choice of interface size: 100, 125 or 150 % of the size that fits the screen,
// kept in the settings store as "interfaceScale" (the percentage) and applied to every canvas at
// once (Canvas::setInterfaceScale). The chosen one's button takes the chosen colour.
class InterfaceScaleChoice : public engine::Behaviour {
    ENGINE_COMPONENT(InterfaceScaleChoice);

public:
    static constexpr std::string_view kKey = "interfaceScale";
    static constexpr std::array<int, 3> kPercents = {100, 125, 150};

    // The buttons' images, in the order of kPercents.
    std::vector<engine::Ref<engine::Image>> choices;
    engine::Color chosenColor{0.45f, 0.36f, 0.62f, 1.0f};
    engine::Color otherColor{0.72f, 0.69f, 0.78f, 1.0f};

    // Bound to the buttons, with "100", "125" or "150" as the argument.
    void OnClickScale(const std::string& percent);
    // Stores the size and applies it.
    static void choose(int percent);
    // Applies the stored size (at the game's start). A stored value that is not one of the
    // choices is logged, naming the settings file and the field, and 100 % is used.
    static void applyStored();
    // The stored size when it is one of the choices, else 100.
    static int storedPercent();

protected:
    void onEnable() override;

private:
    void showChoice();
};

}  // namespace game
