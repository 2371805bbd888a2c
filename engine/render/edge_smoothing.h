#pragma once
// Anti-aliasing after the fact: one full-screen pass that finds contrasty edges in the drawn 3D picture by their
// brightness and blends along them (the well-known fast approximate method). Far cheaper on a software renderer
// than drawing every pixel several times, and the UI, drawn after it, stays sharp.
#include "engine/render/shader.h"

namespace engine {

class EdgeSmoothing {
  public:
    EdgeSmoothing() = default;
    ~EdgeSmoothing();
    EdgeSmoothing(const EdgeSmoothing&) = delete;
    EdgeSmoothing& operator=(const EdgeSmoothing&) = delete;

    // Builds the shader; false with `error` on failure.
    bool Init(std::string& error);
    // Draws `source` (a colour texture of `width` x `height`) smoothed into the bound target, over its whole
    // viewport.
    void Apply(GLuint source, int width, int height);

  private:
    ShaderProgram program_;
    GLuint vao_ = 0;
};

}  // namespace engine
