#pragma once
// Draws meshes with simple lighting: one directional light plus ambient, a per-draw colour times vertex colours
// (times a texture when the look has one).
// Meshes upload once and again whenever their version changes; meshes gone from the scene are freed after a frame
// in which nobody drew them.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/render/shader.h"

namespace engine {

class Mesh;

// How a mesh is shown: colour, optional texture with its offset and scale, lit or plain.
struct MeshLook {
    Color color = Color::white();
    GLuint texture = 0;
    Vector2 uvOffset{0, 0};
    Vector2 uvScale{1, 1};
    bool lit = true;
};

class MeshPass {
  public:
    MeshPass() = default;
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    // Builds the shader; false with `error` on failure.
    bool Init(std::string& error);
    // Starts a pass with the camera's view-projection (OpenGL clip space) and the light's direction (the way the
    // light travels).
    void Begin(const Matrix4x4& viewProjection, Vector3 lightDirection);
    // Draws one mesh (sub-mesh `subMesh`) with its model matrix and look.
    void Draw(const std::shared_ptr<Mesh>& mesh, const Matrix4x4& model, const MeshLook& look, int subMesh = 0);
    // Ends one camera's pass.
    void End();
    // Ends the frame: frees the buffers of meshes no pass drew since the last call.
    void EndFrame();
    int drawsThisPass() const { return draws_; }

  private:
    struct Gpu {
        GLuint vao = 0, vbo = 0;
        std::vector<GLuint> ibos;
        std::vector<GLsizei> counts;
        uint64_t version = 0;
        std::weak_ptr<Mesh> owner;  // a freed mesh whose address is reused must not reuse its buffers
        bool used = false;
    };
    Gpu& Upload(const std::shared_ptr<Mesh>& mesh);
    void Free(Gpu& g);

    ShaderProgram program_;
    std::unordered_map<const Mesh*, Gpu> meshes_;
    Matrix4x4 viewProjection_;
    int draws_ = 0;
};

}  // namespace engine
