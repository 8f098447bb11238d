#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/AnimatorData.h"
#include "engine/animation/Motion.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;

// Poses the parts of an animator's object from the motion of the clip it plays. It binds every
// part that any of the clips moves, keeps the pose the scene gave each part, and each frame sets
// the part to that pose plus the playing clip's offset (a channel the clip does not move goes
// back to the scene's pose). When the animator changes state the pose blends from where it was to
// the new clip over a short fade, so a character never snaps from a stride to a stand.
class MotionPose {
public:
    static constexpr float kFadeSeconds = 0.15f;

    // Binds the parts under root that the clips' motions name; a path that names no part is
    // reported through warn, once.
    void bind(GameObject& root, const std::vector<AnimationClip>& clips,
              const std::function<void(const std::string&)>& warn);
    bool empty() const { return channels_.empty(); }

    // The state changed: blend from the pose shown now.
    void startFade();
    // Shows clip (one of the bound list, or null for none) at time into it; deltaTime advances
    // the fade.
    void apply(const std::vector<AnimationClip>& clips, const AnimationClip* clip, float time,
               float deltaTime);

private:
    struct Channel {
        Ref<GameObject> part;
        Motion::Channel kind;
        Vector3 restPosition;
        Quaternion restRotation;
        Vector3 restScale;
        Vector3 shown;     // the offset set last
        Vector3 fadeFrom;  // the offset shown when the fade began
    };
    // Per clip: which curve drives which channel.
    struct Drive {
        const Motion::Curve* curve;
        std::size_t channel;
    };

    std::size_t channelFor(GameObject& part, Motion::Channel kind);
    void set(Channel& channel, const Vector3& offset);

    std::vector<Channel> channels_;
    std::vector<std::vector<Drive>> drives_;  // by the clip's index in the bound list
    float fade_ = kFadeSeconds;
};

}  // namespace engine
