/*
 * Checks that one field description of a record drives both writing to JSON and reading back. The
 * first test sends records through write and then read and expects them equal; the second feeds
 * faulty data to read and expects an error text and an untouched record. An empty error text means
 * success.
 */
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "engine/reflect/LoadContext.h"
#include "engine/reflect/RecordFields.h"

namespace engine::testing {
namespace {

// Returns an empty text to accept the value, or the end of an error sentence; the reader puts the
// quoted key in front, giving "speed" must be above 0.
std::string positive(const float& speed) {
    return speed > 0.0f ? "" : "must be above 0";
}

struct Step {
    std::string name;
    float speed = 1.0f;
    std::vector<std::string> tags;

    static void describe(RecordFields<Step>& r) {
        r.required("name", &Step::name)
            .optional("speed", &Step::speed, positive)
            .omittedWhenEmpty("tags", &Step::tags);
    }
    bool operator==(const Step&) const = default;
};

TEST(RecordFieldsTest, OneDescriptionWritesWhatItReads) {
    for (const Step& step : {Step{"walk", 2.5f, {"slow", "wet"}}, Step{"hop", 1.0f, {}}}) {
        Json data;
        FieldCodec<Step>::write(step, data);
        EXPECT_EQ(data.contains("tags"), !step.tags.empty()) << data.dump();
        // Starts with other values in every field, so a field that read fails to set shows up.
        // "hop" writes no "tags" key, so reading it must empty the list that holds "x".
        Step read{"other", 9.0f, {"x"}};
        ASSERT_EQ(FieldCodec<Step>::read(data, read, outsideScenes()), "") << data.dump();
        EXPECT_EQ(read, step) << data.dump();
    }
}

TEST(RecordFieldsTest, AFaultNamesTheKeyAndLeavesTheValueAsItWas) {
    const struct {
        const char* data;
        const char* error;
    } cases[] = {
        {R"(["walk"])", "expects an object"},
        {R"({"speed": 2})", "needs \"name\""},
        {R"({"name": 4})", "\"name\" expects a text"},
        {R"({"name": "walk", "speed": 0})", "\"speed\" must be above 0"},
        {R"({"name": "walk", "sped": 2})", "has an unknown key \"sped\""},
        {R"({"name": "walk", "tags": [1]})", "\"tags\" entry 0 expects a text"},
    };
    for (const auto& c : cases) {
        // The case with speed 0 carries a valid name, "walk", yet the name must still be "kept"
        // afterwards: a fault in one field must not leave another one changed.
        const Step before{"kept", 3.0f, {"a"}};
        Step step = before;
        EXPECT_EQ(FieldCodec<Step>::read(Json::parse(c.data), step, outsideScenes()), c.error)
            << c.data;
        EXPECT_EQ(step, before) << c.data;
    }
}

}  // namespace
}  // namespace engine::testing
