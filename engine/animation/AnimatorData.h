#pragma once

#include <string>
#include <vector>

#include "engine/animation/Motion.h"
#include "engine/reflect/RecordFields.h"

namespace engine {

// The records an Animator's data holds: its parameters, clips (with events), states and the
// transitions between them. Names are resolved when the animator is created.

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float floatValue = 0.0f;
    int intValue = 0;
    bool boolValue = false;  // bools and triggers
    float dampVelocity = 0.0f;

    // In data: {"name", "type": "float"|"int"|"bool"|"trigger", "value"}.
    static void describe(RecordFields<AnimatorParameter>& r);
};

// A call made when the clip passes time: every component of the animator's object whose type
// declares the method receives it.
struct AnimationEvent {
    float time = 0.0f;
    std::string method;
    std::string argument;  // passed to methods that take a text

    // In data: {"time", "method", "argument"}.
    static void describe(RecordFields<AnimationEvent>& r);
};

// A number field of a component on the animator's object, driven while the clip plays: "field"
// names it as "Type.field" ("AudioSource.volume"), "keys" are [seconds, value] in time order.
// Between keys the value blends linearly; before the first and after the last it holds theirs.
struct PropertyCurve {
    std::string field;
    std::vector<Vector2> keys;

    // In data: {"field": "Type.field", "keys": [[seconds, value], ...]}.
    static void describe(RecordFields<PropertyCurve>& r);

    float sample(float time) const;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<AnimationEvent> events;
    MotionRef motion;  // how it moves the object's parts; null: it moves none
    std::vector<PropertyCurve> properties;

    // In data: {"name", "length" (seconds, above 0), "loop", "events": [...], "motion":
    // resource path, "properties": [...]}.
    static void describe(RecordFields<AnimationClip>& r);
};

struct AnimatorState {
    std::string name;
    std::string clip;  // empty: the state plays no clip
    float speed = 1.0f;

    // In data: {"name", "clip", "speed"}.
    static void describe(RecordFields<AnimatorState>& r);
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;

    // In data: {"parameter", "mode": "if"|"ifNot"|"greater"|"less"|"equals"|"notEqual",
    // "threshold"}.
    static void describe(RecordFields<AnimatorCondition>& r);
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool atEnd = false;  // waits until the clip of the state it leaves has played once

    // In data: {"from" (omitted: any state), "to", "conditions": [...], "atEnd"}.
    static void describe(RecordFields<AnimatorTransition>& r);
};

}  // namespace engine
