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

// Asked several times a frame: the component index answers it without walking the hierarchy,
// which on a large island holds tens of thousands of objects.
Camera* Camera::main() {
    for (Camera* camera : World::current().findAllComponents<Camera>(false)) {
        if (camera->isLive() && camera->gameObject()->tag() == kMainCameraTag) {
            return camera;
        }
    }
    return nullptr;
}

}  // namespace engine
