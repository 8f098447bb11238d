/*
 * Turns a mesh name into the placed shapes that draw it, working each name out once. parts looks
 * in models_ first, then tries the built-in shapes and last a model file read by loadComposite;
 * both ways fetch their GPU meshes through shape, so models share one mesh per built-in shape.
 * Neither map drops an entry, so the references and mesh pointers handed out last as long as the
 * library.
 */
#include "engine/render/gl/MeshLibrary.h"

#include <nlohmann/json.hpp>

#include "engine/math/Quaternion.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Log.h"
#include "engine/platform/ResourcePath.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/LoadError.h"

namespace engine {

const GpuMesh& MeshLibrary::shape(const std::string& builtInName) {
    // The name must be a built-in one, since the result of the lookup is used unchecked; parts and
    // loadComposite test it first.
    std::unique_ptr<GpuMesh>& mesh = shapes_[builtInName];
    if (!mesh) {
        mesh = std::make_unique<GpuMesh>(*MeshData::builtIn(builtInName));
    }
    return *mesh;
}

const std::vector<MeshLibrary::Part>& MeshLibrary::parts(const std::string& name) {
    const auto found = models_.find(name);
    if (found != models_.end()) {
        return found->second;
    }
    std::vector<Part> parts;
    if (MeshData::builtIn(name)) {
        parts.push_back({&shape(name), Matrix4x4::identity(), 0, name});
    } else {
        parts = loadComposite(name);
    }
    // An empty result is stored as well, so a broken file is read and logged once, not every
    // frame.
    return models_.emplace(name, std::move(parts)).first->second;
}

namespace {

bool readVector(const nlohmann::json& part, const char* key, Vector3& out) {
    const auto it = part.find(key);
    if (it == part.end()) {
        // A missing key is no error: out keeps the caller's default.
        return true;
    }
    float v[3];
    if (!readNumbers(*it, v, 3, 3).empty()) {
        return false;
    }
    out = {v[0], v[1], v[2]};
    return true;
}

}  // namespace

std::vector<MeshLibrary::Part> MeshLibrary::loadComposite(const std::string& name) {
    const std::string file = ResourcePath::file("models", name, ".json");
    auto fail = [&](const std::string& why) {
        Log::error("model " + file + ": " + why + "; \"" + name + "\" is not drawn");
        return std::vector<Part>{};
    };
    if (std::string problem = ResourcePath::problem(name); !problem.empty()) {
        return fail(problem);
    }
    LoadError unread;
    const std::optional<nlohmann::json> read = JsonText::readFile(file, unread);
    if (!read) {
        return fail(unread.message);
    }
    const nlohmann::json& document = *read;
    if (!document.is_object() || !document.contains("parts") || !document["parts"].is_array()) {
        return fail("needs {\"parts\": [...]}");
    }
    std::vector<Part> parts;
    for (std::size_t i = 0; i < document["parts"].size(); ++i) {
        const nlohmann::json& part = document["parts"][i];
        const std::string where = "part " + std::to_string(i);
        // The tests run in this order because part["mesh"] needs the key to exist and get needs a
        // string. Only built-in names pass, so composites cannot nest, and one bad part drops the
        // whole model.
        if (!part.is_object() || !part.contains("mesh") || !part["mesh"].is_string() ||
            !MeshData::builtIn(part["mesh"].get<std::string>())) {
            return fail(where +
                        " needs \"mesh\": one of box, sphere, capsule, cylinder, cone, plane, "
                        "pyramid, icosahedron");
        }
        Vector3 position, rotation, scale = Vector3::one();
        if (!readVector(part, "position", position) || !readVector(part, "rotation", rotation) ||
            !readVector(part, "scale", scale)) {
            return fail(where +
                        ": \"position\", \"rotation\" and \"scale\" take three finite numbers");
        }
        int material = 0;
        if (const auto it = part.find("material"); it != part.end()) {
            // Refuses -1, 1.5 and 3000000000 alike; the last would not fit an int. An index past
            // the renderer's materials passes, as PartLook then takes the last one.
            if (!it->is_number_unsigned() || !std::in_range<int>(it->get<std::uint64_t>())) {
                return fail(where + ": \"material\" takes an index from 0");
            }
            material = it->get<int>();
        }
        const std::string shapeName = part["mesh"].get<std::string>();
        parts.push_back({&shape(shapeName),
                         Matrix4x4::trs(position, Quaternion::euler(rotation), scale), material,
                         shapeName});
    }
    return parts;
}

}  // namespace engine
