#pragma once

#include <string_view>
#include <vector>

namespace engine {

// A shader file of engine/render/shaders, built into the program.
struct ShaderSource {
    std::string_view file;  // "scene.vert"
    std::string_view text;  // without a version line
};

// Every shader file; defined by the source the build writes from the files.
const std::vector<ShaderSource>& shaderSources();

}  // namespace engine
