#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace game {

// Sits on the object that holds a chapter's coins. When the chapter has been completed before
// (its next chapter is unlocked), or is the last of its series, it switches the coins off, so
// each chapter's coins can be gained once.
class RemoveCoin : public engine::Behaviour {
    ENGINE_COMPONENT(RemoveCoin);

public:
    // The chapter after actualSceneName: its last two characters as a number plus one, written
    // with at least two digits ("Chapter 09" gives "Chapter 10"). None when the name does not
    // end in two digits.
    static std::optional<std::string> whatNextScene(std::string_view actualSceneName);

protected:
    void start() override;

private:
    // The last chapters of the tutorial and of the main series lead nowhere that unlocks.
    static bool isEndOfSeries(std::string_view nextSceneName);
};

}  // namespace game
