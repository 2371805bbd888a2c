#pragma once
// Draws meshes lit by the sun (ambient from sky and ground, diffuse, a small highlight) with shadows from a shadow
// map, times per-vertex colours (and a texture when the look has one).
//
// A pass queues what it is given and draws it at `End`, grouped: every queued mesh with the same texture and kind of
// look is placed in world space into one shared buffer and drawn with one call (batching on the CPU: software
// OpenGL pays per draw and per instance far more than for the few vertices of a prop). So a level's hundreds of props
// cost a handful of draw calls.
//
// Order within a pass: cut masks first (they mark the stencil and show nothing), then opaque meshes, then the ones
// a cut mask hides, then translucent ones (colour alpha below 1, blended, drawn last). Within a batch opaque meshes
// go nearest first, so the depth test skips the shading of what they hide; translucent ones farthest first.
// Closed meshes (`Mesh::closed`) skip their triangles that face away, from the camera and from the sun: they are
// never seen and cast no other shadow than the ones facing the sun; open meshes are drawn from both sides.
// Normals a mesh lacks are computed once per mesh version; those of meshes gone from the scene are dropped after a
// frame in which nobody drew them.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/render/shader.h"

namespace engine {

class Mesh;

// How a cut mask treats a mesh.
enum class CutRole : uint8_t {
    None,  // drawn everywhere
    Mask,  // marks where cut meshes are hidden (draws no colour and no depth)
    Cut,   // hidden where a mask was drawn
};

// How a mesh is shown: colour, optional texture with its offset and scale, lit or plain.
struct MeshLook {
    Color color = Color::white();
    GLuint texture = 0;
    Vector2 uvOffset{0, 0};
    Vector2 uvScale{1, 1};
    bool lit = true;
    bool castShadows = true;
    bool receiveShadows = true;
    bool visible = true;  // false: only casts its shadow (outside the camera's view)
    CutRole cut = CutRole::None;
};

// The light of one pass.
struct PassLighting {
    Vector3 toSun{0, 1, 0};  // unit vector toward the sun
    Color sunColor = Color::white();
    Color ambientSky{0.5f, 0.5f, 0.5f, 1};
    Color ambientGround{0.3f, 0.3f, 0.3f, 1};
    float specular = 0;
    Vector3 eye;           // camera position (for the highlight)
    GLuint shadowMap = 0;  // depth texture, 0 for no shadows
    Matrix4x4 lightViewProjection;
    float shadowStrength = 0;
    float shadowTexel = 0;  // one texel in shadow-map coordinates
};

class MeshPass {
  public:
    MeshPass() = default;
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    // Builds the shaders; false with `error` on failure.
    bool Init(std::string& error);
    // Starts collecting one camera's meshes, seen from `eye` (world space).
    void Begin(Vector3 eye = {});
    // Queues one mesh (sub-mesh `subMesh`) with its model matrix and look.
    void Draw(const std::shared_ptr<Mesh>& mesh, const Matrix4x4& model, const MeshLook& look, int subMesh = 0);
    // Whether anything queued casts a shadow.
    bool HasShadowCasters() const;
    // Draws the queued shadow casters' depth into the bound (depth-only) target from the light.
    void DrawShadows(const Matrix4x4& lightViewProjection);
    // Draws everything queued into the bound target with the camera's view-projection and light, and empties the
    // queue.
    void End(const Matrix4x4& viewProjection, const PassLighting& lighting);
    // Ends the frame: frees the buffers of meshes no pass drew since the last call.
    void EndFrame();
    // Meshes drawn by the last `End` (each instance counts once).
    int drawsThisPass() const { return draws_; }
    // Draw calls issued by the last `End`.
    int callsThisPass() const { return calls_; }
    // Triangles sent by this pass's draws (shadows included).
    int64_t trianglesThisPass() const { return triangles_; }

  private:
    // What a mesh needs besides its own data: normals computed when it has none.
    struct Normals {
        std::weak_ptr<Mesh> owner;  // a freed mesh whose address is reused must not reuse its normals
        uint64_t version = 0;
        std::vector<Vector3> computed;
        bool used = false;
    };
    // One vertex as the GL buffer holds it, in world space. The colour is 4 normalised bytes: a third less to
    // write and to read than floats, and the frame shows 8 bits a channel anyway.
    struct Vertex {
        float position[3];
        float normal[3];
        uint8_t color[4];
        float uv[2];
    };
    // A mesh's vertices in world space for one placement and tint, kept while they stay the same: the level's
    // idle props cost a copy a frame instead of a transform.
    struct Placed {
        std::weak_ptr<Mesh> owner;  // as for Normals
        uint64_t version = 0;
        Matrix4x4 model;
        Color tint;
        std::vector<Vertex> vertices;
        bool used = false;
    };
    struct Item {
        std::shared_ptr<Mesh> mesh;
        const std::vector<Vector3>* normals;
        int subMesh;
        int phase;  // draw order: 0 masks, 1 opaque, 2 cut, 3 translucent
        MeshLook look;
        Matrix4x4 model;
        float distance;  // squared, from the eye to the placement's origin
        bool cull;       // a closed mesh: its triangles facing away are skipped
    };
    // A run of items drawn with one call: a range of the frame's index buffer.
    struct Batch {
        size_t item;  // its first item (for the look)
        size_t firstIndex, indexCount;
    };
    const std::vector<Vector3>& NormalsOf(const std::shared_ptr<Mesh>& mesh);
    // The item's vertices in world space, transformed again only when something of them changed.
    const std::vector<Vertex>& PlacedVertices(const Item& item);
    // Sorts the queue into batches and uploads their vertices in world space (once per queue).
    void Prepare();
    void DrawBatch(const Batch& b);
    // Grows the bound buffer's storage (`capacity`) to hold `bytes`.
    static void Reserve(GLenum target, size_t bytes, size_t& capacity);
    // Writes `bytes` of `data` to the start of the bound buffer, growing its storage when short.
    static void Upload(GLenum target, const void* data, size_t bytes, size_t& capacity);
    // Switches back-face culling for the next batch (a change only when it differs).
    void SetCulling(bool cull);

    ShaderProgram program_;          // meshes without a texture
    ShaderProgram texturedProgram_;  // meshes with one
    ShaderProgram shadowProgram_;
    std::unordered_map<const Mesh*, Normals> normals_;
    std::unordered_map<uint64_t, Placed> placed_;  // by a hash of mesh, placement and tint
    std::vector<Item> items_;
    std::vector<uint32_t> order_;  // items_ in drawing order
    Vector3 eye_;
    std::vector<Batch> batches_;
    std::vector<const std::vector<Vertex>*> sources_;  // per entry of order_, its placed vertices
    std::vector<uint32_t> indices_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t vboBytes_ = 0, iboBytes_ = 0;  // their storage
    bool prepared_ = false;
    bool culling_ = false;
    int draws_ = 0;
    int calls_ = 0;
    int64_t triangles_ = 0;
};

}  // namespace engine
