#pragma once

#include <cstdint>
#include <optional>

#include "engine/scene/Object.h"
#include "engine/text/TextLabel.h"

namespace game {

// The chapter's coin label, the plain text label of the scene object "CoinsValue". Between a
// chapter's start and its exit the running balance lives only in its text, as a decimal integer.
class CoinLabel {
public:
    CoinLabel() = delete;

    static constexpr const char* kObjectName = "CoinsValue";

    // The label of the scene object "CoinsValue", or null (logged) when there is none.
    static engine::Ref<engine::TextLabel> find(const char* lookingFor);
    // The balance the label shows; none, and an error naming the label, when its text is not a
    // signed 64-bit decimal integer.
    static std::optional<std::int64_t> read(const engine::TextLabel& label);
    static void write(engine::TextLabel& label, std::int64_t coins);
};

}  // namespace game
