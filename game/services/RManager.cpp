/*
 * Counts the starts of the menu and runs the store review as a routine. start reads the save
 * record, updates the settings and may call RequestReviews, which the review button also uses.
 * reviewFlow then waits frame by frame for two operations in turn, the request that yields the
 * review info and the launch that uses it, and stops at the first error. reward comes last and
 * relies on the record that start put in data.
 */
#include "game/services/RManager.h"

#include <limits>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/reflect/TypeBuilder.h"

#include "game/core/SaveSystem.h"
#include "game/economy/CoinBalance.h"

namespace game {
namespace {

// Exact matches rather than a lower bound, so the starts in between, such as the 21st, do not
// prompt.
bool startsFlowByItself(int launch) {
    return launch == 20 || launch == 30 || launch == 40;
}

// The count after this start; at the largest count it stays there rather than overflow.
int countedLaunch(int before) {
    if (before == std::numeric_limits<int>::max()) {
        engine::Log::warning(std::string(RManager::kTimesLaunchedKey) + " stays at " +
                             std::to_string(before) + ", the largest count it can hold");
        return before;
    }
    return before + 1;
}

}  // namespace

void RManager::describe(engine::TypeBuilder<RManager>& t) {
    ENGINE_FIELD(t, btnReview);
    ENGINE_FIELD(t, btnOpenReview);
    ENGINE_FIELD(t, launchCount);
    ENGINE_FIELD(t, alreadyReviewed);
    ENGINE_FIELD(t, processWithError);
    ENGINE_METHOD(t, RequestReviews);
}

void RManager::start() {
    LoadResult loaded = SaveSystem::LoadGame();
    if (loaded.hasRecord()) {
        data = loaded.takeRecord();
    }
    // Written before alreadyReviewed is read below, so the same start already sees "false"; a
    // stored "true" is not overwritten.
    if (data && data->firstTimeInGame && engine::Settings::getString(kAlreadyReviewedKey).empty()) {
        engine::Settings::setString(kAlreadyReviewedKey, "false");
    }
    launchCount = countedLaunch(engine::Settings::getInt(kTimesLaunchedKey));
    alreadyReviewed = engine::Settings::getString(kAlreadyReviewedKey);
    engine::Settings::setInt(kTimesLaunchedKey, launchCount);
    engine::Log::info("The app has been lauched " + std::to_string(launchCount) + " times");
    if (startsFlowByItself(launchCount) && alreadyReviewed == "false") {
        RequestReviews();
    }
    if (launchCount >= kShowEntryFrom && btnOpenReview) {
        btnOpenReview->setActive(true);
    }
}

void RManager::update() {
    if (btnReview) {
        btnReview->setInteractable(alreadyReviewed != "true");
    }
}

void RManager::RequestReviews() {
    startRoutine(reviewFlow());
}

// Besides logging, keeps the error in processWithError, which stays set until the next flow clears
// it.
bool RManager::failed(engine::ReviewErrorCode error) {
    if (error == engine::ReviewErrorCode::NoError) {
        return false;
    }
    processWithError = true;
    engine::Log::error(engine::toString(error));
    return true;
}

engine::Routine RManager::reviewFlow() {
    _reviewManager = engine::InAppReview::current().createClient();
    processWithError = false;
    const engine::ReviewOperationRef request = _reviewManager->requestReviewFlow();
    while (!request->isDone) {
        co_await engine::WaitForFrame{};
    }
    // An error is logged by failed; a request that ends without info stops the flow silently.
    if (failed(request->error) || !request->info) {
        co_return;
    }
    _playReviewInfo = request->info;
    const engine::ReviewOperationRef launch = _reviewManager->launchReviewFlow(*_playReviewInfo);
    while (!launch->isDone) {
        co_await engine::WaitForFrame{};
    }
    _playReviewInfo.reset();
    if (failed(launch->error)) {
        co_return;
    }
    // A launch that ends with NoError is what counts as reviewed here.
    engine::Settings::setString(kAlreadyReviewedKey, "true");
    reward();
}

// The reward is the balance of the scene's start plus ten, written into the record as it is on
// disk now, so what the menu saved meanwhile (the language chosen in the settings) stays.
void RManager::reward() {
    if (!data) {
        engine::Log::warning("No save record to add the review reward to");
        return;
    }
    GameData record = SaveSystem::LoadGame().takeRecordOr(*data);
    // With 25 coins at the scene's start this writes 35, whatever the count on disk is now.
    record.coins = CoinBalance::plus(data->coins, kReward, "the review reward");
    SaveSystem::SaveGame(record);
}

}  // namespace game
