#pragma once

#include <string>
#include <string_view>

#include "engine/render/gl/Gl.h"

namespace engine {

// A linked vertex + fragment program from the shader files NAME.vert and NAME.frag, with the
// version line of the context's shading language put first (GLSL 3.30 core on desktop OpenGL,
// GLSL ES 3.00 on OpenGL ES). Compile faults are programmer errors in our own shader text,
// reported with the driver's log so they are found on the first run. Lines of defines (such as
// "#define POINT_LIGHTS 2\n") follow the version line, for variants of one program.
class ShaderProgram {
public:
    explicit ShaderProgram(std::string name, std::string defines = "");
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // "#version 330 core" or "#version 300 es", for the current context.
    static std::string versionLine();

    void use() const { glUseProgram(program_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    bool valid() const { return program_ != 0; }
    const std::string& error() const { return error_; }

private:
    GLuint compile(GLenum stage, std::string_view file);

    std::string name_;
    std::string defines_;
    GLuint program_ = 0;
    std::string error_;
};

}  // namespace engine
