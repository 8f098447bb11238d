#pragma once

#include <string>

#include "engine/render/gl/Gl.h"

namespace engine {

// A linked vertex + fragment program. Compile faults are programmer errors in our own shader
// text, reported with the driver's log so they are found on the first run.
class ShaderProgram {
public:
    ShaderProgram(const char* name, const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void use() const { glUseProgram(program_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    bool valid() const { return program_ != 0; }
    const std::string& error() const { return error_; }

private:
    GLuint compile(GLenum stage, const char* source);

    std::string name_;
    GLuint program_ = 0;
    std::string error_;
};

}  // namespace engine
