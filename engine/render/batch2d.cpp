/*
 * Records coloured quads as plain vertex data in memory and later replays them through OpenGL with
 * as few state changes as their order allows. Added quads grow one vertex array, and a change of
 * texture, shader build or clip closes the current run, which remembers the state its vertices
 * need. Drawing uploads the array once and walks the runs. Two passes exist, one being recorded
 * and one set aside, and they swap storage. Initialisation comes first, and each recording starts
 * with a reset of the shared state.
 */
#include "engine/render/batch2d.h"

#include <cmath>
#include <string>

namespace engine {
namespace {

constexpr int kFloatsPerVertex = 16;

// Pixels map to clip space here: with a target 1920 wide, x = 0 gives -1, 960 gives 0 and 1920
// gives 1. `aShape` carries radius, fill mode, grey and softness; it and `aHalf` are equal at all
// corners of a quad, so they pass on flat.
const char* kVertex = R"(#version 330 core
in vec2 aPos;
in vec2 aUv;
in vec4 aColor;
in vec2 aLocal;
in vec2 aHalf;
in vec4 aShape;
uniform vec2 uTarget;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec2 vHalf;
flat out vec4 vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vHalf = aHalf;
    vShape = aShape;
    gl_Position = vec4(aPos / uTarget * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The pixel shader in builds by what a run of quads needs (see Batch2D::Kind): the software renderer runs every
// branch of a shader for every pixel, so a plain quad would pay for a texture read, the rounded corners and the
// grey of the others.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec2 vHalf;
flat in vec4 vShape;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
#if KIND == 1
    c *= texture(uTexture, vUv);
#elif KIND == 2
    c.a *= texture(uTexture, vUv).r;
#elif KIND >= 3
#if KIND == 3
    int mode = int(vShape.y + 0.5);
    vec4 t = texture(uTexture, vUv);
    if (mode == 1) c *= t;
    if (mode == 2) c.a *= t.r;
#endif
    float r = min(vShape.x, min(vHalf.x, vHalf.y));
    if (r > 0.0) {
        vec2 q = abs(vLocal) - vHalf + vec2(r);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        c.a *= clamp(0.5 - d / max(vShape.w, 1.0), 0.0, 1.0);
    }
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    c.rgb = mix(c.rgb, vec3(grey), vShape.z);
#endif
    if (c.a <= 0.0) discard;
    fragColor = c;
}
)";

}  // namespace

Quad2D Quad2D::FromRect(const Rect& r, Color c, float radius) {
    Quad2D q;
    q.corners[0] = {r.xMin(), r.yMin()};
    q.corners[1] = {r.xMin(), r.yMax()};
    q.corners[2] = {r.xMax(), r.yMax()};
    q.corners[3] = {r.xMax(), r.yMin()};
    q.color = c;
    q.radius = radius;
    return q;
}

void Quad2D::SetUvRect(const Rect& r) {
    uv[0] = {r.xMin(), r.yMin()};
    uv[1] = {r.xMin(), r.yMax()};
    uv[2] = {r.xMax(), r.yMax()};
    uv[3] = {r.xMax(), r.yMin()};
}

Batch2D::~Batch2D() {
    if (!gl::IsLoaded()) return;
    if (vbo_) gl::DeleteBuffers(1, &vbo_);
    if (vao_) gl::DeleteVertexArrays(1, &vao_);
    if (white_) gl::DeleteTextures(1, &white_);
}

bool Batch2D::Init(std::string& error) {
    for (int kind = 0; kind < kKinds; ++kind) {
        // GLSL wants `#version` ahead of everything else, so it is put in front here together with
        // `KIND`, and `kFragment` has none of its own.
        const std::string fragment = "#version 330 core\n#define KIND " + std::to_string(kind) + "\n" + kFragment;
        if (!programs_[kind].Build(kVertex, fragment.c_str(), {"aPos", "aUv", "aColor", "aLocal", "aHalf", "aShape"},
                                   error))
            return false;
    }
    gl::GenVertexArrays(1, &vao_);
    gl::GenBuffers(1, &vbo_);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Floats per attribute, in the order `Add` writes them; they have to sum to `kFloatsPerVertex`
    // (2 + 2 + 4 + 2 + 2 + 4 = 16).
    const int sizes[] = {2, 2, 4, 2, 2, 4};
    size_t offset = 0;
    for (GLuint i = 0; i < 6; ++i) {
        gl::EnableVertexAttribArray(i);
        gl::VertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, kFloatsPerVertex * sizeof(float),
                                reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(sizes[i]);
    }
    gl::BindVertexArray(0);
    const uint8_t white[4] = {255, 255, 255, 255};
    gl::GenTextures(1, &white_);
    gl::BindTexture(GL_TEXTURE_2D, white_);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps, and without them this single-level texture
    // would be incomplete.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

void Batch2D::Begin(int width, int height) {
    pass_.width = width;
    pass_.height = height;
    pass_.vertices.clear();
    pass_.runs.clear();
    texture_ = white_;
    kind_ = 0;
    clip_.reset();
    grey_ = 0;
    runStart_ = 0;
}

void Batch2D::SetClip(std::optional<Rect> clip) {
    if (clip == clip_) return;
    // The run has to close before `clip_` changes, since `Flush` stamps it with the current value.
    Flush();
    clip_ = clip;
}

void Batch2D::Add(const Quad2D& q) {
    GLuint tex = q.fill == QuadFill::Solid || !q.texture ? white_ : q.texture;
    if (tex != texture_) {
        Flush();
        texture_ = tex;
    }
    float w = Vector2::Distance(q.corners[0], q.corners[3]);
    float h = Vector2::Distance(q.corners[0], q.corners[1]);
    float mode = q.fill == QuadFill::Solid || !q.texture ? 0.0f : q.fill == QuadFill::Texture ? 1.0f : 2.0f;
    // The larger amount wins, they are not summed: 0.3 on the quad and 0.5 on the batch give 0.5.
    const float grey = std::max(q.grey, grey_);
    // Square and in colour, a quad takes the build of its fill alone; else the one that does it all, or for a plain
    // colour the one without the picture's read (the software renderer reads it for every pixel of a panel).
    const int kind = q.radius > 0 || grey > 0 ? (mode == 0 ? 4 : 3) : static_cast<int>(mode);
    if (kind != kind_) {
        Flush();
        kind_ = kind;
    }
    // Measured from the quad's centre along its own sides, so the corner rounding turns with a
    // rotated quad.
    const Vector2 local[4] = {{-w / 2, -h / 2}, {-w / 2, h / 2}, {w / 2, h / 2}, {w / 2, -h / 2}};
    const Vector2* uv = q.uv;
    auto vertex = [&](int i) {
        const Color& c = q.bottomColor && (i == 0 || i == 3) ? *q.bottomColor : q.color;
        const float v[kFloatsPerVertex] = {
            q.corners[i].x, q.corners[i].y, uv[i].x, uv[i].y, c.r,      c.g,  c.b,  c.a,
            local[i].x,     local[i].y,     w / 2,   h / 2,   q.radius, mode, grey, q.softness};
        pass_.vertices.insert(pass_.vertices.end(), v, v + kFloatsPerVertex);
    };
    // Two triangles sharing the diagonal from corner 0 to corner 2, six vertices a quad as there
    // is no index buffer.
    for (int i : {0, 1, 2, 0, 2, 3}) vertex(i);
}

void Batch2D::Flush() {
    const size_t end = pass_.vertices.size() / kFloatsPerVertex;
    // Nothing new was added, so no empty run is stored; this happens when one quad changes both
    // texture and build.
    if (end == runStart_) return;
    pass_.runs.push_back({runStart_, end - runStart_, texture_, kind_, clip_});
    runStart_ = end;
}

void Batch2D::End() {
    Flush();
    Draw(pass_);
    // `Draw` emptied the vertices, so a start left at, say, 6 would no longer match the array.
    runStart_ = 0;
}

void Batch2D::Hold() {
    Flush();
    // The vectors trade places, so both keep their storage.
    std::swap(pass_, held_);
    holding_ = true;
    // After the swap these are the previously held vectors, which may still contain a pass that
    // was not drawn.
    pass_.vertices.clear();
    pass_.runs.clear();
    runStart_ = 0;
}

bool Batch2D::EndHeld() {
    if (!holding_) return false;
    holding_ = false;
    Draw(held_);
    return true;
}

void Batch2D::Draw(Pass& pass) {
    if (!pass.runs.empty()) {
        gl::Disable(GL_DEPTH_TEST);
        gl::Disable(GL_CULL_FACE);
        gl::Enable(GL_BLEND);
        // Alpha adds up as coverage: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, where weighting
        // the source by its own alpha would give 0.5.
        gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        for (ShaderProgram& program : programs_) {
            program.Use();
            gl::Uniform2f(program.Uniform("uTarget"), static_cast<float>(pass.width), static_cast<float>(pass.height));
            gl::Uniform1i(program.Uniform("uTexture"), 0);
        }
        // The loop above leaves the last program in use, so no build counts as current and the
        // first run selects its own.
        int kind = -1;
        gl::ActiveTexture(GL_TEXTURE0);
        gl::BindVertexArray(vao_);
        gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
        // The whole pass in one upload, then a draw per run.
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pass.vertices.size() * sizeof(float)),
                       pass.vertices.data(), GL_STREAM_DRAW);
        for (const Run& run : pass.runs) {
            if (run.clip) {
                gl::Enable(GL_SCISSOR_TEST);
                const Rect& c = *run.clip;
                // Rounded outwards to keep partly covered pixels: 10.4 to 20.2 becomes 10 to 21, a
                // width of 11.
                int x0 = static_cast<int>(std::floor(c.xMin())), y0 = static_cast<int>(std::floor(c.yMin()));
                int x1 = static_cast<int>(std::ceil(c.xMax())), y1 = static_cast<int>(std::ceil(c.yMax()));
                // OpenGL rejects a negative size and would keep the old box; 0 makes an inverted
                // clip draw nothing.
                gl::Scissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
            } else {
                gl::Disable(GL_SCISSOR_TEST);
            }
            if (run.kind != kind) {
                kind = run.kind;
                programs_[kind].Use();
            }
            gl::BindTexture(GL_TEXTURE_2D, run.texture);
            gl::DrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
        }
        gl::BindVertexArray(0);
    }
    // Left on, the scissor test would also cut later clears and blits.
    gl::Disable(GL_SCISSOR_TEST);
    pass.vertices.clear();
    pass.runs.clear();
}

}  // namespace engine
