#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/services/InAppReview.h"
#include "engine/ui/Button.h"

#include "game/core/GameData.h"

namespace game {

// The rating prompt of the main menu: counts the menu's starts in the settings store, shows the
// entry to the rate-us window from the 10th start on, starts the store's review flow by itself on
// the 20th, 30th and 40th start until the player has reviewed, and rewards a completed flow with
// ten coins.
class RManager : public engine::Behaviour {
    ENGINE_COMPONENT(RManager);

public:
    static constexpr const char* kTimesLaunchedKey = "TimesLaunched";
    static constexpr const char* kAlreadyReviewedKey = "AlreadyReviewed";
    static constexpr int kShowEntryFrom = 10;
    static constexpr std::int64_t kReward = 10;

    // The review button: starts the review flow.
    void RequestReviews();

    std::unique_ptr<engine::ReviewClient> _reviewManager;
    std::optional<engine::ReviewInfo> _playReviewInfo;
    int launchCount = 0;
    std::string alreadyReviewed;
    engine::Ref<engine::Button> btnReview;
    engine::Ref<engine::GameObject> btnOpenReview;
    std::optional<GameData> data;  // none when no save could be read
    bool processWithError = false;

protected:
    void start() override;
    void update() override;

private:
    engine::Routine reviewFlow();
    bool failed(engine::ReviewErrorCode error);
    void reward();
};

}  // namespace game
