#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/assets/SceneBuilder.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

#include "game/GameComponents.h"
#include "game/characters/CompanionFly.h"
#include "game/characters/ContactShadow.h"
#include "game/characters/LandingMark.h"
#include "game/core/SaveSystem.h"

#include "tests/game/characters/CharacterFixture.h"

namespace game::testing {
namespace {

// The game's own templates spawned together on a ground: the interface, the camera rig, the
// mage and the bird work with each other as the chapters use them.
class CharacterTemplatesTest : public CharacterFixture {
protected:
    // The base SetUp calls this, so the ground is open before any template is spawned.
    std::string sceneName() const override { return "CharacterGround"; }
    void SetUp() override {
        CharacterFixture::SetUp();
        // The templates come from the game's content; a save, which the coin label reads.
        engine::Platform::setContentPath(TANDEM_CONTENT_DIR, TANDEM_GENERATED_CONTENT_DIR);
        // Written before the interface is spawned, so the label finds a record to read.
        ASSERT_TRUE(SaveSystem::writeRecord(SaveSystem::savePath(), GameData::defaultRecord()));
        // Templates and clips are cached, so both caches are emptied after the content path
        // changes; otherwise an entry loaded earlier could be used in place of the game's own.
        engine::TemplateLibrary::clear();
        engine::AudioClip::clearCache();
        // From here on the log holds just what spawning and the first frame report, which
        // TheyLoadWithoutFaults relies on.
        engine::Log::clear();
        for (const char* name : {"PlayerInterface", "CameraRig", "Player", "Companion"}) {
            std::string error;
            engine::TemplateRef source = engine::TemplateLibrary::get(name, error);
            ASSERT_TRUE(source) << error;
            spawned[name] = engine::instantiate(source, engine::Vector3(0.0f, 0.0f, 0.0f),
                                                engine::Quaternion::identity());
            ASSERT_NE(spawned[name], nullptr) << name;
        }
        // All four are spawned at the origin, so the bird is moved 3 m aside before the first
        // frame to keep it off the mage.
        spawned["Companion"]->transform().setPosition({-3.0f, 0.0f, 0.0f});
        frames(1, kFrame);
    }
    // An empty path means the root itself. An unknown root name throws from at(), while the path
    // below it must exist because the result of find is dereferenced.
    engine::GameObject& part(const std::string& root, const std::string& path = "") const {
        engine::GameObject* top = spawned.at(root);
        return path.empty() ? *top : *top->transform().find(path)->gameObject();
    }
    template <class T>
    T& on(const std::string& root, const std::string& path = "") const {
        return *part(root, path).getComponent<T>();
    }
    // Gives an empty string when nothing plays, so a test for a name's beginning simply fails on
    // silence.
    std::string playing(const std::string& root) const {
        const engine::AudioSource& source = on<engine::AudioSource>(root);
        return source.isPlaying() && source.clip() ? source.clip()->name() : "";
    }

    // Plain pointers to objects that the world owns; they hold good as long as a test does not
    // destroy the roots.
    std::map<std::string, engine::GameObject*> spawned;
};

TEST_F(CharacterTemplatesTest, TheyLoadWithoutFaults) {
    // front() is evaluated just when the check fails, and then the log has at least one line.
    EXPECT_TRUE(engine::Log::lines().empty()) << engine::Log::lines().front().text;
    EXPECT_EQ(part("Player").tag(), "Player");
    EXPECT_EQ(part("Companion").tag(), "Companion");
    EXPECT_EQ(part("PlayerInterface").transform().child(2)->gameObject()->name(),
              "CompanionJumpBtn");
    EXPECT_EQ(on<engine::Animator>("Player").getLayerWeight(1), 0.0f);  // the pushing layer
}

TEST_F(CharacterTemplatesTest, TheMageWalksAlongTheViewWithFootsteps) {
    stick(0.0f, 1.0f);
    bool stepped = false;
    for (int i = 0; i < 75; ++i) {
        frames(1, kFrame);
        // rfind with position 0 asks whether the name begins with "Footstep", so any clip of that
        // family counts. The result is gathered over 75 frames, 1.5 s, because a step is short and
        // may be silent at the end.
        stepped = stepped || playing("Player").rfind("Footstep", 0) == 0;
    }
    EXPECT_TRUE(stepped);
    const engine::Vector3 at = part("Player").transform().position();
    // The mage started at the origin, so the direction of its position is the direction it walked.
    // It should match the view's starting yaw of 45.
    EXPECT_NEAR(headingGap(heading(at), 45.0f), 0.0f, 3.0f);
    EXPECT_GT(at.magnitude(), 3.0f);
    EXPECT_EQ(part("CameraRig").transform().position(),
              part("Player").transform().position() + engine::Vector3(0.0f, 1.0f, 0.0f));
}

TEST_F(CharacterTemplatesTest, TheSwitchHandsTheStickToTheBirdWhoseHopCoolsDown) {
    ASSERT_TRUE(on<engine::Button>("PlayerInterface", "SwitcherController").click());
    EXPECT_TRUE(part("PlayerInterface", "CompanionJumpBtn").activeSelf());
    EXPECT_TRUE(part("PlayerInterface", "PlayerFaceCam").activeSelf());
    ASSERT_TRUE(on<engine::Button>("PlayerInterface", "CompanionJumpBtn").click());
    // Read before any frame runs: the hop blocks the next one within the click.
    EXPECT_FALSE(on<CompanionFly>("PlayerInterface").canFly);
    stick(1.0f, 0.0f);
    bool wings = false;
    for (int i = 0; i < 60; ++i) {
        frames(1, kFrame);
        wings = wings || playing("Companion").rfind("WingBeat", 0) == 0;
    }
    EXPECT_TRUE(wings);
    // The 60 frames last 1.2 s, by which time the hop must be available again.
    EXPECT_TRUE(on<CompanionFly>("PlayerInterface").canFly);
    EXPECT_EQ(part("CameraRig").transform().position(),
              part("Companion").transform().position() + engine::Vector3(0.0f, 1.0f, 0.0f));
    // The stick was held the whole time, so a mage still under control would have left the origin.
    EXPECT_NEAR(part("Player").transform().position().magnitude(), 0.0f, 0.01f);
}

TEST_F(CharacterTemplatesTest, TheMageStridesAndTheBirdHopsWhileTheyMove) {
    // The rest position is taken before the stick moves, as the reference for both the stride and
    // the return to standing.
    const engine::Vector3 footRest = part("Player", "FootL").transform().localPosition();
    stick(0.0f, 1.0f);
    float footTravel = 0.0f;
    for (int i = 0; i < 40; ++i) {
        frames(1, kFrame);
        const engine::Vector3 foot = part("Player", "FootL").transform().localPosition();
        // The foot swings back and forth, so the largest distance from rest is kept; a single
        // reading could catch it passing through the middle.
        footTravel = std::max(footTravel, std::fabs(foot.z - footRest.z));
    }
    EXPECT_EQ(on<engine::Animator>("Player").currentState(), "Run");
    EXPECT_GT(footTravel, 0.1f) << "the feet step out from under the robe";

    // The stick is let go before the switch, so the 0.2 that follows goes to the bird alone.
    release();
    ASSERT_TRUE(on<engine::Button>("PlayerInterface", "SwitcherController").click());
    stick(0.2f, 0.2f);
    // In the template the body stands at 0.525 and the face, on the head, 0.375 above it.
    float lift = 0.0f;
    for (int i = 0; i < 40; ++i) {
        frames(1, kFrame);
        const float body = part("Companion", "Body").transform().localPosition().y;
        const float face = part("Companion", "Face").transform().localPosition().y;
        // Checked on every frame, since a face that lagged behind the body would show a gap in the
        // middle of a hop even if both ended in place.
        EXPECT_NEAR(face - body, 0.375f, 1e-4f) << "the face keeps to the head";
        lift = std::max(lift, body - 0.525f);
    }
    EXPECT_EQ(on<engine::Animator>("Companion").currentState(), "Hop");
    EXPECT_GT(lift, 0.1f);
    // The stick still drives the bird, while the mage has had time to blend back from Run to Idle
    // and bring its foot to rest.
    seconds(1.0f);
    EXPECT_EQ(on<engine::Animator>("Player").currentState(), "Idle");
    EXPECT_NEAR(part("Player", "FootL").transform().localPosition().z, footRest.z, 1e-4f);
}

// Each character's round shadow lies on the surface straight under it: the ground it stands on, a
// ledge below it over a gap, smaller the further down it lies; none with nothing below.
TEST_F(CharacterTemplatesTest, AContactShadowLiesOnTheSurfaceUnderEachCharacter) {
    engine::GameObject* ledge = world->createObject("Ledge");
    ledge->transform().setPosition({40.0f, 1.5f, 0.0f});
    ledge->addComponent<engine::BoxCollider>()->setSize({4.0f, 1.0f, 4.0f});  // top at 2 m
    const struct {
        engine::Vector3 at;
        bool shown;
        float surface;
    } cases[] = {{{1.0f, 0.0f, 2.0f}, true, 0.0f},
                 {{40.0f, 6.0f, 0.5f}, true, 2.0f},
                 {{-30.0f, 3.0f, 20.0f}, true, 0.0f},
                 {{150.0f, 3.0f, 0.0f}, false, 0.0f}};
    for (const char* character : {"Player", "Companion"}) {
        for (const auto& [at, shown, surface] : cases) {
            SCOPED_TRACE(std::string(character) + " at height " + std::to_string(at.y));
            part(character).transform().setPosition(at);
            frames(1, kFrame);
            const engine::GameObject& shadow = part(character, "ContactShadow");
            EXPECT_EQ(shadow.getComponent<engine::MeshRenderer>()->enabled(), shown);
            if (!shown) {
                continue;
            }
            const engine::Vector3 feet = part(character).transform().position();
            const engine::Vector3 disc = shadow.transform().position();
            EXPECT_NEAR(disc.x, feet.x, 0.01f);
            EXPECT_NEAR(disc.z, feet.z, 0.01f);
            EXPECT_NEAR(disc.y, surface, 0.05f);
            const float diameter = shadow.getComponent<ContactShadow>()->diameter;
            const float size = shadow.transform().localScale().x;
            if (feet.y - surface > 1.0f) {
                EXPECT_LT(size, diameter);
                EXPECT_GE(size, diameter * 0.5f);
            } else {
                EXPECT_NEAR(size, diameter, 0.1f);
            }
        }
    }
}

// While a character is in the air, its landing mark lies where its path comes down: across a gap
// on the stone the hop reaches, on the floor below for a hop off a ledge; none once it stands, and
// none when the path meets nothing. The mage, steered by nobody, comes down where it lay.
TEST_F(CharacterTemplatesTest, ALandingMarkShowsWhereAHopComesDown) {
    const auto block = [this](engine::Vector3 centre, engine::Vector3 size) {
        engine::GameObject* ground = world->createObject("Block");
        ground->transform().setPosition(centre);
        ground->addComponent<engine::BoxCollider>()->setSize(size);
    };
    const struct {
        const char* what;
        engine::Vector3 from;
        engine::Vector3 velocity;
        bool marked;
        float surface;
    } cases[] = {{"across the gap", {150.6f, 1.3f, 0.0f}, {2.0f, 4.0f, 0.0f}, true, 1.0f},
                 {"off the ledge", {150.6f, 1.3f, 20.0f}, {2.0f, 3.0f, 0.0f}, true, -1.5f},
                 {"over nothing", {150.6f, 1.3f, 40.0f}, {1.0f, 3.0f, 0.0f}, false, 0.0f}};
    float along = 0.0f;  // each character hops on stones of its own
    for (const char* character : {"Player", "Companion"}) {
        // Two stones 1 m apart, their tops at 1 m; a ledge over a floor 2.5 m lower.
        block({150.0f, 0.5f, along}, {2.0f, 1.0f, 2.0f});
        block({153.0f, 0.5f, along}, {2.0f, 1.0f, 2.0f});
        block({150.0f, 0.5f, along + 20.0f}, {2.0f, 1.0f, 2.0f});
        block({152.0f, -2.0f, along + 20.0f}, {6.0f, 1.0f, 4.0f});
        engine::GameObject& mark = part(character, "LandingMark");
        const auto shown = [&mark] { return mark.getComponent<engine::MeshRenderer>()->enabled(); };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(character) + " " + c.what);
            const engine::Vector3 from = c.from + engine::Vector3(0.0f, 0.0f, along);
            part(character).transform().setPosition(from);
            on<engine::Rigidbody>(character).setVelocity(c.velocity);
            frames(12, kFrame);
            ASSERT_EQ(shown(), c.marked);
            if (!c.marked) {
                continue;
            }
            // Where the path meets the surface: from.y + vy t - g t^2 / 2 = surface.
            const float g = 9.81f;
            const float drop = from.y - c.surface;
            const float t =
                (c.velocity.y + std::sqrt(c.velocity.y * c.velocity.y + 2.0f * g * drop)) / g;
            const engine::Vector3 marked = mark.transform().position();
            EXPECT_NEAR(marked.x, from.x + c.velocity.x * t, 0.1f);
            EXPECT_NEAR(marked.y, c.surface, 0.05f);
            EXPECT_NEAR(marked.z, from.z, 0.05f);
            frames(90, kFrame);  // down by then
            if (std::string(character) == "Player") {
                const engine::Vector3 landed = part(character).transform().position();
                EXPECT_NEAR(landed.y, c.surface, 0.05f) << "it came down on the marked surface";
                EXPECT_NEAR(landed.x, marked.x, 0.3f) << "where the mark lay";
                EXPECT_FALSE(shown()) << "landed";
            }
        }
        along += 100.0f;
    }
}

TEST_F(CharacterTemplatesTest, TheBirdsSkinDressesEveryPartOfItsBody) {
    const auto skin =
        std::make_shared<const engine::Material>("skin03", engine::Color(0.2f, 0.4f, 1.0f));
    // The chapter's exit dresses the first child's renderer; the head, wings and tail follow it.
    on<engine::MeshRenderer>("Companion", "Body").setMaterial(skin);
    for (const char* path : {"Body", "Body/Head", "Body/WingL", "Body/WingR", "Body/Tail"}) {
        // Compares the shared pointers, so every part must draw this very material and not one
        // that merely looks the same. The skin was set on Body alone.
        EXPECT_EQ(on<engine::MeshRenderer>("Companion", path).drawnMaterials().front(), skin)
            << path;
    }
    // Face is a sibling of Body and not one of its children, so it keeps its own material.
    EXPECT_NE(on<engine::MeshRenderer>("Companion", "Face").drawnMaterials().front(), skin);
}

// A ground block gets a thin lip on each edge that ends at the water, of the same width whatever
// the block's scale, and none where another block goes on; the lips are only drawn.
TEST_F(CharacterTemplatesTest, GroundBlocksRimTheEdgesWhereTheGroundEnds) {
    std::string error;
    engine::TemplateRef block = engine::TemplateLibrary::get("Block", error);
    ASSERT_TRUE(block) << error;
    engine::GameObject* island = engine::instantiate(block, engine::Vector3(60.0f, 2.5f, 0.0f),
                                                     engine::Quaternion::identity());
    island->transform().setLocalScale({4.0f, 1.0f, 6.0f});
    engine::GameObject* bridge = engine::instantiate(block, engine::Vector3(63.0f, 2.9f, 0.0f),
                                                     engine::Quaternion::identity());
    bridge->transform().setLocalScale({2.0f, 0.4f, 1.5f});  // its top 0.1 m above the island's
    frames(1, kFrame);

    const auto lips = [](const engine::GameObject& ground) {
        std::vector<const engine::GameObject*> found;
        for (std::size_t i = 0; i < ground.transform().childCount(); ++i) {
            found.push_back(ground.transform().child(i)->gameObject());
        }
        return found;
    };
    EXPECT_EQ(lips(*island).size(), 3u) << "not on the side the bridge leaves from";
    EXPECT_EQ(lips(*bridge).size(), 3u) << "not on the end lying on the island";
    for (const engine::GameObject* lip : lips(*island)) {
        EXPECT_EQ(lip->getComponent<engine::Collider>(), nullptr);
        ASSERT_NE(lip->getComponent<engine::MeshRenderer>(), nullptr);
        const engine::Vector3 size = lip->transform().lossyScale();
        EXPECT_NEAR(size.y, 0.1f, 1e-4f);
        EXPECT_NEAR(std::min(size.x, size.z), 0.07f, 1e-4f);
        EXPECT_NEAR(lip->transform().position().y + size.y * 0.5f, 3.01f, 1e-3f)
            << "just over the ground's top";
    }
}

// The island's ladder from its template on the low side of a one-step rise, turned to climb along
// the view (the stick's up): the mage walks up it onto the upper cell and back down.
TEST_F(CharacterTemplatesTest, TheMageWalksUpAndDownTheIslandsLadder) {
    std::string error;
    engine::TemplateRef ladder = engine::TemplateLibrary::get("IsleLadder", error);
    ASSERT_TRUE(ladder) << error;
    const engine::Quaternion yaw = engine::Quaternion::euler(0.0f, -45.0f, 0.0f);
    const engine::Vector3 climb = yaw * engine::Vector3(1.0f, 0.0f, 0.0f);
    ASSERT_NEAR(headingGap(heading(climb), 45.0f), 0.0f, 0.1f);
    // The ladder's cell has its top at y = 1 in the piece; the ground here is at 0.
    engine::instantiate(ladder, engine::Vector3(0.0f, -1.0f, 0.0f), yaw);
    engine::GameObject* upper = world->createObject("UpperCell");
    upper->transform().setPositionAndRotation(climb * 4.0f + engine::Vector3(0.0f, 1.0f, 0.0f),
                                              yaw);
    upper->addComponent<engine::BoxCollider>()->setSize({6.0f, 2.0f, 2.0f});
    engine::Transform& mage = part("Player").transform();
    mage.setPositionAndRotation(climb * -2.0f, yaw);
    part("Companion").transform().setPosition({0.0f, 0.0f, -30.0f});
    frames(1, kFrame);

    stick(0.0f, 1.0f);
    seconds(2.0f);
    EXPECT_GT(engine::Vector3::dot(mage.position(), climb), 1.2f) << "on the upper cell";
    EXPECT_NEAR(mage.position().y, 2.0f, 0.1f);
    stick(0.0f, -1.0f);
    seconds(2.5f);
    EXPECT_LT(engine::Vector3::dot(mage.position(), climb), -1.2f) << "back at the foot";
    EXPECT_NEAR(mage.position().y, 0.0f, 0.1f);
}

// The bird, placed by the fixture as it was made, walks into a wall and is stopped there.
TEST_F(CharacterTemplatesTest, TheBirdIsStoppedByAWall) {
    ASSERT_TRUE(on<engine::Button>("PlayerInterface", "SwitcherController").click());
    const engine::Quaternion yaw = engine::Quaternion::euler(0.0f, -45.0f, 0.0f);
    const engine::Vector3 ahead = yaw * engine::Vector3(1.0f, 0.0f, 0.0f);
    const engine::Transform& bird = part("Companion").transform();
    const engine::Vector3 from = bird.position();
    engine::GameObject* wall = world->createObject("Wall");
    wall->transform().setPositionAndRotation(
        from + ahead * 2.0f + engine::Vector3(0.0f, 0.5f, 0.0f), yaw);
    wall->addComponent<engine::BoxCollider>()->setSize({0.5f, 1.0f, 4.0f});
    stick(0.0f, 1.0f);
    seconds(2.0f);
    EXPECT_LT(engine::Vector3::dot(bird.position() - from, ahead), 1.75f);
    EXPECT_GT(engine::Vector3::dot(bird.position() - from, ahead), 1.2f);
}

}  // namespace
}  // namespace game::testing
