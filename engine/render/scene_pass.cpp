#include "engine/render/scene_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/scene/camera.h"
#include "engine/scene/renderer.h"

namespace engine {

Matrix4x4 ScenePass::LocalToWorld(const Transform* t) {
    Matrix4x4 m;
    for (; t; t = t->parent()) m = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale()) * m;
    return m;
}

bool ScenePass::Draw(int width, int height) {
    drawn_ = 0;
    std::vector<Camera*> cameras = Camera::allCameras();
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    bool first = true;
    for (Camera* cam : cameras) {
        int x = static_cast<int>(std::lround(cam->rect.x * width));
        int y = static_cast<int>(std::lround(cam->rect.y * height));
        int w = static_cast<int>(std::lround(cam->rect.width * width));
        int h = static_cast<int>(std::lround(cam->rect.height * height));
        if (w <= 0 || h <= 0) continue;
        DrawCamera(*cam, cam->viewProjectionMatrix(), x, y, w, h, first);
        first = false;
    }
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

void ScenePass::DrawCamera(const Camera& cam, const Matrix4x4& viewProjection, int x, int y, int w, int h,
                           bool clearColor) {
    gl::Viewport(x, y, w, h);
    gl::Enable(GL_SCISSOR_TEST);
    gl::Scissor(x, y, w, h);
    gl::DepthMask(GL_TRUE);
    if (clearColor) {
        Color bg = cam.backgroundColor;
        gl::ClearColor(bg.r, bg.g, bg.b, 1.0f);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        gl::Clear(GL_DEPTH_BUFFER_BIT);
    }
    gl::Disable(GL_SCISSOR_TEST);
    const Vector3 light = Quaternion::Euler(50, -30, 0) * Vector3::forward();
    const auto takes = [&cam](const GameObject* go) {
        return (static_cast<uint32_t>(cam.cullingMask) >> go->layer() & 1u) != 0;
    };
    meshes_.Begin(viewProjection, light);
    for (MeshRenderer* r : FindObjectsOfType<MeshRenderer>()) {
        GameObject* go = r->gameObject();
        if (!r->enabled() || !takes(go)) continue;
        auto* filter = go->GetComponent<MeshFilter>();
        if (!filter || !filter->sharedMesh()) continue;
        const MeshPtr& mesh = filter->sharedMesh();
        Matrix4x4 model = LocalToWorld(go->transform());
        const auto& mats = r->sharedMaterials();
        for (int s = 0; s < mesh->subMeshCount(); ++s) {
            MeshLook look;
            if (!mats.empty()) {
                const MaterialPtr& m = mats[static_cast<size_t>(std::min<int>(s, static_cast<int>(mats.size()) - 1))];
                if (m && m->HasProperty("_Color")) look.color = m->color();
                if (m && textures_) {
                    look.texture = textures_->Find(m->GetTexture("_MainTex"));
                    look.uvOffset = m->mainTextureOffset();
                    look.uvScale = m->GetTextureScale("_MainTex");
                }
            }
            meshes_.Draw(mesh, model, look, s);
        }
    }
    for (SpriteRenderer* sr : FindObjectsOfType<SpriteRenderer>()) {
        GameObject* go = sr->gameObject();
        if (!sr->enabled() || !takes(go)) continue;
        if (!quad_) {
            quad_ = std::make_shared<Mesh>("SpriteQuad");
            quad_->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
            quad_->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
            quad_->SetTriangles({0, 1, 2, 0, 2, 3});
        }
        Vector3 size{sr->size.x * (sr->flipX ? -1.0f : 1.0f), sr->size.y * (sr->flipY ? -1.0f : 1.0f), 1};
        MeshLook look;
        look.color = sr->color;
        look.lit = false;
        meshes_.Draw(quad_, LocalToWorld(go->transform()) * Matrix4x4::Scale(size), look, 0);
    }
    drawn_ += meshes_.drawsThisPass();
    meshes_.End();
}

}  // namespace engine
