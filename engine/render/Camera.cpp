/*
 * Registers the camera's data fields and picks the main camera by searching the current world's
 * tagged objects on every call.
 */
#include "engine/render/Camera.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// NaN fails this comparison, so it is refused like a negative.
std::string aspectNotNegative(const float& value) {
    return value >= 0.0f ? "" : "must be 0 or more";
}

}  // namespace

void Camera::describe(TypeBuilder<Camera>& t) {
    ENGINE_FIELD(t, orthographic_);
    ENGINE_FIELD(t, orthographicSize_);
    ENGINE_FIELD(t, minimumAspect_, aspectNotNegative);
    ENGINE_FIELD(t, fieldOfView_);
    ENGINE_FIELD(t, backgroundColor_);
    ENGINE_FIELD(t, nearClipPlane_);
    ENGINE_FIELD(t, farClipPlane_);
}

Camera* Camera::main() {
    for (GameObject* object : World::current().findAllWithTag(kMainCameraTag)) {
        for (Camera* camera : object->getComponents<Camera>()) {
            // Cameras that are not live are passed over, letting a later one win.
            if (camera->isLive()) {
                return camera;
            }
        }
    }
    return nullptr;
}

}  // namespace engine
