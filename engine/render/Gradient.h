#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

// A colour that varies over 0..1, given by colour keys and alpha keys (kept apart, so the
// transparency can change at other points than the colour). Between two keys the value blends
// linearly; before the first and after the last key it holds that key's value.
class Gradient {
public:
    struct ColorKey {
        float time;
        Color color;  // its alpha is ignored
    };
    struct AlphaKey {
        float time;
        float alpha;
    };

    Gradient() = default;
    // Keys in any order; times are clamped to 0..1.
    Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);

    const std::vector<ColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<AlphaKey>& alphaKeys() const { return alphaKeys_; }

    // The colour at t (clamped to 0..1). Without keys: white, opaque.
    Color evaluate(float t) const;

private:
    std::vector<ColorKey> colorKeys_;
    std::vector<AlphaKey> alphaKeys_;
};

// In data: {"colorKeys": [[time, r, g, b], ...], "alphaKeys": [[time, alpha], ...]}.
template <>
struct FieldCodec<Gradient> {
    static std::string read(const Json& data, Gradient& out, LoadContext& context);
    static void write(const Gradient& gradient, Json& out);
};

}  // namespace engine
