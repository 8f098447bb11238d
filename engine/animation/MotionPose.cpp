/*
 * Turns clip motions into local poses of scene parts. Binding gives each pair of part and channel
 * kind one slot, shared by the clips that move it, and lists per clip which curve feeds which
 * slot. Applying samples the playing clip into targets, blends from the offsets captured by
 * startFade and writes the result on top of the recorded rest pose. Bind while the parts stand in
 * their scene pose, and keep the clips' motions alive afterwards, since the drives point into
 * their curves.
 */
#include "engine/animation/MotionPose.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"

namespace engine {

void MotionPose::bind(GameObject& root, const std::vector<AnimationClip>& clips,
                      const std::function<void(const std::string&)>& warn) {
    channels_.clear();
    // Clips without motion get an empty entry too, so that a clip's index here equals its index in
    // clips.
    drives_.assign(clips.size(), {});
    std::vector<std::string> missing;
    for (std::size_t c = 0; c < clips.size(); ++c) {
        if (!clips[c].motion) {
            continue;
        }
        for (const Motion::Curve& curve : clips[c].motion->curves()) {
            for (const std::string& path : curve.paths) {
                Transform* found = path.empty() ? &root.transform() : root.transform().find(path);
                if (found == nullptr) {
                    if (std::find(missing.begin(), missing.end(), path) == missing.end()) {
                        missing.push_back(path);
                        warn("motion \"" + clips[c].motion->path() + "\" of clip \"" +
                             clips[c].name + "\" moves \"" + path + "\", which is not there");
                    }
                    continue;
                }
                drives_[c].push_back({&curve, channelFor(*found->gameObject(), curve.channel)});
            }
        }
    }
}

// Returns an index rather than a reference because channels_ may reallocate as it grows. Two clips
// that rotate the same arm get the same slot, which lets a fade carry over between them.
std::size_t MotionPose::channelFor(GameObject& part, Motion::Channel kind) {
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        if (channels_[i].part == &part && channels_[i].kind == kind) {
            return i;
        }
    }
    const Transform& t = part.transform();
    const Vector3 rest = Motion::rest(kind);
    channels_.push_back(
        {&part, kind, t.localPosition(), t.localRotation(), t.localScale(), rest, rest});
    return channels_.size() - 1;
}

// Starting again in the middle of a fade takes the half-blended offset as the new origin, so there
// is no jump.
void MotionPose::startFade() {
    for (Channel& channel : channels_) {
        channel.fadeFrom = channel.shown;
    }
    fade_ = 0.0f;
}

void MotionPose::apply(const std::vector<AnimationClip>& clips, const AnimationClip* clip,
                       float time, float deltaTime) {
    if (channels_.empty()) {
        return;
    }
    std::vector<Vector3> target(channels_.size());
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        target[i] = Motion::rest(channels_[i].kind);
    }
    // The subtraction is valid only when clip points into this same clips vector; a copy of a clip
    // would give a meaningless index.
    const std::size_t index = clip != nullptr ? static_cast<std::size_t>(clip - clips.data()) : 0;
    if (clip != nullptr && index < drives_.size()) {
        for (const Drive& drive : drives_[index]) {
            // If two curves of a clip drive the same slot, the later one replaces the earlier;
            // offsets are not summed.
            target[drive.channel] = Motion::sample(*drive.curve, time, clip->length, clip->loop);
        }
    }
    // Capped at the fade's length, where blend is 1 and the target shows unchanged. Halfway, at
    // 0.075 s, blend is 0.5. As fade_ starts out full, the first clip shows without a fade unless
    // startFade is called.
    fade_ = std::min(fade_ + deltaTime, kFadeSeconds);
    const float f = Mathf::clamp01(fade_ / kFadeSeconds);
    const float blend = f * f * (3.0f - 2.0f * f);
    // Rotations blend as Euler degrees per axis, not along the shortest arc: halfway from 350 to
    // 10 is 180.
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        set(channels_[i], Vector3::lerpUnclamped(channels_[i].fadeFrom, target[i], blend));
    }
}

void MotionPose::set(Channel& channel, const Vector3& offset) {
    channel.shown = offset;
    GameObject* part = channel.part.get();
    if (part == nullptr) {
        return;
    }
    // Each case builds on the recorded rest pose, not on the part's current one; otherwise the
    // offsets would pile up frame after frame.
    Transform& t = part->transform();
    switch (channel.kind) {
        case Motion::Channel::Position:
            t.setLocalPosition(channel.restPosition + offset);
            break;
        case Motion::Channel::Rotation:
            t.setLocalRotation(channel.restRotation * Quaternion::euler(offset));
            break;
        case Motion::Channel::Scale:
            t.setLocalScale(Vector3::scale(channel.restScale, offset));
            break;
    }
}

}  // namespace engine
