#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/GlyphCache.h"
#include "engine/render/gl/QuadBatch.h"
#include "engine/render/gl/TextPainter.h"
#include "engine/render/gl/Texture.h"
#include "engine/render/gl/TextureLibrary.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace engine {

class GameObject;
class UiRect;

// Draws the interface: every active canvas in sorting order, and within one its objects in
// hierarchy order, so later objects lie on top. Per object, in this order: its image, slider,
// dropdown box, the floating joystick, then its text. An open dropdown's list lies over all.
// Buttons tint their object's image: darker while a finger holds them, greyed when not
// interactable; the element with the keyboard's focus has a ring around it. Texts are drawn at
// their size times the canvas's scale, and everything under a canvas with its group opacity.
class InterfacePass {
public:
    InterfacePass(GlyphCache& glyphs, QuadBatch& batch, TextureLibrary& textures,
                  const Texture& disc);

    void draw();
    // Glyphs with ink drawn in the last frame by the label on this object (tests read it).
    int inkedGlyphs(const GameObject& object) const;
    // Glyphs with ink drawn in the last frame by the notes beside the open dropdown's options.
    int openListNoteGlyphs() const { return openListNotes_; }

private:
    void drawObject(GameObject& object);
    void drawImage(GameObject& object, const PixelRect& rect);
    void drawSlider(GameObject& object, const PixelRect& rect);
    void drawDropdown(GameObject& object, const PixelRect& rect);
    void drawJoystick(GameObject& object);
    void drawLabel(GameObject& object, const PixelRect& rect);
    void drawOpenDropdown();
    // The ring around the element with the keyboard's focus (FocusNavigator), over everything
    // but an open list; on a desktop only.
    void drawFocusFrame();
    // The colour with the opacity of the canvases being drawn.
    Color faded(Color color) const;
    // The texture of an image's run-time pixels (a video frame), uploaded when they change.
    const Texture* pixelsTexture(const Image& image);

    struct ShownPixels {
        std::shared_ptr<const ImagePixels> pixels;
        std::unique_ptr<Texture> texture;
        bool drawn = false;
    };

    QuadBatch& batch_;
    TextPainter text_;
    TextureLibrary& textures_;
    const Texture& disc_;
    std::map<const GameObject*, int> inked_;
    int openListNotes_ = 0;
    std::map<std::uint32_t, ShownPixels> shownPixels_;  // by the image's generation; drawn ones
    Ref<Button> hovered_;  // the button a press at the mouse would reach, this frame
    float alpha_ = 1.0f;   // the group opacity of the canvas being drawn
};

}  // namespace engine
