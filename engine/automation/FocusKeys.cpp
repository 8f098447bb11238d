/*
 * Steers the keyboard focus to a button by key presses, one step at a time. Each round asks the
 * navigator where the focus is, picks arrow keys from the two elements' screen centres and checks
 * whether a press moved it. This relies on KeyActions::press moving the focus before it returns,
 * as the focus is read again straight after. Every way out but the final Enter gives a text saying
 * what stopped it.
 */
#include "engine/automation/FocusKeys.h"

#include <cmath>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/KeyActions.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {

// More presses than any window of the game needs to cross it.
constexpr int kMostPresses = 40;

Vector2 centreOf(const Behaviour& element) {
    const UiRect* rect = element.getComponent<UiRect>();
    return rect != nullptr ? rect->screenCentre() : Vector2{};
}

// The arrow keys towards the point, the axis it lies farther along first; none along an axis
// where it lies level.
std::pair<std::optional<Key>, std::optional<Key>> keysTowards(const Vector2& from,
                                                              const Vector2& to) {
    // Differences of half a unit or less count as level. From (100, 100) to (130, 300), d is (30,
    // 200), so the result is Up, then Right; at equal distances the horizontal key comes first.
    const Vector2 d = to - from;
    const std::optional<Key> horizontal = d.x > 0.5f    ? std::optional(Key::Right)
                                          : d.x < -0.5f ? std::optional(Key::Left)
                                                        : std::nullopt;
    const std::optional<Key> vertical = d.y > 0.5f    ? std::optional(Key::Up)
                                        : d.y < -0.5f ? std::optional(Key::Down)
                                                      : std::nullopt;
    if (std::abs(d.x) >= std::abs(d.y)) {
        return {horizontal, vertical};
    }
    return {vertical, horizontal};
}

}  // namespace

std::optional<std::string> FocusKeys::press(Button& target) {
    FocusNavigator* focus = World::exists() ? World::current().system<FocusNavigator>() : nullptr;
    if (focus == nullptr || focus->scope() == nullptr) {
        return "no menu or window has the keys' focus";
    }
    const std::string name = target.gameObject()->name();
    // The limit ends a search in which the focus keeps moving, perhaps to and fro, without landing
    // on the target.
    for (int i = 0; i < kMostPresses; ++i) {
        Behaviour* at = focus->focused();
        if (at == nullptr) {
            return "nothing takes the keys' focus, so \"" + name + "\" cannot be reached";
        }
        if (at == &target) {
            KeyActions::press(Key::Enter);
            return std::nullopt;
        }
        const auto [first, second] = keysTowards(centreOf(*at), centreOf(target));
        bool moved = false;
        // The second key is tried only if the first left the focus where it was.
        for (const std::optional<Key> key : {first, second}) {
            if (key && !moved) {
                KeyActions::press(*key);
                moved = focus->focused() != at;
            }
        }
        if (!moved) {
            return "the arrow keys do not bring the focus from \"" + at->gameObject()->name() +
                   "\" to \"" + name + "\"";
        }
    }
    return "the focus did not reach \"" + name + "\" within " + std::to_string(kMostPresses) +
           " presses";
}

}  // namespace engine
