#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

// Writes what the devices give a window run as an input script that replays it headless (`tandem
// --headless --script FILE`): the run's seed, every frame's duration ("frame-times"), and each
// touch, stick change, hover and key, at the game time of the frame it came before. While it
// exists it is the input's observer.
class InputRecorder : public InputObserver {
public:
    explicit InputRecorder(std::uint64_t seed);
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Before a frame's input: the game time its commands are due at.
    void frameStarts(double gameTime) { gameTime_ = gameTime; }
    // After the frame: the duration it stepped the game by.
    void frameStepped(float deltaTime) { frameTimes_.push_back(deltaTime); }

    void finger(std::string_view phase, int fingerId, Vector2 position) override;
    void stick(std::optional<Vector2> stick) override;
    void hover(std::optional<Vector2> position) override;
    void key(std::string_view name) override;

    // The script so far.
    std::string script() const;

private:
    void add(const std::string& command);

    std::uint64_t seed_;
    double gameTime_ = 0.0;
    std::vector<std::string> lines_;
    std::vector<float> frameTimes_;
};

}  // namespace engine
