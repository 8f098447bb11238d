#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"

namespace engine {

void Image::describe(TypeBuilder<Image>& t) {
    t.field("sprite", &Image::sprite_)
        .field("color", &Image::color_)
        .field("fillAmount", &Image::fillAmount_)
        .field("raycastTarget", &Image::raycastTarget_);
}

void Image::setFillAmount(float amount) {
    fillAmount_ = Mathf::clamp01(amount);
}

}  // namespace engine
