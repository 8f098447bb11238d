#include "engine/animation/AnimatorData.h"

#include "engine/reflect/DataRecord.h"
#include "engine/reflect/JsonCodec.h"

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

template <>
struct FieldCodec<AnimatorParameterType> {
    static std::string read(const Json& data, AnimatorParameterType& out, LoadContext&) {
        return readEnum(data, out, kParameterTypes);
    }
};

template <>
struct FieldCodec<AnimatorConditionMode> {
    static std::string read(const Json& data, AnimatorConditionMode& out, LoadContext&) {
        return readEnum(data, out, kConditionModes);
    }
};

std::string FieldCodec<AnimatorParameter>::read(const Json& data, AnimatorParameter& out,
                                                LoadContext& context) {
    AnimatorParameter parameter;
    DataRecord record(data, context);
    record.required("name", parameter.name).required("type", parameter.type).allow("value");
    if (std::string error = record.error(); !error.empty() || !data.contains("value")) {
        out = std::move(parameter);
        return error;
    }
    std::string error;
    switch (parameter.type) {
        case AnimatorParameterType::Float:
            error = FieldCodec<float>::read(data["value"], parameter.floatValue, context);
            break;
        case AnimatorParameterType::Int:
            error = FieldCodec<int>::read(data["value"], parameter.intValue, context);
            break;
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger:
            error = FieldCodec<bool>::read(data["value"], parameter.boolValue, context);
            break;
    }
    out = std::move(parameter);
    return error.empty() ? error : "\"value\" " + error;
}

void FieldCodec<AnimatorParameter>::write(const AnimatorParameter& parameter, Json& out) {
    Json value;
    switch (parameter.type) {
        case AnimatorParameterType::Float:
            value = parameter.floatValue;
            break;
        case AnimatorParameterType::Int:
            value = parameter.intValue;
            break;
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger:
            value = parameter.boolValue;
            break;
    }
    out = {{"name", parameter.name},
           {"type", enumJson(parameter.type, kParameterTypes)},
           {"value", value}};
}

std::string FieldCodec<AnimationEvent>::read(const Json& data, AnimationEvent& out,
                                             LoadContext& context) {
    AnimationEvent event;
    DataRecord record(data, context);
    record.required("time", event.time)
        .required("method", event.method)
        .optional("argument", event.argument);
    std::string error = record.error();
    if (error.empty() && event.time < 0.0f) {
        error = "\"time\" must not be negative";
    }
    if (error.empty()) {
        out = std::move(event);
    }
    return error;
}

void FieldCodec<AnimationEvent>::write(const AnimationEvent& event, Json& out) {
    out = {{"time", event.time}, {"method", event.method}, {"argument", event.argument}};
}

float PropertyCurve::sample(float time) const {
    if (keys.empty()) {
        return 0.0f;
    }
    if (time <= keys.front().x) {
        return keys.front().y;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].x) {
            const Vector2& a = keys[i - 1];
            const Vector2& b = keys[i];
            const float span = b.x - a.x;
            return span > 0.0f ? a.y + (b.y - a.y) * (time - a.x) / span : b.y;
        }
    }
    return keys.back().y;
}

std::string FieldCodec<PropertyCurve>::read(const Json& data, PropertyCurve& out,
                                            LoadContext& context) {
    PropertyCurve curve;
    DataRecord record(data, context);
    record.required("field", curve.field).required("keys", curve.keys);
    std::string error = record.error();
    if (error.empty() && curve.field.find('.') == std::string::npos) {
        error = "\"field\" names no field as Type.field";
    }
    for (std::size_t i = 1; error.empty() && i < curve.keys.size(); ++i) {
        if (curve.keys[i].x < curve.keys[i - 1].x) {
            error = "\"keys\" are not in time order";
        }
    }
    if (error.empty()) {
        out = std::move(curve);
    }
    return error;
}

void FieldCodec<PropertyCurve>::write(const PropertyCurve& curve, Json& out) {
    out = {{"field", curve.field}, {"keys", toJson(curve.keys)}};
}

std::string FieldCodec<AnimationClip>::read(const Json& data, AnimationClip& out,
                                            LoadContext& context) {
    AnimationClip clip;
    DataRecord record(data, context);
    record.required("name", clip.name)
        .required("length", clip.length)
        .optional("loop", clip.loop)
        .optional("events", clip.events)
        .optional("motion", clip.motion)
        .optional("properties", clip.properties);
    std::string error = record.error();
    if (error.empty() && clip.length <= 0.0f) {
        error = "\"length\" must be above 0";
    }
    if (error.empty()) {
        out = std::move(clip);
    }
    return error;
}

void FieldCodec<AnimationClip>::write(const AnimationClip& clip, Json& out) {
    out = {{"name", clip.name},
           {"length", clip.length},
           {"loop", clip.loop},
           {"events", toJson(clip.events)}};
    if (clip.motion) {
        out["motion"] = toJson(clip.motion);
    }
    if (!clip.properties.empty()) {
        out["properties"] = toJson(clip.properties);
    }
}

std::string FieldCodec<AnimatorState>::read(const Json& data, AnimatorState& out,
                                            LoadContext& context) {
    AnimatorState state;
    DataRecord record(data, context);
    record.required("name", state.name).optional("clip", state.clip).optional("speed", state.speed);
    std::string error = record.error();
    if (error.empty()) {
        out = std::move(state);
    }
    return error;
}

void FieldCodec<AnimatorState>::write(const AnimatorState& state, Json& out) {
    out = {{"name", state.name}, {"clip", state.clip}, {"speed", state.speed}};
}

std::string FieldCodec<AnimatorCondition>::read(const Json& data, AnimatorCondition& out,
                                                LoadContext& context) {
    AnimatorCondition condition;
    DataRecord record(data, context);
    record.required("parameter", condition.parameter)
        .required("mode", condition.mode)
        .optional("threshold", condition.threshold);
    std::string error = record.error();
    if (error.empty()) {
        out = std::move(condition);
    }
    return error;
}

void FieldCodec<AnimatorCondition>::write(const AnimatorCondition& condition, Json& out) {
    out = {{"parameter", condition.parameter},
           {"mode", enumJson(condition.mode, kConditionModes)},
           {"threshold", condition.threshold}};
}

std::string FieldCodec<AnimatorTransition>::read(const Json& data, AnimatorTransition& out,
                                                 LoadContext& context) {
    AnimatorTransition transition;
    DataRecord record(data, context);
    record.optional("from", transition.from)
        .required("to", transition.to)
        .optional("conditions", transition.conditions)
        .optional("atEnd", transition.atEnd);
    std::string error = record.error();
    if (error.empty()) {
        out = std::move(transition);
    }
    return error;
}

void FieldCodec<AnimatorTransition>::write(const AnimatorTransition& transition, Json& out) {
    Json conditions = Json::array();
    for (const AnimatorCondition& condition : transition.conditions) {
        conditions.push_back(toJson(condition));
    }
    out = {{"from", transition.from},
           {"to", transition.to},
           {"conditions", conditions},
           {"atEnd", transition.atEnd}};
}

}  // namespace engine
