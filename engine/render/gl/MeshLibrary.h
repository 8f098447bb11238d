#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/gl/GpuMesh.h"

namespace engine {

// What a mesh name draws: one or more built-in shapes, each placed within the model and drawn
// with one of the renderer's materials. A built-in name is one part; any other name is a
// composite model described in "<content>/models/NAME.json":
//
//   {"parts": [{"mesh": "cylinder", "position": [0, 1, 0], "rotation": [0, 0, 0],
//               "scale": [0.3, 1, 0.3], "material": 0}, ...]}
//
// where "material" indexes the renderer's materials (the last one serves parts past the end).
class MeshLibrary {
public:
    struct Part {
        const GpuMesh* mesh;
        Matrix4x4 local;
        int material;
        std::string shape;  // the built-in shape's name
    };

    // The parts of a mesh name; empty (and reported once in the log, naming the file and part)
    // when a composite cannot be read.
    const std::vector<Part>& parts(const std::string& name);
    const GpuMesh& shape(const std::string& builtInName);

private:
    std::vector<Part> loadComposite(const std::string& name);

    std::map<std::string, std::unique_ptr<GpuMesh>> shapes_;
    std::map<std::string, std::vector<Part>> models_;
};

}  // namespace engine
