/*
 * Simulates the store's review flow with operations that callers poll instead of callbacks. A
 * client's call reaches request or launch, which picks the outcome at once and has answerLater
 * queue it beside a shared ReviewOperation. beginFrame counts the queue down and fills in the
 * operation when it falls due. A successful request also issues an information id, which a later
 * launch uses up.
 */
#include "engine/services/EmbeddedReview.h"

#include "engine/platform/Log.h"

namespace engine {

// A client only forwards to the service, which outlives every object of the world.
class EmbeddedReview::Client : public ReviewClient {
public:
    explicit Client(EmbeddedReview& service) : service_(service) {}
    ReviewOperationRef requestReviewFlow() override { return service_.request(); }
    ReviewOperationRef launchReviewFlow(const ReviewInfo& info) override {
        return service_.launch(info);
    }

private:
    EmbeddedReview& service_;
};

void EmbeddedReview::setFailing(Step step, bool failing) {
    if (failing) {
        failing_.insert(step);
    } else {
        failing_.erase(step);
    }
}

std::unique_ptr<ReviewClient> EmbeddedReview::createClient() {
    return std::make_unique<Client>(*this);
}

// The queue and the caller share the operation, so it can still be completed after the caller
// drops its reference. The caller's reference is to const, so only the service writes the result.
ReviewOperationRef EmbeddedReview::answerLater(int frames, ReviewErrorCode error, bool isLaunch) {
    auto operation = std::make_shared<ReviewOperation>();
    pending_.push_back({frames, operation, error, isLaunch});
    return operation;
}

ReviewOperationRef EmbeddedReview::request() {
    if (failing_.contains(Step::Request)) {
        return answerLater(kFramesToRequest, ReviewErrorCode::ServiceUnavailable, false);
    }
    return answerLater(kFramesToRequest, ReviewErrorCode::NoError, false);
}

ReviewOperationRef EmbeddedReview::launch(const ReviewInfo& info) {
    // Information is good for one launch, and only if this service gave it.
    if (issued_.erase(info.id) == 0) {
        return answerLater(1, ReviewErrorCode::InvalidRequest, true);
    }
    if (failing_.contains(Step::Launch)) {
        return answerLater(1, ReviewErrorCode::InternalError, true);
    }
    // A count and not a flag, because two launches with different ids can overlap. beginFrame
    // takes it down again when a successful launch ends.
    ++showing_;
    Log::info("Test review flow shown");
    return answerLater(kFramesShowing, ReviewErrorCode::NoError, true);
}

void EmbeddedReview::beginFrame(float /*deltaTime*/) {
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // A request queued with 2 frames drops to 1 on the first beginFrame and is answered on the
        // second.
        if (--it->framesLeft <= 0) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& answer : due) {
        ReviewOperation& operation = *answer.operation;
        operation.error = answer.error;
        if (answer.isLaunch && answer.error == ReviewErrorCode::NoError) {
            --showing_;
            ++flowsCompleted_;
        }
        if (!answer.isLaunch && answer.error == ReviewErrorCode::NoError) {
            // The first successful request gets id 1 and leaves nextInfo_ at 2, so no two requests
            // share an id.
            operation.info = ReviewInfo{nextInfo_};
            issued_.insert(nextInfo_++);
        }
        // Set last, after error and info, so an operation marked done already holds its full
        // result.
        operation.isDone = true;
    }
}

}  // namespace engine
