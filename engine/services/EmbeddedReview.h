#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "engine/scene/WorldSystem.h"
#include "engine/services/InAppReview.h"

namespace engine {

// The review service built into the game: it answers like the store's, on later frames, and
// shows a "test review" flow (headless it only logs it; a window can draw it while isShowing()).
// Tests and scripts can make either step fail.
class EmbeddedReview : public WorldSystem, public InAppReview {
public:
    enum class Step { Request, Launch };

    static constexpr int kFramesToRequest = 2;
    static constexpr int kFramesShowing = 3;

    void setFailing(Step step, bool failing);
    bool isShowing() const { return showing_ > 0; }
    // Flows launched and run to their end since the service started.
    int flowsCompleted() const { return flowsCompleted_; }

    std::unique_ptr<ReviewClient> createClient() override;
    void beginFrame(float deltaTime) override;

private:
    class Client;
    struct Pending {
        int framesLeft;
        std::shared_ptr<ReviewOperation> operation;
        ReviewErrorCode error;
        bool isLaunch;
    };

    ReviewOperationRef request();
    ReviewOperationRef launch(const ReviewInfo& info);
    ReviewOperationRef answerLater(int frames, ReviewErrorCode error, bool isLaunch);

    std::vector<Pending> pending_;
    std::set<Step> failing_;
    std::set<std::uint64_t> issued_;  // information handed out and not yet launched
    std::uint64_t nextInfo_ = 1;
    int showing_ = 0;
    int flowsCompleted_ = 0;
};

}  // namespace engine
