/*
 * Defines the interface through which game components ask for interstitial advertisements and hear
 * how each request ended. The public templates check at compile time that the listener is both a
 * Component and the right kind of listener, then reduce it to a Ref<Component> and pass it to a
 * protected virtual function. A concrete service implements those virtual functions and recovers
 * the listener interface when it answers. The normal order is initialize, then load for a unit,
 * then show for the same unit.
 */
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

enum class AdsInitializationError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
enum class AdsLoadError { Unknown, Initialize, Internal, InvalidArgument, NoFill, Timeout };
enum class AdsShowError {
    Unknown,
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    NoConnection,
    AlreadyShowing,
    InternalError
};
enum class AdsShowCompletionState { Skipped, Completed, Unknown };

const char* toString(AdsInitializationError error);
const char* toString(AdsLoadError error);
const char* toString(AdsShowError error);

class AdsInitializationListener {
public:
    virtual ~AdsInitializationListener() = default;
    virtual void onInitializationComplete() = 0;
    virtual void onInitializationFailed(AdsInitializationError error,
                                        const std::string& message) = 0;
};

class AdsLoadListener {
public:
    virtual ~AdsLoadListener() = default;
    virtual void onAdLoaded(const std::string& adUnitId) = 0;
    // The unit id comes back with every answer, so one listener can serve several units and tell
    // their outcomes apart.
    virtual void onAdFailedToLoad(const std::string& adUnitId, AdsLoadError error,
                                  const std::string& message) = 0;
};

class AdsShowListener {
public:
    virtual ~AdsShowListener() = default;
    // In EmbeddedAdvertising a refused show ends with this call alone: neither onShowStart nor
    // onShowComplete follows it.
    virtual void onShowFailure(const std::string& adUnitId, AdsShowError error,
                               const std::string& message) = 0;
    virtual void onShowStart(const std::string& adUnitId) = 0;
    virtual void onShowClick(const std::string& adUnitId) = 0;
    virtual void onShowComplete(const std::string& adUnitId, AdsShowCompletionState state) = 0;
};

// The interstitial advertising service. Every operation returns at once; its outcome arrives
// later through the listener's callbacks, on a later frame, never inside the call. Listeners are
// components: one destroyed before its answer simply gets none.
class Advertising {
public:
    virtual ~Advertising() = default;

    // The service of the running world.
    static Advertising& current();

    // The template exists for its constraint. Once the listener is a Ref<Component>, its listener
    // type is no longer visible to the compiler, so a wrong type has to be rejected here.
    template <class L>
    requires std::is_base_of_v<Component, L> && std::is_base_of_v<AdsInitializationListener, L>
    void initialize(const std::string& gameId, bool testMode, L& listener) {
        initializeFor(gameId, testMode, Ref<Component>(&listener));
    }
    template <class L>
    requires std::is_base_of_v<Component, L> && std::is_base_of_v<AdsLoadListener, L>
    void load(const std::string& adUnitId, L& listener) {
        loadFor(adUnitId, Ref<Component>(&listener));
    }
    template <class L>
    requires std::is_base_of_v<Component, L> && std::is_base_of_v<AdsShowListener, L>
    void show(const std::string& adUnitId, L& listener) {
        showFor(adUnitId, Ref<Component>(&listener));
    }

    virtual bool isInitialized() const = 0;

protected:
    // The reference is typed only as Component, so an implementation has to cast it to the
    // listener interface before calling back, as EmbeddedAdvertising does with dynamic_cast. It
    // also has to queue the answer instead of calling the listener from inside these functions.
    virtual void initializeFor(const std::string& gameId, bool testMode,
                               Ref<Component> listener) = 0;
    virtual void loadFor(const std::string& adUnitId, Ref<Component> listener) = 0;
    virtual void showFor(const std::string& adUnitId, Ref<Component> listener) = 0;
};

}  // namespace engine
