#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

class GameObject;

// What a script remembers for the whole of one run, shared by the commands that need it (what a
// watching command has seen so far). Made on first use; from then on it looks at the world before
// each frame's commands.
class ScriptMemory {
public:
    virtual ~ScriptMemory() = default;
    virtual void beforeFrame() {}
};

// What a command sees of the script being played.
class ScriptRun {
public:
    double gameTime() const { return gameTime_; }
    // The character the stick moves now; none when the game has not said how to find it.
    GameObject* characterUnderControl() const;

    // The run's memory of type T (a ScriptMemory), made the first time it is asked for.
    template <class T>
    T& memory() {
        for (auto& [type, kept] : memories_) {
            if (type == std::type_index(typeid(T))) {
                return static_cast<T&>(*kept);
            }
        }
        memories_.emplace_back(std::type_index(typeid(T)), std::make_unique<T>());
        return static_cast<T&>(*memories_.back().second);
    }

private:
    friend class ScriptPlayer;
    void beforeFrame(double gameTime);

    double gameTime_ = 0.0;
    std::function<GameObject*()> findCharacter_;
    std::vector<std::pair<std::type_index, std::unique_ptr<ScriptMemory>>>
        memories_;  // in the order made
};

// A command that a game subsystem adds to the script language (ScriptCommands), parsed from its
// line. An instant command does all its work in its first poll; a waiting one is polled before
// every frame until it is done, and fails the run once the line's timeout has passed.
class ScriptAction {
public:
    struct Outcome {
        bool done = true;
        std::optional<std::string> failure;  // stops the run, naming the line
    };

    virtual ~ScriptAction() = default;

    virtual bool waits() const { return false; }
    // The line's turn has come: a waiting command starts afresh here.
    virtual void start(ScriptRun&) {}
    virtual Outcome poll(ScriptRun& run) = 0;
    // For a waiting command past its timeout, how far it got ("2.00 m away"); said
    // in brackets after the timeout.
    virtual std::string progress() const { return {}; }
};

}  // namespace engine
