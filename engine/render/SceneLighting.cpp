/*
 * Copies the component's lighting values into the shared RenderSettings once, in awake(), so it
 * does not overwrite changes made there later.
 */
#include "engine/render/SceneLighting.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/render/RenderSettings.h"

namespace engine {

void SceneLighting::describe(TypeBuilder<SceneLighting>& t) {
    ENGINE_FIELD(t, ambientLight_);
    ENGINE_FIELD(t, fogColor_);
    ENGINE_FIELD(t, fog_);
}

void SceneLighting::awake() {
    RenderSettings::setAmbientLight(ambientLight_);
    RenderSettings::setFogColor(fogColor_);
    RenderSettings::setFog(fog_);
}

}  // namespace engine
