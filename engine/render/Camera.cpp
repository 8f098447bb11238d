#include "engine/render/Camera.h"

#include "engine/scene/World.h"

namespace engine {

void Camera::describe(TypeBuilder<Camera>& t) {
    t.field("orthographic", &Camera::orthographic_)
        .field("orthographicSize", &Camera::orthographicSize_)
        .field("fieldOfView", &Camera::fieldOfView_)
        .field("backgroundColor", &Camera::backgroundColor_)
        .field("nearClipPlane", &Camera::nearClipPlane_)
        .field("farClipPlane", &Camera::farClipPlane_);
}

Camera* Camera::main() {
    for (GameObject* object : World::current().findAllWithTag(kMainCameraTag)) {
        for (Camera* camera : object->getComponents<Camera>()) {
            if (camera->isLive()) {
                return camera;
            }
        }
    }
    return nullptr;
}

}  // namespace engine
