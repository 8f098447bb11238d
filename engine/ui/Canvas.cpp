/*
 * Works out how large an interface is drawn, how opaque it is and in what order its objects come.
 * The scale starts from the factor that fits the reference resolution to the screen, then grows
 * towards the one interface scale shared by all canvases, as far as the measured room allows; that
 * measurement is kept for the frame. Opacity and membership are found by climbing the parents,
 * while the drawing order starts from the outermost canvases and walks down through the children.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

// An empty text means the size is accepted. Both components must be above zero because fitFactor()
// divides by each of them.
std::string positiveSize(const Vector2& size) {
    return size.x > 0.0f && size.y > 0.0f ? "" : "must be positive in both directions";
}

}  // namespace

void Canvas::describe(TypeBuilder<Canvas>& t) {
    ENGINE_FIELD(t, sortingOrder_);
    ENGINE_FIELD(t, clickSound_);
    ENGINE_FIELD(t, referenceResolution_, positiveSize);
    ENGINE_FIELD(t, alpha_);
    ENGINE_FIELD(t, growsUpright_);
}

namespace {

float& playerScale() {
    static float scale = 1.0f;
    return scale;
}

}  // namespace

void Canvas::setInterfaceScale(float scale) {
    // Scales below 1 are raised to 1, so the player's setting can enlarge the interface but not
    // shrink it.
    playerScale() = std::max(scale, 1.0f);
}

float Canvas::interfaceScale() {
    return playerScale();
}

float Canvas::fitFactor() const {
    const float width = static_cast<float>(Input::screenWidth());
    const float height = static_cast<float>(Input::screenHeight());
    // The reference's long side against the screen's long side, so an upright screen lays out
    // against the reference turned upright rather than shrinking it to its width.
    const float referenceLong = std::max(referenceResolution_.x, referenceResolution_.y);
    const float referenceShort = std::min(referenceResolution_.x, referenceResolution_.y);
    // With a 1280x720 reference, a 1024x768 screen gives min(1024/1280, 768/720) = 0.8, and an
    // upright 1080x1920 screen gives min(1920/1280, 1080/720) = 1.5.
    return std::min(std::max(width, height) / referenceLong,
                    std::min(width, height) / referenceShort);
}

float Canvas::scaleFactor() const {
    const float fit = fitFactor();
    const bool upright = Input::screenHeight() > Input::screenWidth();
    // A factor of zero, as on a screen without width or height, must return here: room() divides
    // by it.
    if (playerScale() <= 1.0f || fit <= 0.0f || (upright && !growsUpright_)) {
        return fit;
    }
    const Vector2 screen{static_cast<float>(Input::screenWidth()),
                         static_cast<float>(Input::screenHeight())};
    // Measuring visits every shown element, so the result is reused until the frame, screen or
    // scale changes. An element moved later in the same frame counts from the next measurement.
    if (!measured_ || measured_->frame != Time::frameCount() || measured_->screen != screen ||
        measured_->scale != playerScale()) {
        measured_ = Measured{Time::frameCount(), screen, playerScale(), room(fit)};
    }
    return fit * measured_->room;
}

float Canvas::room(float fit) const {
    const Vector2 screen{static_cast<float>(Input::screenWidth()),
                         static_cast<float>(Input::screenHeight())};
    constexpr float kSlack = 0.5f;  // pixels an edge may stand over for rounding
    float most = playerScale();
    for (const UiRect* rect : gameObject()->getComponentsInChildren<UiRect>(false)) {
        // The canvas's own rectangle is left out, and so are elements whose nearest canvas is a
        // nested one.
        if (rect->gameObject() == gameObject() || Canvas::of(*rect->gameObject()) != this) {
            continue;
        }
        // An element's edges move in a straight line with the factor: from where they lie at
        // factor 0 towards where they lie at the fitting factor.
        const UiRect::Box atZero = rect->screenBoxAt(0.0f);
        const UiRect::Box atFit = rect->screenBoxAt(fit);
        const std::array<std::pair<float, float>, 4> edges{{
            {atZero.min().x, atFit.min().x},
            {atZero.max().x, atFit.max().x},
            {atZero.min().y, atFit.min().y},
            {atZero.max().y, atFit.max().y},
        }};
        const std::array<float, 4> limits{screen.x, screen.x, screen.y, screen.y};
        bool fits = true;
        for (std::size_t i = 0; i < edges.size(); ++i) {
            fits = fits && edges[i].second >= -kSlack && edges[i].second <= limits[i] + kSlack;
        }
        if (!fits) {
            continue;  // off the screen already (parked, sliding in): not the canvas's to keep on
        }
        for (std::size_t i = 0; i < edges.size(); ++i) {
            const float base = edges[i].first;
            const float perFactor = (edges[i].second - base) / fit;
            // The factor at which this edge meets the side it moves towards. On a 1280 wide screen
            // at fit 1, an edge going from 640 to 1140 moves 500 per factor and arrives at 640/500
            // = 1.28, which cuts an interface scale of 1.5 to 1.28. An edge that does not move
            // sets no bound.
            const float bound = perFactor > 0.0f   ? (limits[i] - base) / perFactor
                                : perFactor < 0.0f ? -base / perFactor
                                                   : most * fit;
            most = std::min(most, bound / fit);
        }
    }
    // An edge standing over within the slack can give a bound just under 1; the plain factor is
    // still the least.
    return std::max(most, 1.0f);
}

float Canvas::groupAlpha() const {
    float alpha = std::clamp(alpha_, 0.0f, 1.0f);
    // The search starts at the parent, since from its own object the canvas would find itself
    // again. Two nested canvases at 0.5 each give 0.25.
    const Transform* parent = transform().parent();
    const Canvas* outer = parent != nullptr ? Canvas::of(*parent->gameObject()) : nullptr;
    return outer != nullptr ? alpha * outer->groupAlpha() : alpha;
}

void Canvas::awake() {
    if (clickSound_ && gameObject()->getComponent<AudioSource>() == nullptr) {
        gameObject()->addComponent<AudioSource>();
    }
}

void Canvas::playClick() {
    AudioSource* source = gameObject()->getComponent<AudioSource>();
    if (clickSound_ && source != nullptr) {
        source->playOneShot(clickSound_);
    }
}

Canvas* Canvas::of(const GameObject& object) {
    return object.getComponentInParent<Canvas>();
}

std::vector<Canvas*> Canvas::rootsInDrawingOrder() {
    std::vector<Canvas*> canvases = World::current().findAllComponents<Canvas>(false);
    // Nested canvases are dropped because the walk from their outer canvas reaches them already;
    // keeping them would visit their objects twice.
    std::erase_if(canvases, [](const Canvas* canvas) {
        const Transform* parent = canvas->transform().parent();
        return !canvas->isLive() || (parent != nullptr && of(*parent->gameObject()) != nullptr);
    });
    // The stable sort keeps canvases of equal sorting order in the order they were found.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder() < b->sortingOrder();
    });
    return canvases;
}

void Canvas::forEachInDrawingOrder(const std::function<void(GameObject&)>& visit) {
    const std::function<void(GameObject&)> walk = [&](GameObject& object) {
        // An inactive object ends the walk for its whole branch. Parents are visited before their
        // children, so children lie on top.
        if (!object.activeInHierarchy()) {
            return;
        }
        visit(object);
        const Transform& t = object.transform();
        for (std::size_t i = 0; i < t.childCount(); ++i) {
            walk(*t.child(i)->gameObject());
        }
    };
    for (Canvas* canvas : rootsInDrawingOrder()) {
        walk(*canvas->gameObject());
    }
}

}  // namespace engine
