#include "engine/render/edge_smoothing.h"

namespace engine {
namespace {

// One triangle covering the screen, made from the vertex index (no buffers).
const char* kVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    // The neighbourhood is read texel by texel (no filtering: cheaper on a software renderer).
    ivec2 at = ivec2(gl_FragCoord.xy);
    ivec2 top = textureSize(uScene, 0) - 1;
    vec3 m = texelFetch(uScene, at, 0).rgb;
    float lm = Luma(m);
    float nw = Luma(texelFetch(uScene, clamp(at + ivec2(-1, -1), ivec2(0), top), 0).rgb);
    float ne = Luma(texelFetch(uScene, clamp(at + ivec2(1, -1), ivec2(0), top), 0).rgb);
    float sw = Luma(texelFetch(uScene, clamp(at + ivec2(-1, 1), ivec2(0), top), 0).rgb);
    float se = Luma(texelFetch(uScene, clamp(at + ivec2(1, 1), ivec2(0), top), 0).rgb);
    float lo = min(lm, min(min(nw, ne), min(sw, se)));
    float hi = max(lm, max(max(nw, ne), max(sw, se)));
    vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    // Two filtered reads along the edge, a third of a step either side of the pixel. The software renderer runs
    // every branch for every pixel, so flat areas cost the same anyway; the outer pair of reads of the full method
    // cost a quarter of the pass and changed little at this size. The picture has one level and one filter, so
    // `texture` reads the same as an explicit level, and the software renderer skips the level's maths for it.
    vec3 along = 0.5 * (texture(uScene, vUv - dir * (1.0 / 6.0)).rgb + texture(uScene, vUv + dir * (1.0 / 6.0)).rgb);
    // Flat areas stay as they are.
    fragColor = vec4(hi - lo < max(0.04, hi * 0.125) ? m : along, 1.0);
}
)";

}  // namespace

EdgeSmoothing::~EdgeSmoothing() {
    if (vao_ && gl::IsLoaded()) gl::DeleteVertexArrays(1, &vao_);
}

bool EdgeSmoothing::Init(std::string& error) {
    if (!program_.Build(kVertex, kFragment, {}, error)) return false;
    gl::GenVertexArrays(1, &vao_);
    return true;
}

void EdgeSmoothing::Apply(GLuint source, int width, int height) {
    if (!source || width <= 0 || height <= 0) return;
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_STENCIL_TEST);
    gl::DepthMask(GL_FALSE);
    program_.Use();
    gl::Uniform1i(program_.Uniform("uScene"), 0);
    gl::Uniform2f(program_.Uniform("uTexel"), 1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, source);
    gl::BindVertexArray(vao_);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    gl::BindVertexArray(0);
    gl::BindTexture(GL_TEXTURE_2D, 0);
    gl::DepthMask(GL_TRUE);
}

}  // namespace engine
