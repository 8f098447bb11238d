#pragma once

#include "engine/math/Color.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace engine {

enum class LightType { Directional, Point };

template <>
struct FieldCodec<LightType> {
    static std::string read(const Json& data, LightType& out, LoadContext& context);
    static void write(LightType type, Json& out);
};

// A light for the renderer ("lightType" in data, since "type" names the component there). A
// directional light shines along its object's forward axis, so turning the object turns the light
// (the day-night cycle turns the sun this way).
class Light : public Behaviour {
    ENGINE_COMPONENT(Light);

public:
    LightType type() const { return type_; }
    void setType(LightType type) { type_ = type; }
    const Color& color() const { return color_; }
    void setColor(const Color& color) { color_ = color; }
    float intensity() const { return intensity_; }
    void setIntensity(float intensity) { intensity_ = intensity; }
    // Whether a directional light casts shadows (the renderer's shadow map follows the first).
    bool shadows() const { return shadows_; }
    void setShadows(bool value) { shadows_ = value; }
    // Reach of a point light in world units.
    float range() const { return range_; }
    void setRange(float range) { range_ = range; }

private:
    LightType type_ = LightType::Directional;
    Color color_ = Color::white();
    float intensity_ = 1.0f;
    float range_ = 10.0f;
    bool shadows_ = true;
};

}  // namespace engine
