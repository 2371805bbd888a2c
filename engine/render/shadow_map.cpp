#include "engine/render/shadow_map.h"

#include <algorithm>
#include <cmath>

namespace engine {

ShadowMap::~ShadowMap() { Release(); }

void ShadowMap::Release() {
    if (!gl::IsLoaded()) return;
    if (fbo_) gl::DeleteFramebuffers(1, &fbo_);
    if (texture_) gl::DeleteTextures(1, &texture_);
    fbo_ = texture_ = 0;
    size_ = 0;
}

bool ShadowMap::Make(int size) {
    if (size <= 0) return false;
    if (fbo_ && size != size_) Release();
    if (!fbo_) {
        gl::GenTextures(1, &texture_);
        gl::BindTexture(GL_TEXTURE_2D, texture_);
        // 16 bits of depth: the light's box is 300 m deep, so a step is under 5 mm, far below the bias against
        // self-shadowing; the lookups, which miss the software renderer's caches, and the copies touch half the memory.
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                       nullptr);
        // One texel per lookup: a filtered comparison reads four, which cost the software renderer over half of a
        // frame's shadows. A texel is about a pixel on the ground, and the edge smoothing softens the steps.
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        gl::BindTexture(GL_TEXTURE_2D, 0);
        gl::GenFramebuffers(1, &fbo_);
        gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
        gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
        gl::DrawBuffer(GL_NONE);
        gl::ReadBuffer(GL_NONE);
        if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Release();
            return false;
        }
        size_ = size;
    }
    return true;
}

bool ShadowMap::Begin(int size, const int* box) {
    if (!Make(size)) return false;
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl::Viewport(0, 0, size_, size_);
    if (box) {
        ClearBox(box);
        return true;
    }
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_DEPTH_BUFFER_BIT);
    return true;
}

bool ShadowMap::BeginFrom(const ShadowMap& source, int size, const int* box) {
    const int whole[4] = {0, 0, size, size};
    return BeginCopied(source, size, box ? box : whole, 0, 0);
}

bool ShadowMap::BeginShifted(const ShadowMap& source, int size, int dx, int dy) {
    const int held[4] = {dx, dy, size + dx, size + dy};
    return &source != this && BeginCopied(source, size, held, dx, dy);
}

bool ShadowMap::BeginCopied(const ShadowMap& source, int size, const int* box, int dx, int dy) {
    if (source.size_ != size || !source.fbo_ || !Make(size)) return false;
    // Same size and format: the software renderer copies the memory as it is.
    gl::Disable(GL_SCISSOR_TEST);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, source.fbo_);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    const int x0 = std::clamp(box[0], 0, size), y0 = std::clamp(box[1], 0, size);
    const int x1 = std::clamp(box[2], x0, size), y1 = std::clamp(box[3], y0, size);
    if (x1 > x0 && y1 > y0)
        gl::BlitFramebuffer(x0, y0, x1, y1, x0 - dx, y0 - dy, x1 - dx, y1 - dy, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl::Viewport(0, 0, size_, size_);
    gl::DepthMask(GL_TRUE);
    return true;
}

namespace {

// The light's way and the up of its view (see LightViewProjection).
void LightFrame(Vector3 direction, Vector3 across, Vector3& d, Vector3& up) {
    d = direction.sqrMagnitude() > 1e-12f ? direction.normalized() : Vector3{0, -1, 0};
    up = std::fabs(d.y) > 0.99f ? Vector3::forward() : Vector3::up();
    // The map's x axis is up x d, which for this up is `across` as the light sees it.
    const Vector3 side = Vector3::Cross(d, across);
    if (across.sqrMagnitude() > 1e-12f && side.sqrMagnitude() > 1e-6f * across.sqrMagnitude()) up = side.normalized();
}

}  // namespace

void ShadowMap::ClearBox(const int* box) {
    const int x0 = std::clamp(box[0], 0, size_), y0 = std::clamp(box[1], 0, size_);
    const int x1 = std::clamp(box[2], x0, size_), y1 = std::clamp(box[3], y0, size_);
    gl::Enable(GL_SCISSOR_TEST);
    gl::Scissor(x0, y0, x1 - x0, y1 - y0);
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::LightAxes(Vector3 direction, Vector3 across, Vector3& right, Vector3& up, Vector3& forward) {
    LightFrame(direction, across, forward, up);
    // As the view's rotation turns them (see Quaternion::LookRotation): x is up x forward, y forward x x.
    right = Vector3::Cross(up, forward).normalized();
    up = Vector3::Cross(forward, right);
}

Matrix4x4 ShadowMap::LightViewProjection(Vector3 centre, Vector3 direction, float extent, Vector3 across) {
    Vector3 d, up;
    LightFrame(direction, across, d, up);
    constexpr float kBack = 150;  // the eye stands this far up the light from the centre
    Matrix4x4 eye = Matrix4x4::TRS(centre - d * kBack, Quaternion::LookRotation(d, up), Vector3::one()) *
                    Matrix4x4::Scale({1, 1, -1});
    float h = extent * 0.5f;
    return Matrix4x4::Ortho(-h, h, -h, h, 1.0f, 2 * kBack) * eye.inverse();
}

}  // namespace engine
