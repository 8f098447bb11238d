#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/ImagePixels.h"

namespace engine {

// A picture in the interface: a sprite (by resource path; none draws a plain rectangle)
// tinted by a colour with alpha. The fill amount shows a part of it, as progress bars do.
// Pixels made at run time (a video's frames) show instead of the sprite while they are set.
class Image : public Behaviour {
    ENGINE_COMPONENT(Image);

public:
    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string sprite) { sprite_ = std::move(sprite); }
    const std::shared_ptr<const ImagePixels>& pixels() const { return pixels_; }
    // Null shows the sprite again.
    void setPixels(std::shared_ptr<const ImagePixels> pixels) { pixels_ = std::move(pixels); }
    const Color& color() const { return color_; }
    void setColor(const Color& color) { color_ = color; }
    float fillAmount() const { return fillAmount_; }
    // Kept within 0 (empty) .. 1 (full).
    void setFillAmount(float amount);
    // Whether pointer tests see the image (and so block what lies beneath it).
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool value) { raycastTarget_ = value; }

protected:
    void awake() override { setFillAmount(fillAmount_); }

private:
    std::string sprite_;
    std::shared_ptr<const ImagePixels> pixels_;
    Color color_ = Color::white();
    float fillAmount_ = 1.0f;
    bool raycastTarget_ = true;
};

}  // namespace engine
