/*
 * Runs a countdown that play starts and update turns into the canvas's alpha, writing nothing more
 * once it reaches zero.
 */
#include "game/characters/FallFade.h"

#include <algorithm>

#include "engine/reflect/TypeBuilder.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"

#include "game/core/FieldChecks.h"

namespace game {

void FallFade::describe(engine::TypeBuilder<FallFade>& t) {
    ENGINE_FIELD(t, seconds, checks::positive);
    ENGINE_METHOD(t, play);
    t.require<engine::Canvas>();
}

void FallFade::start() {
    show(0.0f);
}

void FallFade::play() {
    left_ = seconds;
    show(1.0f);
}

void FallFade::update() {
    if (left_ <= 0.0f) {
        return;
    }
    // Stopping at exactly zero makes the last write fully clear. With 0.6 seconds, alpha stays 1
    // until 0.4 is left, and 0.2 left gives 0.5.
    left_ = std::max(0.0f, left_ - engine::Time::deltaTime());
    // Held black for the first third, then cleared.
    show(std::min(1.0f, left_ / (seconds * 2.0f / 3.0f)));
}

void FallFade::show(float alpha) {
    if (engine::Canvas* canvas = getComponent<engine::Canvas>()) {
        canvas->setAlpha(alpha);
    }
}

}  // namespace game
