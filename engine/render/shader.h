#pragma once
// A linked GLSL 3.30 program with cached uniform locations.
#include <string>
#include <unordered_map>

#include "engine/render/gl.h"

namespace engine {

class ShaderProgram {
  public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; false with the compiler's log in `error`. Attributes bind to locations in list order;
    // a null name leaves its location to the one before (a matrix attribute takes four).
    bool Build(const char* vertex, const char* fragment, std::initializer_list<const char*> attributes,
               std::string& error);
    void Use() const { gl::UseProgram(program_); }
    // Location of a uniform (-1 when the compiler dropped it).
    GLint Uniform(const char* name);
    GLuint id() const { return program_; }

  private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine
