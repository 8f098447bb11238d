/*
 * Drops runes in time with the music. Once started, update moves this object down each frame, and
 * the runes, created as its children, fall with it; the music's playback position drives a timer
 * that creates a rune per beat. With preGenerateNotes set, leadIn first runs the music muted as a
 * clock until GameManager reports the first hit, then restarts it audibly, and mainPart takes over
 * in the same frame.
 */
#include "game/puzzles/RuneScroller.h"

#include <algorithm>
#include <string>

#include "engine/assets/SceneBuilder.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/UiRect.h"

#include "game/puzzles/GameManager.h"
#include "game/puzzles/RhythmOffset.h"

namespace game {

void RuneScroller::describe(engine::TypeBuilder<RuneScroller>& t) {
    ENGINE_FIELD(t, beatTempo);
    ENGINE_FIELD(t, notes);
    ENGINE_FIELD(t, anchors);
    ENGINE_FIELD(t, preGenerateNotes);
    ENGINE_FIELD(t, lastNoteGenerated);
}

// The same lane never comes twice running: with draws from 0 to 2, a repeated 2 becomes 3, which
// is the only way to lane 3.
int RuneScroller::nextLane(int previous, int draw) {
    return draw == previous ? draw + 1 : draw;
}

void RuneScroller::start() {
    offset_ = RhythmOffset::seconds();
    gameManager = engine::World::current().findComponent<GameManager>();
    if (!gameManager) {
        engine::Log::error("RuneScroller on \"" + gameObject()->name() +
                           "\": the scene has no GameManager; the chart has no music to follow");
    }
    if (notes.size() != kLanes || anchors.size() != kLanes) {
        engine::Log::error("RuneScroller on \"" + gameObject()->name() +
                           "\": needs four note templates and four spawn points");
    }
}

// The music's playback position, less the player's rhythm offset (none by default): a later
// chart for a player who hears the music late. A stopped source reads 0.
float RuneScroller::musicTime() const {
    const engine::AudioSource* music = gameManager ? gameManager->theMusic.get() : nullptr;
    if (music == nullptr || !music->isPlaying()) {
        return 0.0f;
    }
    return offset_ == 0.0f ? music->time() : std::max(music->time() - offset_, 0.0f);
}

float RuneScroller::musicLength() const {
    const engine::AudioSource* music = gameManager ? gameManager->theMusic.get() : nullptr;
    return music != nullptr && music->clip() ? music->clip()->length() : 0.0f;
}

void RuneScroller::update() {
    if (hasStarted) {
        fall();
    }
    if (preGenerateNotes && !leadIn()) {
        return;
    }
    mainPart();
}

void RuneScroller::fall() {
    // One beat lasts 60 / beatTempo seconds, so the fall is 60 units a beat at any tempo above 0.
    const float drop = beatTempo * engine::Time::deltaTime();
    if (auto* rect = getComponent<engine::UiRect>()) {
        rect->setAnchoredPosition(rect->anchoredPosition() - engine::Vector2{0.0f, drop});
        return;
    }
    engine::Vector3 position = transform().position();
    position.y -= drop;
    transform().setPosition(position);
}

bool RuneScroller::leadIn() {
    if (!hasStarted || !gameManager) {
        return false;
    }
    engine::AudioSource* music = gameManager->theMusic.get();
    if (music != nullptr) {
        music->setMute(true);
    }
    const float now = musicTime();
    gather(now - lastTimeMock);
    lastTimeMock = now;
    if (GameManager::instance && GameManager::instance->hitFirstTime) {
        preGenerateNotes = false;
        if (music != nullptr) {
            music->setMute(false);
            music->stop();
            music->play();
        }
        deltaTime = lastTimeMock;
    }
    return !preGenerateNotes;
}

void RuneScroller::mainPart() {
    const float now = musicTime();
    // lastTimeMock holds the length of the lead-in, and new runes stop that long before the music
    // ends: after 3 s of lead-in, a 100 s clip gets its last ones at about 97 s.
    if (now > musicLength() - lastTimeMock) {
        return;
    }
    gather(now - lastTime);
    lastTime = now;
}

void RuneScroller::gather(float step) {
    deltaTime = step;
    timer += step;
    // At a beatTempo of 120 a beat is 0.5 s. At most one rune is made per call, so a longer
    // backlog is worked off over the next frames.
    if (beatTempo > 0.0f && timer >= 60.0f / beatTempo) {
        generateNote();
    }
}

void RuneScroller::generateNote() {
    const int lane = nextLane(lastNoteGenerated, engine::Random::range(0, 3));
    lastNoteGenerated = lane;
    // Subtracting the beat keeps the remainder, 0.03 s of 0.53 s at 120; clearing the timer would
    // lose it and let the runes drift behind the music.
    timer -= 60.0f / beatTempo;
    const auto index = static_cast<std::size_t>(lane);
    if (index >= notes.size() || index >= anchors.size() || !notes[index] || !anchors[index]) {
        return;
    }
    engine::GameObject* note = engine::instantiate(notes[index], &transform());
    if (note == nullptr) {
        return;
    }
    auto* rect = note->getComponent<engine::UiRect>();
    const auto* anchor = anchors[index]->getComponent<engine::UiRect>();
    // The parent may already have moved down, so the new rune is placed by its anchor and not by
    // its offset from the parent.
    if (rect != nullptr && anchor != nullptr) {
        rect->setScreenCentre(anchor->screenCentre());
    } else {
        note->transform().setPosition(anchors[index]->transform().position());
    }
}

}  // namespace game
