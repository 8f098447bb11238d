/*
 * Supplies a new engine context with its component types and its per-frame systems. The types go
 * into the single process-wide registry, while the systems belong to one world, so the two
 * functions work on different lifetimes. EngineContext calls them in turn as it is constructed:
 * the types first, then the game's own types, then the systems on the world it has just created.
 */
#include "engine/EngineComponents.h"

#include "engine/animation/Animator.h"
#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/input/InputSystem.h"
#include "engine/localization/LocalizedDropdown.h"
#include "engine/localization/LocalizedText.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/VideoPlayer.h"
#include "engine/scene/World.h"
#include "engine/services/EmbeddedAdvertising.h"
#include "engine/services/EmbeddedReview.h"
#include "engine/text/RichTextLabel.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DesktopOnly.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyTable.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/PortraitPlacement.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Runs once for each context, and the registry keeps its types when a context goes, so a process
// that makes a second context adds the same types again. A new component type needs its header
// included above and a line here before scene data can name it.
void registerEngineComponents() {
    ComponentRegistry& registry = ComponentRegistry::instance();
    registry.add<Button>();
    registry.add<Dropdown>();
    registry.add<AudioSource>();
    registry.add<Animator>();
    registry.add<ParticleSystem>();
    registry.add<Light>();
    registry.add<SceneLighting>();
    registry.add<MeshRenderer>();
    registry.add<StaticBatch>();
    registry.add<Camera>();
    registry.add<VideoPlayer>();
    registry.add<UiRect>();
    registry.add<Canvas>();
    registry.add<ModalPanel>();
    registry.add<DesktopOnly>();
    registry.add<FocusScope>();
    registry.add<PortraitPlacement>();
    registry.add<Image>();
    registry.add<Slider>();
    registry.add<RowLayout>();
    registry.add<TextLabel>();
    registry.add<RichTextLabel>();
    registry.add<LocalizedText>();
    registry.add<LocalizedDropdown>();
    registry.add<Rigidbody>();
    registry.add<BoxCollider>();
    registry.add<SphereCollider>();
    registry.add<CapsuleCollider>();
    registry.add<BoxCollider2D>();
    registry.add<CircleCollider2D>();
    registry.add<FloatingJoystick>();
}

// Meant for a world that has no systems yet: a second call on the same world would add a second
// set. The order of these calls matters, so place a new system by what it must run before or
// after. A system added by a caller afterwards, such as a renderer, comes after the scene manager.
void addEngineSystems(World& world) {
    // Input is added first, ahead of the physics and of the key and focus systems below.
    world.addSystem(std::make_unique<InputSystem>());
    world.addSystem(std::make_unique<PhysicsWorld>());
    world.addSystem(std::make_unique<AudioSystem>());
    world.addSystem(std::make_unique<EmbeddedAdvertising>());
    world.addSystem(std::make_unique<EmbeddedReview>());
    world.addSystem(std::make_unique<KeyTable>());
    world.addSystem(std::make_unique<FocusNavigator>());
    // Scene loads come last: they replace the scene after every other system's work.
    world.addSystem(std::make_unique<SceneManager>());
}

}  // namespace engine
