/*
 * Lists the image's fields for the type builder and clamps the fill amount, so that 1.3 is stored
 * as 1.
 */
#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {

void Image::describe(TypeBuilder<Image>& t) {
    ENGINE_FIELD(t, sprite_);
    ENGINE_FIELD(t, color_);
    ENGINE_FIELD(t, fillAmount_);
    ENGINE_FIELD(t, raycastTarget_);
}

void Image::setFillAmount(float amount) {
    fillAmount_ = Mathf::clamp01(amount);
}

}  // namespace engine
