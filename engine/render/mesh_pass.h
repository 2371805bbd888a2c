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
// a cut mask hides, then translucent ones (colour alpha below 1, blended, drawn last). Within a phase the shadow
// casters (the standing props) go before what casts none (the ground, flat marks); within a batch opaque meshes go
// nearest first: the depth test then skips the shading of what they hide. Translucent ones go farthest first.
// Closed meshes (`Mesh::closed`) skip their triangles that face away, from the camera and from the sun: they are
// never seen and cast no other shadow than the ones facing the sun; open meshes are drawn from both sides. Where
// the pass knows the eye (a perspective camera) or the sun, the triangles facing away from it are left out of the
// view's or the shadows' indices already (the software renderer would transform and set up each before culling
// it).
// Normals a mesh lacks are computed once per mesh version, and a mesh's vertices placed in world space are kept while
// its placement and tint stay the same. Both caches are swept every `kSweepFrames` frames, or sooner once they have
// doubled since the last sweep, of what the frame just ended did not draw: they hold what was drawn in the last
// `kSweepFrames` frames and never more than twice what one frame drew plus `kSweepSlack` entries.
// Placed vertices keep their range of the GL vertex buffer across frames and are written into it only when they
// change; a sweep packs the ranges when more than half of the buffer (beyond `kPackSlack` vertices) lies unused.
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
    // The shadow falling on it is looked up per vertex, not per pixel: for meshes too small on screen for its edge
    // across them to show.
    bool vertexShadows = false;
    bool visible = true;  // false: only casts its shadow (outside the camera's view)
    // Its shadow goes into the map of what stands still (drawn only when that changes), not the frame's own.
    bool staticCaster = false;
    // The tiles of that map its shadow may fall on (x0, y0, x1, y1, ends included; see ScenePass::kStillTiles).
    uint8_t casterTiles[4] = {0, 0, 255, 255};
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
    // Starts collecting one camera's meshes, seen from `eye` (world space); `perspective` when the camera's
    // projection has its centre there (not orthographic). `toSun` (unit, or zero when unknown) is the direction
    // the shadows' light comes from.
    void Begin(Vector3 eye = {}, bool perspective = false, Vector3 toSun = {});
    // Queues one mesh (sub-mesh `subMesh`) with its model matrix and look. `key` names what is drawn across frames
    // (its renderer): its placed vertices are kept under the key, mesh and sub-mesh, so a moving item reuses its
    // storage and an idle one is found without hashing its placement. Without a key they are kept by placement.
    void Draw(const std::shared_ptr<Mesh>& mesh, const Matrix4x4& model, const MeshLook& look, int subMesh = 0,
              const void* key = nullptr);
    // Does the CPU work of drawing the queue: its order, its indices and the vertices placed anew. `DrawShadows`
    // and `End` do it when it was not done; a caller whose GL calls run on a driver thread does it before it waits
    // for that thread, so that both work at once. No GL call.
    void Prepare();
    // Leaves the shadows of what stands still out of the queue (their map holds them): what was queued only for its
    // shadow there goes, the rest is drawn without it.
    void DropStaticCasters();
    // Leaves out the shadows of what stands still that fall on no tile of the `count` boxes `tiles` (each x0, y0,
    // x1, y1, ends included): for a redraw of those parts of their map alone.
    void KeepStaticCastersWithin(const int (*tiles)[4], int count);
    // Whether anything queued casts a shadow (into the map of what stands still, or into the frame's own).
    bool HasShadowCasters(bool staticCasters) const;
    // Draws the queued shadow casters' depth (the ones of what stands still, or the others) into the bound
    // (depth-only) target from the light.
    void DrawShadows(const Matrix4x4& lightViewProjection, bool staticCasters);
    // Draws everything queued into the bound target with the camera's view-projection and light, and empties the
    // queue.
    void End(const Matrix4x4& viewProjection, const PassLighting& lighting);
    // Ends the frame; now and then frees what this frame drew nothing of (see the top of this file).
    void EndFrame();
    // Entries held by the caches of placed vertices and of computed normals.
    size_t cachedPlacements() const { return placed_.size(); }
    size_t cachedNormals() const { return normals_.size(); }

    static constexpr uint64_t kSweepFrames = 64;
    static constexpr size_t kSweepSlack = 256;
    // Vertices of the GL buffer that may lie unused beyond the half of it before a sweep packs it.
    static constexpr size_t kPackSlack = 16384;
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
        uint64_t frame = 0;  // the last frame that drew it
    };
    // One vertex as the GL buffer holds it, in world space. The colour is 4 normalised bytes: a third less to
    // write and to read than floats, and the frame shows 8 bits a channel anyway.
    struct Vertex {
        float position[3];
        float normal[3];
        uint8_t color[4];
        float uv[2];
    };
    static constexpr size_t kNoRange = SIZE_MAX;
    // A mesh's vertices in world space for one placement and tint, kept while they stay the same, and their own
    // range of the GL vertex buffer, written only when they change: the level's idle props cost nothing but their
    // indices a frame.
    struct Placed {
        std::weak_ptr<Mesh> owner;  // as for Normals
        uint64_t version = 0;
        Matrix4x4 model;
        Color tint;
        std::vector<Vertex> vertices;
        uint64_t frame = 0;       // the last frame that drew it
        uint64_t pass = 0;        // the last pass that drew it
        size_t first = kNoRange;  // its first vertex in the buffer
        size_t room = 0;          // the vertices its range holds
        bool stale = false;       // its range is still to be written
    };
    struct Item {
        std::shared_ptr<Mesh> mesh;
        const std::vector<Vector3>* normals;
        int subMesh;
        int phase;  // draw order: 0 masks, 1 opaque, 2 cut, 3 translucent
        MeshLook look;
        Matrix4x4 model;
        float distance;   // squared, from the eye to the placement's origin
        bool cull;        // a closed mesh: its triangles facing away are skipped
        const void* key;  // see Draw
    };
    // A run of items drawn with one call: a range of the frame's index buffer for the shadows, and one for the
    // view (the same range unless the view leaves out triangles facing away).
    struct Batch {
        size_t item;                  // its first item (for the look)
        size_t firstItem, itemCount;  // its items in sortKeys_
        size_t firstIndex, indexCount;
        size_t viewFirst, viewCount;
    };
    const std::vector<Vector3>& NormalsOf(const std::shared_ptr<Mesh>& mesh);
    // The item's vertices in world space, transformed again only when something of them changed.
    Placed& PlacedVertices(const Item& item);
    // Gives `p` a range of the buffer for its vertices when it has none or too small a one.
    void Allot(Placed& p);
    // Writes the ranges of the entries placed anew (all of them after the storage was made again).
    void WriteStale();
    // Frees the placed vertices that the frame `frame` did not draw (see EndFrame) and packs the ranges of the
    // rest when more than half of the buffer's used part lies unused.
    void SweepPlaced(uint64_t frame);
    // Whether `p` holds the item's mesh, version, placement and tint.
    static bool Holds(const Placed& p, const Item& item);
    // Writes the prepared indices and the vertices placed anew into the GL buffers (once per queue).
    void Upload();
    void DrawBatch(const Batch& b, bool view);
    // Which triangles of a closed mesh an index range keeps: all, or the ones facing the eye or the sun.
    enum class Facing { Any, Eye, Sun };
    // Writes the batch's indices at `count` into indices_, the triangles that `facing` keeps; the count after them.
    size_t WriteIndices(const Batch& batch, Facing facing, size_t count);
    // Whether the triangle (world space) faces away from the eye or the sun, `flip` for a mirroring placement.
    bool TurnedAway(const float* a, const float* b, const float* c, bool flip, Facing facing) const;
    // Grows the bound buffer's storage (`capacity`) to hold `bytes`.
    static void Reserve(GLenum target, size_t bytes, size_t& capacity);
    // Switches back-face culling for the next batch (a change only when it differs).
    void SetCulling(bool cull);

    // How a program looks up the shadow map.
    static constexpr int kNoShadows = 0, kPixelShadows = 1, kVertexShadows = 2;
    ShaderProgram programs_[2][3];  // by whether the mesh has a texture, and how it looks up the shadow map
    ShaderProgram shadowProgram_;
    std::unordered_map<const Mesh*, Normals> normals_;
    // By a hash of key, mesh and sub-mesh, or of mesh, placement and tint for items without a key.
    std::unordered_map<uint64_t, Placed> placed_;
    std::vector<Item> items_;
    // An item's place in the drawing order: its batch key's rank and its distance, then the item.
    struct SortKey {
        uint64_t order;
        uint32_t item;
    };
    std::vector<SortKey> sortKeys_;  // items_ in drawing order
    std::vector<uint32_t> ranks_;    // per item, its batch key's rank
    Vector3 eye_;
    bool perspective_ = false;
    Vector3 toSun_;
    bool sunKnown_ = false;
    std::vector<Batch> batches_;
    std::vector<Placed*> stale_;           // entries placed anew in this pass, their ranges still to be written
    std::vector<const Placed*> placedOf_;  // per item, its entry (the map's nodes stay where they are)
    std::vector<uint32_t> indices_;        // the queue's indices, prepared
    size_t indexCount_ = 0;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t vboBytes_ = 0, iboBytes_ = 0;  // their storage
    bool prepared_ = false;
    bool uploaded_ = false;
    bool culling_ = false;
    uint64_t frame_ = 1;                       // counts EndFrame calls
    uint64_t pass_ = 1;                        // counts Begin calls
    size_t keptPlaced_ = 0, keptNormals_ = 0;  // what the last sweep kept
    size_t vboTop_ = 0;                        // vertices of the buffer handed out as ranges (used or freed)
    bool rewriteAll_ = false;  // the ranges moved or the storage was made again: every entry is to be written
    int draws_ = 0;
    int calls_ = 0;
    int64_t triangles_ = 0;
};

}  // namespace engine
