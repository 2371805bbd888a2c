#include "engine/render/scene_pass.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/frustum.h"
#include "engine/scene/camera.h"
#include "engine/scene/render_settings.h"
#include "engine/scene/renderer.h"

namespace engine {

Matrix4x4 ScenePass::LocalToWorld(const Transform* t) {
    Matrix4x4 m;
    for (; t; t = t->parent()) m = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale()) * m;
    return m;
}

std::vector<Camera*> ScenePass::Cameras() {
    std::vector<Camera*> cameras = Camera::allCameras();
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cameras;
}

bool ScenePass::Viewport(const Camera& cam, int width, int height, int& x, int& y, int& w, int& h) {
    x = static_cast<int>(std::lround(cam.rect.x * width));
    y = static_cast<int>(std::lround(cam.rect.y * height));
    w = static_cast<int>(std::lround(cam.rect.width * width));
    h = static_cast<int>(std::lround(cam.rect.height * height));
    return w > 0 && h > 0;
}

void ScenePass::Collect(int width, int height) {
    collected_.reset();
    std::vector<Camera*> cameras = Cameras();
    int x = 0, y = 0, w = 0, h = 0;
    if (cameras.size() != 1 || !Viewport(*cameras[0], width, height, x, y, w, h)) return;
    collected_ = Walk(*cameras[0], cameras[0]->viewProjectionMatrix(), x, y, w, h, true, true);
    collectedSize_[0] = width;
    collectedSize_[1] = height;
}

bool ScenePass::Draw(int width, int height, const Color* clearFirst) {
    ++frame_;
    if (clearFirst) {
        pendingClear_ = true;
        pendingClearColor_ = *clearFirst;
    }
    drawn_ = 0;
    calls_ = 0;
    triangles_ = 0;
    std::vector<Camera*> cameras = Cameras();
    std::optional<View> early = std::move(collected_);
    collected_.reset();
    // What Collect gathered serves while it is still this frame's only camera at this size (nothing of the game
    // runs in between, but a caller may have drawn something else).
    if (early && (cameras.size() != 1 || cameras[0]->GetInstanceID() != early->cameraId || collectedSize_[0] != width ||
                  collectedSize_[1] != height))
        early.reset();
    if (early) early->camera = cameras[0];
    bool first = true;
    for (Camera* cam : cameras) {
        int x = 0, y = 0, w = 0, h = 0;
        if (!Viewport(*cam, width, height, x, y, w, h)) continue;
        Finish(early ? *early : Walk(*cam, cam->viewProjectionMatrix(), x, y, w, h, first, true));
        first = false;
    }
    // The maps of cameras gone or without shadows are freed.
    for (auto it = cameraShadows_.begin(); it != cameraShadows_.end();)
        it = it->second->used + 1 < frame_ ? cameraShadows_.erase(it) : std::next(it);
    ClearPending();
    meshes_.EndFrame();
    gl::Viewport(0, 0, width, height);
    return !cameras.empty();
}

Matrix4x4 ScenePass::ViewProjection(const Camera& cam, float aspect) {
    Matrix4x4 projection =
        cam.orthographic
            ? Matrix4x4::Ortho(-cam.orthographicSize * aspect, cam.orthographicSize * aspect, -cam.orthographicSize,
                               cam.orthographicSize, cam.nearClipPlane, cam.farClipPlane)
            : Matrix4x4::Perspective(cam.fieldOfView, aspect, cam.nearClipPlane, cam.farClipPlane);
    return projection * cam.worldToCameraMatrix();
}

namespace {

// Parts smaller than this (bounding radius, metres) cast no shadow.
constexpr float kSmallestCaster = 0.2f;
// The lowest ground a shadow may fall on (the sea lies below the land), metres.
constexpr float kLowestGround = -1.0f;
// The longest shadow followed (a low sun), metres.
constexpr float kLongestShadow = 30.0f;

// Whether the shadow of a sphere can fall into the view: the sphere swept along the sun's rays down to the lowest
// ground holds everything it can shade. Only props near the edge of the view that really throw a shadow into it
// pay for the shadow pass.
bool ShadowMayReach(const Frustum& view, Vector3 toGround, Vector3 centre, float radius) {
    float drop = centre.y + radius - kLowestGround;
    if (drop <= 0 || toGround.y >= -1e-3f) return view.MayContain(centre, radius);
    float length = std::min(drop / -toGround.y, kLongestShadow);
    return view.MayContain(centre + toGround * (length * 0.5f), radius + length * 0.5f);
}

// The kept map of what stands still covers the shadow distance rounded up to a power of this (at most an eighth
// further, the texels as much larger).
constexpr float kExtentStep = 1.125f;

// How far (metres) the focus may move along the light before the kept map's square follows it there: the light's
// box is 300 m deep about the square's middle (see ShadowMap::LightViewProjection), which leaves room for this and
// the square's own depth.
constexpr float kDepthSlack = 40;

// The bits of a float, for a hash.
inline uint64_t Bits(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof(bits));
    return bits;
}

// The texel of a light clip coordinate in a map `res` texels square, a texel further out for the rasterizer's
// rounding (`high`: the far edge of a box).
int ClipTexel(float clip, int res, bool high) {
    const float t = (clip * 0.5f + 0.5f) * static_cast<float>(res);
    return std::clamp(static_cast<int>(high ? std::ceil(t) + 1 : std::floor(t) - 1), 0, res);
}

// Grows the box `into` (x0, y0, x1, y1) to hold `box` too.
template <typename T>
void Enclose(T into[4], const T box[4]) {
    into[0] = std::min(into[0], box[0]);
    into[1] = std::min(into[1], box[1]);
    into[2] = std::max(into[2], box[2]);
    into[3] = std::max(into[3], box[3]);
}

// Mixes `bits` into the FNV-style hash `h`.
inline uint64_t Mix(uint64_t h, uint64_t bits) { return (h ^ bits) * 0x100000001b3ull; }

// How many drawables ahead the loop over them fetches their renderer and object.
constexpr size_t kFetchAhead = 8;

// How far ahead in the last list of drawables a renderer is looked for (the renderers gone since, in a row).
constexpr size_t kLookAhead = 16;

// Meshes whose bounding sphere covers fewer pixels (radius) than this are drawn by their coarser stand-in, and
// below the second by the stand-in's own coarser one.
constexpr float kCoarserBelowPixels = 14.0f;
constexpr float kCoarsestBelowPixels = 7.0f;
// Meshes smaller than this (radius, pixels) take the shadow falling on them per vertex: on so few pixels its edge
// looks the same, and their many small triangles then cost the software renderer a plain colour a pixel.
constexpr float kVertexShadowsBelowPixels = 32.0f;

// The radius in pixels of a sphere seen by the camera in a viewport `height` pixels high.
float PixelRadius(const Camera& cam, Vector3 centre, float radius, int height) {
    if (cam.orthographic) return cam.orthographicSize > 0 ? radius / cam.orthographicSize * 0.5f * height : 1e9f;
    float distance = Vector3::Distance(cam.transform()->position(), centre);
    float halfView = std::tan(cam.fieldOfView * 0.5f * Mathf::Deg2Rad);
    return distance > radius && halfView > 0 ? radius / (distance * halfView) * 0.5f * height : 1e9f;
}

// Where the camera's view meets the ground (y = 0), or a point ahead of it when it looks at the sky.
Vector3 Focus(const Camera& cam) {
    Vector3 pos = cam.transform()->position(), fwd = cam.transform()->forward();
    if (fwd.y < -0.1f) return pos + fwd * std::clamp(-pos.y / fwd.y, 0.0f, 300.0f);
    return pos + fwd * 30.0f;
}

// The way the shadow map's rows run: the camera's right on the ground, its heading in steps of 15 degrees, so a
// camera turning a little does not draw the kept map again. Zero for a camera looking straight up or down.
Vector3 MapRows(const Camera& cam) {
    const Vector3 right = cam.transform()->right();
    if (right.x * right.x + right.z * right.z < 1e-6f) return {};
    const float step = 15.0f * Mathf::Deg2Rad;
    const float angle = std::round(std::atan2(right.z, right.x) / step) * step;
    return {std::cos(angle), 0, std::sin(angle)};
}

// The renderer-read material properties (see material.h) as a look.
void ReadMaterial(const Material& m, TextureCache* textures, MeshLook& look) {
    if (m.HasProperty("_Color")) look.color = m.color();
    if (textures) {
        look.texture = textures->Find(m.GetTexture("_MainTex"));
        look.uvOffset = m.mainTextureOffset();
        look.uvScale = m.GetTextureScale("_MainTex");
    }
    if (m.GetFloat("_Unlit") > 0.5f) look.lit = false;
    float cut = m.GetFloat("_CutRole");
    look.cut = cut > 1.5f ? CutRole::Cut : cut > 0.5f ? CutRole::Mask : CutRole::None;
}

}  // namespace

std::vector<ScenePass::Drawable>& ScenePass::Drawables() {
    objects_.Refresh();
    const std::vector<SceneObjects::MeshPart>& parts = objects_.meshes();
    if (drawablesAt_ == objects_.structure() && drawables_.size() == parts.size()) return drawables_;
    // Renderers that stay keep their placements (the same object: an address may be reused by a new one). Both
    // lists run in creation order, so the old one is read once alongside; a renderer gone is stepped over.
    std::vector<Drawable> next;
    next.reserve(parts.size());
    size_t old = 0;
    for (const SceneObjects::MeshPart& part : parts) {
        Drawable d;
        const int id = part.renderer->GetInstanceID();
        for (size_t k = old; k < drawables_.size() && k < old + kLookAhead; ++k)
            if (drawables_[k].renderer == part.renderer && drawables_[k].rendererId == id) {
                d = drawables_[k];
                old = k + 1;
                break;
            }
        d.renderer = part.renderer;
        d.go = part.renderer->gameObject();
        d.rendererId = id;
        d.filter = part.filter;
        next.push_back(d);
    }
    drawables_ = std::move(next);
    drawablesAt_ = objects_.structure();
    return drawables_;
}

const Matrix4x4& ScenePass::Placement(Drawable& d, uint64_t frame) {
    // Versions only grow, so for the same chain their sum changes with any of them; the chain itself may change
    // with the tree (a new parent), which the sum of its addresses tells.
    uint64_t at = 0, chain = 0;
    for (const Transform* t = d.go->transform(); t; t = t->parent()) {
        at += t->version();
        chain += reinterpret_cast<uintptr_t>(t);
    }
    if (at != d.placedAt || chain != d.chain) {
        d.model = LocalToWorld(d.go->transform());
        d.movedAt = frame;
        d.placedAt = at;
        d.chain = chain;
    }
    return d.model;
}

ScenePass::CameraShadows& ScenePass::ShadowsOf(const Camera& camera) {
    std::unique_ptr<CameraShadows>& s = cameraShadows_[camera.GetInstanceID()];
    if (!s) s = std::make_unique<CameraShadows>();
    return *s;
}

void ScenePass::ClearPending() {
    if (!pendingClear_) return;
    pendingClear_ = false;
    gl::Disable(GL_SCISSOR_TEST);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::DepthMask(GL_TRUE);
    gl::StencilMask(0xFF);
    gl::ClearStencil(0);
    gl::ClearColor(pendingClearColor_.r, pendingClearColor_.g, pendingClearColor_.b, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void ScenePass::ClearView(const Camera& cam, int x, int y, int w, int h, bool clearColor) {
    ClearPending();
    gl::Viewport(x, y, w, h);
    gl::Enable(GL_SCISSOR_TEST);
    gl::Scissor(x, y, w, h);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::DepthMask(GL_TRUE);
    gl::StencilMask(0xFF);
    gl::ClearStencil(0);
    if (clearColor) {
        Color bg = cam.backgroundColor;
        gl::ClearColor(bg.r, bg.g, bg.b, 1.0f);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else {
        gl::Clear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    gl::Disable(GL_SCISSOR_TEST);
}

void ScenePass::DrawCamera(const Camera& cam, const Matrix4x4& viewProjection, int x, int y, int w, int h,
                           bool clearColor, bool lagShadows) {
    // The walk takes the mesh pass's queue: what Collect gathered into it is gone.
    collected_.reset();
    Finish(Walk(cam, viewProjection, x, y, w, h, clearColor, lagShadows));
}

ScenePass::View ScenePass::Walk(const Camera& cam, const Matrix4x4& viewProjection, int x, int y, int w, int h,
                                bool clearColor, bool lagShadows) {
    View out{&cam, cam.GetInstanceID(), viewProjection, x, y, w, h, clearColor, lagShadows, {}, false};
    const auto takes = [&cam](const GameObject* go) {
        return (static_cast<uint32_t>(cam.cullingMask) >> go->layer() & 1u) != 0;
    };
    PassLighting& light = out.light;
    light.toSun = (-RenderSettings::sunDirection).normalized();
    light.sunColor = RenderSettings::sunColor;
    light.ambientSky = RenderSettings::ambientSky;
    light.ambientGround = RenderSettings::ambientGround;
    light.specular = RenderSettings::specular;
    light.eye = cam.transform()->position();
    const bool shadows = RenderSettings::shadows && RenderSettings::shadowDistance > 0;
    out.shadows = shadows;
    // The frames of a camera keep the map of what stands still (see the header); a view on its own draws one map.
    const bool keepStill = shadows && lagShadows;
    const int resolution = std::clamp(RenderSettings::shadowResolution, 256, 4096);
    out.resolution = resolution;
    if (shadows) {
        const float extent = RenderSettings::shadowDistance;
        // The shadowed square reaches further ahead of the focus than behind it, as the view does.
        Vector3 fwd = cam.transform()->forward();
        Vector3 flat{fwd.x, 0, fwd.z};
        Vector3 centre = Focus(cam) + (flat.sqrMagnitude() > 1e-6f ? flat.normalized() * (extent * 0.15f) : Vector3{});
        float side = extent;
        if (keepStill) {
            // On the grid the square stays put while the focus moves within a step; two steps wider, it still
            // holds the square around the focus, at the texel size of the unsnapped one. It stays until the focus
            // is a whole step away along one of its axes (the square around the focus is still inside it), so a
            // focus going to and fro across the middle between two grid points does not move it each time.
            // The camera zooms out as the hole grows, and the shadow distance with it, frame by frame: the kept
            // square grows in steps of an eighth instead, so a zoom draws the map again once or twice, not in each
            // of its frames.
            const float keptExtent = std::pow(kExtentStep, std::ceil(std::log(extent) / std::log(kExtentStep) - 1e-4f));
            const float step = keptExtent / 8;
            side = keptExtent + 2 * step;
            out.resolution = std::clamp(static_cast<int>(std::lround(resolution * side / keptExtent)), 256, 4096);
            // The grid lies in the light's plane: a step along the map's rows or columns is a tenth of its texels.
            Vector3 right, up, forward;
            ShadowMap::LightAxes(RenderSettings::sunDirection, MapRows(cam), right, up, forward);
            uint64_t basis = Mix(Mix(0xcbf29ce484222325ull, static_cast<uint64_t>(out.resolution)), Bits(step));
            for (const Vector3& axis : {right, up, forward})
                basis = Mix(Mix(Mix(basis, Bits(axis.x)), Bits(axis.y)), Bits(axis.z));
            const CameraShadows& kept = ShadowsOf(cam);
            // Along the light the square's middle only sets where the light's box starts: it stays while the focus
            // is within kDepthSlack of it, so a square moved by steps keeps its map's depths.
            const float along = Vector3::Dot(centre, forward);
            const bool keep = kept.still != 0 && kept.basis == Mix(basis, Bits(kept.depthAt)) &&
                              std::fabs(along - kept.depthAt) <= kDepthSlack;
            out.depthAt = keep ? kept.depthAt : along;
            out.basis = Mix(basis, Bits(out.depthAt));
            const float onGrid[2] = {Vector3::Dot(centre, right) / step, Vector3::Dot(centre, up) / step};
            for (int k = 0; k < 2; ++k)
                out.grid[k] = keep && std::fabs(onGrid[k] - static_cast<float>(kept.grid[k])) <= 1.0f
                                  ? kept.grid[k]
                                  : static_cast<int>(std::lround(onGrid[k]));
            centre = right * (static_cast<float>(out.grid[0]) * step) + up * (static_cast<float>(out.grid[1]) * step) +
                     forward * out.depthAt;
        }
        light.lightViewProjection =
            ShadowMap::LightViewProjection(centre, RenderSettings::sunDirection, side, MapRows(cam));
    }
    // What the map of what stands still holds, tile by tile: its casters, their placements and meshes.
    uint64_t tileCount[kStillTiles * kStillTiles] = {};
    // A sphere's box in the light's clip space (orthographic: its centre and radius there): x0, y0, x1, y1.
    const auto lightBox = [&light](Vector3 centre, float radius, float box[4]) {
        const Matrix4x4& m = light.lightViewProjection;
        const Vector4 c = m * Vector4{centre.x, centre.y, centre.z, 1};
        const float rx = radius * Vector3(m(0, 0), m(0, 1), m(0, 2)).magnitude();
        const float ry = radius * Vector3(m(1, 0), m(1, 1), m(1, 2)).magnitude();
        box[0] = c.x - rx;
        box[1] = c.y - ry;
        box[2] = c.x + rx;
        box[3] = c.y + ry;
    };
    const int res = out.resolution;
    const auto texel = [res](float clip, bool high) { return ClipTexel(clip, res, high); };
    const auto tileOf = [res](int texel) { return std::clamp(texel * kStillTiles / res, 0, kStillTiles - 1); };
    // What neither the camera nor the sun's box can see costs nothing.
    const Frustum view(viewProjection), sunBox(light.lightViewProjection);
    const Vector3 toGround = RenderSettings::sunDirection.sqrMagnitude() > 1e-12f
                                 ? RenderSettings::sunDirection.normalized()
                                 : Vector3{0, -1, 0};
    meshes_.Begin(light.eye, !cam.orthographic, shadows ? light.toSun : Vector3{});
    std::vector<Drawable>& drawables = Drawables();
    for (size_t i = 0; i < drawables.size(); ++i) {
        // The level's thousands of renderers and objects lie all over the heap, and most are only looked at to be
        // skipped: the ones a few places ahead are fetched while this one is worked on.
        if (i + kFetchAhead < drawables.size()) {
            const Drawable& ahead = drawables[i + kFetchAhead];
            __builtin_prefetch(ahead.renderer);
            __builtin_prefetch(ahead.go);
            __builtin_prefetch(ahead.filter);
        }
        // Half as far ahead the object has come in, and tells its transform (the start of the placement's chain).
        if (i + kFetchAhead / 2 < drawables.size()) __builtin_prefetch(drawables[i + kFetchAhead / 2].go->transform());
        Drawable& d = drawables[i];
        MeshRenderer* r = d.renderer;
        GameObject* go = d.go;
        if (!r->enabled() || !takes(go)) continue;
        MeshFilter* filter = d.filter;
        if (!filter || !filter->sharedMesh()) continue;
        const MeshPtr& mesh = filter->sharedMesh();
        const Matrix4x4& model = Placement(d, frame_);
        Vector3 centre;
        float radius = 0;
        Frustum::Sphere(mesh->bounds(), model, centre, radius);
        const bool visible = view.MayContain(centre, radius);
        // Shadows of small details go unseen. What stands still goes into its map wherever the map's square holds
        // it (the view moves over it); of the rest, only what stands near the view can throw one into it.
        const bool still = keepStill && frame_ - d.movedAt >= kSettleFrames;
        const bool casts = shadows && r->castShadows && radius >= kSmallestCaster &&
                           sunBox.MayContain(centre, radius) &&
                           (still || visible || ShadowMayReach(view, toGround, centre, radius));
        if (!visible && !casts) continue;

        // The coarser stand-ins serve where the mesh covers few pixels, and the first for its shadow (see
        // Mesh::coarser).
        const bool coarse = mesh->coarser && mesh->coarser->subMeshCount() == mesh->subMeshCount();
        const MeshPtr* pick = &mesh;
        const MeshPtr* shade = &mesh;
        const float pixels = visible ? PixelRadius(cam, centre, radius, h) : 0.0f;
        if (coarse) {
            const MeshPtr& tiny = mesh->coarser->coarser;
            const bool hasTiny = tiny && tiny->subMeshCount() == mesh->subMeshCount();
            // A shadow is a soft outline on the ground: the coarsest stand-in throws one that looks the same.
            shade = hasTiny ? &tiny : &mesh->coarser;
            if (pixels < kCoarserBelowPixels) pick = &mesh->coarser;
            if (pixels < kCoarsestBelowPixels && hasTiny) pick = &tiny;
        }
        const MeshPtr& seen = *pick;
        const MeshPtr& shading = *shade;
        uint8_t casterTiles[4] = {0, 0, kStillTiles - 1, kStillTiles - 1};
        if (casts && keepStill) {
            float box[4];
            lightBox(centre, radius, box);
            if (!still) {
                Enclose(out.movers, box);
            } else {
                uint64_t h = Mix(Mix(Mix(0xcbf29ce484222325ull, static_cast<uint64_t>(d.rendererId)), d.placedAt),
                                 reinterpret_cast<uintptr_t>(shading.get()));
                h = Mix(Mix(h, shading->version()), static_cast<uint64_t>(mesh->subMeshCount()));
                h ^= h >> 31;
                // Every tile its shadow may touch holds it.
                const int tx0 = tileOf(texel(box[0], false)), tx1 = tileOf(texel(box[2], true));
                const int ty0 = tileOf(texel(box[1], false)), ty1 = tileOf(texel(box[3], true));
                casterTiles[0] = static_cast<uint8_t>(tx0);
                casterTiles[1] = static_cast<uint8_t>(ty0);
                casterTiles[2] = static_cast<uint8_t>(tx1);
                casterTiles[3] = static_cast<uint8_t>(ty1);
                for (int ty = ty0; ty <= ty1; ++ty)
                    for (int tx = tx0; tx <= tx1; ++tx) {
                        out.tiles[ty * kStillTiles + tx] += h;
                        ++tileCount[ty * kStillTiles + tx];
                    }
            }
        }
        const auto& mats = r->sharedMaterials();
        for (int s = 0; s < mesh->subMeshCount(); ++s) {
            MeshLook look;
            look.receiveShadows = r->receiveShadows;
            look.vertexShadows = pixels < kVertexShadowsBelowPixels;
            look.staticCaster = still;
            std::copy(casterTiles, casterTiles + 4, look.casterTiles);
            if (!mats.empty()) {
                const MaterialPtr& m = mats[static_cast<size_t>(std::min<int>(s, static_cast<int>(mats.size()) - 1))];
                if (m) ReadMaterial(*m, textures_, look);
            }
            if (seen == shading) {
                look.castShadows = casts;
                look.visible = visible;
                meshes_.Draw(seen, model, look, s, r);
                continue;
            }
            if (visible) {
                look.castShadows = false;
                look.visible = true;
                meshes_.Draw(seen, model, look, s, r);
            }
            if (casts) {
                look.castShadows = true;
                look.visible = false;
                meshes_.Draw(shading, model, look, s, r);
            }
        }
    }
    for (SpriteRenderer* sr : objects_.sprites()) {
        GameObject* go = sr->gameObject();
        if (!sr->enabled() || !takes(go)) continue;
        if (!quad_) {
            quad_ = std::make_shared<Mesh>("SpriteQuad");
            quad_->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
            quad_->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
            quad_->SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
            quad_->SetTriangles({0, 1, 2, 0, 2, 3});
        }
        Vector3 size{sr->size.x * (sr->flipX ? -1.0f : 1.0f), sr->size.y * (sr->flipY ? -1.0f : 1.0f), 1};
        MeshLook look;
        look.color = sr->color;
        // The picture of that name, when there is one; else the quad shows in its colour.
        if (textures_ && !sr->sprite.empty()) look.texture = textures_->Find(sr->sprite);
        look.lit = false;
        look.castShadows = false;
        meshes_.Draw(quad_, LocalToWorld(go->transform()) * Matrix4x4::Scale(size), look, 0, sr);
    }

    if (keepStill) {
        uint64_t square = Mix(0xcbf29ce484222325ull, static_cast<uint64_t>(out.resolution));
        const float* lvp = light.lightViewProjection.data();
        for (int i = 0; i < 16; ++i) {
            uint32_t bits;
            std::memcpy(&bits, lvp + i, sizeof(bits));
            square = Mix(square, bits);
        }
        out.square = square;
        uint64_t h = square;
        for (int t = 0; t < kStillTiles * kStillTiles; ++t) {
            out.tiles[t] = Mix(out.tiles[t], tileCount[t]);
            h = Mix(h, out.tiles[t]);
        }
        out.still = h | 1;  // never 0, the map that holds nothing yet
        CameraShadows& kept = ShadowsOf(cam);
        out.redrawStill = kept.still != out.still;
        // The kept map serves in part when the square is the same or moved by steps: tile t of this square holds
        // what its tile t + shift held.
        int shift[2] = {0, 0};
        bool follows = false;
        if (out.redrawStill && kept.still != 0 && kept.stillMap().size() == res) {
            if (kept.square == out.square) {
                follows = true;
            } else if (kept.basis == out.basis && res % kStillTiles == 0) {
                shift[0] = out.grid[0] - kept.grid[0];
                shift[1] = out.grid[1] - kept.grid[1];
                follows = std::abs(shift[0]) < kStillTiles && std::abs(shift[1]) < kStillTiles;
                out.scrolled = follows;
            }
        }
        if (follows) {
            constexpr int n = kStillTiles;
            int boxes[kRedrawBoxes][4];
            int count = 0;
            const auto add = [&boxes, &count](int x0, int y0, int x1, int y1) {
                int* b = boxes[count++];
                b[0] = x0, b[1] = y0, b[2] = x1, b[3] = y1;
            };
            // What the moved square newly covers: a strip along each axis it moved on.
            if (shift[0] > 0) add(n - shift[0], 0, n - 1, n - 1);
            if (shift[0] < 0) add(0, 0, -shift[0] - 1, n - 1);
            if (shift[1] > 0) add(0, n - shift[1], n - 1, n - 1);
            if (shift[1] < 0) add(0, 0, n - 1, -shift[1] - 1);
            // The tiles whose casters changed, in one box around them.
            int changed[4] = {n, n, -1, -1};
            for (int ty = 0; ty < n; ++ty)
                for (int tx = 0; tx < n; ++tx) {
                    const int ox = tx + shift[0], oy = ty + shift[1];
                    if (ox < 0 || ox >= n || oy < 0 || oy >= n || kept.tiles[oy * n + ox] == out.tiles[ty * n + tx])
                        continue;
                    changed[0] = std::min(changed[0], tx);
                    changed[1] = std::min(changed[1], ty);
                    changed[2] = std::max(changed[2], tx);
                    changed[3] = std::max(changed[3], ty);
                }
            if (changed[2] >= 0) add(changed[0], changed[1], changed[2], changed[3]);
            for (int k = 0; k < count; ++k)
                for (int c = 0; c < 4; ++c) out.redrawBoxes[k][c] = (boxes[k][c] + (c >= 2)) * res / n;
            out.redrawCount = count;
            out.shift[0] = shift[0] * (res / n);
            out.shift[1] = shift[1] * (res / n);
            // Only those parts are drawn again (see Finish): a caster whose shadow cannot reach them adds nothing
            // but its vertices, and a prop tipping into the hole redraws its tiles with the whole level's.
            if (count > 0)
                meshes_.KeepStaticCastersWithin(boxes, count);
            else
                out.scrolled = false;
        }
        // The map holds them already: what only cast a shadow into it is not drawn at all.
        if (!out.redrawStill) meshes_.DropStaticCasters();
    }
    meshes_.Prepare();
    return out;
}

void ScenePass::Finish(View v) {
    const Camera& cam = *v.camera;
    PassLighting& light = v.light;
    const auto sample = [&light](const ShadowMap& map) {
        light.shadowMap = map.texture();
        light.shadowStrength = RenderSettings::shadowStrength;
        light.shadowTexel = 1.0f / static_cast<float>(map.size());
    };
    if (v.shadows && v.lagShadows) {
        GLint target = 0;
        gl::GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
        CameraShadows& s = ShadowsOf(cam);
        s.used = frame_;
        bool ready = !v.redrawStill;
        if (v.redrawStill) {
            const uint64_t was = s.still;
            const bool part = v.redrawCount > 0 && was != 0 && s.stillMap().size() == v.resolution;
            const bool scroll = part && v.scrolled;
            ShadowMap& into = scroll ? s.stillMaps[1 - s.stillAt] : s.stillMap();
            s.still = 0;
            // One box of the same square is cleared as the map is begun; a moved square starts as the kept map
            // moved, and its boxes, like several of the same square, are cleared one by one (see below).
            const bool begun = scroll
                                   ? into.BeginShifted(s.stillMap(), v.resolution, v.shift[0], v.shift[1])
                                   : into.Begin(v.resolution, part && v.redrawCount == 1 ? v.redrawBoxes[0] : nullptr);
            if (begun) {
                if (scroll || (part && v.redrawCount > 1)) {
                    // The boxes are cleared each, and their casters drawn once within the box around them all:
                    // where that box holds the kept map, they are drawn again at the depth it holds already.
                    int around[4] = {v.resolution, v.resolution, 0, 0};
                    for (int k = 0; k < v.redrawCount; ++k) {
                        into.ClearBox(v.redrawBoxes[k]);
                        Enclose(around, v.redrawBoxes[k]);
                    }
                    gl::Scissor(around[0], around[1], around[2] - around[0], around[3] - around[1]);
                }
                if (meshes_.HasShadowCasters(true)) meshes_.DrawShadows(light.lightViewProjection, true);
                if (part) gl::Disable(GL_SCISSOR_TEST);
                if (scroll) s.stillAt ^= 1;
                s.still = v.still;
                s.square = v.square;
                s.basis = v.basis;
                s.grid[0] = v.grid[0];
                s.grid[1] = v.grid[1];
                s.depthAt = v.depthAt;
                std::copy(v.tiles, v.tiles + kStillTiles * kStillTiles, s.tiles);
                ready = true;
                // A frame map copied from the map as it was differs from it now in the boxes too (a moved square's
                // is another texture: copied again whole).
                for (int k = 0; part && !scroll && k < 2; ++k)
                    if (s.copiedFrom[k] == was) {
                        s.copiedFrom[k] = s.still;
                        for (int b = 0; b < v.redrawCount; ++b) Enclose(s.dirty[k], v.redrawBoxes[b]);
                    }
            }
        }
        const ShadowMap* sampled = ready ? &s.stillMap() : nullptr;
        if (ready && meshes_.HasShadowCasters(false)) {
            ShadowMap& map = s.maps[s.next];
            // The part of the map where this frame's movers fall, in texels (a texel more each side for the
            // rasterizer's rounding).
            const int movers[4] = {
                ClipTexel(v.movers[0], v.resolution, false), ClipTexel(v.movers[1], v.resolution, false),
                ClipTexel(v.movers[2], v.resolution, true), ClipTexel(v.movers[3], v.resolution, true)};
            // Copied from the map of what stands still as it is now, the map differs from it only where movers were
            // drawn into it: only that part is copied again.
            int* dirty = s.dirty[s.next];
            const bool partly = s.copiedFrom[s.next] == s.still && map.size() == v.resolution;
            if (map.BeginFrom(s.stillMap(), v.resolution, partly ? dirty : nullptr)) {
                s.copiedFrom[s.next] = s.still;
                std::copy(movers, movers + 4, dirty);
                meshes_.DrawShadows(light.lightViewProjection, false);
                // The copy of the frame before serves while this one is drawn, unless what stands still changed.
                const bool last = s.frame != 0 && s.frame + 1 == frame_ && !v.redrawStill &&
                                  std::memcmp(s.lightViewProjection.data(), light.lightViewProjection.data(),
                                              16 * sizeof(float)) == 0;
                sampled = last ? &s.maps[1 - s.next] : &map;
                s.frame = frame_;
                s.lightViewProjection = light.lightViewProjection;
                s.next ^= 1;
            }
        } else {
            s.frame = 0;
        }
        if (sampled) sample(*sampled);
        gl::BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    } else if (v.shadows && meshes_.HasShadowCasters(false)) {
        GLint target = 0;
        gl::GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
        if (shadow_.Begin(v.resolution)) {
            meshes_.DrawShadows(light.lightViewProjection, false);
            sample(shadow_);
        }
        gl::BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    }
    // The target is cleared only now: a clear before the shadow map would go to the software renderer's threads as
    // a frame of its own (the change of target ends it), with its own wake-up of every thread.
    ClearView(cam, v.x, v.y, v.w, v.h, v.clearColor);
    meshes_.End(v.viewProjection, light);
    drawn_ += meshes_.drawsThisPass();
    calls_ += meshes_.callsThisPass();
    triangles_ += meshes_.trianglesThisPass();
}

}  // namespace engine
