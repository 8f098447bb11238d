/*
 * Draws the user interface as quads and text by walking the objects under each root canvas,
 * parents before children, so that later elements cover earlier ones. draw() settles the hovered
 * button first, since drawImage() reads it, and adds the focus frame and the open dropdown's list
 * after the walk so that they lie on top. During the walk alpha_ carries the current canvas's
 * opacity, which faded() applies to colours. Glyph counts are gathered afresh in each pass for
 * inkedGlyphs(), while the textures of pixel images are kept from one pass to the next as long as
 * they are still drawn.
 */
#include "engine/render/gl/InterfacePass.h"

#include <algorithm>
#include <cmath>

#include "engine/input/FloatingJoystick.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/text/RichTextLabel.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDispatch.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {

constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1.0f};
constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
// Above 1: the image's colour brightens; a white picture grows instead.
constexpr Color kHoverTint{1.15f, 1.15f, 1.15f, 1.0f};
constexpr float kHoverGrowth = 1.06f;
// The notes beside an open list's options: smaller than the option, in a quieter colour.
constexpr float kNoteSize = 0.6f;
constexpr float kNoteWidth = 120.0f;  // at the right end, in canvas units
constexpr Color kNoteColour{0.45f, 0.45f, 0.5f, 1.0f};
// The focus frame: a bright ring a little outside the element, edged dark so that it shows on
// light and dark backdrops alike (canvas units).
constexpr float kFocusGap = 5.0f;
constexpr float kFocusRing = 4.0f;
constexpr float kFocusEdge = 2.0f;
constexpr Color kFocusColour{1.0f, 0.9f, 0.3f, 1.0f};
constexpr Color kFocusEdgeColour{0.1f, 0.08f, 0.05f, 0.9f};

// Turns a centre and size into a corner and size: centre (100, 50) with size 40 x 20 gives (80,
// 40, 40, 20).
PixelRect rectOf(const UiRect& ui) {
    const Vector2 centre = ui.screenCentre();
    const Vector2 size = ui.screenSize();
    return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

// A finger is down on the button now.
bool held(const UiRect& ui) {
    // The test uses where the finger is now, not where it went down, so sliding off the button
    // ends the pressed look.
    return std::any_of(Input::touches().begin(), Input::touches().end(), [&](const Touch& touch) {
        return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled &&
               ui.contains(touch.position);
    });
}

// How a button's image shows its state: darker while a finger holds it, greyed when it is not
// interactable, lighter and a little larger while the mouse hovers over it.
struct ButtonLook {
    Color tint = Color::white();
    float grow = 1.0f;
};

// The order of the tests sets the priority: a button that is not interactable shows neither press
// nor hover, and a press wins over a hover. Objects without a button keep the neutral look, white
// and unscaled.
ButtonLook buttonLook(const GameObject& object, const UiRect& ui, const Button* hovered) {
    const Button* button = object.getComponent<Button>();
    if (button == nullptr) {
        return {};
    }
    if (!button->interactable()) {
        return {kDisabledTint};
    }
    if (held(ui)) {
        return {kPressedTint};
    }
    return button == hovered ? ButtonLook{kHoverTint, kHoverGrowth} : ButtonLook{};
}

// The first label under a dropdown is its caption: the dropdown draws its choice there.
bool isCaption(const GameObject& object) {
    const Transform* parent = object.transform().parent();
    const Dropdown* dropdown =
        parent != nullptr ? parent->gameObject()->getComponent<Dropdown>() : nullptr;
    return dropdown != nullptr && dropdown->gameObject()->getComponentInChildren<TextLabel>(
                                      false) == object.getComponent<TextLabel>();
}

}  // namespace

InterfacePass::InterfacePass(GlyphCache& glyphs, QuadBatch& batch, TextureLibrary& textures,
                             const Texture& disc)
    : batch_(batch), text_(glyphs, batch), textures_(textures), disc_(disc) {}

void InterfacePass::draw() {
    inked_.clear();
    // Marks every kept texture as unused; pixelsTexture() sets the mark again for the images this
    // pass draws.
    for (auto& [image, shown] : shownPixels_) {
        shown.drawn = false;
    }
    const std::optional<Vector2> pointer = Input::hoverPosition();
    hovered_ = pointer ? UiHitTest::buttonAt(*pointer) : nullptr;
    for (Canvas* canvas : Canvas::rootsInDrawingOrder()) {
        drawObject(*canvas->gameObject());
    }
    // The frame and the list are drawn outside the walk, so no canvas's opacity may linger here.
    alpha_ = 1.0f;
    drawFocusFrame();
    drawOpenDropdown();
    // Drops the textures of images that were not drawn in this pass, such as hidden or destroyed
    // ones. It has to follow the walk, which sets the marks.
    std::erase_if(shownPixels_, [](const auto& entry) { return !entry.second.drawn; });
}

void InterfacePass::drawOpenDropdown() {
    const PointerDispatch* pointer = World::current().system<PointerDispatch>();
    const Dropdown* dropdown = pointer != nullptr ? pointer->openDropdown() : nullptr;
    // Reset before the early return, so that the count is zero when no list is open.
    openListNotes_ = 0;
    if (dropdown == nullptr) {
        return;
    }
    const TextLabel* label = dropdown->gameObject()->getComponentInChildren<TextLabel>(false);
    // Sizes given in canvas units are multiplied by this scale to get screen pixels.
    const float scale = dropdown->getComponent<UiRect>()->scale();
    for (int i = 0; i < static_cast<int>(dropdown->options().size()); ++i) {
        const PointerDispatch::ScreenRect option = PointerDispatch::optionRect(*dropdown, i);
        const PixelRect rect{option.centre.x - option.size.x * 0.5f,
                             option.centre.y - option.size.y * 0.5f, option.size.x, option.size.y};
        const bool chosen = i == dropdown->value();
        batch_.add(rect, chosen ? Color{0.85f, 0.9f, 1.0f, 1.0f} : Color::white());
        // A line one pixel high along the option's edge separates it from its neighbour, whatever
        // the scale.
        batch_.add({rect.x, rect.y, rect.width, 1.0f}, {0.7f, 0.7f, 0.7f, 1.0f});
        if (label != nullptr && label->font()) {
            const PixelRect textRect{rect.x + 10.0f * scale, rect.y, rect.width - 20.0f * scale,
                                     rect.height};
            text_.draw(dropdown->options()[static_cast<std::size_t>(i)], *label->font(),
                       label->fontSize() * scale, textRect, label->color(), TextAlign::Left, false);
            const float noteWidth = kNoteWidth * scale;
            // The note's box ends where the text's box ends. At scale 1, an option 300 wide has
            // text from 10 to 290 and its note from 170 to 290.
            const PixelRect noteRect{textRect.x + textRect.width - noteWidth, rect.y, noteWidth,
                                     rect.height};
            openListNotes_ += text_.draw(dropdown->noteFor(i), *label->font(),
                                         label->fontSize() * kNoteSize * scale, noteRect,
                                         kNoteColour, TextAlign::Center, false);
        }
    }
}

void InterfacePass::drawFocusFrame() {
    FocusNavigator* focus = World::current().system<FocusNavigator>();
    const Behaviour* focused = focus != nullptr ? focus->focused() : nullptr;
    if (focused == nullptr || !Platform::isDesktop()) {
        return;
    }
    const UiRect& ui = *focused->getComponent<UiRect>();
    const float scale = ui.scale();
    const PixelRect element = rectOf(ui);
    // Draws a hollow rectangle whose outer border lies outset beyond the element and whose
    // thickness runs inwards. The side strips are shortened by the width at both ends, so the
    // corners are not covered twice, which would show once the colour is translucent.
    auto ring = [&](float outset, float width, Color colour) {
        const PixelRect outer{element.x - outset, element.y - outset, element.width + 2.0f * outset,
                              element.height + 2.0f * outset};
        batch_.add({outer.x, outer.y, outer.width, width}, colour);
        batch_.add({outer.x, outer.y + outer.height - width, outer.width, width}, colour);
        batch_.add({outer.x, outer.y + width, width, outer.height - 2.0f * width}, colour);
        batch_.add(
            {outer.x + outer.width - width, outer.y + width, width, outer.height - 2.0f * width},
            colour);
    };
    // The ring fades with the element's canvas (a window fading in or out).
    const Canvas* canvas = Canvas::of(*focused->gameObject());
    // The opacity is read from the canvas directly, because alpha_ describes the walk, which is
    // over by now.
    const float alpha = canvas != nullptr ? canvas->groupAlpha() : 1.0f;
    auto fadedBy = [alpha](Color colour) {
        colour.a *= alpha;
        return colour;
    };
    const float gap = kFocusGap * scale;
    const float width = kFocusRing * scale;
    const float edge = kFocusEdge * scale;
    // At scale 1 the three rings touch: the outer edge covers 11 to 9 units outside the element,
    // the bright ring 9 to 5 and the inner edge 5 to 3.
    ring(gap + width + edge, edge, fadedBy(kFocusEdgeColour));
    ring(gap + width, width, fadedBy(kFocusColour));
    ring(gap, edge, fadedBy(kFocusEdgeColour));
}

// Draws one object and then its subtree. An inactive object, a canvas that is not live or a fully
// transparent canvas ends the descent, so nothing below it is drawn. alpha_ is put back before
// returning, so siblings drawn next see the opacity they started with.
void InterfacePass::drawObject(GameObject& object) {
    if (!object.activeInHierarchy()) {
        return;
    }
    const Canvas* canvas = object.getComponent<Canvas>();
    if (canvas != nullptr && !canvas->isLive()) {
        return;
    }
    const float outerAlpha = alpha_;
    if (canvas != nullptr) {
        // The canvas's group opacity replaces the outer value instead of being multiplied with it.
        alpha_ = canvas->groupAlpha();
        if (alpha_ <= 0.0f) {
            alpha_ = outerAlpha;
            return;
        }
    }
    // An object that carries a canvas is a container here: its own image, slider, dropdown and
    // label are skipped. For the others the call order is the stacking order, with the label on
    // top of the image.
    if (const UiRect* ui = object.getComponent<UiRect>(); ui != nullptr && canvas == nullptr) {
        const PixelRect rect = rectOf(*ui);
        drawImage(object, rect);
        drawSlider(object, rect);
        drawDropdown(object, rect);
        drawLabel(object, rect);
    }
    // Outside the block above, because the joystick supplies its own centre and radius and needs
    // no UiRect.
    drawJoystick(object);
    Transform& transform = object.transform();
    for (std::size_t i = 0; i < transform.childCount(); ++i) {
        drawObject(*transform.child(i)->gameObject());
    }
    alpha_ = outerAlpha;
}

Color InterfacePass::faded(Color color) const {
    color.a *= alpha_;
    return color;
}

void InterfacePass::drawImage(GameObject& object, const PixelRect& rect) {
    const Image* image = object.getComponent<Image>();
    if (image == nullptr || !image->isLive() || image->fillAmount() <= 0.0f) {
        return;
    }
    const ButtonLook look = buttonLook(object, *object.getComponent<UiRect>(), hovered_.get());
    Color color = image->color() * look.tint;
    // The hover tint can lift a channel above 1, so it is capped: 0.5 becomes 0.575, while 1.0
    // stays 1.0. Alpha is left alone.
    color = {std::min(color.r, 1.0f), std::min(color.g, 1.0f), std::min(color.b, 1.0f), color.a};
    // A partial fill shows the left part of the picture, as a horizontal progress bar does.
    PixelRect shown{rect.x - rect.width * (look.grow - 1.0f) * 0.5f,
                    rect.y - rect.height * (look.grow - 1.0f) * 0.5f, rect.width * look.grow,
                    rect.height * look.grow};
    // The fill is applied after the growth, so the left edge stays put. At a fill of 0.25 a 200
    // pixel picture is drawn 50 wide, and u1 is cut to 0.25 as well, so the picture is cropped
    // instead of squeezed.
    shown.width *= image->fillAmount();
    UvRect uv;
    uv.u1 = image->fillAmount();
    // Pixels set on the image win over its sprite name; with neither, the quad is plain colour.
    const Texture* texture = image->pixels()           ? pixelsTexture(*image)
                             : image->sprite().empty() ? nullptr
                                                       : textures_.get(image->sprite());
    batch_.add(shown, faded(color), texture, uv);
}

// Returns the texture for an image's own pixels, uploading them only when they differ from those
// uploaded before. An empty picture returns null before its entry is marked, so a texture left
// from an earlier picture is dropped at the end of the pass.
const Texture* InterfacePass::pixelsTexture(const Image& image) {
    const ImagePixels& pixels = *image.pixels();
    if (pixels.width <= 0 || pixels.height <= 0) {
        return nullptr;
    }
    ShownPixels& shown = shownPixels_[image.id().generation];
    // Set before the early return below; otherwise an unchanged picture would lose its texture at
    // the end of the pass and be uploaded again in the next.
    shown.drawn = true;
    if (shown.pixels == image.pixels()) {
        return shown.texture.get();
    }
    shown.pixels = image.pixels();
    // A new picture of the same size reuses the texture; another size needs a new one.
    if (shown.texture && shown.texture->width() == pixels.width &&
        shown.texture->height() == pixels.height) {
        shown.texture->update(0, 0, pixels.width, pixels.height, pixels.rgba.data());
    } else {
        shown.texture = std::make_unique<Texture>(pixels.width, pixels.height, pixels.rgba.data());
    }
    return shown.texture.get();
}

void InterfacePass::drawSlider(GameObject& object, const PixelRect& rect) {
    const Slider* slider = object.getComponent<Slider>();
    if (slider == nullptr || !slider->isLive()) {
        return;
    }
    const float alpha = slider->interactable() ? 1.0f : 0.5f;
    // The bar takes the middle 30 percent of the height: in a rectangle 40 high it starts 14 down
    // and is 12 high.
    const PixelRect track{rect.x, rect.y + rect.height * 0.35f, rect.width, rect.height * 0.3f};
    batch_.add(track, faded({0.2f, 0.2f, 0.2f, 0.8f * alpha}));
    PixelRect fill = track;
    fill.width *= slider->normalizedValue();
    batch_.add(fill, faded({0.35f, 0.75f, 0.45f, alpha}));
}

void InterfacePass::drawDropdown(GameObject& object, const PixelRect& rect) {
    const Dropdown* dropdown = object.getComponent<Dropdown>();
    if (dropdown == nullptr || !dropdown->isLive()) {
        return;
    }
    const float alpha = dropdown->interactable() ? 1.0f : 0.5f;
    // With an Image component the background is that component's job, and drawImage() has already
    // run.
    if (object.getComponent<Image>() == nullptr) {
        batch_.add(rect, faded({1.0f, 1.0f, 1.0f, alpha}));
    }
    const float scale = object.getComponent<UiRect>()->scale();
    // The arrow at the right end, its picture or a small square; the option text in the rest.
    const float arrow = std::min(rect.height * 0.4f, 24.0f * scale);
    // The arrow's box starts 1.75 arrow widths from the right end, leaving a margin of 0.75. At
    // scale 1, a dropdown 200 x 50 has a 20 pixel arrow from 165 to 185, and its text runs from 10
    // to 160.
    const PixelRect arrowRect{rect.x + rect.width - arrow * 1.75f,
                              rect.y + (rect.height - arrow) * 0.5f, arrow, arrow};
    if (dropdown->arrowSprite().empty()) {
        batch_.add(arrowRect, faded({0.25f, 0.25f, 0.25f, alpha}));
    } else {
        batch_.add(arrowRect, faded({1.0f, 1.0f, 1.0f, alpha}),
                   textures_.get(dropdown->arrowSprite()));
    }
    const TextLabel* own = object.getComponent<TextLabel>();
    if (own == nullptr && !dropdown->options().empty()) {
        // Without a label of its own the dropdown shows its choice in the first label below it.
        if (const TextLabel* label = object.getComponentInChildren<TextLabel>(false);
            label != nullptr && label->font()) {
            const PixelRect textRect{rect.x + 10.0f * scale, rect.y, rect.width - arrow * 2.5f,
                                     rect.height};
            // The label lends its font, size and colour, but the place is the dropdown's, and the
            // glyph count is recorded under the dropdown's object.
            inked_[&object] =
                text_.draw(dropdown->selectedText(), *label->font(), label->fontSize() * scale,
                           textRect, faded(label->color()), TextAlign::Left, false);
        }
    }
}

void InterfacePass::drawJoystick(GameObject& object) {
    const FloatingJoystick* joystick = object.getComponent<FloatingJoystick>();
    if (joystick == nullptr || !joystick->isLive() || !joystick->isSteered()) {
        return;
    }
    const Vector2 centre = joystick->center();
    const Vector2 handle = joystick->handlePosition();
    // The base spans the handle's reach; the handle is a smaller disc on top.
    const float base = joystick->radius();
    // At full reach the knob's centre lies on the base's rim, so with a radius of 100 the knob
    // extends 45 pixels beyond it.
    const float knob = joystick->radius() * 0.45f;
    batch_.add({centre.x - base, centre.y - base, 2.0f * base, 2.0f * base},
               faded({1.0f, 1.0f, 1.0f, 0.35f}), &disc_);
    batch_.add({handle.x - knob, handle.y - knob, 2.0f * knob, 2.0f * knob},
               faded({1.0f, 1.0f, 1.0f, 0.8f}), &disc_);
}

void InterfacePass::drawLabel(GameObject& object, const PixelRect& rect) {
    // drawDropdown() writes the chosen option in place of a caption, so drawing the caption's own
    // text as well would overlay the two.
    if (object.getComponent<Dropdown>() != nullptr || isCaption(object)) {
        return;
    }
    int inked = 0;
    const float scale = object.getComponent<UiRect>()->scale();
    if (const TextLabel* label = object.getComponent<TextLabel>();
        label != nullptr && label->isLive() && label->font()) {
        inked = text_.draw(label->text(), *label->font(), label->fontSize() * scale, rect,
                           faded(label->color()), TextAlign::Center, false);
    } else if (const RichTextLabel* rich = object.getComponent<RichTextLabel>();
               rich != nullptr && rich->isLive() && rich->fontAsset()) {
        inked = text_.draw(rich->text(), rich->fontAsset()->sourceFont(), rich->fontSize() * scale,
                           rect, faded(rich->color()), TextAlign::Center, true);
    } else {
        return;
    }
    inked_[&object] = inked;
}

// Answers for the last pass. The object's address serves purely as a key, and an object that drew
// no text gives 0, just like one whose text left no ink.
int InterfacePass::inkedGlyphs(const GameObject& object) const {
    const auto found = inked_.find(&object);
    return found != inked_.end() ? found->second : 0;
}

}  // namespace engine
