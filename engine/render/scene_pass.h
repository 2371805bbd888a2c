#pragma once
// Draws the scene's meshes through every enabled camera, lowest `depth` first: each `MeshRenderer` with a
// `MeshFilter` on an active object whose layer the camera's culling mask takes, sub-mesh i with material slot i
// (the last slot for the sub-meshes beyond), coloured by the material's main colour and textured by its "_MainTex"
// (offset and scale applied) when that picture is in assets/.
//
// Contract (decided):
// - The first camera clears its viewport with its background colour; later cameras keep the colour and clear depth.
// - Without any camera nothing 3D is drawn and the frame keeps the renderer's background.
// - Light: the sun of `RenderSettings` with its shadows (a shadow map over `shadowDistance` around where the camera
//   looks at the ground), ambient light from sky and ground. Materials may ask to be unlit or to take part in a
//   cut (see material.h).
// - A camera's frames keep a shadow map of what stands still: its square is snapped to a grid of an eighth of the
//   shadow distance in the light's own plane (and widened by two steps, with as many more texels, so the view's
//   square always lies inside it), and it holds every caster in it that has not moved for `kSettleFrames` frames.
//   The square follows the focus along each of its axes only once the focus has left its grid step by a whole step
//   there (it still holds the view's square then). A step is a whole number of texels and leaves the depths as
//   they were, so a square moved by steps takes the map moved as far and draws only the strip it newly covers. The
//   map is drawn again when the settings, the size of the square, the light's or the rows' way change, and only in
//   the tiles where that set or a placement in it changed otherwise; a frame whose casters all stand still
//   draws no shadow at all. What moved lately is drawn each frame into a copy of it (only the part where movers
//   fell is copied again: the rest holds it still), and in consecutive frames the view samples the copy made the
//   frame before while this frame's is drawn, so the software renderer draws it while the view is being sent
//   instead of the view waiting for it: moving shadows follow their casters one frame
//   late. Views drawn on their own (camera captures) draw one map of every caster that can shade them.
// - Sprite renderers draw after the meshes as unlit quads of their colour (`size` in the object's XY plane, flips
//   mirror it); their pictures are not drawn.
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/mesh_pass.h"
#include "engine/render/scene_objects.h"
#include "engine/render/shadow_map.h"
#include "engine/render/texture_cache.h"

namespace engine {

class Camera;
class GameObject;
class MeshFilter;
class MeshRenderer;
class SpriteRenderer;
class Transform;

class ScenePass {
  public:
    // Draws what `objects` gathers (shared with the other passes: one walk of the tree for all).
    explicit ScenePass(SceneObjects& objects) : objects_(objects) {}
    // Builds the mesh shader; `textures` (may be null) finds the materials' main textures by name.
    bool Init(std::string& error, TextureCache* textures = nullptr) {
        textures_ = textures;
        return meshes_.Init(error);
    }
    // Draws every camera's view into the bound target of `width` x `height`; false when there was no camera. With
    // `clearFirst` the whole target is cleared to that colour (depth and stencil too) before the first view is
    // drawn into it, after the shadow maps, or at the end when no view is.
    bool Draw(int width, int height, const Color* clearFirst = nullptr);
    // Does the CPU work of the next `Draw` at this size now (the walk over the drawables, the order of the meshes,
    // their placed vertices and indices), with no GL call that waits for the driver: a renderer whose GL calls run
    // on a driver thread does it before it waits for that thread, so both work at once. Only a lone camera's view
    // is gathered ahead (the game's scenes have one); with several, or when the cameras changed since, `Draw`
    // walks each in its turn.
    void Collect(int width, int height);
    // Draws one camera's view with this view-projection into the viewport (x, y, w, h) of the bound target; the
    // colour is cleared to the camera's background when `clearColor`, the depth always. `lagShadows` lets the view
    // take the camera's shadow map of the last frame (see above); without it the view waits for this frame's.
    void DrawCamera(const Camera& camera, const Matrix4x4& viewProjection, int x, int y, int w, int h, bool clearColor,
                    bool lagShadows = false);
    int meshesDrawn() const { return drawn_; }
    // Draw calls of the last frame's meshes (instanced batches).
    int drawCalls() const { return calls_; }
    // Triangles of the last frame (shadow pass included).
    int64_t triangles() const { return triangles_; }

    // A camera's view-projection for a target of this aspect (width / height) instead of the screen's.
    static Matrix4x4 ViewProjection(const Camera& camera, float aspect);

    // The placement of a transform in world space (parents' placements applied).
    static Matrix4x4 LocalToWorld(const Transform* t);

  private:
    // The map of what stands still is kept in this many tiles a side: a caster that starts or stops moving draws
    // only the tiles its shadow touches again. A tile is a step of the square's grid (its square is eight steps and
    // two more wide), so a square moved by steps keeps its tiles.
    static constexpr int kStillTiles = 10;
    // The boxes a redraw of part of that map may take: the strips a moved square newly covers, and the tiles that
    // changed.
    static constexpr int kRedrawBoxes = 3;
    // One camera's view, walked and waiting for its GL calls.
    struct View {
        const Camera* camera;
        int cameraId;
        Matrix4x4 viewProjection;
        int x, y, w, h;
        bool clearColor, lagShadows;
        PassLighting light;  // its shadow map still to be drawn
        bool shadows;
        int resolution = 0;        // of its shadow maps
        bool redrawStill = false;  // the map of what stands still is to be drawn again
        uint64_t still = 0;        // what that map holds (see Walk)
        uint64_t square = 0;       // its square and size alone
        uint64_t basis = 0;        // the square's settings, size and ways (a step along its grid keeps them)
        int grid[2] = {0, 0};      // the square's place on the grid, in steps along the map's rows and columns
        float depthAt = 0;         // where the square's middle lies along the light
        // What each tile of that map holds; with the same square, or one moved by steps, only the tiles that
        // changed are drawn again.
        uint64_t tiles[kStillTiles * kStillTiles] = {};
        // The parts drawn again (texels: x0, y0, x1, y1, ends excluded); none: the whole map.
        int redrawBoxes[kRedrawBoxes][4] = {};
        int redrawCount = 0;
        // With `scrolled`, the kept map moved by these texels serves (see ShadowMap::BeginShifted) and the boxes
        // hold what it lacks.
        bool scrolled = false;
        int shift[2] = {0, 0};
        // Where the casters that moved lately fall in the shadow map (light clip space: x0, y0, x1, y1).
        float movers[4] = {1, 1, -1, -1};
    };
    // The enabled cameras, lowest depth first.
    static std::vector<Camera*> Cameras();
    // A camera's viewport in a target of this size; false when it covers no pixel.
    static bool Viewport(const Camera& camera, int width, int height, int& x, int& y, int& w, int& h);
    // Queues the camera's meshes and prepares them (no GL call).
    View Walk(const Camera& camera, const Matrix4x4& viewProjection, int x, int y, int w, int h, bool clearColor,
              bool lagShadows);
    // Draws the walked view: its shadow map, then the view.
    void Finish(View view);
    // The whole-target clear `Draw` was asked for, if not done yet.
    void ClearPending();
    // Clears a view's viewport (the colour when `clearColor`), after any pending whole-target clear.
    void ClearView(const Camera& cam, int x, int y, int w, int h, bool clearColor);

    // A mesh renderer with the filter that gives its mesh (looked up once per change of the tree) and its last
    // placement, kept while no transform above it moved (also across changes of the tree elsewhere: a prop eaten
    // or a text shown does not place the whole level again).
    struct Drawable {
        MeshRenderer* renderer = nullptr;
        GameObject* go = nullptr;  // the renderer's object
        int rendererId = 0;
        MeshFilter* filter = nullptr;
        uint64_t placedAt = ~uint64_t{0};
        uint64_t chain = 0;    // which transforms the placement came from
        uint64_t movedAt = 0;  // the frame its placement last changed
        Matrix4x4 model;
    };
    // The world placement of a drawable, computed again only when a transform of its chain changed (which marks it
    // moved in `frame`).
    static const Matrix4x4& Placement(Drawable& d, uint64_t frame);
    std::vector<Drawable>& Drawables();

    SceneObjects& objects_;
    std::vector<Drawable> drawables_;
    uint64_t drawablesAt_ = 0;
    MeshPass meshes_;
    // One camera's shadow maps: the one of what stands still, and two of the frames, a copy of it with what moves
    // added: the frame draws into `maps[next]` and may sample the other.
    struct CameraShadows {
        // The map of what stands still is the first; a square moved by steps takes the other, from it.
        ShadowMap stillMaps[2];
        int stillAt = 0;
        ShadowMap& stillMap() { return stillMaps[stillAt]; }
        const ShadowMap& stillMap() const { return stillMaps[stillAt]; }
        uint64_t still = 0;   // what it holds (see Walk); 0 when it holds nothing yet
        uint64_t square = 0;  // its square and size (see Walk)
        uint64_t basis = 0;   // its square's settings, size and ways (see View)
        int grid[2] = {0, 0};
        float depthAt = 0;
        uint64_t tiles[kStillTiles * kStillTiles] = {};
        ShadowMap maps[2];
        // Per frame map, the part (texels: x0, y0, x1, y1) where it may differ from the map of what stands still
        // and the map of what stands still it was copied from (0: none): only that part is copied again.
        int dirty[2][4] = {{0, 0, 0, 0}, {0, 0, 0, 0}};
        uint64_t copiedFrom[2] = {0, 0};
        int next = 0;
        uint64_t frame = 0;             // the frame that last drew one of `maps` (0: none)
        Matrix4x4 lightViewProjection;  // of the map drawn then
        uint64_t used = 0;              // the last frame that drew this camera
    };

  public:
    // Frames a caster stays among the moving ones after its placement changed.
    static constexpr uint64_t kSettleFrames = 30;

  private:
    CameraShadows& ShadowsOf(const Camera& camera);

    ShadowMap shadow_;  // the map of views drawn on their own (camera captures)
    std::unordered_map<int, std::unique_ptr<CameraShadows>> cameraShadows_;  // by camera instance
    uint64_t frame_ = 0;
    std::optional<View> collected_;  // by Collect, for the next Draw
    int collectedSize_[2] = {0, 0};
    bool pendingClear_ = false;
    Color pendingClearColor_;
    std::shared_ptr<Mesh> quad_;
    TextureCache* textures_ = nullptr;
    int drawn_ = 0;
    int calls_ = 0;
    int64_t triangles_ = 0;
};

}  // namespace engine
