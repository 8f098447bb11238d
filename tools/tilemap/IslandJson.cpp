/*
 * Writes a built island as JSON text in two ways at once. The outer braces, keys and commas are
 * streamed by hand, which puts grid rows and list entries on lines of their own, while compound
 * values go through nlohmann's dump. Small helpers turn a piece or a prop into a JSON object, and
 * two templates lay out the grids and the lists. As the commas are written by hand, both templates
 * take a flag telling them whether they are the last member of their object.
 */
#include "tools/tilemap/IslandJson.h"

#include <nlohmann/json.hpp>
#include <sstream>

namespace tilemap {
namespace {

using nlohmann::json;

json vector3(const engine::Vector3& v) {
    return json::array({v.x, v.y, v.z});
}

template <class T>
void writeGrid(std::ostringstream& out, const char* name, const game::CellGrid<T>& grid,
               bool last) {
    out << "    \"" << name << "\": [\n";
    for (int z = 0; z < grid.size(); ++z) {
        json row = json::array();
        for (int x = 0; x < grid.size(); ++x) {
            // The cast makes a bool cell come out as 0 or 1 instead of true or false.
            row.push_back(static_cast<int>(grid.get(x, z)));
        }
        // JSON allows no trailing comma, so the last row goes without: at size 3, rows 0 and 1 end
        // in a comma and row 2 does not.
        out << "      " << row.dump() << (z + 1 < grid.size() ? ",\n" : "\n");
    }
    out << "    ]" << (last ? "\n" : ",\n");
}

json pieceJson(const game::PlacedPiece& piece) {
    json entry = {{"kind", game::pieceKindName(piece.kind)},
                  {"template", game::pieceField(piece.kind)},
                  {"variant", piece.variant},
                  {"cell", json::array({piece.cell.x, piece.cell.z})},
                  {"height", piece.height},
                  {"position", vector3(piece.position)}};
    if (piece.yaw) {
        entry["yaw"] = *piece.yaw;
    }
    if (piece.kind == game::PieceKind::RoadStraight) {
        entry["fences"] = json::array({piece.fences[0], piece.fences[1]});
    }
    return entry;
}

json propJson(const game::PlacedProp& prop) {
    // nlohmann reads a braced list of two-element lists that start with a string as an object, so
    // no explicit object call is needed.
    return {{"kind", game::propKindName(prop.kind)},
            {"template", game::propField(prop.kind)},
            {"variant", prop.variant},
            {"position", vector3(prop.position)},
            {"rotation", vector3(prop.eulerAngles)}};
}

template <class Items, class ToJson>
void writeList(std::ostringstream& out, const char* name, const Items& items, ToJson toJson,
               bool last) {
    out << "  \"" << name << "\": [";
    // The separator is written before an entry, not after it, so the loop needs no test for the
    // last one. An empty list closes at once as [].
    for (std::size_t i = 0; i < items.size(); ++i) {
        out << (i == 0 ? "\n    " : ",\n    ") << toJson(items[i]).dump();
    }
    out << (items.empty() ? "]" : "\n  ]") << (last ? "\n" : ",\n");
}

}  // namespace

std::string islandJson(const IslandRequest& request, const game::IslandPlan& plan,
                       const std::optional<game::FillingValues>& filling,
                       const std::vector<game::PlacedProp>& props) {
    std::ostringstream out;
    out << "{\n";
    // A request without a seed is written as 0, the same as a request whose seed is 0.
    out << "  \"seed\": " << request.seed.value_or(0) << ",\n";
    out << "  \"settings\": " << request.fieldValues().dump() << ",\n";
    out << "  \"averageHeight\": " << plan.averageHeight << ",\n";
    json points = json::array();
    for (const game::Cell& cell : plan.pointsOfInterest) {
        points.push_back(json::array({cell.x, cell.z}));
    }
    out << "  \"pointsOfInterest\": " << points.dump() << ",\n";
    // Both arms of the conditional must have the type json, hence the wrapped nullptr.
    const json fillingJson = filling ? json{{"density", filling->density},
                                            {"clusters", filling->clusters},
                                            {"spread", filling->spread},
                                            {"perCluster", filling->perCluster}}
                                     : json(nullptr);
    out << "  \"filling\": " << fillingJson.dump() << ",\n";
    out << "  \"grids\": {\n";
    writeGrid(out, "holes", plan.holes, false);
    writeGrid(out, "heights", plan.heights, false);
    writeGrid(out, "roads", plan.roads, false);
    writeGrid(out, "ladders", plan.ladders, true);
    out << "  },\n";
    writeList(out, "pieces", plan.pieces, pieceJson, false);
    writeList(out, "props", props, propJson, false);
    // Cells are 2 units wide and the first is centred on 0, so the middle of the island lies at
    // size - 1. For 50 cells the centres run from 0 to 98 and the offset is -49 on x and z.
    const auto offset = static_cast<float>(-(plan.size - 1));
    out << "  \"centring\": " << json::array({offset, 0.0f, offset}).dump() << "\n";
    out << "}\n";
    return out.str();
}

}  // namespace tilemap
