#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/AnimatorData.h"
#include "engine/animation/MotionPose.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace engine {

struct FieldInfo;

// An animation state machine without drawing: named parameters (float with damping, int,
// bool, trigger), layer weights, and states playing clips whose events call methods by name on
// the components of the same object. Each frame while live it takes the first transition
// whose conditions hold (consuming the triggers it used), then advances the state's clip, calls
// the events the clip passed and poses the object's parts from the clip's motion.
//
// Missing parameters, states and receivers are faults of the data: they are logged with the
// object's path and otherwise ignored, as a designer would expect while editing.
class Animator : public Behaviour {
    ENGINE_COMPONENT(Animator);

public:
    // The identifier of a parameter name, for callers that resolve names once.
    static int parameterId(std::string_view name);

    // Declares a parameter (animators built in code; data lists them under "parameters").
    void addParameter(AnimatorParameterType type, std::string name);
    bool hasParameter(std::string_view name) const;

    void setFloat(std::string_view name, float value);
    // Moves the value towards target with a critically damped spring that takes about
    // dampTime to arrive; deltaTime is the time since the last such call.
    void setFloat(std::string_view name, float target, float dampTime, float deltaTime);
    float getFloat(std::string_view name) const;
    void setFloat(int id, float value);
    void setFloat(int id, float target, float dampTime, float deltaTime);
    float getFloat(int id) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    // Reads bools and triggers (a trigger reads true until a transition consumes it).
    bool getBool(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);

    int layerCount() const { return static_cast<int>(layerWeights_.size()); }
    void setLayerWeight(int index, float weight);
    float getLayerWeight(int index) const;

    // Switches to the named state at once, from the start of its clip.
    void play(std::string_view state);
    // The current state's name; empty when the animator has no states.
    const std::string& currentState() const;
    // Seconds spent in the current state (scaled by its speed).
    float stateTime() const { return stateTime_; }

protected:
    void awake() override;
    void update() override;

private:
    AnimatorParameter* parameter(std::string_view name, AnimatorParameterType type,
                                 const char* what);
    const AnimatorParameter* parameter(std::string_view name, AnimatorParameterType type,
                                       const char* what) const;
    AnimatorParameter* parameterById(int id, const char* what);
    const AnimatorParameter* findParameter(std::string_view name) const;
    int findState(std::string_view name) const;
    const AnimationClip* clipOf(int state) const;
    void warn(const std::string& message) const;

    void checkData() const;
    void advance(float deltaTime);
    void takeTransition();
    bool holds(const AnimatorTransition& transition) const;
    bool holds(const AnimatorCondition& condition) const;
    void enterState(int state);
    void fireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);
    void callEvent(const AnimationEvent& event);
    // The component and field a property curve drives, or a null component.
    std::pair<Component*, const FieldInfo*> target(const PropertyCurve& curve) const;
    void driveProperties(const AnimationClip& clip, float time);

    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimationClip> clips_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::string defaultState_;
    std::vector<float> layerWeights_{1.0f};

    int current_ = -1;
    float stateTime_ = 0.0f;
    bool justEntered_ = false;
    unsigned stateSerial_ = 0;  // rises on every state change, so events stop after one
    MotionPose pose_;
};

}  // namespace engine
