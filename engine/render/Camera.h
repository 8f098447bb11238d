#pragma once

#include "engine/math/Color.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// A view of the scene from its object's pose. The chapters use an orthographic camera whose
// size (half the view's height in world units) pinch zoom changes.
class Camera : public Behaviour {
    ENGINE_COMPONENT(Camera);

public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // The first live camera on an active object tagged "MainCamera", or null.
    static Camera* main();

    bool orthographic() const { return orthographic_; }
    void setOrthographic(bool value) { orthographic_ = value; }
    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float size) { orthographicSize_ = size; }
    // An orthographic view narrower than this width-to-height ratio (a phone held upright) keeps
    // the width it has at the ratio and shows more height instead, so the scene does not close in
    // at the sides; 0 keeps the height at every ratio.
    float minimumAspect() const { return minimumAspect_; }
    void setMinimumAspect(float aspect) { minimumAspect_ = aspect; }
    // Half the height the orthographic view shows on a picture of this aspect.
    float orthographicHalfHeight(float aspect) const {
        return aspect > 0.0f && aspect < minimumAspect_
                   ? orthographicSize_ * minimumAspect_ / aspect
                   : orthographicSize_;
    }
    // Vertical field of view in degrees, for perspective cameras.
    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float degrees) { fieldOfView_ = degrees; }
    const Color& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const Color& color) { backgroundColor_ = color; }
    float nearClipPlane() const { return nearClipPlane_; }
    float farClipPlane() const { return farClipPlane_; }

private:
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float minimumAspect_ = 0.0f;
    float fieldOfView_ = 60.0f;
    Color backgroundColor_{0.192f, 0.302f, 0.475f, 1.0f};
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
};

}  // namespace engine
