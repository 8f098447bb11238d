#include "engine/assets/SceneBuilder.h"

#include <gtest/gtest.h>

#include "engine/assets/EngineComponents.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "tests/engine/scene/Recorder.h"
#include "tests/engine/scene/WorldFixture.h"

namespace engine::testing {
namespace {

// A component with one field of each kind that references something.
class Wiring : public Behaviour {
public:
    Ref<GameObject> target;
    Ref<Recorder> recorder;
    TemplateRef spawn;
    std::vector<float> weights;

    static void describe(TypeBuilder<Wiring>& t) {
        t.field("target", &Wiring::target)
            .field("recorder", &Wiring::recorder)
            .field("spawn", &Wiring::spawn)
            .field("weights", &Wiring::weights);
    }
};

class SceneBuilderTest : public WorldFixture {
protected:
    void SetUp() override {
        registerRecorder();
        registerEngineComponents();
        ComponentRegistry::instance().add<Wiring>("Wiring");
        WorldFixture::SetUp();
        TemplateLibrary::clear();
    }

    static SceneBuilder::Result build(const std::string& text) {
        return SceneBuilder::buildScene(Json::parse(text), "test.json");
    }
};

TEST_F(SceneBuilderTest, ReferencesResolveForwardsAndTemplatesSpawnNamedClones) {
    SceneBuilder::Result built = build(R"({
      "objects": [
        {"name": "Root", "components": [{"type": "Wiring", "target": "Later/Inner", "recorder": "Later/Inner#Recorder",
                                         "spawn": "Coin", "weights": [1, 2.5]}]},
        {"name": "Later", "position": [1, 2, 3], "children": [{"name": "Inner", "components": [{"type": "Recorder"}]}]}
      ],
      "templates": {"Coin": {"tag": "Coin", "components": [{"type": "Recorder", "label": "coin"}]}}
    })");
    ASSERT_TRUE(built.ok()) << built.error->text();
    world->adopt(std::move(built.roots));
    auto* wiring = world->find("Root")->getComponent<Wiring>();
    EXPECT_EQ(wiring->target.get(), world->find("Later/Inner"));
    EXPECT_EQ(wiring->recorder.get(), world->find("Later/Inner")->getComponent<Recorder>());
    EXPECT_EQ(wiring->weights, (std::vector<float>{1.0f, 2.5f}));

    GameObject* coin = instantiate(wiring->spawn, Vector3{4, 0, 0}, Quaternion::identity(),
                                   &world->find("Later")->transform());
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->name(), "Coin(Clone)");
    EXPECT_EQ(coin->tag(), "Coin");
    EXPECT_TRUE(coin->transform().position() == Vector3(4, 0, 0));
    EXPECT_TRUE(coin->getComponent<Recorder>()->isAwake()) << "a spawned copy is created before the call returns";
}

// A template placed in a scene brings its objects under the placement's name and pose; its own
// references find its own objects wherever it is placed, and the scene can reach into it.
TEST_F(SceneBuilderTest, PlacedTemplatesKeepTheirReferencesToThemselves) {
    SceneBuilder::Result built = build(R"({
      "objects": [
        {"name": "UI", "children": [{"template": "Panel", "name": "Left", "position": [1, 0, 0]}]},
        {"template": "Panel"},
        {"name": "Outside", "components": [{"type": "Wiring", "target": "UI/Left/Knob"}]}
      ],
      "templates": {"Panel": {"components": [{"type": "Wiring", "target": "Panel/Knob", "recorder": "Panel/Knob#Recorder"}],
                              "children": [{"name": "Knob", "components": [{"type": "Recorder"}]}]}}
    })");
    ASSERT_TRUE(built.ok()) << built.error->text();
    world->adopt(std::move(built.roots));
    GameObject* left = world->find("UI/Left");
    GameObject* right = world->find("Panel");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_TRUE(left->transform().position() == Vector3(1, 0, 0));
    EXPECT_EQ(left->getComponent<Wiring>()->target.get(), world->find("UI/Left/Knob"));
    EXPECT_EQ(right->getComponent<Wiring>()->target.get(), world->find("Panel/Knob"));
    EXPECT_EQ(right->getComponent<Wiring>()->recorder.get(), world->find("Panel/Knob")->getComponent<Recorder>());
    EXPECT_EQ(world->find("Outside")->getComponent<Wiring>()->target.get(), world->find("UI/Left/Knob"));
}

// Every fault names the file, the object path and the field, and builds nothing.
TEST_F(SceneBuilderTest, FaultsNameTheFileObjectAndField) {
    struct Case {
        const char* scene;
        const char* object;
        const char* field;
        const char* message;
    };
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "colour": 1}]})", "A", "colour", "is not a key of an object"},
        {R"({"objects": [{"name": "A", "position": [1, 2]}]})", "A", "position", "array of 3 numbers"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})", "A/B", "Nope",
         "not a known component type"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "lable": "x"}]}]})", "A", "Recorder.lable",
         "not a field of Recorder"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "label": 3}]}]})", "A", "Recorder.label",
         "expects a text"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Wiring", "target": "Missing"}]}]})", "A", "Wiring.target",
         "names no object"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Wiring", "recorder": "A#Wiring"}]}]})", "A",
         "Wiring.recorder", "no component of the expected kind"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Wiring", "spawn": "NoSuchTemplate"}]}]})", "A",
         "Wiring.spawn", "names no template"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Button", "onClick": [{"target": "A#Button", "method": "fly"}]}]}]})",
         "A", "Button.onClick", "does not have"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Button", "enabled": "yes"}]}]})", "A", "Button.enabled",
         "expects true or false"},
        {R"({"objects": [{"name": "A", "children": [{"template": "Nowhere"}]}]})", "A", "template", "names no template"},
        {R"({"objects": [{"template": "Loop"}], "templates": {"Loop": {"children": [{"template": "Loop"}]}}})",
         "(root)", "template", "too deeply"},
        {R"({"objects": [{"template": "T", "components": []}], "templates": {"T": {}}})", "(root)", "components",
         "not a key of a placed template"},
    };
    for (const Case& c : cases) {
        SceneBuilder::Result built = build(c.scene);
        ASSERT_FALSE(built.ok()) << c.scene;
        EXPECT_TRUE(built.roots.empty());
        EXPECT_EQ(built.error->file, "test.json");
        EXPECT_EQ(built.error->object, c.object) << c.scene;
        EXPECT_EQ(built.error->field, c.field) << c.scene;
        EXPECT_NE(built.error->message.find(c.message), std::string::npos) << built.error->text();
    }
}

TEST_F(SceneBuilderTest, AnUnreadableSceneFileLeavesTheSceneAsItWas) {
    open("Second");
    EXPECT_FALSE(scenes->loadScene("Nowhere")) << "only scenes of the list load";
    scenes->loadScene("Broken");
    frames(1);
    EXPECT_EQ(scenes->activeSceneName(), "Second");
    EXPECT_NE(world->find("C"), nullptr);
    ASSERT_FALSE(Log::lines().empty());
    EXPECT_NE(Log::lines().back().text.find("Broken.json"), std::string::npos) << Log::lines().back().text;
}

TEST_F(SceneBuilderTest, BackgroundLoadRisesToNinetyPercentThenCompletes) {
    open("Lifecycle");
    std::shared_ptr<AsyncOperation> load = scenes->loadSceneAsync("Second");
    std::vector<float> progress;
    while (!load->isDone) {
        frames(1);
        progress.push_back(load->progress);
        ASSERT_LT(progress.size(), 10u);
    }
    const std::vector<float> expected = {0.3f, 0.6f, 0.9f, 1.0f};
    ASSERT_EQ(progress.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(progress[i], expected[i]);
    }
    EXPECT_EQ(scenes->activeSceneName(), "Second");
}

TEST_F(SceneBuilderTest, KeptAliveObjectsSurviveASceneLoad) {
    open("Lifecycle");
    world->keepAlive(*world->find("B"));
    scenes->loadScene("Second");
    frames(1);
    EXPECT_EQ(world->find("A"), nullptr);
    EXPECT_NE(world->find("B"), nullptr);
    EXPECT_NE(world->find("C"), nullptr);
}

}  // namespace
}  // namespace engine::testing
