/*
 * Renders one template, or one part of it, to a round picture without opening a scene. The
 * template is spawned at the origin and dressed if asked, then measured; the box found decides
 * where the camera goes, and the camera's direction decides where the light goes. Only then is the
 * scene rendered, cut to a disc and written, so these steps depend on their order. Bad names and
 * failed writes end with status 2.
 */
#include "app/PortraitRunner.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>

#include "engine/assets/SceneBuilder.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/GameObject.h"

#include "game/flow/SceneChange.h"

#include "app/CameraFit.h"
#include "app/GameSetup.h"
#include "app/WindowRunner.h"

namespace tandem {
namespace {

// Seen this far above straight ahead, with this much room around the part.
constexpr float kPitchDegrees = 12.0f;
// A multiple of the box's extent: a box 2 wide and 3 high as the camera sees it, in a square
// picture, gives an orthographic half height of 1.5 * 1.3 = 1.95.
constexpr float kRoom = 1.3f;
constexpr int kSupersample = 3;
constexpr engine::Color kAmbient{0.6f, 0.6f, 0.66f, 1.0f};

// Places an orthographic camera that looks at the part's box from direction `from`, so that the
// box just fits the picture.
void frame(engine::World& world, const engine::Bounds& box, const engine::Vector3& from,
           float aspect) {
    engine::GameObject* object = world.createObject("Portrait Camera");
    object->setTag(engine::Camera::kMainCameraTag);
    // The box must not be empty, or fitOrthographic returns without placing the camera;
    // renderPortrait checks this before calling.
    fitOrthographic(*object->addComponent<engine::Camera>(), {box}, from, aspect, kRoom);
}

// Round badges show the portraits: what lies outside the inscribed disc fades out.
void cutToDisc(engine::PixelImage& image) {
    // One pixel short of the half side, so the fade is complete before the picture's edge. At
    // 100x100 the radius is 49: in row 50, the pixel at x = 0 lies about 49.5 from the centre and
    // gets cover 0, x = 1 lies about 48.5 away and gets about 0.5, and x = 2 is fully covered.
    const float radius = 0.5f * static_cast<float>(std::min(image.width, image.height)) - 1.0f;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - 0.5f * static_cast<float>(image.width);
            const float dy = static_cast<float>(y) + 0.5f - 0.5f * static_cast<float>(image.height);
            const float cover = std::clamp(radius - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            // Four bytes a pixel, row by row, with alpha last. The colour bytes stay as rendered;
            // only alpha is scaled, and the added 0.5 rounds to the nearest value, so 255 at half
            // cover becomes 128.
            std::uint8_t& alpha =
                image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                            static_cast<std::size_t>(x)) *
                               4 +
                           3];
            alpha = static_cast<std::uint8_t>(static_cast<float>(alpha) * cover + 0.5f);
        }
    }
}

}  // namespace

std::optional<int> renderPortrait(const RunOptions& options, std::ostream& out, std::ostream& err) {
    // Declared before the setup and therefore destroyed after it, because the renderer added to
    // the setup's world is built on this window.
    std::unique_ptr<engine::Window> window = openRunWindow(options, true, out);
    if (!window) {
        return std::nullopt;
    }
    GameSetup setup(options);
    engine::World& world = setup.world();
    engine::GlRenderer* renderer = world.addSystem(std::make_unique<engine::GlRenderer>(*window));

    const std::string& portrait = *options.portrait;
    // Splits at the first slash, which parsing guarantees: "Player/Body/Head" gives the template
    // "Player" and the path "Body/Head" below its root.
    const std::size_t slash = portrait.find('/');
    const std::string templateName = portrait.substr(0, slash);
    const std::string partPath = portrait.substr(slash + 1);
    std::string error;
    const engine::TemplateRef source = engine::TemplateLibrary::get(templateName, error);
    engine::GameObject* character = source ? engine::instantiate(source, engine::Vector3::zero(),
                                                                 engine::Quaternion::identity())
                                           : nullptr;
    if (character == nullptr) {
        err << "tandem: no template \"" << templateName << "\": " << error << '\n';
        return 2;
    }
    // Dressing comes before measuring, so that the box is taken from the template as it will be
    // drawn.
    if (options.skin) {
        game::SceneChange::dressCompanion(*character, *options.skin);
    }
    engine::Bounds box;
    // A star joins the boxes of all the mesh renderers in the template. A path that finds nothing
    // leaves the box empty, which the check below reports.
    if (partPath == "*") {
        for (const engine::MeshRenderer* part :
             character->getComponentsInChildren<engine::MeshRenderer>()) {
            box.add(renderer->boundsOf(*part->gameObject()));
        }
    } else if (const engine::Transform* part = character->transform().find(partPath)) {
        box = renderer->boundsOf(*part->gameObject());
    }
    if (box.empty()) {
        err << "tandem: the template \"" << templateName << "\" has no drawn part \"" << partPath
            << "\"\n";
        return 2;
    }

    // Tilts the template's front direction upwards by the pitch: for a level front, about 0.98 of
    // front plus 0.21 of up. Normalizing also covers a front that is not level.
    const engine::Vector3 front = character->transform().forward();
    const float pitch = kPitchDegrees * 3.14159265f / 180.0f;
    const engine::Vector3 from =
        (front * std::cos(pitch) + engine::Vector3::up() * std::sin(pitch)).normalized();
    frame(world, box, from, static_cast<float>(options.width) / static_cast<float>(options.height));
    // The light comes from over the viewer's left shoulder.
    engine::GameObject* sun = world.createObject("Portrait Sun");
    // The viewer looks along -from, so the right-hand side of a rotation facing along +from is the
    // viewer's left.
    const engine::Vector3 toLight =
        (from + engine::Vector3::up() * 0.8f +
         (engine::Quaternion::lookRotation(from) * engine::Vector3::right()) * 0.5f)
            .normalized();
    // Negated, because toLight points from the part to the light and the light has to face the
    // other way.
    sun->transform().setRotation(engine::Quaternion::lookRotation(-toLight));
    sun->addComponent<engine::Light>();
    engine::RenderSettings::setAmbientLight(kAmbient);

    engine::PixelImage image = renderer->renderScene(options.width, options.height, kSupersample);
    cutToDisc(image);
    if (std::optional<std::string> failure = image.writePng(*options.screenshot)) {
        err << "tandem: cannot write the portrait " << *options.screenshot << ": " << *failure
            << '\n';
        return 2;
    }
    out << "Portrait of " << portrait << " written to " << *options.screenshot << '\n';
    return 0;
}

}  // namespace tandem
