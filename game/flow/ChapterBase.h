#pragma once

#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/scene/Behaviour.h"

// Spawns what every chapter shares (the interface, the camera rig, the advertisement and shared
// audio objects) from templates, on creation, so the chapter's own components find them by name
// from their first frame on. Chapters keep only their own ground, puzzles and exit.
class ChapterBase : public engine::Behaviour {
public:
    static void describe(engine::TypeBuilder<ChapterBase>& t);

    // Spawned in order, as children of this object, each under its template's own name.
    std::vector<engine::TemplateRef> _templates;

protected:
    void awake() override;
};
