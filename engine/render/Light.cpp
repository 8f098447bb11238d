#include "engine/render/Light.h"

#include "engine/animation/DataRecord.h"

namespace engine {

namespace {

constexpr EnumNames<LightType, 2> kLightTypes{{
    {"directional", LightType::Directional},
    {"point", LightType::Point},
}};

}  // namespace

std::string FieldCodec<LightType>::read(const Json& data, LightType& out, LoadContext&) {
    return readEnum(data, out, kLightTypes);
}

Json FieldCodec<LightType>::write(LightType type) {
    return writeEnum(type, kLightTypes);
}

void Light::describe(TypeBuilder<Light>& t) {
    t.field("lightType", &Light::type_)
        .field("color", &Light::color_)
        .field("intensity", &Light::intensity_)
        .field("range", &Light::range_)
        .field("shadows", &Light::shadows_);
}

}  // namespace engine
