/*
 * Drives the embedded review service through the client a game would use, and checks its answers
 * frame by frame. A request yields information, and that information is passed to a launch; both
 * return an operation that completes only as the world's frames advance. The tests reach the same
 * service directly to make a step fail, to see whether the flow is showing and to count completed
 * flows.
 */
#include <gtest/gtest.h>

#include "engine/services/EmbeddedReview.h"

#include "tests/engine/scene/WorldFixture.h"

namespace engine {
namespace {

class ReviewServiceTest : public testing::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The world owns the service and this is a plain pointer into it, whereas the client
        // belongs to the fixture.
        review = world->system<EmbeddedReview>();
        client = InAppReview::current().createClient();
    }
    // Frames until the operation is done; -1 if it never is within a second.
    int framesUntilDone(const ReviewOperationRef& operation) {
        // The frame runs before the check, so the count starts at 1 even for an operation that was
        // already done.
        for (int frame = 1; frame <= 50; ++frame) {
            frames(1);
            if (operation->isDone) {
                return frame;
            }
        }
        return -1;
    }

    EmbeddedReview* review = nullptr;
    std::unique_ptr<ReviewClient> client;
};

TEST_F(ReviewServiceTest, AFlowAnswersOnLaterFramesAndItsInformationServesOneLaunch) {
    const ReviewOperationRef request = client->requestReviewFlow();
    EXPECT_FALSE(request->isDone) << "nothing answers inside the call";
    EXPECT_EQ(framesUntilDone(request), EmbeddedReview::kFramesToRequest);
    ASSERT_EQ(request->error, ReviewErrorCode::NoError);
    ASSERT_TRUE(request->info.has_value());

    const ReviewOperationRef launch = client->launchReviewFlow(*request->info);
    // The flow shows as soon as the launch is called, before any frame has passed; only its
    // completion takes frames.
    EXPECT_TRUE(review->isShowing());
    EXPECT_TRUE(Log::contains("Test review flow shown"));
    EXPECT_EQ(framesUntilDone(launch), EmbeddedReview::kFramesShowing);
    EXPECT_EQ(launch->error, ReviewErrorCode::NoError);
    EXPECT_FALSE(review->isShowing());
    EXPECT_EQ(review->flowsCompleted(), 1);

    // The information was used up by the first launch, so a second launch with it is refused, as
    // is information that no request handed out. Neither refusal adds to the completed flows,
    // which stay at 1.
    const ReviewOperationRef again = client->launchReviewFlow(*request->info);
    framesUntilDone(again);
    EXPECT_EQ(again->error, ReviewErrorCode::InvalidRequest);
    const ReviewOperationRef forged = client->launchReviewFlow(ReviewInfo{12345});
    framesUntilDone(forged);
    EXPECT_EQ(forged->error, ReviewErrorCode::InvalidRequest);
    EXPECT_EQ(review->flowsCompleted(), 1);
}

TEST_F(ReviewServiceTest, EachStepCanBeMadeToFail) {
    review->setFailing(EmbeddedReview::Step::Request, true);
    const ReviewOperationRef refused = client->requestReviewFlow();
    ASSERT_GT(framesUntilDone(refused), 0);
    EXPECT_EQ(refused->error, ReviewErrorCode::ServiceUnavailable);
    EXPECT_FALSE(refused->info.has_value());
    EXPECT_STREQ(toString(refused->error), "SERVICE_UNAVAILABLE");

    // A failure setting lasts until it is turned off. The request must work again here, because
    // the launch needs its information.
    review->setFailing(EmbeddedReview::Step::Request, false);
    review->setFailing(EmbeddedReview::Step::Launch, true);
    const ReviewOperationRef request = client->requestReviewFlow();
    framesUntilDone(request);
    ASSERT_TRUE(request->info.has_value());
    const ReviewOperationRef launch = client->launchReviewFlow(*request->info);
    // A launch that is set to fail shows nothing, yet its error still arrives on a later frame
    // instead of inside the call.
    EXPECT_FALSE(review->isShowing());
    ASSERT_GT(framesUntilDone(launch), 0);
    EXPECT_EQ(launch->error, ReviewErrorCode::InternalError);
    EXPECT_EQ(review->flowsCompleted(), 0);
}

}  // namespace
}  // namespace engine
