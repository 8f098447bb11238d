#pragma once

#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace engine {

enum class RowAlignment { Left, Center, Right };

template <>
struct FieldCodec<RowAlignment> {
    static std::string read(const Json& data, RowAlignment& out, LoadContext& context);
    static void write(RowAlignment alignment, Json& out);
};

// Lines up the active children of its object (those with a UiRect) from left to right inside
// its own rectangle, with spacing between them and padding at the ends, centred vertically.
// It arranges them every frame while live, so children added or removed show at once.
class RowLayout : public Behaviour {
    ENGINE_COMPONENT(RowLayout);

public:
    float spacing() const { return spacing_; }
    void setSpacing(float spacing) { spacing_ = spacing; }
    // Places the children now.
    void arrange();

protected:
    void start() override { arrange(); }
    void update() override { arrange(); }

private:
    float spacing_ = 0.0f;
    float padding_ = 0.0f;
    RowAlignment alignment_ = RowAlignment::Left;
};

}  // namespace engine
