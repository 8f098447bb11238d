#pragma once

#include <string>

#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"

#include "tests/game/GameWorldFixture.h"

namespace game::testing {

// Small challenge scenes, stepped one physics tick per frame, with a fixed random sequence.
class PuzzleFixture : public GameWorldFixture {
protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        GameWorldFixture::SetUp();
        engine::Random::seed(7);
    }
    void steps(int count) { frames(count, kStep); }
    void seconds(float duration) { steps(static_cast<int>(duration / kStep + 0.5f)); }

    // Clicks the button at this path as a player would: only while it takes input.
    void click(const std::string& path) {
        engine::Button* button = component<engine::Button>(path);
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->click()) << path << " takes no input";
    }
    bool shown(const std::string& path) const {
        const engine::GameObject* o = object(path);
        return o != nullptr && o->activeInHierarchy();
    }
    void moveTo(const std::string& path, const engine::Vector3& at) {
        object(path)->transform().setPosition(at);
    }

    // A kinematic body with a small box, tagged as given, that a test moves by its transform.
    static std::string body(const std::string& name, const std::string& tag,
                            const std::string& position, const std::string& moreComponents = "") {
        return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": )" + position +
               R"(, "components": [{"type": "Rigidbody", "isKinematic": true}, )" +
               R"({"type": "BoxCollider", "size": [0.5, 0.5, 0.5]})" + moreComponents + "]}";
    }
    static int logged(const std::string& line) {
        int count = 0;
        for (const engine::Log::Line& l : engine::Log::lines()) {
            count += l.text == line ? 1 : 0;
        }
        return count;
    }
};

}  // namespace game::testing
