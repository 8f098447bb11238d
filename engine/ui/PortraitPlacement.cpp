#include "engine/ui/PortraitPlacement.h"

#include "engine/input/Input.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/UiRect.h"

namespace engine {

void PortraitPlacement::describe(TypeBuilder<PortraitPlacement>& t) {
    ENGINE_FIELD(t, anchoredPosition);
}

bool PortraitPlacement::screenIsUpright() {
    return Input::screenHeight() > Input::screenWidth();
}

void PortraitPlacement::awake() {
    if (const UiRect* rect = getComponent<UiRect>()) {
        wide_ = rect->anchoredPosition();
    }
    follow();
}

void PortraitPlacement::onEnable() {
    follow();
}

void PortraitPlacement::update() {
    follow();
}

void PortraitPlacement::follow() {
    UiRect* rect = getComponent<UiRect>();
    const bool upright = screenIsUpright();
    if (rect == nullptr || upright == upright_) {
        return;
    }
    upright_ = upright;
    rect->setAnchoredPosition(upright ? anchoredPosition : wide_);
}

}  // namespace engine
