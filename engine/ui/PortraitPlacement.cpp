/*
 * Switches an element's UiRect between its wide place, copied in awake, and its upright one, by
 * comparing the screen's sides every frame. The copy must be taken before the first switch, since
 * follow restores from it.
 */
#include "engine/ui/PortraitPlacement.h"

#include "engine/input/Input.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/UiRect.h"

namespace engine {

void PortraitPlacement::describe(TypeBuilder<PortraitPlacement>& t) {
    ENGINE_FIELD(t, anchoredPosition);
    ENGINE_FIELD(t, sideMargin);
}

bool PortraitPlacement::screenIsUpright() {
    return Input::screenHeight() > Input::screenWidth();
}

void PortraitPlacement::awake() {
    if (const UiRect* rect = getComponent<UiRect>()) {
        widePosition_ = rect->anchoredPosition();
        wideSize_ = rect->size();
        wideAnchorMin_ = rect->anchorMin();
        wideAnchorMax_ = rect->anchorMax();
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
    // The rect is written only when the orientation turns. upright_ begins false, so a screen that
    // is wide from the start changes nothing.
    if (rect == nullptr || upright == upright_) {
        return;
    }
    upright_ = upright;
    if (!upright) {
        rect->setAnchoredPosition(widePosition_);
        rect->setSize(wideSize_);
        rect->setAnchors(wideAnchorMin_, wideAnchorMax_);
        return;
    }
    rect->setAnchoredPosition(anchoredPosition);
    if (sideMargin > 0.0f) {
        // With anchors 0 and 1 the size adds to the parent's width: a margin of 20 in a parent 400
        // wide gives 400 - 40 = 360.
        rect->setSize({-2.0f * sideMargin, wideSize_.y});
        rect->setAnchors({0.0f, wideAnchorMin_.y}, {1.0f, wideAnchorMax_.y});
    }
}

}  // namespace engine
