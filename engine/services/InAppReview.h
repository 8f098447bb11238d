#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace engine {

// How a step of the review flow ended; NoError when it ran to its end.
enum class ReviewErrorCode {
    NoError,
    ServiceUnavailable,
    NoConnection,
    InvalidRequest,
    InternalError
};

const char* toString(ReviewErrorCode error);

// What the service answers a request with; a launch of the flow takes it.
struct ReviewInfo {
    std::uint64_t id = 0;
};

// One asynchronous step of the review flow. It is done on a later frame, never inside the call
// that started it; a request that ended without an error carries the information.
struct ReviewOperation {
    bool isDone = false;
    ReviewErrorCode error = ReviewErrorCode::NoError;
    std::optional<ReviewInfo> info;
};

using ReviewOperationRef = std::shared_ptr<const ReviewOperation>;

// A client of the review service, made for one review flow: request the information, then
// launch the flow with it. Whether the player rated is never told.
class ReviewClient {
public:
    virtual ~ReviewClient() = default;
    virtual ReviewOperationRef requestReviewFlow() = 0;
    virtual ReviewOperationRef launchReviewFlow(const ReviewInfo& info) = 0;
};

// The app store's in-app review service.
class InAppReview {
public:
    virtual ~InAppReview() = default;

    // The service of the running world.
    static InAppReview& current();

    virtual std::unique_ptr<ReviewClient> createClient() = 0;
};

}  // namespace engine
