#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/WorldSystem.h"
#include "engine/services/Advertising.h"

namespace engine {

// The advertising service built into the game: it answers like a real one, on later frames,
// with "test advertisements". Headless it only logs what it shows; a window can draw one while
// isShowing(). Tests and scripts can make each kind of operation fail.
class EmbeddedAdvertising : public WorldSystem, public Advertising {
public:
    enum class Operation { Initialize, Load, Show };

    static constexpr int kFramesToInitialize = 1;
    static constexpr int kFramesToLoad = 2;
    static constexpr int kFramesShowing = 3;

    void setFailing(Operation operation, bool failing);
    bool isInitialized() const override { return initialized_; }
    bool isShowing() const { return !showing_.empty(); }
    bool isLoaded(const std::string& adUnitId) const { return loaded_.contains(adUnitId); }

    void beginFrame(float deltaTime) override;

protected:
    void initializeFor(const std::string& gameId, bool testMode, Ref<Component> listener) override;
    void loadFor(const std::string& adUnitId, Ref<Component> listener) override;
    void showFor(const std::string& adUnitId, Ref<Component> listener) override;

private:
    struct Answer {
        int framesLeft;
        std::function<void()> deliver;
    };

    void later(int frames, std::function<void()> deliver);
    bool failing(Operation operation) const { return failing_.contains(operation); }

    std::vector<Answer> answers_;
    std::set<Operation> failing_;
    std::set<std::string> loaded_;
    std::set<std::string> loading_;
    std::string showing_;
    bool initialized_ = false;
    bool initializing_ = false;
};

}  // namespace engine
