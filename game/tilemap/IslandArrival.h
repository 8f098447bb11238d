#pragma once

#include "engine/math/Vector3.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include "game/tilemap/TESSARO_TilesMapGenerator.h"

namespace game {

// The visit of a generated island: while an island grows the characters wait on the landing;
// once it stands they (and their respawn points) are put on its start point and the exit on its
// end point. GrowNewIsland (the "new island" button) takes them back to the landing and asks the
// generator for the next island.
class IslandArrival : public engine::Behaviour {
    ENGINE_COMPONENT(IslandArrival);

public:
    engine::Ref<TESSARO_TilesMapGenerator> generator;
    engine::Ref<engine::GameObject> playerRespawn;
    engine::Ref<engine::GameObject> companionRespawn;
    engine::Ref<engine::GameObject> landing;
    engine::Ref<engine::GameObject> exit;
    // Where the characters stand, from a point of interest's origin, and how far apart.
    float standHeight = 1.25f;
    float spacing = 0.9f;

    void GrowNewIsland();
    // The characters stand on the island that is there now.
    bool arrived() const { return arrived_; }

protected:
    void awake() override;
    void fixedUpdate() override;

private:
    void arrive();
    // The piece spawned from template under the island's root, or null.
    engine::GameObject* pieceOf(const engine::TemplateRef& source) const;
    void putCharacters(const engine::Vector3& centre);
    void setExitActive(bool active);

    bool arrived_ = false;
};

}  // namespace game
