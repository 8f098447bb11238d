#pragma once

#include "engine/math/Color.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Component.h"

namespace engine {

// Scene data for RenderSettings: when the scene's objects are created, it sets the ambient
// light and fog of the render settings to its values.
class SceneLighting : public Component {
    ENGINE_COMPONENT(SceneLighting);

public:
protected:
    void awake() override;

private:
    Color ambientLight_ = RenderSettings::kDefaultAmbientLight;
    Color fogColor_ = RenderSettings::kDefaultFogColor;
    bool fog_ = false;
};

}  // namespace engine
