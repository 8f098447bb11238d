#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

// What a clip does to the parts of its animator's object: keyframed offsets of the parts' local
// pose, read from "<content>/animations/PATH.json":
//
//   {"curves": [{"path": "Body/ArmL", "rotation": [[0, 0, 0, 20], [0.4, 0, 0, -20], ...]},
//               {"path": ["Body", "Face"], "position": [[0, 0, 0, 0], [0.3, 0, 0.1, 0]]}]}
//
// A curve moves the parts at its paths (under the animator's object, "" for none) in one
// channel, with keys [seconds, x, y, z] in time order. The values are offsets from the part's
// pose in the scene: a position is added to it, a rotation (Euler degrees) turns it further, a
// scale multiplies it. Between keys the offset eases in and out, so a swing slows at its ends.
class Motion {
public:
    enum class Channel { Position, Rotation, Scale };
    struct Key {
        float time;
        Vector3 value;
    };
    struct Curve {
        std::vector<std::string> paths;
        Channel channel = Channel::Position;
        std::vector<Key> keys;
    };

    explicit Motion(std::vector<Curve> curves, std::string path = {})
        : curves_(std::move(curves)), path_(std::move(path)) {}

    const std::vector<Curve>& curves() const { return curves_; }
    const std::string& path() const { return path_; }

    // The curve's offset at time; a looping clip of this length eases from its last key back to
    // its first, one that does not loop holds its last.
    static Vector3 sample(const Curve& curve, float time, float length, bool loop);
    // The offset that leaves a part as the scene placed it.
    static Vector3 rest(Channel channel) {
        return channel == Channel::Scale ? Vector3::one() : Vector3::zero();
    }

    // Loaded once and shared. On failure returns null and sets error, naming the file.
    static std::shared_ptr<const Motion> load(std::string_view path, std::string& error);
    // Forgets loaded motions (tests switch content folders).
    static void clearCache();

private:
    std::vector<Curve> curves_;
    std::string path_;
};

using MotionRef = std::shared_ptr<const Motion>;

// In data a motion is its resource path ("Characters/MageWalk").
template <>
struct ResourceTraits<Motion> {
    static constexpr const char* kExpects = "expects the resource path of a motion";
    static constexpr bool kNullable = false;
    static MotionRef load(std::string_view path, std::string& error) {
        return Motion::load(path, error);
    }
    static std::string pathOf(const Motion& motion) { return motion.path(); }
};

}  // namespace engine
