/*
 * Maps LightType to and from its names in data and registers the fields of Light.
 */
#include "engine/render/Light.h"

#include "engine/reflect/TypeBuilder.h"

namespace engine {

namespace {

// Reading and writing share this table, so a new LightType needs an entry here and a larger count.
constexpr EnumNames<LightType, 2> kLightTypes{{
    {"directional", LightType::Directional},
    {"point", LightType::Point},
}};

}  // namespace

std::string FieldCodec<LightType>::read(const Json& data, LightType& out, LoadContext&) {
    return readEnum(data, out, kLightTypes);
}

void FieldCodec<LightType>::write(LightType type, Json& out) {
    writeEnum(type, kLightTypes, out);
}

void Light::describe(TypeBuilder<Light>& t) {
    t.field("lightType", &Light::type_);
    ENGINE_FIELD(t, color_);
    ENGINE_FIELD(t, intensity_);
    ENGINE_FIELD(t, range_);
    ENGINE_FIELD(t, shadows_);
}

}  // namespace engine
