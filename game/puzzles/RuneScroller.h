#pragma once

#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/reflect/TemplateRef.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

class GameManager;

// The rhythm challenge's chart: the parent of every falling note, sliding down at beatTempo
// interface pixels per second. One note is generated per beat of music time (60 / beatTempo
// seconds of the music's playback position), in a random lane that never repeats the last one.
// A muted lead-in runs until the first note is hit or missed; then the music starts again
// audibly from its beginning, and no note is generated in the last lead-in's worth of music.
class RuneScroller : public engine::Behaviour {
    ENGINE_COMPONENT(RuneScroller);

public:
    static constexpr int kLanes = 4;

    // The lane that follows previous when the draw over 0, 1, 2 gave draw: a repeat moves one
    // lane on, so lane 3 only ever replaces a repeated lane 2.
    static int nextLane(int previous, int draw);

    // The chart's tempo in beats per minute, and its fall speed in pixels per second.
    float beatTempo = 0.0f;
    bool hasStarted = false;
    // Music seconds gathered towards the next note.
    float timer = 0.0f;
    float deltaTime = 0.0f;
    float lastTime = 0.0f;
    // During the lead-in the music time of the previous frame; after it, the lead-in's length.
    float lastTimeMock = 0.0f;
    // One note template per lane, and the spawn point of each lane.
    std::vector<engine::TemplateRef> notes;
    std::vector<engine::Ref<engine::GameObject>> anchors;
    engine::Ref<GameManager> gameManager;
    bool preGenerateNotes = true;
    int lastNoteGenerated = 0;

protected:
    void start() override;
    void update() override;

private:
    float musicTime() const;
    float musicLength() const;
    void fall();
    // False while the lead-in goes on (nothing more happens this frame).
    bool leadIn();
    void mainPart();
    void gather(float step);
    void generateNote();

    float offset_ = 0.0f;  // the player's rhythm offset, read when the chart starts
};

}  // namespace game
