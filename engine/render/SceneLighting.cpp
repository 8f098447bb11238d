#include "engine/render/SceneLighting.h"

#include "engine/render/RenderSettings.h"

namespace engine {

void SceneLighting::describe(TypeBuilder<SceneLighting>& t) {
    t.field("ambientLight", &SceneLighting::ambientLight_)
        .field("fogColor", &SceneLighting::fogColor_)
        .field("fog", &SceneLighting::fog_);
}

void SceneLighting::awake() {
    RenderSettings::setAmbientLight(ambientLight_);
    RenderSettings::setFogColor(fogColor_);
    RenderSettings::setFog(fog_);
}

}  // namespace engine
