/*
 * Builds small scenes from JSON text with SceneBuilder and checks either the world they produce or
 * the fault that comes back. A successful case runs one way: the text goes through the builder,
 * the result is asserted ok, its roots are moved into the fixture's world, and objects are then
 * looked up by path to inspect fields, references and transforms. The fault cases stop at the
 * result and compare its file, object, field and message. Three components declared at the top
 * give the JSON something to set, and they must be registered before a text that names them is
 * built. The closing tests load named scenes through the fixture and run frames before they look
 * at the outcome.
 */
#include <filesystem>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "engine/EngineComponents.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/FileSystem.h"
#include "engine/reflect/JsonCodec.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

#include "tests/engine/scene/Recorder.h"
#include "tests/engine/scene/WorldFixture.h"

namespace engine::testing {
namespace {

// A component with one field of each kind that references something.
class Wiring : public Behaviour {
public:
    // Data writes this as an object path, such as "Later/Inner".
    Ref<GameObject> target;
    // Data writes this as a path and a type, "Later/Inner#Recorder". The type must fit the field:
    // "A#Wiring" is refused here even though that component exists.
    Ref<Recorder> recorder;
    // Data gives the key of an entry in "templates"; a key that is not there is a fault when the
    // scene is built, not when the template is spawned.
    TemplateRef spawn;
    std::vector<float> weights;

    // These names are the JSON keys, and faults repeat them after the type name, as in
    // "Wiring.target". Renaming one means changing the scene texts and the fault table with it.
    static void describe(TypeBuilder<Wiring>& t) {
        t.field("target", &Wiring::target)
            .field("recorder", &Wiring::recorder)
            .field("spawn", &Wiring::spawn)
            .field("weights", &Wiring::weights);
    }
};

// A component that cannot work without a body on its object.
class Rider : public Behaviour {
public:
    // No fields are described, so data gives just the type. The requirement alone makes a build
    // fail when the object has no Rigidbody.
    static void describe(TypeBuilder<Rider>& t) { t.require<Rigidbody>(); }
};

// A component whose scene must say where it leads; a template may leave that to its placements.
class Exit : public Behaviour {
public:
    std::string scene;
    Ref<GameObject> arrival;

    static void describe(TypeBuilder<Exit>& t) {
        // Each field carries its own required(). Setting one to null counts as leaving it unset,
        // so "arrival": null ends in the same "is required" fault as no key at all.
        t.field("scene", &Exit::scene).required().field("arrival", &Exit::arrival).required();
    }
};

// Gives every test a fresh run of the world fixture's set-up, the registered test components and a
// short way to build a scene from text.
class SceneBuilderTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        registerRecorder();
        // The string is what "type" must say in the data. A name that is not registered fails the
        // build with "not a known component type", so a new test component needs a line here too.
        ComponentRegistry::instance().add<Wiring>("Wiring");
        ComponentRegistry::instance().add<Rider>("Rider");
        ComponentRegistry::instance().add<Exit>("Exit");
    }

    // The second argument is the file name that faults report, and the fault table compares
    // against it. The text is already parsed when the builder receives it, so faults in the text
    // itself are tested through buildSceneFile instead.
    static SceneBuilder::Result build(const std::string& text) {
        return SceneBuilder::buildScene(Json::parse(text), "test.json");
    }
};

TEST_F(SceneBuilderTest, ReferencesResolveForwardsAndTemplatesSpawnNamedClones) {
    // Root comes first and refers to Later/Inner, which is listed after it. Its references can
    // therefore resolve only once the later objects exist, not while Root is being read.
    SceneBuilder::Result built = build(R"({
      "objects": [
        {"name": "Root", "components": [{"type": "Wiring", "target": "Later/Inner", "recorder": "Later/Inner#Recorder",
                                         "spawn": "Coin", "weights": [1, 2.5]}]},
        {"name": "Later", "position": [1, 2, 3], "children": [{"name": "Inner", "components": [{"type": "Recorder"}]}]}
      ],
      "templates": {"Coin": {"tag": "Coin", "components": [{"type": "Recorder", "label": "coin"}]}}
    })");
    // The streamed text is evaluated only when the assertion fails, so the error is not
    // dereferenced after a successful build.
    ASSERT_TRUE(built.ok()) << built.error->text();
    // The roots leave the result here and belong to the world from now on. The lookups below
    // search the world, so they have to come after this line.
    world->adopt(std::move(built.roots));
    auto* wiring = world->find("Root")->getComponent<Wiring>();
    EXPECT_EQ(wiring->target.get(), world->find("Later/Inner"));
    EXPECT_EQ(wiring->recorder.get(), world->find("Later/Inner")->getComponent<Recorder>());
    EXPECT_EQ(wiring->weights, (std::vector<float>{1.0f, 2.5f}));

    // The parent stands at (1, 2, 3), yet the copy is expected at (4, 0, 0): the position passed
    // is a world position. Taken relative to the parent it would end at (5, 2, 3).
    GameObject* coin = instantiate(wiring->spawn, Vector3{4, 0, 0}, Quaternion::identity(),
                                   &world->find("Later")->transform());
    ASSERT_NE(coin, nullptr);
    // The template gives no "name", so its key "Coin" serves as one, and spawning adds "(Clone)".
    EXPECT_EQ(coin->name(), "Coin(Clone)");
    EXPECT_EQ(coin->tag(), "Coin");
    EXPECT_TRUE(coin->transform().position() == Vector3(4, 0, 0));
    EXPECT_TRUE(coin->getComponent<Recorder>()->isAwake())
        << "a spawned copy is created before the call returns";
}

// An object may carry several components of one type (a platform's way out and its way back);
// data names a later one by its place among them, and writes it back the same way.
TEST_F(SceneBuilderTest, ALaterComponentOfATypeIsNamedByItsPlace) {
    // A Button stands between the two Recorders to show that the index counts components of the
    // named type alone: "back" is third in the list but is still Recorder[1].
    SceneBuilder::Result built = build(R"({"objects": [
        {"name": "Root", "components": [{"type": "Wiring", "recorder": "Inner#Recorder[1]"}]},
        {"name": "Inner", "components": [{"type": "Recorder", "label": "out"}, {"type": "Button"},
                                         {"type": "Recorder", "label": "back"}]}
    ]})");
    ASSERT_TRUE(built.ok()) << built.error->text();
    world->adopt(std::move(built.roots));
    const auto recorders = world->find("Inner")->getComponents<Recorder>();
    const Ref<Recorder>& recorder = world->find("Root")->getComponent<Wiring>()->recorder;
    EXPECT_EQ(recorder.get(), recorders[1]);
    // Writing back adds an index just where it is needed. The second Recorder becomes
    // "Inner#Recorder[1]", while the first stays "Inner#Recorder" with no [0].
    EXPECT_EQ(toJson(Ref<Recorder>(recorder)), "Inner#Recorder[1]");
    EXPECT_EQ(toJson(Ref<Recorder>(recorders[0])), "Inner#Recorder");
}

// A required sibling may come before or after the component that needs it.
TEST_F(SceneBuilderTest, RequiredSiblingsMayStandInAnyOrder) {
    // The object After lists its Rider before the Rigidbody, so a check made as each component is
    // added would reject it. The siblings have to be checked once the whole list is known.
    SceneBuilder::Result built = build(R"({"objects": [
        {"name": "Before", "components": [{"type": "Rigidbody"}, {"type": "Rider"}]},
        {"name": "After", "components": [{"type": "Rider"}, {"type": "Rigidbody"}]}
    ]})");
    ASSERT_TRUE(built.ok()) << built.error->text();
}

// A template placed in a scene brings its objects under the placement's name and pose; its own
// references find its own objects wherever it is placed, and the scene can reach into it.
TEST_F(SceneBuilderTest, PlacedTemplatesKeepTheirReferencesToThemselves) {
    // Panel is placed twice, as Left under UI and under its own name at the top. Its references
    // start with "Panel", which in the scene as a whole is the path of the second placement, so
    // looking them up there would make Left point at the other copy's Knob.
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
    // Left was renamed and lies below UI, but the template's "Panel/Knob" still leads to the Knob
    // inside Left.
    EXPECT_EQ(left->getComponent<Wiring>()->target.get(), world->find("UI/Left/Knob"));
    EXPECT_EQ(right->getComponent<Wiring>()->target.get(), world->find("Panel/Knob"));
    EXPECT_EQ(right->getComponent<Wiring>()->recorder.get(),
              world->find("Panel/Knob")->getComponent<Recorder>());
    // From the scene, the path uses the placement's name, so it is UI/Left/Knob and not
    // UI/Panel/Knob.
    EXPECT_EQ(world->find("Outside")->getComponent<Wiring>()->target.get(),
              world->find("UI/Left/Knob"));
}

// Overrides change one placement only. They reach objects by path inside the template (as it built
// them, whatever another override renames), through templates placed within it too (the outermost
// placement winning), and their references are read where the placement is written: a scene's in
// the scene, a template's inside that template.
TEST_F(SceneBuilderTest, OverridesChangeOnePlacementOfATemplate) {
    // Changed carries the overrides and Plain has none, so Plain shows that the shared template
    // itself was left alone. A key is a path, then optionally #Type or #Type[N], then a dot and
    // the field. An empty path means the template's root, as in "#Recorder.label".
    SceneBuilder::Result built = build(R"({
      "objects": [
        {"name": "Target", "components": [{"type": "Wiring", "target": "Changed/Gauge/Face"}]},
        {"template": "Panel", "name": "Changed", "overrides": {
          "#Recorder.label": "root", "Knob#Recorder.label": "knob", "Knob#Recorder.enabled": false,
          "Knob#Wiring.target": "Target", "Knob#Wiring.weights": [3], "Knob.position": [0, 2, 0],
          "Knob.active": false, "Knob.tag": "Handle", "Knob#Recorder[1].label": "knob 2", "Dial.name": "Gauge",
          "Dial/Face#Recorder.label": "outer"}},
        {"template": "Panel", "name": "Plain"}
      ],
      "templates": {
        "Panel": {"components": [{"type": "Recorder", "label": "panel"}], "children": [
          {"name": "Knob", "components": [{"type": "Recorder", "label": "plain"},
                                          {"type": "Wiring", "target": "Panel", "weights": [1, 2]},
                                          {"type": "Recorder", "label": "plain 2"}]},
          {"template": "Dial", "overrides": {"Face#Recorder.label": "inner", "#Wiring.target": "Panel/Knob"}}]},
        "Dial": {"components": [{"type": "Wiring"}],
                 "children": [{"name": "Face", "components": [{"type": "Recorder"}]}]}
      }
    })");
    ASSERT_TRUE(built.ok()) << built.error->text();
    world->adopt(std::move(built.roots));
    // Objects by path, inactive ones too, and what their components hold.
    auto at = [&](std::string_view path) -> GameObject* {
        // Splits at the first slash only: "Changed/Gauge/Face" gives the root "Changed" and the
        // rest "Gauge/Face", which is then searched from the root's transform. An override makes
        // Knob inactive, and this way it is still found.
        const auto slash = path.find('/');
        GameObject* root = world->find(std::string(path.substr(0, slash)));
        // Without a slash the root is the answer. Going on would also be wrong because npos + 1
        // wraps to 0, and the whole path would then be searched for below the root.
        if (root == nullptr || slash == std::string_view::npos) {
            return root;
        }
        Transform* found = root->transform().find(path.substr(slash + 1));
        return found != nullptr ? found->gameObject() : nullptr;
    };
    auto recorder = [&](std::string_view path) -> Recorder* {
        GameObject* object = at(path);
        return object != nullptr ? object->getComponent<Recorder>() : nullptr;
    };
    auto wiring = [&](std::string_view path) -> Wiring* {
        GameObject* object = at(path);
        return object != nullptr ? object->getComponent<Wiring>() : nullptr;
    };
    auto label = [&](std::string_view path) -> std::string {
        const Recorder* r = recorder(path);
        return r != nullptr ? r->label : "(no recorder)";
    };
    auto target = [&](std::string_view path) -> GameObject* {
        const Wiring* w = wiring(path);
        return w != nullptr ? w->target.get() : nullptr;
    };
    // A missing Wiring gives an empty list, which differs from both lists expected below.
    auto weights = [&](std::string_view path) -> std::vector<float> {
        const Wiring* w = wiring(path);
        return w != nullptr ? w->weights : std::vector<float>{};
    };

    GameObject* knob = at("Changed/Knob");
    ASSERT_NE(knob, nullptr);
    const Recorder* knobRecorder = recorder("Changed/Knob");
    ASSERT_NE(knobRecorder, nullptr);
    EXPECT_EQ(label("Changed"), "root");
    EXPECT_EQ(label("Changed/Knob"), "knob");
    EXPECT_FALSE(knobRecorder->enabled());
    // getComponent gives the first Recorder, so the second is reached by its place in the full
    // list: Recorder, Wiring, Recorder, hence index 2. The size is asserted first because that
    // index would otherwise read past the end.
    const auto& knobParts = knob->components();
    ASSERT_EQ(knobParts.size(), 3u);
    const auto* secondRecorder = dynamic_cast<const Recorder*>(knobParts[2].get());
    ASSERT_NE(secondRecorder, nullptr);
    EXPECT_EQ(secondRecorder->label, "knob 2");
    // "Target" is written in the scene and means the scene's object. Read inside Panel it would
    // name nothing, since Panel has no object of that name.
    EXPECT_EQ(target("Changed/Knob"), at("Target"));
    // An override replaces the whole list. [3] over [1, 2] leaves one value, not 3 followed by 2.
    EXPECT_EQ(weights("Changed/Knob"), std::vector<float>{3.0f});
    EXPECT_TRUE(knob->transform().localPosition() == Vector3(0, 2, 0));
    EXPECT_FALSE(knob->activeSelf());
    EXPECT_EQ(knob->tag(), "Handle");
    // Panel sets this label to "inner" and the scene sets it to "outer", and the scene wins. Its
    // key says Dial/Face although the same placement renames Dial to Gauge: override paths go by
    // the names the template gave, whatever order the keys stand in.
    EXPECT_EQ(label("Changed/Gauge/Face"), "outer");
    // This target comes from Panel's own override, "Panel/Knob", which is read inside Panel. It
    // leads to the Knob of the same placement, here Changed and further down Plain.
    EXPECT_EQ(target("Changed/Gauge"), knob);
    // References, unlike override paths, go by the final names, so the scene has to write Gauge
    // here and not Dial.
    EXPECT_EQ(target("Target"), at("Changed/Gauge/Face"));

    const Recorder* plainKnob = recorder("Plain/Knob");
    ASSERT_NE(plainKnob, nullptr);
    // What follows are the template's own values. The one exception is the label of Dial's Face,
    // where Panel's override "inner" applies because no outer placement replaces it.
    EXPECT_EQ(label("Plain"), "panel");
    EXPECT_EQ(label("Plain/Knob"), "plain");
    EXPECT_TRUE(plainKnob->enabled());
    EXPECT_EQ(target("Plain/Knob"), at("Plain"));
    EXPECT_EQ(weights("Plain/Knob"), (std::vector<float>{1.0f, 2.0f}));
    EXPECT_EQ(label("Plain/Dial/Face"), "inner");
    EXPECT_EQ(target("Plain/Dial"), at("Plain/Knob"));
}

// A placement adds children and components to the template's root or to an object inside it
// (also inside a template it places), after the template's own, so the template's child indices
// hold; what it adds reads references where the placement is written, and overrides may name it.
// A template extending another does the same as a file of its own, and a placement of it may
// override and add again.
TEST_F(SceneBuilderTest, PlacementsAndVariantsAddChildrenAndComponents) {
    // Grown keys its additions by the path of the object that receives them, with "" for the root;
    // a plain list, as on LongPanel, goes to the root. LongPanel extends Panel, so placing it
    // stacks three layers: Panel, then the variant, then the placement.
    SceneBuilder::Result built = build(R"({
      "objects": [
        {"name": "Target"},
        {"template": "Panel", "name": "Grown",
         "addChildren": {"": [{"name": "Extra"}], "Dial": [{"template": "Dial", "name": "Inner"}]},
         "addComponents": {"Knob": [{"type": "Wiring", "target": "Target"}], "Dial/Face": [{"type": "Wiring"}]},
         "overrides": {"Dial/Inner/Face#Recorder.label": "deep", "Dial/Face#Wiring.target": "Grown/Extra"}},
        {"template": "LongPanel", "overrides": {"#Recorder.label": "placed"}, "addChildren": [{"name": "Last"}]}
      ],
      "templates": {
        "Panel": {"components": [{"type": "Recorder", "label": "panel"}],
                  "children": [{"name": "Knob", "components": [{"type": "Recorder"}]}, {"template": "Dial"}]},
        "Dial": {"components": [{"type": "Wiring", "target": "Dial/Face"}],
                 "children": [{"name": "Face", "components": [{"type": "Recorder"}]}]},
        "LongPanel": {"extends": "Panel", "scale": [1, 1, 2], "overrides": {"#Recorder.label": "long"},
                      "addChildren": [{"name": "Tail", "components": [{"type": "Wiring", "target": "LongPanel/Knob"}]}]}
      }
    })");
    ASSERT_TRUE(built.ok()) << built.error->text();
    world->adopt(std::move(built.roots));
    // Returns the names in child order, so the comparisons below check the order as well as which
    // children exist.
    auto childNames = [](GameObject* object) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < object->transform().childCount(); ++i) {
            names.push_back(object->transform().child(i)->gameObject()->name());
        }
        return names;
    };
    GameObject* grown = world->find("Grown");
    ASSERT_NE(grown, nullptr);
    // Knob and Dial keep indices 0 and 1, and Extra follows them. Code that reaches a template's
    // child by index would break if additions came first.
    EXPECT_EQ(childNames(grown), (std::vector<std::string>{"Knob", "Dial", "Extra"}));
    EXPECT_EQ(childNames(world->find("Grown/Dial")), (std::vector<std::string>{"Face", "Inner"}));
    const auto& knobParts = world->find("Grown/Knob")->components();
    ASSERT_EQ(knobParts.size(), 2u);
    EXPECT_NE(dynamic_cast<Recorder*>(knobParts[0].get()), nullptr) << "the template's own first";
    EXPECT_EQ(world->find("Grown/Knob")->getComponent<Wiring>()->target.get(),
              world->find("Target"));
    // The Wiring was added to Face without a target, and an override of the same placement then
    // fills it in. Additions must therefore be in place before overrides are applied.
    EXPECT_EQ(world->find("Grown/Dial/Face")->getComponent<Wiring>()->target.get(),
              world->find("Grown/Extra"));
    // Inner is a second Dial placed inside the first one. Its own "Dial/Face" must find its own
    // Face, not the one belonging to the Dial around it.
    EXPECT_EQ(world->find("Grown/Dial/Inner")->getComponent<Wiring>()->target.get(),
              world->find("Grown/Dial/Inner/Face"));
    // The override's path passes through Inner, which exists only because this placement added it.
    EXPECT_EQ(world->find("Grown/Dial/Inner/Face")->getComponent<Recorder>()->label, "deep");

    GameObject* variant = world->find("LongPanel");
    ASSERT_NE(variant, nullptr) << "a variant keeps its own name";
    // The layers show in the order: Knob and Dial from Panel, Tail from the variant, Last from the
    // placement.
    EXPECT_EQ(childNames(variant), (std::vector<std::string>{"Knob", "Dial", "Tail", "Last"}));
    // The label goes from "panel" to "long" in the variant and to "placed" in the scene.
    EXPECT_EQ(variant->getComponent<Recorder>()->label, "placed") << "the placement wins";
    // The placement gives no scale, so the variant's stays.
    EXPECT_TRUE(variant->transform().localScale() == Vector3(1, 1, 2));
    // Knob is inherited from Panel, yet Tail reaches it as "LongPanel/Knob": within a variant,
    // paths start with the variant's name.
    EXPECT_EQ(world->find("LongPanel/Tail")->getComponent<Wiring>()->target.get(),
              world->find("LongPanel/Knob"));
    EXPECT_EQ(world->find("Panel"), nullptr) << "the variant's objects are its own";
}

// A required field may stay unset in a template, which is checked on its own; the scene placing it
// sets it (the fault table has the scenes that do not).
TEST_F(SceneBuilderTest, RequiredFieldsAreSetWhereTheTemplateIsPlaced) {
    // Door sets neither of its two required fields, and the overrides supply both. The check that
    // counts has to come after the overrides, or this scene would be refused.
    SceneBuilder::Result built = build(R"({
      "objects": [{"name": "Start"}, {"template": "Door", "overrides": {"#Exit.scene": "Next", "#Exit.arrival": "Start"}}],
      "templates": {"Door": {"components": [{"type": "Exit"}]}}
    })");
    ASSERT_TRUE(built.ok()) << built.error->text();
}

// Templates that each place the next one twice, depth levels deep: 2^depth objects at the bottom.
std::string doublingTemplates(int depth) {
    // The text grows by one entry per level while the objects double. A depth of 2 gives 1 + 2 + 4
    // = 7 objects.
    std::string templates;
    for (int i = 0; i < depth; ++i) {
        // Level i places this template twice. The second placement is named "Other", so the two
        // siblings do not share a name.
        const std::string next = "T" + std::to_string(i + 1);
        templates += "\"T" + std::to_string(i) + "\": {\"children\": [{\"template\": \"" + next +
                     "\"}, {\"template\": \"" + next + "\", \"name\": \"Other\"}]}, ";
    }
    // The last template is written empty to end the chain. Without it the deepest placements would
    // name a template that does not exist.
    return R"({"objects": [{"template": "T0"}], "templates": {)" + templates + "\"T" +
           std::to_string(depth) + "\": {}}}";
}

// A scene placing the template Panel (a root and its child Knob) under UI as Left, with overrides.
std::string overriding(const std::string& overrides) {
    // The argument is pasted between the braces of "overrides", so pass "key": value pairs without
    // braces around them.
    return R"({"objects": [{"name": "UI", "children": [{"template": "Panel", "name": "Left", "overrides": {)" +
           overrides +
           R"(}}]}], "templates": {"Panel": {"children": [{"name": "Knob", "components": [
           {"type": "Recorder"}, {"type": "Wiring"}]}]}}})";
}

// The scene above, with additions on the placement instead of overrides.
std::string adding(const std::string& additions) {
    // The argument is pasted among the placement's own keys, so it has to bring its key with it,
    // such as "addComponents": [...].
    return R"({"objects": [{"name": "UI", "children": [{"template": "Panel", "name": "Left", )" +
           additions +
           R"(}]}], "templates": {"Panel": {"children": [{"name": "Knob", "components": [
           {"type": "Recorder"}, {"type": "Wiring"}]}]}}})";
}

// Every fault names the file, the object path and the field, and builds nothing.
TEST_F(SceneBuilderTest, FaultsNameTheFileObjectAndField) {
    struct Case {
        std::string scene;
        // Compared exactly. "(root)" is expected where the entry at fault is one in "objects" that
        // gives no name, and an empty text where the fault concerns the scene as a whole.
        const char* object;
        // Compared exactly too. It may be a plain key, a component type, Type.field or an
        // override's whole key as it was written.
        const char* field;
        // Searched for inside the message, so the wording around it may change without breaking
        // the case.
        const char* message;
    };
    // Near neighbours tell similar faults apart. With one Recorder on A, "A#Recorder[1]" reads
    // correctly but finds nothing, while "A#Recorder[one]" cannot be read as a component's name at
    // all, and each has its own message.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "colour": 1}]})", "A", "colour",
         "is not a key of an object"},
        {R"({"objects": [{"name": "A", "position": [1, 2]}]})", "A", "position",
         "array of 3 numbers"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
         "A/B", "Nope", "not a known component type"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "lable": "x"}]}]})", "A",
         "Recorder.lable", "not a field of Recorder"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "label": 3}]}]})", "A",
         "Recorder.label", "expects a text"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Wiring", "target": "Missing"}]}]})",
         "A", "Wiring.target", "names no object"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Wiring", "recorder": "A#Wiring"}]}]})",
         "A", "Wiring.recorder", "no component of the expected kind"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Wiring", "recorder": "A#Recorder[1]"}, {"type": "Recorder"}]}]})",
         "A", "Wiring.recorder", "no component of the expected kind"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Wiring", "recorder": "A#Recorder[one]"}]}]})",
         "A", "Wiring.recorder", "does not name a component"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Wiring", "spawn": "NoSuchTemplate"}]}]})",
         "A", "Wiring.spawn", "names no template"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Button", "onClick": [{"target": "A#Button", "method": "fly"}]}]}]})",
         "A", "Button.onClick", "does not have"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Button", "enabled": "yes"}]}]})",
         "A", "Button.enabled", "expects true or false"},
        {R"({"objects": [{"name": "A", "children": [{"template": "Nowhere"}]}]})", "A", "template",
         "names no template"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Rider"}]}]}]})",
         "A/B", "Rider", "needs a Rigidbody on the same object"},
        {R"({"objects": [{"template": "Loop"}], "templates": {"Loop": {"children": [{"template": "Loop"}]}}})",
         "(root)", "template", "too deeply"},
        {R"({"objects": [{"template": "T", "components": []}], "templates": {"T": {}}})", "(root)",
         "components", "not a key of a placed template"},
        {R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "mesh": "nosuchmesh"}]}]})",
         "A", "MeshRenderer.mesh", "names no mesh: \"nosuchmesh\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "mesh": "../box"}]}]})",
         "A", "MeshRenderer.mesh", "must stay inside its folder"},
        // Overrides: the placement and the override's key.
        {overriding(R"("Knob#Recorder.label": 3)"), "UI/Left", "Knob#Recorder.label",
         "expects a text"},
        {overriding(R"("Knob#Wiring.target": "Nowhere")"), "UI/Left", "Knob#Wiring.target",
         "names no object"},
        {overriding(R"("Knob#Recorder.lable": "x")"), "UI/Left", "Knob#Recorder.lable",
         "not a field of Recorder"},
        {overriding(R"("Knob#Recorder.enabled": 1)"), "UI/Left", "Knob#Recorder.enabled",
         "expects true or false"},
        {overriding(R"("Knop#Recorder.label": "x")"), "UI/Left", "Knop#Recorder.label",
         "names no object \"Knop\" inside the template \"Panel\""},
        {overriding(R"("Knob#Recorderr.label": "x")"), "UI/Left", "Knob#Recorderr.label",
         "unknown component type: \"Recorderr\""},
        {overriding(R"("#Recorder.label": "x")"), "UI/Left", "#Recorder.label",
         "the template's root has no Recorder"},
        {overriding(R"("Knob#Recorder[1].label": "x")"), "UI/Left", "Knob#Recorder[1].label",
         "\"Knob\" has no Recorder[1] component"},
        {overriding(R"("Knob#Recorder[one].label": "x")"), "UI/Left", "Knob#Recorder[one].label",
         "expected \"path#Type.field\" or \"path#Type[N].field\""},
        {overriding(R"("Knob#Recorder": "x")"), "UI/Left", "Knob#Recorder",
         "expected \"path#Type.field\""},
        {overriding(R"("Knob.colour": "x")"), "UI/Left", "Knob.colour",
         "not a key an override may set"},
        {overriding(R"("Knob.position": [1, 2])"), "UI/Left", "Knob.position",
         "array of 3 numbers"},
        {overriding(R"(".position": [1, 2, 3])"), "UI/Left", ".position", "beside \"template\""},
        // The template's own references name its objects by the names it gives them.
        {R"({"objects": [{"template": "T", "overrides": {"Knob.name": "Handle"}}], "templates": {"T": {
            "components": [{"type": "Wiring", "target": "T/Knob"}], "children": [{"name": "Knob"}]}}})",
         "T", "Wiring.target", "names no object: \"T/Knob\""},
        {R"({"objects": [{"template": "T", "overrides": []}], "templates": {"T": {}}})", "(root)",
         "overrides", "expects an object"},
        // What a placement adds: faults name the object it goes to, or the addition's key.
        {adding(R"("addComponents": {"Knob": [{"type": "Recorder", "lable": "x"}]})"),
         "UI/Left/Knob", "Recorder.lable", "not a field of Recorder"},
        {adding(R"("addComponents": [{"type": "Wiring", "target": "Nowhere"}])"), "UI/Left",
         "Wiring.target", "names no object"},
        {adding(R"("addChildren": {"Knob": [{"name": "X", "colour": 1}]})"), "UI/Left/Knob/X",
         "colour", "is not a key of an object"},
        {adding(R"("addChildren": {"Knop": [{"name": "X"}]})"), "UI/Left", "addChildren.Knop",
         "names no object \"Knop\" inside the template \"Panel\""},
        {adding(R"("addChildren": {"Knob": {"name": "X"}})"), "UI/Left", "addChildren.Knob",
         "expects an array"},
        {adding(R"("addComponents": 3)"), "UI/Left", "addComponents", "expects an array"},
        {R"({"objects": [{"extends": "T"}], "templates": {"T": {}}})", "(root)", "extends",
         "only a template's root may extend"},
        {R"({"objects": [{"template": "V"}], "templates": {"T": {}, "V": {"extends": "T", "children": []}}})",
         "(root)", "template", "is not a key of a placed template (expected extends"},
        // A required field left unset, or set to nothing, in the scene.
        {R"({"objects": [{"name": "A"}, {"template": "Door", "name": "Gate", "overrides": {"#Exit.arrival": "A"}}],
            "templates": {"Door": {"components": [{"type": "Exit"}]}}})",
         "Gate", "Exit.scene", "is required"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Exit", "scene": "Next", "arrival": null}]}]}]})",
         "A/B", "Exit.arrival", "is required"},
        // Refused before a single object is built: twenty levels would make a million objects.
        {doublingTemplates(20), "", "objects",
         "expands to more than 100000 objects (through the templates \"T0\" > \"T1\" > \"T2\" > "
         "\"T3\" > \"T4\")"},
    };
    for (const Case& c : cases) {
        SceneBuilder::Result built = build(c.scene);
        // An assertion ends the test at the first scene that builds, because the lines below read
        // an error that would not be there. The scene is cut to 200 characters since the doubling
        // one is long.
        ASSERT_FALSE(built.ok()) << c.scene.substr(0, 200);
        // No partly built roots may come back beside an error.
        EXPECT_TRUE(built.roots.empty());
        EXPECT_EQ(built.error->file, "test.json");
        EXPECT_EQ(built.error->object, c.object) << c.scene.substr(0, 200);
        EXPECT_EQ(built.error->field, c.field) << c.scene.substr(0, 200);
        EXPECT_NE(built.error->message.find(c.message), std::string::npos) << built.error->text();
    }
}

// Deep but small: each template of the file is checked once, however many builds reach it.
TEST_F(SceneBuilderTest, ALongChainOfTemplatesPlacingEachOtherLoads) {
    std::string templates;
    // The chain runs from L0 to L60, which makes 61 objects. A template that places itself is
    // refused as nested "too deeply", so that limit has to stay above this depth.
    constexpr int kLevels = 60;
    for (int i = 0; i < kLevels; ++i) {
        templates += "\"L" + std::to_string(i) + "\": {\"children\": [{\"template\": \"L" +
                     std::to_string(i + 1) + "\"}]}, ";
    }
    // The last level is an empty template, so the chain ends there.
    SceneBuilder::Result built = build(R"({"objects": [{"template": "L0"}], "templates": {)" +
                                       templates + "\"L" + std::to_string(kLevels) + "\": {}}}");
    ASSERT_TRUE(built.ok()) << built.error->text();
    int depth = 0;
    // Follows the first child down and counts steps, not objects, which is why 61 objects give 60.
    // The roots stay in the result here because nothing needs the world.
    for (const Transform* t = &built.roots.front()->transform(); t->childCount() > 0;
         t = t->child(0)) {
        ++depth;
    }
    EXPECT_EQ(depth, kLevels);
}

// Faults in the text itself, numbers too large for any type among them, name the place in the file.
TEST_F(SceneBuilderTest, UnreadableTextNamesTheLineAndColumn) {
    const std::filesystem::path file = testFolder / "Faulty.json";
    struct Case {
        std::string text;
        const char* message;
    };
    // The brackets match, so this is refused for its depth and not for its syntax.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The columns can be worked out. The number 1e999 starts at column 48 of its line, and the
    // unclosed text has 27 characters, so its fault is at column 28. In the deep text three braces
    // are open when the brackets begin at column 42; the 510th bracket, at column 551, is then
    // level 513, the first beyond 512.
    const Case cases[] = {
        {"{\"objects\": [{\"name\": \"A\",\n  \"components\": [{\"type\": \"Rigidbody\", \"mass\": "
         "1e999}]}]}",
         "is not valid JSON (line 2, column 48: number overflow parsing '1e999')"},
        {"{\"objects\": [{\"name\": \"A\"}]", "is not valid JSON (line 1, column 28: syntax error"},
        {"{\"objects\": [{\"name\": \"\xff\"}]}", "ill-formed UTF-8"},
        {"{\"objects\": [], \"templates\": {\"T\": {\"x\": " + deep + "}}}",
         "is not valid JSON (line 1, column 551: arrays and objects nest more than 512 levels "
         "deep)"},
    };
    for (const Case& c : cases) {
        // Creates the folder before the first write; for the later cases it already exists and the
        // call changes nothing.
        std::filesystem::create_directories(file.parent_path());
        // The result is false when the write succeeded. Without this check a failed write could
        // pass for a fault in the text.
        ASSERT_FALSE(FileSystem::writeAtomically(file.string(), c.text));
        SceneBuilder::Result built = SceneBuilder::buildSceneFile(file.string());
        ASSERT_FALSE(built.ok()) << c.text.substr(0, 100);
        // The fault carries the path just as it was passed in, where scenes built from text report
        // "test.json".
        EXPECT_EQ(built.error->file, file.string());
        EXPECT_NE(built.error->message.find(c.message), std::string::npos) << built.error->text();
    }
}

TEST_F(SceneBuilderTest, AnUnreadableSceneFileLeavesTheSceneAsItWas) {
    open("Second");
    // A name that is not on the list is turned down by the call itself, with no frame needed.
    EXPECT_FALSE(scenes->loadScene("Nowhere")) << "only scenes of the list load";
    // The failure is looked for after a frame has run: Second is still active with its object C,
    // and the log names the file.
    scenes->loadScene("Broken");
    frames(1);
    EXPECT_EQ(scenes->activeSceneName(), "Second");
    EXPECT_NE(world->find("C"), nullptr);
    // Asserted because back() on an empty list is undefined.
    ASSERT_FALSE(Log::lines().empty());
    EXPECT_NE(Log::lines().back().text.find("Broken.json"), std::string::npos)
        << Log::lines().back().text;
}

TEST_F(SceneBuilderTest, BackgroundLoadRisesToNinetyPercentThenCompletes) {
    open("Lifecycle");
    std::shared_ptr<AsyncOperation> load = scenes->loadSceneAsync("Second");
    std::vector<float> progress;
    while (!load->isDone) {
        frames(1);
        // Read once after each frame, so the number of entries is also the number of frames the
        // load took.
        progress.push_back(load->progress);
        // Ends the test if the load never finishes; the loop would otherwise run forever.
        ASSERT_LT(progress.size(), 10u);
    }
    // Three steps of 0.3 and a last one that completes, four frames in all. Changing the pace of
    // loading means changing this list.
    const std::vector<float> expected = {0.3f, 0.6f, 0.9f, 1.0f};
    ASSERT_EQ(progress.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Compared with a tolerance, since a sum of steps need not equal the literal bit for bit.
        EXPECT_FLOAT_EQ(progress[i], expected[i]);
    }
    EXPECT_EQ(scenes->activeSceneName(), "Second");
}

TEST_F(SceneBuilderTest, KeptAliveObjectsSurviveASceneLoad) {
    open("Lifecycle");
    // Has to come before the load, as the frame below already replaces the scene.
    world->keepAlive(*world->find("B"));
    scenes->loadScene("Second");
    frames(1);
    // A was not kept and goes with the old scene, B stays, and C arrives with Second.
    EXPECT_EQ(world->find("A"), nullptr);
    EXPECT_NE(world->find("B"), nullptr);
    EXPECT_NE(world->find("C"), nullptr);
}

}  // namespace
}  // namespace engine::testing
