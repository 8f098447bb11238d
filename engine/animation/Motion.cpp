/*
 * Loads keyframed motions from JSON and samples their curves as offsets. Loading asks the cache
 * first, then checks the path, reads and parses the file and passes each curve through the readers
 * for its paths and keys. Those readers return the text of a fault, or an empty string, and load
 * puts the file and curve number in front. Only a motion that loaded completely is cached, so a
 * failed one is tried again on the next call. Sampling keeps no state and counts on the time order
 * that the key reader enforces.
 */
#include "engine/animation/Motion.h"

#include <cmath>
#include <map>
#include <optional>

#include "engine/math/Mathf.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/ResourcePath.h"

namespace engine {
namespace {

// The map holds a shared reference to each motion, so a motion stays in memory until clearCache
// even when no clip uses it.
std::map<std::string, MotionRef, std::less<>>& motionCache() {
    static std::map<std::string, MotionRef, std::less<>> motions;
    return motions;
}

// The order must follow Motion::Channel, because readCurve indexes this table with the channel's
// value to name it in a fault.
constexpr std::pair<const char*, Motion::Channel> kChannels[] = {
    {"position", Motion::Channel::Position},
    {"rotation", Motion::Channel::Rotation},
    {"scale", Motion::Channel::Scale},
};

// Paths read before a faulty entry stay in out; that does no harm because load drops the whole
// curve on a fault.
std::string readPaths(const Json& data, std::vector<std::string>& out) {
    if (data.is_string()) {
        out.push_back(data.get<std::string>());
        return {};
    }
    if (!data.is_array() || data.empty()) {
        return "\"path\" expects a path or a list of paths";
    }
    for (const Json& path : data) {
        if (!path.is_string()) {
            return "\"path\" expects a path or a list of paths";
        }
        out.push_back(path.get<std::string>());
    }
    return {};
}

std::string readKeys(const Json& data, std::vector<Motion::Key>& out) {
    if (!data.is_array() || data.empty()) {
        return "expects a list of keys [seconds, x, y, z]";
    }
    for (std::size_t i = 0; i < data.size(); ++i) {
        float v[4];
        if (std::string error = readNumbers(data[i], v, 4, 4); !error.empty()) {
            return "key " + std::to_string(i) + " " + error;
        }
        // Equal times are allowed and make a jump: times 0, 0.3, 0.3 pass, while 0, 0.3, 0.2 fail
        // at key 2.
        if (!out.empty() && v[0] < out.back().time) {
            return "key " + std::to_string(i) + " comes before the key ahead of it";
        }
        out.push_back({v[0], {v[1], v[2], v[3]}});
    }
    return {};
}

std::string readCurve(const Json& data, Motion::Curve& out) {
    if (!data.is_object() || !data.contains("path")) {
        return "needs a \"path\" and one of \"position\", \"rotation\", \"scale\"";
    }
    // Points into data, so the keys are read only after the loop has settled the channel and
    // refused unknown keys.
    const Json* keys = nullptr;
    for (const auto& [key, value] : data.items()) {
        if (key == "path") {
            continue;
        }
        bool known = false;
        for (const auto& [name, channel] : kChannels) {
            if (key == name) {
                // A curve stores a single channel, so a part that both turns and scales needs two
                // entries in "curves".
                if (keys != nullptr) {
                    return "moves more than one channel";
                }
                keys = &value;
                out.channel = channel;
                known = true;
            }
        }
        if (!known) {
            return "has an unknown key \"" + key + "\"";
        }
    }
    if (keys == nullptr) {
        return "needs one of \"position\", \"rotation\", \"scale\"";
    }
    if (std::string error = readPaths(data["path"], out.paths); !error.empty()) {
        return error;
    }
    if (std::string error = readKeys(*keys, out.keys); !error.empty()) {
        return "\"" + std::string(kChannels[static_cast<int>(out.channel)].first) + "\" " + error;
    }
    return {};
}

// Smoothstep: the slope is zero at both keys. A quarter of the way, f = 0.25 gives s = 0.0625 *
// 2.5 = 0.15625, and halfway gives exactly 0.5.
Vector3 ease(const Motion::Key& a, const Motion::Key& b, float time, float span) {
    // A span of 0 occurs when a looping clip has keys at both 0 and its length: at time 0 the
    // wrapped last key falls on the first, and f = 1 picks the first key's value without dividing
    // by zero.
    const float f = span > 0.0f ? Mathf::clamp01((time - a.time) / span) : 1.0f;
    const float s = f * f * (3.0f - 2.0f * f);
    return Vector3::lerpUnclamped(a.value, b.value, s);
}

}  // namespace

Vector3 Motion::sample(const Curve& curve, float time, float length, bool loop) {
    const std::vector<Key>& keys = curve.keys;
    if (keys.empty()) {
        return rest(curve.channel);
    }
    // Using floor wraps negative times as well: with length 1, 2.5 becomes 0.5 and -0.25 becomes
    // 0.75. Without looping the time stops at length, so a key placed beyond the clip's end is
    // never fully reached.
    time =
        loop && length > 0.0f ? time - std::floor(time / length) * length : std::min(time, length);
    if (time <= keys.front().time) {
        if (!loop) {
            return keys.front().value;
        }
        // Still on the way from the last key of the pass before.
        const Key before{keys.back().time - length, keys.back().value};
        // With length 1 and keys at 0.2 and 0.8, the last key is treated as if at -0.2. Time 0.1
        // is then 0.3 into a span of 0.4, so f = 0.75.
        return ease(before, keys.front(), time, keys.front().time - before.time);
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            return ease(keys[i - 1], keys[i], time, keys[i].time - keys[i - 1].time);
        }
    }
    if (!loop) {
        return keys.back().value;
    }
    // The other half of the same gap: in that example the first key is repeated at 1.2, so time
    // 0.9 has f = 0.25. Both halves use the same span, which keeps the motion continuous across
    // the wrap.
    const Key after{keys.front().time + length, keys.front().value};
    return ease(keys.back(), after, time, after.time - keys.back().time);
}

MotionRef Motion::load(std::string_view path, std::string& error) {
    const std::string file = ResourcePath::file("animations", path, ".json");
    // A hit returns before any check and leaves error untouched.
    if (const auto it = motionCache().find(file); it != motionCache().end()) {
        return it->second;
    }
    if (std::string problem = ResourcePath::problem(path); !problem.empty()) {
        error = "motion: " + problem;
        return nullptr;
    }
    const std::optional<std::string> text = FileSystem::readAll(file);
    if (!text) {
        error = "no motion \"" + std::string(path) + "\": " + file + " cannot be read";
        return nullptr;
    }
    std::string why;
    const std::optional<Json> read = JsonText::parse(*text, why);
    if (!read) {
        error = file + ": is not valid JSON (" + why + ")";
        return nullptr;
    }
    const Json& document = *read;
    // The size test refuses any other top-level key beside "curves".
    if (!document.is_object() || !document.contains("curves") || !document["curves"].is_array() ||
        document.size() != 1) {
        error = file + ": needs {\"curves\": [...]}";
        return nullptr;
    }
    std::vector<Curve> curves;
    for (std::size_t i = 0; i < document["curves"].size(); ++i) {
        Curve curve;
        if (std::string problem = readCurve(document["curves"][i], curve); !problem.empty()) {
            error = file + ": curve " + std::to_string(i) + " " + problem;
            return nullptr;
        }
        curves.push_back(std::move(curve));
    }
    // Keeps the path as the data gave it rather than the file name, so ResourceTraits::pathOf can
    // hand back the same resource path.
    auto motion = std::make_shared<const Motion>(std::move(curves), std::string(path));
    motionCache().emplace(file, motion);
    return motion;
}

// Motions that clips still hold live on through their shared pointers; a later load reads the file
// again and yields a separate object.
void Motion::clearCache() {
    motionCache().clear();
}

}  // namespace engine
