/*
 * Answers the filling's ground probes from a field of collider shapes. builtIn() fills the field
 * with the island's pieces, and placed() adds each prop, so later probes meet the props set down
 * before them.
 */
#include "game/tilemap/FieldProbe.h"

#include "game/tilemap/PieceBodies.h"

namespace game {

FieldProbe::FieldProbe(ProbeField field, PropShapes propShapes)
    : field_(std::move(field)), propShapes_(std::move(propShapes)) {}

ProbeField FieldProbe::fieldFor(const FillingValues& values) {
    // With an extent of 20 and a spread of 3 the margin is 5, so the field runs from -5 to 25 on
    // both axes.
    const float margin = values.spread + 2.0f;
    return ProbeField(-margin, -margin, values.extent + margin, values.extent + margin);
}

FieldProbe FieldProbe::builtIn(const IslandPlan& plan, const FillingValues& values) {
    ProbeField field = fieldFor(values);
    std::vector<ProbeShape> shapes;
    for (const PlacedPiece& piece : plan.pieces) {
        PieceBody::of(piece).addShapes(piece.position, pieceRotation(piece), shapes);
    }
    for (const ProbeShape& shape : shapes) {
        field.add(shape);
    }
    // Captures nothing, so the probe does not depend on the plan or values outliving this call.
    return FieldProbe(std::move(field), [](const PlacedProp& prop, std::vector<ProbeShape>& out) {
        PieceBody::of(prop.kind).addShapes(prop.position, propRotation(prop), out);
    });
}

std::optional<engine::Vector3> FieldProbe::probe(float x, float z) {
    return field_.probe(x, z);
}

void FieldProbe::placed(const PlacedProp& prop) {
    // The buffer is reused between props; without clearing it, earlier props' shapes would be
    // added again.
    scratch_.clear();
    propShapes_(prop, scratch_);
    for (const ProbeShape& shape : scratch_) {
        field_.add(shape);
    }
}

}  // namespace game
