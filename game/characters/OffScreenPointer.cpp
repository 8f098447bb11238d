/*
 * Every frame the target is projected through the main camera, and only when it lands off the
 * screen is that point pulled back into a rectangle inset by the margins, where the pointer's own
 * rectangle is then centred. The camera rig is looked up once at start, and without it the badge
 * stays hidden. Margins are reference pixels, so they are multiplied by the rectangle's scale
 * before they meet projected points, which are screen pixels counted from the bottom-left corner.
 */
#include "game/characters/OffScreenPointer.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/PortraitPlacement.h"
#include "engine/ui/UiRect.h"

#include "game/characters/CameraFollowPlayer.h"
#include "game/core/SceneLookup.h"

namespace game {

namespace {

// Reference pixels between the banner kept clear of and the badge below it.
constexpr float kBannerGap = 12.0f;

}  // namespace

void OffScreenPointer::describe(engine::TypeBuilder<OffScreenPointer>& t) {
    ENGINE_FIELD(t, targetName);
    ENGINE_FIELD(t, targetTag);
    ENGINE_FIELD(t, lift);
    ENGINE_FIELD(t, sideMargin);
    ENGINE_FIELD(t, topMargin);
    ENGINE_FIELD(t, bottomMargin);
    ENGINE_FIELD(t, keepBelow);
}

// Offsets along the camera's right and up axes are divided by the half extents, so -1 to 1 spans
// the picture; depth drops out. With a half height of 5 on a screen 2000 high, a point 10 above
// the camera's axis gives 2 and lands at y = 3000.
engine::Vector2 OffScreenPointer::screenPoint(const engine::Camera& camera,
                                              const engine::Vector3& point,
                                              const engine::Vector2& screen) {
    const float aspect = screen.x / screen.y;
    const float halfHeight = camera.orthographicHalfHeight(aspect);
    const float halfWidth = halfHeight * aspect;
    const engine::Vector3 offset = point - camera.transform().position();
    const float across = engine::Vector3::dot(offset, camera.transform().right()) / halfWidth;
    const float upwards = engine::Vector3::dot(offset, camera.transform().up()) / halfHeight;
    return {screen.x * 0.5f * (1.0f + across), screen.y * 0.5f * (1.0f + upwards)};
}

engine::Vector2 OffScreenPointer::towardsEdge(const engine::Vector2& point,
                                              const engine::Vector2& low,
                                              const engine::Vector2& high) {
    const engine::Vector2 centre = (low + high) * 0.5f;
    const engine::Vector2 half = (high - low) * 0.5f;
    const engine::Vector2 way = point - centre;
    // Both axes shrink by the smaller ratio, which keeps the direction. From (0, 0) to (100, 200),
    // the point (250, 300) lies (200, 200) off centre; the ratios are 0.25 and 0.5, so the result
    // is (100, 150).
    float reach = 1.0f;
    if (std::fabs(way.x) > half.x) {
        reach = std::min(reach, half.x / std::fabs(way.x));
    }
    if (std::fabs(way.y) > half.y) {
        reach = std::min(reach, half.y / std::fabs(way.y));
    }
    return centre + way * reach;
}

void OffScreenPointer::start() {
    rig_ = SceneLookup::componentOn<CameraFollowPlayer>("CameraPivot");
}

void OffScreenPointer::update() {
    if (transform().childCount() == 0) {
        return;
    }
    engine::GameObject* badge = transform().child(0)->gameObject();
    // Placing comes first, so the badge is already at its new spot when it is switched on.
    const bool shown = place();
    if (badge->activeSelf() != shown) {
        badge->setActive(shown);
    }
}

engine::GameObject* OffScreenPointer::target() {
    // The tag wins over the name. A found object stays cached while inactive, so it is pointed at
    // again once it is active.
    if (!target_) {
        target_ = !targetTag.empty() ? engine::GameObject::findWithTag(targetTag)
                                     : engine::GameObject::find(targetName);
    }
    engine::GameObject* found = target_.get();
    if (found == nullptr || !found->activeInHierarchy()) {
        return nullptr;
    }
    // A character is only looked for while the camera is on the other one.
    if (!targetTag.empty() && (!rig_ || rig_->followed() == found)) {
        return nullptr;
    }
    return found;
}

bool OffScreenPointer::place() {
    engine::UiRect* rect = getComponent<engine::UiRect>();
    const engine::Camera* camera = engine::Camera::main();
    engine::GameObject* aim = target();
    // Only while the chapter's own camera shows the way (not a cutscene's).
    if (!engine::PortraitPlacement::screenIsUpright() || rect == nullptr || camera == nullptr ||
        !camera->orthographic() || !rig_ || !camera->transform().isChildOf(rig_->transform()) ||
        aim == nullptr) {
        return false;
    }
    const engine::Vector2 screen{static_cast<float>(engine::Input::screenWidth()),
                                 static_cast<float>(engine::Input::screenHeight())};
    const engine::Vector2 seen = screenPoint(
        *camera, aim->transform().position() + engine::Vector3(0.0f, lift, 0.0f), screen);
    // Tested against the whole screen, not the inset rectangle: a target visible within the
    // margins still hides the badge.
    if (seen.x >= 0.0f && seen.x <= screen.x && seen.y >= 0.0f && seen.y <= screen.y) {
        return false;
    }
    const float scale = rect->scale();
    rect->setScreenCentre(towardsEdge(seen, {sideMargin * scale, bottomMargin * scale},
                                      {screen.x - sideMargin * scale, topEdge(*rect, screen.y)}));
    return true;
}

float OffScreenPointer::topEdge(const engine::UiRect& rect, float screenHeight) const {
    const float scale = rect.scale();
    const float top = screenHeight - topMargin * scale;
    const engine::UiRect* banner = keepBelow ? keepBelow->getComponent<engine::UiRect>() : nullptr;
    if (banner == nullptr || !keepBelow->activeInHierarchy()) {
        return top;
    }
    const float bannerBottom = banner->screenCentre().y - banner->screenSize().y * 0.5f;
    // The rectangle is placed by its centre, hence half its own height. At scale 1, a banner
    // bottom at 1750 and a height of 100 give 1750 - 50 - 12 = 1688.
    const float belowBanner = bannerBottom - rect.screenSize().y * 0.5f - kBannerGap * scale;
    // A low banner cannot push the limit under the bottom margin.
    return std::max(bottomMargin * scale, std::min(top, belowBanner));
}

}  // namespace game
