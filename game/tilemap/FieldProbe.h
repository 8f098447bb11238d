#pragma once

#include <functional>
#include <vector>

#include "game/tilemap/IslandPlan.h"
#include "game/tilemap/ProbeField.h"
#include "game/tilemap/PropFilling.h"

namespace game {

// The filling's probe answered from a ProbeField; each placed prop adds its colliders.
class FieldProbe : public GroundProbe {
public:
    using PropShapes = std::function<void(const PlacedProp&, std::vector<ProbeShape>&)>;

    FieldProbe(ProbeField field, PropShapes propShapes);

    // An empty field over the area a filling with these values probes: the square of the
    // extent from the world origin, widened by the spread around cluster centres.
    static ProbeField fieldFor(const FillingValues& values);
    // The plan's pieces and the props in their built-in collider layouts (PieceBody).
    static FieldProbe builtIn(const IslandPlan& plan, const FillingValues& values);

    std::optional<engine::Vector3> probe(float x, float z) override;
    void placed(const PlacedProp& prop) override;

    const ProbeField& field() const { return field_; }

private:
    ProbeField field_;
    PropShapes propShapes_;
    std::vector<ProbeShape> scratch_;
};

}  // namespace game
