#pragma once

#include "tests/ContextFixture.h"

namespace engine::testing {

// Engine tests: a context on the tests' own content.
class WorldFixture : public ContextFixture {};

}  // namespace engine::testing
