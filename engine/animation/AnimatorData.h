#pragma once

#include <string>
#include <vector>

#include "engine/animation/Motion.h"
#include "engine/reflect/FieldCodec.h"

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
};

// A call made when the clip passes time: every component of the animator's object whose type
// declares the method receives it.
struct AnimationEvent {
    float time = 0.0f;
    std::string method;
    std::string argument;  // passed to methods that take a text
};

// A number field of a component on the animator's object, driven while the clip plays: "field"
// names it as "Type.field" ("AudioSource.volume"), "keys" are [seconds, value] in time order.
// Between keys the value blends linearly; before the first and after the last it holds theirs.
struct PropertyCurve {
    std::string field;
    std::vector<Vector2> keys;

    float sample(float time) const;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<AnimationEvent> events;
    MotionRef motion;  // how it moves the object's parts; null: it moves none
    std::vector<PropertyCurve> properties;
};

struct AnimatorState {
    std::string name;
    std::string clip;  // empty: the state plays no clip
    float speed = 1.0f;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool atEnd = false;  // waits until the clip of the state it leaves has played once
};

// In data: {"name", "type": "float"|"int"|"bool"|"trigger", "value"}.
template <>
struct FieldCodec<AnimatorParameter> {
    static std::string read(const Json& data, AnimatorParameter& out, LoadContext& context);
    static void write(const AnimatorParameter& parameter, Json& out);
};

// {"time", "method", "argument"}
template <>
struct FieldCodec<AnimationEvent> {
    static std::string read(const Json& data, AnimationEvent& out, LoadContext& context);
    static void write(const AnimationEvent& event, Json& out);
};

// {"field": "Type.field", "keys": [[seconds, value], ...]}
template <>
struct FieldCodec<PropertyCurve> {
    static std::string read(const Json& data, PropertyCurve& out, LoadContext& context);
    static void write(const PropertyCurve& curve, Json& out);
};

// {"name", "length" (seconds, above 0), "loop", "events": [...], "motion": resource path,
//  "properties": [...]}
template <>
struct FieldCodec<AnimationClip> {
    static std::string read(const Json& data, AnimationClip& out, LoadContext& context);
    static void write(const AnimationClip& clip, Json& out);
};

// {"name", "clip", "speed"}
template <>
struct FieldCodec<AnimatorState> {
    static std::string read(const Json& data, AnimatorState& out, LoadContext& context);
    static void write(const AnimatorState& state, Json& out);
};

// {"parameter", "mode": "if"|"ifNot"|"greater"|"less"|"equals"|"notEqual", "threshold"}
template <>
struct FieldCodec<AnimatorCondition> {
    static std::string read(const Json& data, AnimatorCondition& out, LoadContext& context);
    static void write(const AnimatorCondition& condition, Json& out);
};

// {"from" (omitted: any state), "to", "conditions": [...], "atEnd"}
template <>
struct FieldCodec<AnimatorTransition> {
    static std::string read(const Json& data, AnimatorTransition& out, LoadContext& context);
    static void write(const AnimatorTransition& transition, Json& out);
};

}  // namespace engine
