#include "engine/render/gl/ShaderProgram.h"

#include <vector>

#include "engine/platform/Log.h"

namespace engine {

ShaderProgram::ShaderProgram(const char* name, const char* vertexSource, const char* fragmentSource)
    : name_(name) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (vertex != 0 && fragment != 0) {
        program_ = glCreateProgram();
        glAttachShader(program_, vertex);
        glAttachShader(program_, fragment);
        glLinkProgram(program_);
        GLint linked = GL_FALSE;
        glGetProgramiv(program_, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE) {
            std::vector<char> log(2048);
            glGetProgramInfoLog(program_, static_cast<GLsizei>(log.size()), nullptr, log.data());
            error_ = name_ + " shader does not link: " + log.data();
            glDeleteProgram(program_);
            program_ = 0;
        }
    }
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    if (!error_.empty()) {
        Log::error(error_);
    }
}

ShaderProgram::~ShaderProgram() {
    glDeleteProgram(program_);
}

GLuint ShaderProgram::compile(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) {
        return shader;
    }
    std::vector<char> log(2048);
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error_ = name_ + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
             " shader does not compile: " + log.data();
    glDeleteShader(shader);
    return 0;
}

}  // namespace engine
