/*
 * Builds a GL program from two texts in the shaderSources() list, all within the constructor, so a
 * context must be current by then. Each stage goes through compile, which returns 0 and leaves its
 * message in error_ on failure; linking is tried only with two good stages. Nothing is thrown: a
 * failed build logs its message and leaves program_ at 0, which valid() reports.
 */
#include "engine/render/gl/ShaderProgram.h"

#include <algorithm>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/gl/ShaderSources.h"

namespace engine {
namespace {

const ShaderSource* findSource(std::string_view file) {
    const std::vector<ShaderSource>& sources = shaderSources();
    const auto found = std::find_if(sources.begin(), sources.end(),
                                    [&](const ShaderSource& s) { return s.file == file; });
    // Points into the list itself, so it holds only while that list stays unchanged.
    return found != sources.end() ? &*found : nullptr;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string name, std::string defines)
    : name_(std::move(name)), defines_(std::move(defines)) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, name_ + ".vert");
    // Skipped after a vertex failure, so that the first message in error_ is not overwritten.
    const GLuint fragment = vertex != 0 ? compile(GL_FRAGMENT_SHADER, name_ + ".frag") : 0;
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
    // GL ignores 0 here, and shaders attached to a linked program live on until that program is
    // deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    if (!error_.empty()) {
        Log::error(error_);
    }
}

ShaderProgram::~ShaderProgram() {
    glDeleteProgram(program_);
}

std::string ShaderProgram::versionLine() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // Without a version string the desktop line is used; the null test must come first, as a
    // string_view cannot be made from null.
    const bool es = version != nullptr && std::string_view(version).starts_with("OpenGL ES");
    return es ? "#version 300 es" : "#version 330 core";
}

GLuint ShaderProgram::compile(GLenum stage, std::string_view file) {
    const ShaderSource* source = findSource(file);
    if (source == nullptr) {
        error_ = name_ + " shader: no shader file " + std::string(file);
        return 0;
    }
    // GLSL wants the version line first. defines_ must end in its own newline, or its last line
    // would run into the source's first.
    const std::string text = versionLine() + "\n" + defines_ + std::string(source->text);
    const char* pointer = text.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &pointer, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) {
        return shader;
    }
    std::vector<char> log(2048);
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error_ = name_ + " shader " + std::string(file) + " does not compile: " + log.data();
    glDeleteShader(shader);
    return 0;
}

}  // namespace engine
