#include "engine/render/mesh_pass.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/scene/mesh.h"

namespace engine {
namespace {

// Per vertex, in world space: position, normal, colour (the mesh's times the look's), texture coordinates.
// The light is worked out per vertex (the props are low-facet, so it looks the same) and only the shadow per
// pixel: the software renderer pays for every instruction of the pixel shader hundreds of thousands of times a
// frame, and for the vertex shader only a few ten thousand.
const char* kVertex = R"(
in vec3 aPos;
in vec3 aNormal;
in vec4 aColor;
in vec2 aUv;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uLit;
uniform float uReceiveShadows;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uSpecular;
uniform vec3 uEye;
uniform float uShadowStrength;
uniform float uShadowTexel;
#ifdef VERTEX_SHADOW
uniform sampler2DShadow uShadowMap;
#endif
out vec4 vLit;     // the colour where nothing shades the sun, and its alpha
out vec3 vShade;   // what a shadow takes of it
out vec2 vUv;
out vec3 vShadow;  // shadow-map coordinates
void main() {
    vec4 world = vec4(aPos, 1.0);
    gl_Position = uViewProjection * world;
    vUv = aUv;
    if (uLit < 0.5) {
        vLit = aColor;
        vShade = vec3(0.0);
        vShadow = vec3(0.0);
        return;
    }
    vec3 n = normalize(aNormal);
    float ndl = max(dot(n, uToSun), 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 h = normalize(uToSun + normalize(uEye - aPos));
    float highlight = ndl > 0.0 ? pow(max(dot(n, h), 0.0), 24.0) * uSpecular : 0.0;
    vec3 sun = uSunColor * (aColor.rgb * ndl + highlight);
    vLit = vec4(aColor.rgb * ambient + sun, aColor.a);
    // The light's projection is orthographic (w is 1).
    vec3 p = (uLightViewProjection * world).xyz * 0.5 + 0.5;
    float strength = 0.0;
    if (uShadowStrength > 0.0 && uReceiveShadows > 0.5 && ndl > 0.0 && p.z < 1.0) {
        // Fade out toward the edge of the shadowed square instead of ending in a line.
        vec2 e = abs(p.xy * 2.0 - 1.0);
        strength = uShadowStrength * (1.0 - smoothstep(0.8, 1.0, max(e.x, e.y)));
        // Steeper surfaces need more bias against self-shadowing.
        p.z -= uShadowTexel * (0.6 + 1.5 * (1.0 - ndl));
    }
#ifdef VERTEX_SHADOW
    // Looked up here for meshes too small on screen for a shadow's edge across them to show: the pixel shader
    // then only passes the colour on.
    if (strength > 0.0) vLit.rgb -= sun * strength * (1.0 - texture(uShadowMap, p));
    vShade = vec3(0.0);
#else
    vShade = sun * strength;
#endif
    vShadow = p;
}
)";

// Six builds of one pixel shader: with and without the material's texture, and with the shadow map's lookup per
// pixel, per vertex or none (no shadows this pass, or a mesh that is unlit or takes none). The software renderer
// runs every branch for every pixel, so a texture read behind a switch would cost all meshes one.
const char* kFragment = R"(
in vec4 vLit;
in vec3 vShade;
in vec2 vUv;
in vec3 vShadow;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec4 uUvTransform;
out vec4 fragColor;
void main() {
    vec4 c = vLit;
#ifdef SHADOWED
    // One lookup of one texel (see ShadowMap::Make).
    c.rgb -= vShade * (1.0 - texture(uShadowMap, vShadow));
#endif
#ifdef TEXTURED
    c *= texture(uTexture, vUv * uUvTransform.zw + uUvTransform.xy);
#endif
    fragColor = c;
}
)";

const char* kShadowVertex = R"(#version 330 core
in vec3 aPos;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * vec4(aPos, 1.0); }
)";

const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

// A channel in [0, 1] as a normalised byte (rounded, so 1 stays exactly 1).
uint8_t ToByte(float v) {
    v = v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v;
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

// Writes `from[k] + base` to `out[k]` (room for `n`), four at a time: the frame's tens of thousands of indices go
// through here. False when an index is not below `limit` (what was written is then to be redone).
bool OffsetIndices(const int* from, size_t n, uint32_t base, uint32_t limit, uint32_t* out) {
    using U4 = uint32_t __attribute__((vector_size(16)));
    using S4 = int32_t __attribute__((vector_size(16)));
    const U4 base4 = {base, base, base, base}, limit4 = {limit, limit, limit, limit};
    S4 over = {0, 0, 0, 0};
    size_t k = 0;
    for (; k + 4 <= n; k += 4) {
        U4 x;
        std::memcpy(&x, from + k, sizeof(x));
        over |= x >= limit4;
        x += base4;
        std::memcpy(out + k, &x, sizeof(x));
    }
    bool fits = (over[0] | over[1] | over[2] | over[3]) == 0;
    for (; k < n; ++k) {
        const uint32_t index = static_cast<uint32_t>(from[k]);
        fits &= index < limit;
        out[k] = base + index;
    }
    return fits;
}

// Whether `weak` and `shared` share one owner, without touching the counts: a weak pointer keeps its mesh's control
// block, so a mesh made at a freed mesh's address never shares it.
template <typename T>
bool SameOwner(const std::weak_ptr<T>& weak, const std::shared_ptr<T>& shared) {
    return !weak.owner_before(shared) && !shared.owner_before(weak);
}

// Mixes `bits` into the FNV-style hash `h`.
inline uint64_t Mix(uint64_t h, uint64_t bits) { return (h ^ bits) * 0x100000001b3ull; }

// Frees the entries the frame `frame` did not draw, every `MeshPass::kSweepFrames` frames or once the map has grown
// to twice what the last sweep kept (`kept`, updated); whether it swept.
template <typename Map>
bool Sweep(Map& map, uint64_t frame, size_t& kept) {
    if (frame % MeshPass::kSweepFrames != 0 && map.size() <= 2 * kept + MeshPass::kSweepSlack) return false;
    std::erase_if(map, [frame](const auto& entry) { return entry.second.frame != frame; });
    kept = map.size();
    return true;
}

}  // namespace

MeshPass::~MeshPass() {
    if (!gl::IsLoaded()) return;
    if (vbo_) gl::DeleteBuffers(1, &vbo_);
    if (ibo_) gl::DeleteBuffers(1, &ibo_);
    if (vao_) gl::DeleteVertexArrays(1, &vao_);
}

bool MeshPass::Init(std::string& error) {
    const std::initializer_list<const char*> attributes = {"aPos", "aNormal", "aColor", "aUv"};
    for (int textured = 0; textured < 2; ++textured)
        for (int shadows = 0; shadows < 3; ++shadows) {
            const std::string version = "#version 330 core\n";
            const std::string vertex =
                version + (shadows == kVertexShadows ? "#define VERTEX_SHADOW 1\n" : "") + kVertex;
            const std::string fragment = version + (textured ? "#define TEXTURED 1\n" : "") +
                                         (shadows == kPixelShadows ? "#define SHADOWED 1\n" : "") + kFragment;
            if (!programs_[textured][shadows].Build(vertex.c_str(), fragment.c_str(), attributes, error)) return false;
        }
    if (!shadowProgram_.Build(kShadowVertex, kShadowFragment, {"aPos"}, error)) return false;
    gl::GenVertexArrays(1, &vao_);
    gl::GenBuffers(1, &vbo_);
    gl::GenBuffers(1, &ibo_);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    struct Attribute {
        int size;
        GLenum type;
        GLboolean normalized;
        size_t offset;
    };
    const Attribute layout[] = {{3, GL_FLOAT, GL_FALSE, offsetof(Vertex, position)},
                                {3, GL_FLOAT, GL_FALSE, offsetof(Vertex, normal)},
                                {4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, color)},
                                {2, GL_FLOAT, GL_FALSE, offsetof(Vertex, uv)}};
    for (GLuint i = 0; i < 4; ++i) {
        gl::EnableVertexAttribArray(i);
        gl::VertexAttribPointer(i, layout[i].size, layout[i].type, layout[i].normalized, sizeof(Vertex),
                                reinterpret_cast<const void*>(layout[i].offset));
    }
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    gl::BindVertexArray(0);
    return true;
}

const std::vector<Vector3>& MeshPass::NormalsOf(const std::shared_ptr<Mesh>& shared) {
    const Mesh& mesh = *shared;
    const auto& v = mesh.vertices();
    if (mesh.normals().size() == v.size()) return mesh.normals();
    Normals& n = normals_[&mesh];
    n.frame = frame_;
    if (SameOwner(n.owner, shared) && n.version == mesh.version() && n.computed.size() == v.size()) return n.computed;
    // Meshes without normals get face normals accumulated per vertex.
    n.owner = shared;
    n.version = mesh.version();
    n.computed.assign(v.size(), Vector3::zero());
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& t = mesh.GetTriangles(s);
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            // Triangles past a mesh that lost vertices are not drawn (see Prepare) and shade nothing.
            if (static_cast<size_t>(t[i]) >= v.size() || static_cast<size_t>(t[i + 1]) >= v.size() ||
                static_cast<size_t>(t[i + 2]) >= v.size())
                continue;
            Vector3 a = v[t[i]], b = v[t[i + 1]], d = v[t[i + 2]];
            Vector3 f = Vector3::Cross(b - a, d - a);
            n.computed[t[i]] += f;
            n.computed[t[i + 1]] += f;
            n.computed[t[i + 2]] += f;
        }
    }
    for (auto& x : n.computed) x = x.normalized();
    return n.computed;
}

bool MeshPass::Holds(const Placed& p, const Item& item) {
    const Color& tint = item.look.color;
    return SameOwner(p.owner, item.mesh) && p.version == item.mesh->version() &&
           p.vertices.size() == item.mesh->vertices().size() &&
           std::memcmp(p.model.data(), item.model.data(), 16 * sizeof(float)) == 0 &&
           std::memcmp(&p.tint, &tint, sizeof(Color)) == 0;
}

MeshPass::Placed& MeshPass::PlacedVertices(const Item& item) {
    const Mesh& mesh = *item.mesh;
    const Matrix4x4& m = item.model;
    const Color tint = item.look.color;
    // Without a key, or when the key was already drawn in this pass somewhere else (its vertices are still to be
    // copied), the entry is found by what it holds.
    auto byPlacement = [&]() -> Placed& {
        uint64_t h = reinterpret_cast<uintptr_t>(&mesh);
        const float* f = m.data();
        const float tintValues[4] = {tint.r, tint.g, tint.b, tint.a};
        for (const float* values : {f, f + 4, f + 8, f + 12, tintValues})
            for (int i = 0; i < 4; ++i) {
                uint32_t bits;
                std::memcpy(&bits, values + i, sizeof(bits));
                h = Mix(h, bits);
            }
        return placed_[h];
    };
    Placed* found = nullptr;
    if (item.key) {
        uint64_t h = Mix(
            Mix(Mix(0xcbf29ce484222325ull, reinterpret_cast<uintptr_t>(item.key)), reinterpret_cast<uintptr_t>(&mesh)),
            static_cast<uint64_t>(item.subMesh));
        found = &placed_[h ^ (h >> 29)];
        if (found->pass == pass_ && !Holds(*found, item)) found = &byPlacement();
    } else {
        found = &byPlacement();
    }
    Placed& p = *found;
    p.frame = frame_;
    p.pass = pass_;
    if (Holds(p, item)) return p;
    p.owner = item.mesh;
    p.version = mesh.version();
    p.model = m;
    p.tint = tint;
    const auto& v = mesh.vertices();
    p.vertices.resize(v.size());
    const auto& n = *item.normals;
    const auto& c = mesh.colors();
    const auto& uv = mesh.uv();
    // Normals go through the inverse-transpose of the placement: for rotation and scale without shear, each
    // axis divided by its squared scale.
    float inv[3];
    for (int k = 0; k < 3; ++k) {
        float sq = m(0, k) * m(0, k) + m(1, k) * m(1, k) + m(2, k) * m(2, k);
        inv[k] = sq > 1e-12f ? 1.0f / sq : 0.0f;
    }
    for (size_t k = 0; k < v.size(); ++k) {
        Vertex& out = p.vertices[k];
        const Vector3 q0 = v[k];
        out.position[0] = m(0, 0) * q0.x + m(0, 1) * q0.y + m(0, 2) * q0.z + m(0, 3);
        out.position[1] = m(1, 0) * q0.x + m(1, 1) * q0.y + m(1, 2) * q0.z + m(1, 3);
        out.position[2] = m(2, 0) * q0.x + m(2, 1) * q0.y + m(2, 2) * q0.z + m(2, 3);
        const Vector3 q{n[k].x * inv[0], n[k].y * inv[1], n[k].z * inv[2]};
        Vector3 w{m(0, 0) * q.x + m(0, 1) * q.y + m(0, 2) * q.z, m(1, 0) * q.x + m(1, 1) * q.y + m(1, 2) * q.z,
                  m(2, 0) * q.x + m(2, 1) * q.y + m(2, 2) * q.z};
        w = w.normalized();
        out.normal[0] = w.x;
        out.normal[1] = w.y;
        out.normal[2] = w.z;
        const Color col = k < c.size() ? c[k] : Color::white();
        out.color[0] = ToByte(col.r * tint.r);
        out.color[1] = ToByte(col.g * tint.g);
        out.color[2] = ToByte(col.b * tint.b);
        out.color[3] = ToByte(col.a * tint.a);
        const Vector2 t = k < uv.size() ? uv[k] : Vector2::zero();
        out.uv[0] = t.x;
        out.uv[1] = t.y;
    }
    Allot(p);
    if (!p.stale) {
        p.stale = true;
        stale_.push_back(&p);
    }
    return p;
}

void MeshPass::Allot(Placed& p) {
    if (p.first != kNoRange && p.room >= p.vertices.size()) return;
    // A range that no longer fits is left behind; SweepPlaced packs the buffer when too much of it is left.
    p.first = vboTop_;
    p.room = p.vertices.size();
    vboTop_ += p.room;
}

void MeshPass::WriteStale() {
    const bool all = rewriteAll_;
    rewriteAll_ = false;
    if (all) {
        stale_.clear();
        for (auto& [key, p] : placed_) stale_.push_back(&p);
    }
    if (stale_.empty()) return;
    // A full write maps the buffer, invalidated: nothing of it is kept. A few changed ranges are uploaded each:
    // mapping a buffer that earlier draws still read would wait for them on a GPU.
    char* mapped = nullptr;
    if (all) {
        size_t hi = 0;
        for (const Placed* p : stale_) hi = std::max(hi, p->first + p->vertices.size());
        mapped = static_cast<char*>(gl::MapBufferRange(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(hi * sizeof(Vertex)),
                                                       GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
    }
    for (Placed* p : stale_) {
        p->stale = false;
        const size_t n = p->vertices.size() * sizeof(Vertex);
        if (mapped)
            std::memcpy(mapped + p->first * sizeof(Vertex), p->vertices.data(), n);
        else if (n)  // also where the driver cannot map
            gl::BufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(p->first * sizeof(Vertex)),
                              static_cast<GLsizeiptr>(n), p->vertices.data());
    }
    if (mapped) gl::UnmapBuffer(GL_ARRAY_BUFFER);
    stale_.clear();
}

void MeshPass::Begin(Vector3 eye, bool perspective, Vector3 toSun) {
    eye_ = eye;
    perspective_ = perspective;
    toSun_ = toSun;
    sunKnown_ = toSun.sqrMagnitude() > 1e-12f;
    ++pass_;
    items_.clear();
    batches_.clear();
    prepared_ = false;
    uploaded_ = false;
    draws_ = 0;
    calls_ = 0;
    triangles_ = 0;
}

void MeshPass::Draw(const std::shared_ptr<Mesh>& mesh, const Matrix4x4& model, const MeshLook& look, int subMesh,
                    const void* key) {
    if (!mesh || mesh->vertices().empty() || subMesh < 0 || subMesh >= mesh->subMeshCount()) return;
    if (mesh->GetTriangles(subMesh).size() < 3) return;
    if (look.visible) ++draws_;
    MeshLook kept = look;
    kept.staticCaster = look.staticCaster && look.castShadows;
    int phase = look.cut == CutRole::Mask ? 0 : look.color.a < 1.0f ? 3 : look.cut == CutRole::Cut ? 2 : 1;
    const Vector3 at{model(0, 3), model(1, 3), model(2, 3)};
    items_.push_back(
        {mesh, &NormalsOf(mesh), subMesh, phase, kept, model, (at - eye_).sqrMagnitude(), mesh->closed, key});
    prepared_ = false;
    uploaded_ = false;
}

void MeshPass::DropStaticCasters() {
    KeepStaticCastersWithin(nullptr, 0);  // no box: no shadow of theirs falls on one
}

void MeshPass::KeepStaticCastersWithin(const int (*tiles)[4], int count) {
    const auto outside = [tiles, count](const MeshLook& l) {
        for (int k = 0; k < count; ++k) {
            const int* box = tiles[k];
            if (l.casterTiles[2] >= box[0] && l.casterTiles[0] <= box[2] && l.casterTiles[3] >= box[1] &&
                l.casterTiles[1] <= box[3])
                return false;
        }
        return true;
    };
    // What was queued only for its shadow there goes; the rest is drawn without it.
    std::erase_if(items_, [&](const Item& i) { return i.look.staticCaster && !i.look.visible && outside(i.look); });
    for (Item& i : items_)
        if (i.look.staticCaster && outside(i.look)) {
            i.look.castShadows = false;
            i.look.staticCaster = false;
        }
    prepared_ = false;
    uploaded_ = false;
}

bool MeshPass::HasShadowCasters(bool staticCasters) const {
    return std::any_of(items_.begin(), items_.end(), [staticCasters](const Item& i) {
        return i.look.castShadows && i.look.staticCaster == staticCasters && i.phase != 0 && i.phase != 3;
    });
}

void MeshPass::Prepare() {
    if (prepared_) return;
    prepared_ = true;
    // Same key, one call; within a call, by distance (see the header). Shadow casters come first in their phase:
    // what they cover of the ground and of the flat props under them then fails the depth test before it is shaded.
    auto key = [](const Item& i) {
        return std::make_tuple(i.phase, !i.look.castShadows, i.look.visible, i.look.texture, i.look.lit,
                               i.look.staticCaster, i.look.receiveShadows, i.look.vertexShadows, i.cull,
                               i.look.uvOffset.x, i.look.uvOffset.y, i.look.uvScale.x, i.look.uvScale.y);
    };
    // The items stay where they are (they are large); their order is sorted. A pass has only a few distinct keys:
    // each item's is ranked among them once, so the sort compares integers: the key's rank, then the distance (as
    // its bits, which order as the non-negative floats do), then the place in the queue (as a stable sort would).
    std::vector<decltype(key(std::declval<const Item&>()))> looks;
    looks.reserve(16);
    ranks_.resize(items_.size());
    size_t last = SIZE_MAX;
    for (size_t i = 0; i < items_.size(); ++i) {
        const auto k = key(items_[i]);
        if (last == SIZE_MAX || looks[last] != k) {
            last = static_cast<size_t>(std::find(looks.begin(), looks.end(), k) - looks.begin());
            if (last == looks.size()) looks.push_back(k);
        }
        ranks_[i] = static_cast<uint32_t>(last);
    }
    std::vector<uint32_t> rankOf(looks.size());
    for (size_t i = 0; i < rankOf.size(); ++i) rankOf[i] = static_cast<uint32_t>(i);
    std::sort(rankOf.begin(), rankOf.end(), [&](uint32_t a, uint32_t b) { return looks[a] < looks[b]; });
    std::vector<uint32_t> rank(looks.size());
    for (size_t r = 0; r < rankOf.size(); ++r) rank[rankOf[r]] = static_cast<uint32_t>(r);
    sortKeys_.resize(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        ranks_[i] = rank[ranks_[i]];
        uint32_t bits;
        std::memcpy(&bits, &item.distance, sizeof(bits));
        // Translucent meshes go farthest first.
        if (item.phase == 3) bits = ~bits;
        sortKeys_[i] = {(static_cast<uint64_t>(ranks_[i]) << 32) | bits, static_cast<uint32_t>(i)};
    }
    std::sort(sortKeys_.begin(), sortKeys_.end(), [](const SortKey& a, const SortKey& b) {
        return a.order != b.order ? a.order < b.order : a.item < b.item;
    });
    batches_.clear();
    for (size_t k = 0; k < sortKeys_.size(); ++k) {
        const uint32_t i = sortKeys_[k].item;
        if (batches_.empty() || ranks_[batches_.back().item] != ranks_[i]) batches_.push_back({i, k, 0, 0, 0, 0, 0});
        batches_.back().itemCount = k + 1 - batches_.back().firstItem;
    }
    // At most every triangle of every item, twice where the view and the shadows take different ones.
    size_t most = 0;
    for (const Item& item : items_) most += item.mesh->GetTriangles(item.subMesh).size() * 2;
    if (indices_.size() < most) indices_.resize(most);
    // Each item's placed vertices, found once for both of its ranges.
    placedOf_.resize(items_.size());
    for (const SortKey& sorted : sortKeys_) placedOf_[sorted.item] = &PlacedVertices(items_[sorted.item]);
    size_t count = 0;  // indices written
    for (Batch& batch : batches_) {
        const Item& first = items_[batch.item];
        // Closed meshes drop their triangles turned from the eye (seen through a perspective) and from the sun here:
        // the software renderer would transform and set up each before culling it.
        const Facing shadowFacing = first.cull && sunKnown_ ? Facing::Sun : Facing::Any;
        const Facing viewFacing = first.cull && perspective_ ? Facing::Eye : Facing::Any;
        const bool shades = first.look.castShadows;
        batch.firstIndex = count;
        if (shades) count = WriteIndices(batch, shadowFacing, count);
        batch.indexCount = count - batch.firstIndex;
        batch.viewFirst = batch.firstIndex;
        batch.viewCount = batch.indexCount;
        if (first.look.visible && !(shades && viewFacing == shadowFacing)) {
            batch.viewFirst = count;
            count = WriteIndices(batch, viewFacing, count);
            batch.viewCount = count - batch.viewFirst;
        }
    }
    indexCount_ = count;
}

size_t MeshPass::WriteIndices(const Batch& batch, Facing facing, size_t count) {
    uint32_t* const indices = indices_.data();
    for (size_t k = batch.firstItem; k < batch.firstItem + batch.itemCount; ++k) {
        const Item& item = items_[sortKeys_[k].item];
        const Mesh& mesh = *item.mesh;
        const size_t vertexCount = mesh.vertices().size();
        const Matrix4x4& m = item.model;
        const Placed& placed = *placedOf_[sortKeys_[k].item];
        const uint32_t base = static_cast<uint32_t>(placed.first);
        const std::vector<int>& triangles = mesh.GetTriangles(item.subMesh);
        // A mirroring placement turns the winding round; culled meshes keep facing out.
        const float det = m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) -
                          m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
                          m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
        const bool flip = item.cull && det < 0;
        uint32_t* out = indices + count;
        if (!flip && facing == Facing::Any &&
            OffsetIndices(triangles.data(), triangles.size(), base, static_cast<uint32_t>(vertexCount), out)) {
            out += triangles.size() - triangles.size() % 3;
        } else {
            // A triangle with an index out of range (the mesh lost vertices since; a negative index is a large
            // unsigned one) is dropped whole, and the others stay as they are.
            const Vertex* v = placed.vertices.data();
            for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
                const uint32_t a = static_cast<uint32_t>(triangles[t]), b = static_cast<uint32_t>(triangles[t + 1]),
                               c = static_cast<uint32_t>(triangles[t + 2]);
                if (a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
                if (facing != Facing::Any && TurnedAway(v[a].position, v[b].position, v[c].position, flip, facing))
                    continue;
                out[0] = base + a;
                out[1] = base + (flip ? c : b);
                out[2] = base + (flip ? b : c);
                out += 3;
            }
        }
        count = static_cast<size_t>(out - indices);
    }
    return count;
}

bool MeshPass::TurnedAway(const float* a, const float* b, const float* c, bool flip, Facing facing) const {
    const float ux = b[0] - a[0], uy = b[1] - a[1], uz = b[2] - a[2];
    const float vx = c[0] - a[0], vy = c[1] - a[1], vz = c[2] - a[2];
    const float nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    // Toward the eye, or the sun (its light comes one way everywhere).
    const bool eye = facing == Facing::Eye;
    const float ex = eye ? eye_.x - a[0] : toSun_.x, ey = eye ? eye_.y - a[1] : toSun_.y,
                ez = eye ? eye_.z - a[2] : toSun_.z;
    // The cross product of a face's edges points out of a closed mesh (in, under a mirroring placement): toward
    // an eye that sees the face.
    const float d = (nx * ex + ny * ey + nz * ez) * (flip ? -1.0f : 1.0f);
    // Faces seen almost edge-on stay, for the renderer to decide.
    return d < 0 && d * d > 1e-8f * (nx * nx + ny * ny + nz * nz) * (ex * ex + ey * ey + ez * ez);
}

void MeshPass::Upload() {
    Prepare();
    if (uploaded_) return;
    uploaded_ = true;
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const size_t bytes = indexCount_ * sizeof(uint32_t);
    Reserve(GL_ELEMENT_ARRAY_BUFFER, bytes, iboBytes_);
    if (bytes) {
        void* mapped = gl::MapBufferRange(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes),
                                          GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
        if (mapped) {
            std::memcpy(mapped, indices_.data(), bytes);
            gl::UnmapBuffer(GL_ELEMENT_ARRAY_BUFFER);
        } else {  // a driver that cannot map
            gl::BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), indices_.data());
        }
    }
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Storage made anew holds nothing: every range is written again.
    const size_t had = vboBytes_;
    Reserve(GL_ARRAY_BUFFER, vboTop_ * sizeof(Vertex), vboBytes_);
    if (vboBytes_ != had) rewriteAll_ = true;
    WriteStale();
    gl::BindVertexArray(0);
}

void MeshPass::Reserve(GLenum target, size_t bytes, size_t& capacity) {
    // The buffer keeps its storage while the frame's data fits: storage made anew every frame costs the software
    // renderer an allocation and the first touch of every page of it.
    if (bytes <= capacity) return;
    capacity = std::max(bytes, capacity * 3 / 2);
    gl::BufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
}

void MeshPass::DrawBatch(const Batch& b, bool view) {
    const size_t first = view ? b.viewFirst : b.firstIndex, count = view ? b.viewCount : b.indexCount;
    if (count == 0) return;
    gl::BindVertexArray(vao_);
    gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(first * sizeof(uint32_t)));
    ++calls_;
    triangles_ += static_cast<int64_t>(count / 3);
}

void MeshPass::SetCulling(bool cull) {
    if (cull == culling_) return;
    culling_ = cull;
    if (cull) {
        // The views flip z (the world is left-handed), so a face that winds counter-clockwise seen from outside
        // winds clockwise on screen: the faces turned away are the ones GL calls front.
        gl::Enable(GL_CULL_FACE);
        gl::CullFace(GL_FRONT);
    } else {
        gl::Disable(GL_CULL_FACE);
    }
}

void MeshPass::DrawShadows(const Matrix4x4& lightViewProjection, bool staticCasters) {
    Upload();
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_CULL_FACE);
    culling_ = false;
    gl::Enable(GL_POLYGON_OFFSET_FILL);
    gl::PolygonOffset(1.5f, 2.0f);
    shadowProgram_.Use();
    gl::UniformMatrix4fv(shadowProgram_.Uniform("uLightViewProjection"), 1, GL_FALSE, lightViewProjection.data());
    for (const Batch& b : batches_) {
        const Item& i = items_[b.item];
        if (!i.look.castShadows || i.look.staticCaster != staticCasters || (i.phase != 1 && i.phase != 2)) continue;
        SetCulling(i.cull);
        DrawBatch(b, false);
    }
    SetCulling(false);
    gl::Disable(GL_POLYGON_OFFSET_FILL);
    gl::BindVertexArray(0);
}

void MeshPass::End(const Matrix4x4& viewProjection, const PassLighting& light) {
    Upload();
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::Disable(GL_CULL_FACE);
    culling_ = false;
    const bool shadowed = light.shadowMap && light.shadowStrength > 0;
    for (ShaderProgram& p : std::span(&programs_[0][0], 6)) {
        p.Use();
        gl::UniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.data());
        gl::UniformMatrix4fv(p.Uniform("uLightViewProjection"), 1, GL_FALSE, light.lightViewProjection.data());
        gl::Uniform3f(p.Uniform("uToSun"), light.toSun.x, light.toSun.y, light.toSun.z);
        gl::Uniform3f(p.Uniform("uSunColor"), light.sunColor.r, light.sunColor.g, light.sunColor.b);
        gl::Uniform3f(p.Uniform("uAmbientSky"), light.ambientSky.r, light.ambientSky.g, light.ambientSky.b);
        gl::Uniform3f(p.Uniform("uAmbientGround"), light.ambientGround.r, light.ambientGround.g, light.ambientGround.b);
        gl::Uniform1f(p.Uniform("uSpecular"), light.specular);
        gl::Uniform3f(p.Uniform("uEye"), light.eye.x, light.eye.y, light.eye.z);
        gl::Uniform1f(p.Uniform("uShadowStrength"), light.shadowMap ? light.shadowStrength : 0.0f);
        gl::Uniform1f(p.Uniform("uShadowTexel"), light.shadowTexel);
        gl::Uniform1i(p.Uniform("uTexture"), 0);
        gl::Uniform1i(p.Uniform("uShadowMap"), 1);
    }
    ShaderProgram* program = nullptr;
    gl::ActiveTexture(GL_TEXTURE1);
    gl::BindTexture(GL_TEXTURE_2D, light.shadowMap);
    gl::ActiveTexture(GL_TEXTURE0);
    int phase = -1;
    for (const Batch& b : batches_) {
        const Item& i = items_[b.item];
        if (!i.look.visible) continue;
        if (i.phase != phase) {
            phase = i.phase;
            // Masks mark stencil bit 1 and draw nothing; cut meshes skip where it is set.
            if (phase == 0) {
                gl::Enable(GL_STENCIL_TEST);
                gl::StencilMask(0xFF);
                gl::StencilFunc(GL_ALWAYS, 1, 0xFF);
                gl::StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
                gl::ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
                gl::DepthMask(GL_FALSE);
            } else {
                gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                gl::DepthMask(phase == 3 ? GL_FALSE : GL_TRUE);
                gl::StencilMask(0x00);
                if (phase == 2) {
                    gl::Enable(GL_STENCIL_TEST);
                    gl::StencilFunc(GL_NOTEQUAL, 1, 0xFF);
                    gl::StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
                } else {
                    gl::Disable(GL_STENCIL_TEST);
                }
                if (phase == 3) {
                    gl::Enable(GL_BLEND);
                    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                } else {
                    gl::Disable(GL_BLEND);
                }
            }
        }
        const int shadows = !shadowed || !i.look.lit || !i.look.receiveShadows ? kNoShadows
                            : i.look.vertexShadows                             ? kVertexShadows
                                                                               : kPixelShadows;
        ShaderProgram* wanted = &programs_[i.look.texture ? 1 : 0][shadows];
        if (wanted != program) {
            program = wanted;
            program->Use();
        }
        gl::Uniform1f(program->Uniform("uLit"), i.look.lit ? 1.0f : 0.0f);
        gl::Uniform1f(program->Uniform("uReceiveShadows"), i.look.receiveShadows ? 1.0f : 0.0f);
        if (i.look.texture)
            gl::Uniform4f(program->Uniform("uUvTransform"), i.look.uvOffset.x, i.look.uvOffset.y, i.look.uvScale.x,
                          i.look.uvScale.y);
        gl::BindTexture(GL_TEXTURE_2D, i.look.texture);
        SetCulling(i.cull);
        DrawBatch(b, true);
    }
    SetCulling(false);
    gl::BindVertexArray(0);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::DepthMask(GL_TRUE);
    gl::StencilMask(0xFF);
    gl::Disable(GL_STENCIL_TEST);
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_BLEND);
    gl::ActiveTexture(GL_TEXTURE1);
    gl::BindTexture(GL_TEXTURE_2D, 0);
    gl::ActiveTexture(GL_TEXTURE0);
    items_.clear();
    batches_.clear();
    prepared_ = false;
    uploaded_ = false;
}

void MeshPass::SweepPlaced(uint64_t frame) {
    if (!Sweep(placed_, frame, keptPlaced_)) return;
    size_t live = 0;
    for (const auto& [key, p] : placed_) live += p.room;
    if (vboTop_ <= 2 * live + kPackSlack) return;
    // Packed in the map's order; the next pass writes them all.
    vboTop_ = 0;
    for (auto& [key, p] : placed_) {
        p.first = vboTop_;
        p.room = p.vertices.size();
        vboTop_ += p.room;
    }
    rewriteAll_ = true;
}

void MeshPass::EndFrame() {
    SweepPlaced(frame_);
    Sweep(normals_, frame_, keptNormals_);
    ++frame_;
}

}  // namespace engine
