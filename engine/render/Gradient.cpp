/*
 * Evaluates a colour gradient and converts it to and from JSON. The constructor clamps and sorts
 * both key lists, and evaluate() relies on that order when blend() walks each list on its own and
 * the two results are joined into one colour. read() gathers and checks all keys before it builds
 * a Gradient through that constructor, so loaded data obeys the same rules.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/reflect/JsonCodec.h"

namespace engine {

namespace {

// Blends the values of the two keys around t; keys sorted by time.
template <class Key, class Value, class Get>
Value blend(const std::vector<Key>& keys, float t, Value none, Get value) {
    if (keys.empty()) {
        return none;
    }
    // At or before the first key its value holds, so in the loop below t lies past keys[i - 1]
    // whenever keys[i] is reached.
    if (t <= keys.front().time) {
        return value(keys.front());
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            const float span = b.time - a.time;
            // With keys at 0.2 and 0.6, t = 0.3 gives f = 0.1 / 0.4 = 0.25, a quarter of the way
            // from a to b.
            const float f = span > 0.0f ? (t - a.time) / span : 1.0f;
            return value(a) + (value(b) - value(a)) * f;
        }
    }
    return value(keys.back());
}

}  // namespace

Gradient::Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys)
    : colorKeys_(std::move(colorKeys)), alphaKeys_(std::move(alphaKeys)) {
    for (ColorKey& key : colorKeys_) {
        key.time = Mathf::clamp01(key.time);
    }
    for (AlphaKey& key : alphaKeys_) {
        key.time = Mathf::clamp01(key.time);
    }
    // Stable, so keys with equal times keep their given order and form a step: t at that time
    // yields the first of them, and just after it the blend starts from the last.
    std::stable_sort(colorKeys_.begin(), colorKeys_.end(),
                     [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys_.begin(), alphaKeys_.end(),
                     [](const AlphaKey& a, const AlphaKey& b) { return a.time < b.time; });
}

Color Gradient::evaluate(float t) const {
    t = Mathf::clamp01(t);
    // The blended alpha of the colour keys is dropped by withAlpha() below.
    const Color rgb =
        blend(colorKeys_, t, Color::white(), [](const ColorKey& k) { return k.color; });
    const float alpha = blend(alphaKeys_, t, 1.0f, [](const AlphaKey& k) { return k.alpha; });
    return rgb.withAlpha(alpha);
}

std::string FieldCodec<Gradient>::read(const Json& data, Gradient& out, LoadContext&) {
    if (!data.is_object()) {
        return "expects {\"colorKeys\": [[time, r, g, b], ...], \"alphaKeys\": [[time, alpha], "
               "...]}";
    }
    // A list missing from the data stays empty, which evaluates to white or opaque.
    std::vector<Gradient::ColorKey> colors;
    std::vector<Gradient::AlphaKey> alphas;
    for (const auto& [key, value] : data.items()) {
        if (key != "colorKeys" && key != "alphaKeys") {
            return "has an unknown key \"" + key + "\"";
        }
        if (!value.is_array()) {
            return "\"" + key + "\" expects an array of keys";
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            float v[4];
            const bool isColor = key == "colorKeys";
            if (std::string error = readNumbers(value[i], v, isColor ? 4 : 2, isColor ? 4 : 2);
                !error.empty()) {
                return "\"" + key + "\" entry " + std::to_string(i) + " " + error;
            }
            if (isColor) {
                colors.push_back({v[0], Color(v[1], v[2], v[3])});
            } else {
                alphas.push_back({v[0], v[1]});
            }
        }
    }
    // Assigned only after every entry was read, so a failed read leaves out unchanged.
    out = Gradient(std::move(colors), std::move(alphas));
    return {};
}

void FieldCodec<Gradient>::write(const Gradient& gradient, Json& out) {
    Json colors = Json::array();
    for (const Gradient::ColorKey& k : gradient.colorKeys()) {
        colors.push_back({k.time, k.color.r, k.color.g, k.color.b});
    }
    Json alphas = Json::array();
    for (const Gradient::AlphaKey& k : gradient.alphaKeys()) {
        alphas.push_back({k.time, k.alpha});
    }
    out = {{"colorKeys", colors}, {"alphaKeys", alphas}};
}

}  // namespace engine
