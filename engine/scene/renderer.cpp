/*
 * Computes world bounds and gives each renderer or mesh filter its own copy of shared data on
 * first request. A flag beside the data records that the copy was made; assigning shared data
 * clears the flag, so the next request copies again.
 */
#include "engine/scene/renderer.h"

#include "engine/core/game_object.h"
#include "engine/math/matrix4x4.h"

namespace engine {
namespace {

// Transforms all eight corners, since rotation can make any of them the extreme one. The bits of i
// choose the corner: i = 5 takes hi.x, lo.y and hi.z.
Bounds Through(const Transform* t, const Bounds& local) {
    Matrix4x4 m = Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale());
    Vector3 lo = local.min(), hi = local.max();
    Bounds out(m.MultiplyPoint3x4(lo), Vector3::zero());
    for (int i = 0; i < 8; ++i) {
        Vector3 c{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        out.Encapsulate(m.MultiplyPoint3x4(c));
    }
    return out;
}

}  // namespace

const MeshPtr& MeshFilter::mesh() {
    // The copy constructor leaves own_ false, so a cloned filter copies the mesh before handing it
    // out, even if its source already had its own.
    if (mesh_ && !own_) {
        auto copy = std::make_shared<Mesh>(*mesh_);
        copy->name = mesh_->name + " Instance";
        mesh_ = copy;
        own_ = true;
    }
    return mesh_;
}

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> m) {
    materials_ = std::move(m);
    instanced_.assign(materials_.size(), false);
}

void Renderer::SetSharedMaterial(MaterialPtr m) {
    if (materials_.empty()) {
        materials_.push_back(nullptr);
        instanced_.push_back(false);
    }
    materials_[0] = std::move(m);
    instanced_.resize(materials_.size(), false);
    instanced_[0] = false;
}

void Renderer::Instance(size_t slot) {
    // A cloned renderer starts with materials but no flags; the resize marks its slots as shared,
    // so it never edits its source's instances.
    instanced_.resize(materials_.size(), false);
    if (instanced_[slot]) return;
    // An empty slot receives a default material, so callers of material() get something they can
    // write to.
    materials_[slot] = materials_[slot] ? materials_[slot]->CreateInstance() : std::make_shared<Material>();
    instanced_[slot] = true;
}

MaterialPtr Renderer::material() {
    if (materials_.empty()) SetSharedMaterial(nullptr);
    Instance(0);
    return materials_[0];
}

const std::vector<MaterialPtr>& Renderer::materials() {
    for (size_t i = 0; i < materials_.size(); ++i) Instance(i);
    return materials_;
}

Bounds MeshRenderer::bounds() const {
    MeshFilter* f = gameObject()->GetComponent<MeshFilter>();
    if (!f || !f->sharedMesh()) return Bounds(transform()->position(), Vector3::zero());
    return Through(transform(), f->sharedMesh()->bounds());
}

Bounds SpriteRenderer::bounds() const {
    return Through(transform(), Bounds(Vector3::zero(), Vector3{size.x, size.y, 0}));
}

}  // namespace engine
