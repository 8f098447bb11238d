// The engine's remaining assertions: misuse that no data can cause, only code, stops a debug build
// at once with a message that says what was done wrong.
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/services/Advertising.h"
#include "engine/services/InAppReview.h"
#include "engine/text/FontAsset.h"

namespace engine::testing {
namespace {

// Twin and OtherTwin have nothing to describe; they exist so that two distinct types can claim one
// name in the registry case below.
class Twin : public Behaviour {
public:
    static void describe(TypeBuilder<Twin>&) {}
};
class OtherTwin : public Behaviour {
public:
    static void describe(TypeBuilder<OtherTwin>&) {}
};

// Each row pairs a misuse with the text its assertion must print. The callables are only stored
// while the table is built, so nothing goes wrong until the loop runs them.
TEST(InvariantDeathTest, MisuseStopsADebugBuildWithItsReason) {
#ifdef NDEBUG
    // GTEST_SKIP returns from the test, so the misuses below are not run in a build where no
    // assertion would stop them.
    GTEST_SKIP() << "assertions are compiled out of this build";
#endif
    struct Case {
        const char* misuse;
        std::function<void()> run;
        const char* message;
    };
    const Case cases[] = {
        {"a second world", [] { World first, second; }, "only one world at a time"},
        {"the world when there is none", [] { World::current(); }, "no world exists"},
        {"the advertising service of a world without one",
         [] {
             World world;
             Advertising::current();
         },
         "the world has no advertising service"},
        {"the review service of a world without one",
         [] {
             World world;
             InAppReview::current();
         },
         "the world has no review service"},
        {"a font asset of no font", [] { FontAsset::createFrom(nullptr); },
         "a font asset is generated from a loaded font"},
        {"two component types under one name",
         [] {
             // The first registration is legitimate and claims the name; the second, with a
             // different type, is the one that must stop.
             ComponentRegistry::instance().add<Twin>("Twin");
             ComponentRegistry::instance().add<OtherTwin>("Twin");
         },
         "two component types with one name"},
        {"a detached tree's root put under a scene object",
         [] {
             World world;
             GameObject loose("Loose");
             loose.transform().setParent(&world.createObject("Parent")->transform());
         },
         "place a detached tree with World::adopt"},
    };
    for (const Case& c : cases) {
        // EXPECT_DEATH runs the callable in a child process and matches the message as a regular
        // expression against its error output. Worlds and registrations made by one case therefore
        // do not reach the next.
        EXPECT_DEATH(c.run(), c.message) << c.misuse;
    }
}

}  // namespace
}  // namespace engine::testing
