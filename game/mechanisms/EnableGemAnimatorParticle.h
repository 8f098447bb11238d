#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace game {

// A gem display, placed disabled and enabled by the chapter's mechanisms (or by the hub for the
// gems already won): when it starts it plays its animation and shows its first child, and in
// the three gem chapters it records that chapter's gem as won in the settings store.
class EnableGemAnimatorParticle : public engine::Behaviour {
    ENGINE_COMPONENT(EnableGemAnimatorParticle);

public:
    static constexpr const char* ENABLED = "enabled";

    // The settings key that records the gem of this scene, for the gem chapters only.
    static std::optional<std::string> gemKeyOf(std::string_view sceneName);

protected:
    void start() override;
};

}  // namespace game
