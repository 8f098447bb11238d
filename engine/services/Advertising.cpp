/*
 * Finds the advertising service registered with the running world and turns the three advertising
 * error enums into fixed upper-case names. The names are string literals, so callers may keep the
 * pointers for the life of the program and must not free them.
 */
#include "engine/services/Advertising.h"

#include <cassert>

#include "engine/scene/World.h"

namespace engine {

// The world must already hold a system that can be found as an Advertising. The assert checks this
// only in builds without NDEBUG.
Advertising& Advertising::current() {
    auto* service = World::current().system<Advertising>();
    assert(service != nullptr && "the world has no advertising service");
    return *service;
}

// The switch has no default label, so a compiler can warn when an enumerator is added without a
// name here.
const char* toString(AdsInitializationError error) {
    switch (error) {
        case AdsInitializationError::Unknown:
            return "UNKNOWN";
        case AdsInitializationError::InternalError:
            return "INTERNAL_ERROR";
        case AdsInitializationError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case AdsInitializationError::AdBlockerDetected:
            return "AD_BLOCKER_DETECTED";
    }
    // Reached only by a value outside the enumerators, such as a cast integer, so the function
    // still returns a valid string.
    return "UNKNOWN";
}

const char* toString(AdsLoadError error) {
    switch (error) {
        case AdsLoadError::Unknown:
            return "UNKNOWN";
        case AdsLoadError::Initialize:
            return "INITIALIZE_FAILED";
        case AdsLoadError::Internal:
            return "INTERNAL_ERROR";
        case AdsLoadError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case AdsLoadError::NoFill:
            return "NO_FILL";
        case AdsLoadError::Timeout:
            return "TIMEOUT";
    }
    // Same fallback as for initialization errors: a value that matches no case reads as UNKNOWN.
    return "UNKNOWN";
}

const char* toString(AdsShowError error) {
    switch (error) {
        case AdsShowError::Unknown:
            return "UNKNOWN";
        case AdsShowError::NotInitialized:
            return "NOT_INITIALIZED";
        case AdsShowError::NotReady:
            return "NOT_READY";
        case AdsShowError::VideoPlayerError:
            return "VIDEO_PLAYER_ERROR";
        case AdsShowError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case AdsShowError::NoConnection:
            return "NO_CONNECTION";
        case AdsShowError::AlreadyShowing:
            return "ALREADY_SHOWING";
        case AdsShowError::InternalError:
            return "INTERNAL_ERROR";
    }
    return "UNKNOWN";
}

}  // namespace engine
