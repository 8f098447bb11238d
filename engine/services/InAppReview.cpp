/*
 * Finds the running world's review service and gives each review error code a fixed text name.
 */
#include "engine/services/InAppReview.h"

#include <cassert>

#include "engine/scene/World.h"

namespace engine {

// The world must hold a review service before this is called; the assert tests that only in builds
// without NDEBUG.
InAppReview& InAppReview::current() {
    auto* service = World::current().system<InAppReview>();
    assert(service != nullptr && "the world has no review service");
    return *service;
}

const char* toString(ReviewErrorCode error) {
    switch (error) {
        case ReviewErrorCode::NoError:
            return "NO_ERROR";
        case ReviewErrorCode::ServiceUnavailable:
            return "SERVICE_UNAVAILABLE";
        case ReviewErrorCode::NoConnection:
            return "NO_CONNECTION";
        case ReviewErrorCode::InvalidRequest:
            return "INVALID_REQUEST";
        case ReviewErrorCode::InternalError:
            return "INTERNAL_ERROR";
    }
    // Values outside the enumerators read as an internal error.
    return "INTERNAL_ERROR";
}

}  // namespace engine
