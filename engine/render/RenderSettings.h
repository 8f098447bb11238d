#pragma once

#include "engine/math/Color.h"

namespace engine {

// The scene-wide lighting values the renderer reads: ambient light and fog. A scene may set
// them through a SceneLighting component; the day-night cycle changes them every frame.
class RenderSettings {
public:
    static constexpr Color kDefaultAmbientLight{0.212f, 0.227f, 0.259f, 1.0f};
    static constexpr Color kDefaultFogColor{0.5f, 0.5f, 0.5f, 1.0f};

    static const Color& ambientLight() { return state().ambientLight; }
    static void setAmbientLight(const Color& color) { state().ambientLight = color; }
    static const Color& fogColor() { return state().fogColor; }
    static void setFogColor(const Color& color) { state().fogColor = color; }
    static bool fog() { return state().fog; }
    static void setFog(bool enabled) { state().fog = enabled; }
    // Back to the defaults (a new world, a test).
    static void reset() { state() = State{}; }

private:
    struct State {
        Color ambientLight = kDefaultAmbientLight;
        Color fogColor = kDefaultFogColor;
        bool fog = false;
    };
    static State& state() {
        static State instance;
        return instance;
    }
};

}  // namespace engine
