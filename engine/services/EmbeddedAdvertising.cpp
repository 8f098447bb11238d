/*
 * Simulates an advertising service with a queue of delayed answers. Each request decides or
 * records its outcome, puts a closure in answers_ with a frame count, and returns. beginFrame
 * counts the queue down once per frame and runs the closures that have come due, and these change
 * the service's state and call the listener. A unit moves from loading_ to loaded_ when its load
 * succeeds, and from loaded_ to showing_ when it is shown.
 */
#include "engine/services/EmbeddedAdvertising.h"

#include "engine/platform/Log.h"

namespace engine {
namespace {

// Calls the listener's callback if the listener still exists and implements it.
template <class L, class Call>
std::function<void()> toListener(Ref<Component> listener, Call call) {
    // The reference is resolved when the closure runs, not when it is made, which is how a
    // listener destroyed in between is noticed. The dynamic_cast crosses from Component to the
    // listener interface, a separate base of the same object.
    return [listener, call] {
        if (auto* target = dynamic_cast<L*>(listener.get())) {
            call(*target);
        }
    };
}

}  // namespace

void EmbeddedAdvertising::setFailing(Operation operation, bool fail) {
    if (fail) {
        failing_.insert(operation);
    } else {
        failing_.erase(operation);
    }
}

// A count of 1 means the next beginFrame. A count of 0 or less would also be delivered then,
// because the countdown happens before the test.
void EmbeddedAdvertising::later(int frames, std::function<void()> deliver) {
    answers_.push_back({frames, std::move(deliver)});
}

void EmbeddedAdvertising::beginFrame(float /*deltaTime*/) {
    // Answers are taken out before delivery, so a callback may ask for more (a load after a show).
    std::vector<std::function<void()>> due;
    // Answers that fall due together keep the order in which they were queued. One queued by a
    // callback below joins answers_ after this pass, so its count starts with the next frame.
    for (auto it = answers_.begin(); it != answers_.end();) {
        if (--it->framesLeft <= 0) {
            due.push_back(std::move(it->deliver));
            it = answers_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& deliver : due) {
        deliver();
    }
}

void EmbeddedAdvertising::initializeFor(const std::string& gameId, bool testMode,
                                        Ref<Component> listener) {
    // The outcome is fixed at the time of the call, so a later setFailing does not change an
    // answer already queued.
    const bool fails = failing(Operation::Initialize) || gameId.empty();
    // Lets loadFor accept loads before initialization has finished. It stays false when the start
    // is going to fail, so such loads are refused.
    initializing_ = !fails;
    later(kFramesToInitialize, [this, fails, testMode, listener] {
        // State is updated before the listener is told, so a load or show made from the callback
        // already sees the result.
        initializing_ = false;
        initialized_ = !fails;
        if (fails) {
            toListener<AdsInitializationListener>(listener, [](AdsInitializationListener& l) {
                l.onInitializationFailed(AdsInitializationError::InternalError,
                                         "the service could not start");
            })();
            return;
        }
        Log::info(std::string("Advertising service ready") + (testMode ? " (test mode)" : ""));
        toListener<AdsInitializationListener>(
            listener, [](AdsInitializationListener& l) { l.onInitializationComplete(); })();
    });
}

void EmbeddedAdvertising::loadFor(const std::string& adUnitId, Ref<Component> listener) {
    // Loads are accepted while initialization is pending: that takes 1 frame and a load takes 2,
    // so a load requested right after initialize finds the service ready when its answer comes
    // due.
    if (!initialized_ && !initializing_) {
        later(1, toListener<AdsLoadListener>(listener, [adUnitId](AdsLoadListener& l) {
                  l.onAdFailedToLoad(adUnitId, AdsLoadError::Initialize,
                                     "the service is not initialised");
              }));
        return;
    }
    loading_.insert(adUnitId);
    const bool fails = failing(Operation::Load);
    later(kFramesToLoad, [this, adUnitId, listener, fails] {
        loading_.erase(adUnitId);
        // Initialization is tested again here because the load may have been accepted while it was
        // still pending.
        if (fails || !initialized_) {
            toListener<AdsLoadListener>(listener, [adUnitId](AdsLoadListener& l) {
                l.onAdFailedToLoad(adUnitId, AdsLoadError::NoFill, "no advertisement to load");
            })();
            return;
        }
        // Marked as loaded before onAdLoaded, so the listener can call show straight from that
        // callback.
        loaded_.insert(adUnitId);
        toListener<AdsLoadListener>(listener,
                                    [adUnitId](AdsLoadListener& l) { l.onAdLoaded(adUnitId); })();
    });
}

void EmbeddedAdvertising::showFor(const std::string& adUnitId, Ref<Component> listener) {
    // Refusals go through the queue too, so the listener hears of them on the next frame and not
    // inside show. The inner closure copies the unit, error and message because it outlives this
    // call; the outer one captures by reference and is used only within it.
    auto fail = [&](AdsShowError error, std::string message) {
        later(1,
              toListener<AdsShowListener>(listener, [adUnitId, error, message](AdsShowListener& l) {
                  l.onShowFailure(adUnitId, error, message);
              }));
    };
    if (!initialized_) {
        fail(AdsShowError::NotInitialized, "the service is not initialised");
        return;
    }
    if (!showing_.empty()) {
        fail(AdsShowError::AlreadyShowing, "another advertisement is showing");
        return;
    }
    if (!loaded_.contains(adUnitId)) {
        fail(AdsShowError::NotReady, "no advertisement of this unit has loaded");
        return;
    }
    if (failing(Operation::Show)) {
        fail(AdsShowError::InternalError, "the advertisement could not be shown");
        return;
    }
    // A loaded advertisement is good for one show, so the unit must be loaded again before the
    // next. showing_ is set at once, which makes a second show in the same frame fail with
    // AlreadyShowing.
    loaded_.erase(adUnitId);
    showing_ = adUnitId;
    later(1, [adUnitId, listener] {
        Log::info("Test advertisement shown: " + adUnitId);
        toListener<AdsShowListener>(listener,
                                    [adUnitId](AdsShowListener& l) { l.onShowStart(adUnitId); })();
    });
    // With kFramesShowing at 3 this runs on the fourth beginFrame after the call, three frames
    // after onShowStart.
    later(1 + kFramesShowing, [this, adUnitId, listener] {
        // Cleared before the callback, so a listener can show another loaded unit from
        // onShowComplete.
        showing_.clear();
        toListener<AdsShowListener>(listener, [adUnitId](AdsShowListener& l) {
            l.onShowComplete(adUnitId, AdsShowCompletionState::Completed);
        })();
    });
}

}  // namespace engine
