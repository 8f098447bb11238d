/*
 * Ties the animator's records to their JSON keys: each describe names the keys of one record, the
 * member behind each key and, where a value has limits, a check. A check or reader returns the
 * text of the fault, and an empty string means the value fits. The enumerations go through name
 * tables, and a parameter's start value goes through its own pair of functions because its kind
 * depends on the parameter's type. Curve sampling lives here too and relies on the key order that
 * the check on "keys" demands.
 */
#include "engine/animation/AnimatorData.h"

namespace engine {

namespace {

constexpr EnumNames<AnimatorParameterType, 4> kParameterTypes{{
    {"float", AnimatorParameterType::Float},
    {"int", AnimatorParameterType::Int},
    {"bool", AnimatorParameterType::Bool},
    {"trigger", AnimatorParameterType::Trigger},
}};

constexpr EnumNames<AnimatorConditionMode, 6> kConditionModes{{
    {"if", AnimatorConditionMode::If},
    {"ifNot", AnimatorConditionMode::IfNot},
    {"greater", AnimatorConditionMode::Greater},
    {"less", AnimatorConditionMode::Less},
    {"equals", AnimatorConditionMode::Equals},
    {"notEqual", AnimatorConditionMode::NotEqual},
}};

}  // namespace

// This specialization and the next must stand ahead of the describe functions: C++ requires an
// explicit specialization to be declared before the first use that would instantiate the general
// template.
template <>
struct FieldCodec<AnimatorParameterType> {
    static std::string read(const Json& data, AnimatorParameterType& out, LoadContext&) {
        return readEnum(data, out, kParameterTypes);
    }
    static void write(AnimatorParameterType type, Json& out) {
        writeEnum(type, kParameterTypes, out);
    }
};

template <>
struct FieldCodec<AnimatorConditionMode> {
    static std::string read(const Json& data, AnimatorConditionMode& out, LoadContext&) {
        return readEnum(data, out, kConditionModes);
    }
    static void write(AnimatorConditionMode mode, Json& out) {
        writeEnum(mode, kConditionModes, out);
    }
};

namespace {

// A parameter's start value is of the kind its type names.
std::string readParameterValue(const Json& data, AnimatorParameter& parameter,
                               LoadContext& context) {
    // Relies on parameter.type being set already, since the type alone decides which member
    // receives the value; the other value members keep their defaults.
    switch (parameter.type) {
        case AnimatorParameterType::Float:
            return FieldCodec<float>::read(data, parameter.floatValue, context);
        case AnimatorParameterType::Int:
            return FieldCodec<int>::read(data, parameter.intValue, context);
        case AnimatorParameterType::Bool:
        // Triggers share boolValue with bools, so data can start a trigger already set.
        case AnimatorParameterType::Trigger:
            return FieldCodec<bool>::read(data, parameter.boolValue, context);
    }
    // Reached only if type holds none of the listed values; nothing is read and no fault is
    // reported.
    return {};
}

// Must choose the same member per type as readParameterValue, or a saved value would not come back
// on loading.
void writeParameterValue(const AnimatorParameter& parameter, Json& out) {
    switch (parameter.type) {
        case AnimatorParameterType::Float:
            FieldCodec<float>::write(parameter.floatValue, out);
            return;
        case AnimatorParameterType::Int:
            FieldCodec<int>::write(parameter.intValue, out);
            return;
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger:
            FieldCodec<bool>::write(parameter.boolValue, out);
            return;
    }
}

std::string notNegative(const float& seconds) {
    return seconds < 0.0f ? "must not be negative" : "";
}

// Unlike notNegative this refuses 0 as well, because a clip without length has no span to play or
// repeat.
std::string positive(const float& seconds) {
    return seconds <= 0.0f ? "must be above 0" : "";
}

// Looks only for a dot: "AudioSource.volume" passes and "volume" fails. Whether such a type and
// field exist is not checked here.
std::string namesTypeAndField(const std::string& field) {
    return field.find('.') == std::string::npos ? "names no field as Type.field" : "";
}

// Equal times pass, so two keys at one time can make a jump. Lists of no keys or one key pass too,
// as the loop starts at the second.
std::string inTimeOrder(const std::vector<Vector2>& keys) {
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (keys[i].x < keys[i - 1].x) {
            return "are not in time order";
        }
    }
    return {};
}

}  // namespace

void AnimatorParameter::describe(RecordFields<AnimatorParameter>& r) {
    // "type" is listed before "value" because readParameterValue switches on it. With the type
    // still at its default, Float, the value of an int parameter would land in floatValue.
    r.required("name", &AnimatorParameter::name)
        .required("type", &AnimatorParameter::type)
        .own("value", false, readParameterValue, writeParameterValue);
}

void AnimationEvent::describe(RecordFields<AnimationEvent>& r) {
    r.required("time", &AnimationEvent::time, notNegative)
        .required("method", &AnimationEvent::method)
        .optional("argument", &AnimationEvent::argument);
}

float PropertyCurve::sample(float time) const {
    if (keys.empty()) {
        return 0.0f;
    }
    // Also settles a curve with a single key up to its time, and leaves the loop below with only
    // times after the first key.
    if (time <= keys.front().x) {
        return keys.front().y;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // Stops at the first key at or after time, so a.x < time <= b.x. With keys [0, 0] and [2,
        // 10], time 0.5 gives 0 + 10 * 0.5 / 2 = 2.5. Where two keys share a time, that exact time
        // yields the earlier one's value and any later time starts from the later one's.
        if (time <= keys[i].x) {
            const Vector2& a = keys[i - 1];
            const Vector2& b = keys[i];
            const float span = b.x - a.x;
            return span > 0.0f ? a.y + (b.y - a.y) * (time - a.x) / span : b.y;
        }
    }
    return keys.back().y;
}

void PropertyCurve::describe(RecordFields<PropertyCurve>& r) {
    r.required("field", &PropertyCurve::field, namesTypeAndField)
        .required("keys", &PropertyCurve::keys, inTimeOrder);
}

// Event times are not compared with length here; an event's own check only refuses a negative
// time.
void AnimationClip::describe(RecordFields<AnimationClip>& r) {
    r.required("name", &AnimationClip::name)
        .required("length", &AnimationClip::length, positive)
        .optional("loop", &AnimationClip::loop)
        .optional("events", &AnimationClip::events)
        .omittedWhenEmpty("motion", &AnimationClip::motion)
        .omittedWhenEmpty("properties", &AnimationClip::properties);
}

void AnimatorState::describe(RecordFields<AnimatorState>& r) {
    r.required("name", &AnimatorState::name)
        .optional("clip", &AnimatorState::clip)
        .optional("speed", &AnimatorState::speed);
}

void AnimatorCondition::describe(RecordFields<AnimatorCondition>& r) {
    r.required("parameter", &AnimatorCondition::parameter)
        .required("mode", &AnimatorCondition::mode)
        .optional("threshold", &AnimatorCondition::threshold);
}

void AnimatorTransition::describe(RecordFields<AnimatorTransition>& r) {
    r.optional("from", &AnimatorTransition::from)
        .required("to", &AnimatorTransition::to)
        .optional("conditions", &AnimatorTransition::conditions)
        .optional("atEnd", &AnimatorTransition::atEnd);
}

}  // namespace engine
