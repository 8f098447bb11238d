# cmake -DOUTPUT=file.cpp -DSHADERS="a.vert;a.frag;..." -P EmbedShaders.cmake
# Writes the shader files' text into a C++ source, so the program carries its shaders and needs no
# file beside it. Each becomes an entry of the table that ShaderSources.h reads, by file name.
set(entries "")
foreach(shader IN LISTS SHADERS)
  get_filename_component(name ${shader} NAME)
  file(READ ${shader} text)
  string(APPEND entries "    {\"${name}\", R\"glsl(${text})glsl\"},\n")
endforeach()
set(source "// Made by cmake/EmbedShaders.cmake from engine/render/shaders; edit those files instead.
#include \"engine/render/gl/ShaderSources.h\"

namespace engine {

const std::vector<ShaderSource>& shaderSources() {
    static const std::vector<ShaderSource> sources{
${entries}    };
    return sources;
}

}  // namespace engine
")
# Rewritten only when the text changes, so an unchanged shader rebuilds nothing.
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL source)
  file(WRITE ${OUTPUT} "${source}")
endif()
