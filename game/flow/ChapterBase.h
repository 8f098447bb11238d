#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/scene/Behaviour.h"

// Spawns what every chapter shares (the interface, the camera rig, the advertisement and shared
// audio objects) from one template, on creation, so the chapter's own components find them by
// name from their first frame on. Chapters keep only their own ground, puzzles and exit.
class ChapterBase : public engine::Behaviour {
public:
    static void describe(engine::TypeBuilder<ChapterBase>& t);

    engine::TemplateRef _template;

protected:
    void awake() override;
};
