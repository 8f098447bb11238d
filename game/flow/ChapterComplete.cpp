/*
 * Plays the end-of-chapter chime and flash. play() sets the countdown left_, update() turns it
 * into the flash's alpha, and playOn() lets an exit's routine start the moment and wait it out.
 */
#include "game/flow/ChapterComplete.h"

#include <algorithm>

#include "engine/reflect/TypeBuilder.h"
#include "engine/time/Time.h"

#include "game/core/FieldChecks.h"

namespace game {

namespace {

// The flash rises over this share of the moment and fades over the rest.
constexpr float kRise = 0.15f;

std::string alpha(const float& value) {
    return value > 0.0f && value <= 1.0f ? "" : "must be above 0 and at most 1";
}

}  // namespace

void ChapterComplete::describe(engine::TypeBuilder<ChapterComplete>& t) {
    ENGINE_FIELD(t, flash);
    ENGINE_FIELD(t, audioSource);
    ENGINE_FIELD(t, clip);
    ENGINE_FIELD(t, seconds, checks::positive);
    ENGINE_FIELD(t, peak, alpha);
    ENGINE_METHOD(t, play);
}

void ChapterComplete::start() {
    show(0.0f);
}

void ChapterComplete::play() {
    // Calling play() during a moment restarts it from the full length.
    left_ = seconds;
    if (audioSource && clip) {
        audioSource->playOneShot(clip);
    }
    show(0.0f);
}

engine::Routine ChapterComplete::playOn(engine::GameObject& exit) {
    ChapterComplete* moment = exit.getComponent<ChapterComplete>();
    if (moment == nullptr || !moment->isLive()) {
        co_return;
    }
    moment->play();
    co_await engine::WaitForSeconds{moment->seconds};
}

void ChapterComplete::update() {
    if (left_ <= 0.0f) {
        return;
    }
    left_ = std::max(0.0f, left_ - engine::Time::deltaTime());
    // With 0.8 seconds and 0.74 left, done is 0.075, half of kRise, so alpha is half the peak. At
    // done 1 it is 0, so the last update clears the flash.
    const float done = 1.0f - left_ / seconds;
    show(peak * (done < kRise ? done / kRise : (1.0f - done) / (1.0f - kRise)));
}

void ChapterComplete::show(float alpha) {
    if (flash) {
        flash->setAlpha(alpha);
    }
}

}  // namespace game
