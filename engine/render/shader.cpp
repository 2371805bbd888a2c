/*
 * Builds a GL program from two shader sources and looks up its uniforms by name. Build compiles
 * both stages, binds the attribute locations, links, and stores the program only if all of that
 * worked; Uniform then asks GL once per name and answers from its map afterwards, so Build has to
 * come first.
 */
#include "engine/render/shader.h"

#include <vector>

namespace engine {
namespace {

GLuint Compile(GLenum kind, const char* source, std::string& error) {
    GLuint s = gl::CreateShader(kind);
    gl::ShaderSource(s, 1, &source, nullptr);
    gl::CompileShader(s);
    GLint ok = 0;
    gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        gl::GetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed byte, so that an empty log still reads as a terminated string.
        std::vector<char> log(static_cast<size_t>(len > 0 ? len : 1));
        gl::GetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
        gl::DeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_ && gl::IsLoaded()) gl::DeleteProgram(program_);
}

bool ShaderProgram::Build(const char* vertex, const char* fragment, std::initializer_list<const char*> attributes,
                          std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        gl::DeleteShader(vs);
        return false;
    }
    GLuint p = gl::CreateProgram();
    gl::AttachShader(p, vs);
    gl::AttachShader(p, fs);
    GLuint location = 0;
    // Locations take effect at the link, so they are bound before it. The list {"a", null, null,
    // null, "b"} puts a at 0 and b at 4.
    for (const char* a : attributes) {
        if (a) gl::BindAttribLocation(p, location, a);
        ++location;
    }
    gl::LinkProgram(p);
    // Still attached, the shaders are only marked here; GL frees them along with the program.
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = 0;
    gl::GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl::GetProgramInfoLog(p, sizeof(log), nullptr, log);
        error = std::string("shader link: ") + log;
        gl::DeleteProgram(p);
        return false;
    }
    program_ = p;
    // Locations hold for one linked program, so none found earlier may stay.
    uniforms_.clear();
    return true;
}

GLint ShaderProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint loc = gl::GetUniformLocation(program_, name);
    // A -1 is kept too, so a dropped uniform costs one GL query.
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace engine
