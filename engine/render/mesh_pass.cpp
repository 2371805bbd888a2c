#include "engine/render/mesh_pass.h"

#include <vector>

#include "engine/scene/mesh.h"

namespace engine {
namespace {

const char* kVertex = R"(#version 330 core
in vec3 aPos;
in vec3 aNormal;
in vec4 aColor;
in vec2 aUv;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
void main() {
    vNormal = mat3(uNormalMatrix) * aNormal;
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProjection * uModel * vec4(aPos, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform float uTextured;
uniform vec4 uUvTransform;
uniform vec3 uToLight;
uniform float uLit;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, uToLight), 0.0);
    vec4 c = uColor * vColor;
    if (uTextured > 0.5) c *= texture(uTexture, vUv * uUvTransform.zw + uUvTransform.xy);
    fragColor = vec4(c.rgb * mix(1.0, 0.45 + 0.6 * diffuse, uLit), c.a);
}
)";

constexpr int kFloats = 12;  // position 3, normal 3, colour 4, texture coordinates 2

}  // namespace

MeshPass::~MeshPass() {
    if (!gl::IsLoaded()) return;
    for (auto& [mesh, g] : meshes_) Free(g);
}

bool MeshPass::Init(std::string& error) {
    return program_.Build(kVertex, kFragment, {"aPos", "aNormal", "aColor", "aUv"}, error);
}

void MeshPass::Free(Gpu& g) {
    if (g.vbo) gl::DeleteBuffers(1, &g.vbo);
    if (!g.ibos.empty()) gl::DeleteBuffers(static_cast<GLsizei>(g.ibos.size()), g.ibos.data());
    if (g.vao) gl::DeleteVertexArrays(1, &g.vao);
    g = Gpu{};
}

MeshPass::Gpu& MeshPass::Upload(const std::shared_ptr<Mesh>& shared) {
    const Mesh& mesh = *shared;
    Gpu& g = meshes_[&mesh];
    g.used = true;
    if (g.vao && g.owner.lock() == shared && g.version == mesh.version()) return g;
    g.owner = shared;
    if (!g.vao) {
        gl::GenVertexArrays(1, &g.vao);
        gl::GenBuffers(1, &g.vbo);
        gl::BindVertexArray(g.vao);
        gl::BindBuffer(GL_ARRAY_BUFFER, g.vbo);
        const int sizes[] = {3, 3, 4, 2};
        size_t offset = 0;
        for (GLuint i = 0; i < 4; ++i) {
            gl::EnableVertexAttribArray(i);
            gl::VertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, kFloats * sizeof(float),
                                    reinterpret_cast<const void*>(offset * sizeof(float)));
            offset += static_cast<size_t>(sizes[i]);
        }
    }
    g.version = mesh.version();
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& c = mesh.colors();
    const auto& uv = mesh.uv();
    // Meshes without normals get face normals accumulated per vertex.
    std::vector<Vector3> computed;
    if (n.size() != v.size()) {
        computed.assign(v.size(), Vector3::zero());
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            const auto& t = mesh.GetTriangles(s);
            for (size_t i = 0; i + 2 < t.size(); i += 3) {
                Vector3 a = v[t[i]], b = v[t[i + 1]], d = v[t[i + 2]];
                Vector3 f = Vector3::Cross(b - a, d - a);
                computed[t[i]] += f;
                computed[t[i + 1]] += f;
                computed[t[i + 2]] += f;
            }
        }
        for (auto& x : computed) x = x.normalized();
    }
    const auto& normals = computed.empty() ? n : computed;
    std::vector<float> data;
    data.reserve(v.size() * kFloats);
    for (size_t i = 0; i < v.size(); ++i) {
        Color col = i < c.size() ? c[i] : Color::white();
        Vector2 t = i < uv.size() ? uv[i] : Vector2::zero();
        const float row[kFloats] = {v[i].x, v[i].y, v[i].z, normals[i].x, normals[i].y, normals[i].z,
                                    col.r,  col.g,  col.b,  col.a,        t.x,          t.y};
        data.insert(data.end(), row, row + kFloats);
    }
    gl::BindVertexArray(g.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    size_t subs = static_cast<size_t>(mesh.subMeshCount());
    if (g.ibos.size() < subs) {
        size_t old = g.ibos.size();
        g.ibos.resize(subs);
        gl::GenBuffers(static_cast<GLsizei>(subs - old), g.ibos.data() + old);
    }
    g.counts.assign(g.ibos.size(), 0);
    for (size_t s = 0; s < subs; ++s) {
        std::vector<GLuint> idx;
        for (int i : mesh.GetTriangles(static_cast<int>(s)))
            if (i >= 0 && static_cast<size_t>(i) < v.size()) idx.push_back(static_cast<GLuint>(i));
        idx.resize(idx.size() / 3 * 3);
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibos[s]);
        gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(GLuint)), idx.data(),
                       GL_STATIC_DRAW);
        g.counts[s] = static_cast<GLsizei>(idx.size());
    }
    gl::BindVertexArray(0);
    return g;
}

void MeshPass::Begin(const Matrix4x4& viewProjection, Vector3 lightDirection) {
    viewProjection_ = viewProjection;
    draws_ = 0;
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_BLEND);
    program_.Use();
    gl::UniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection_.data());
    Vector3 toLight = -lightDirection.normalized();
    gl::Uniform3f(program_.Uniform("uToLight"), toLight.x, toLight.y, toLight.z);
}

void MeshPass::Draw(const std::shared_ptr<Mesh>& mesh, const Matrix4x4& model, const MeshLook& look, int subMesh) {
    const Color color = look.color;
    if (!mesh || mesh->vertices().empty() || subMesh < 0 || subMesh >= mesh->subMeshCount()) return;
    Gpu& g = Upload(mesh);
    if (g.counts[static_cast<size_t>(subMesh)] == 0) return;
    program_.Use();
    Matrix4x4 normalMatrix = model.inverse().transpose();
    gl::UniformMatrix4fv(program_.Uniform("uModel"), 1, GL_FALSE, model.data());
    gl::UniformMatrix4fv(program_.Uniform("uNormalMatrix"), 1, GL_FALSE, normalMatrix.data());
    gl::Uniform4f(program_.Uniform("uColor"), color.r, color.g, color.b, color.a);
    gl::Uniform1f(program_.Uniform("uLit"), look.lit ? 1.0f : 0.0f);
    gl::Uniform1f(program_.Uniform("uTextured"), look.texture ? 1.0f : 0.0f);
    gl::Uniform4f(program_.Uniform("uUvTransform"), look.uvOffset.x, look.uvOffset.y, look.uvScale.x, look.uvScale.y);
    gl::Uniform1i(program_.Uniform("uTexture"), 0);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, look.texture);
    if (color.a < 1.0f) {
        gl::Enable(GL_BLEND);
        gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        gl::Disable(GL_BLEND);
    }
    gl::BindVertexArray(g.vao);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibos[static_cast<size_t>(subMesh)]);
    gl::DrawElements(GL_TRIANGLES, g.counts[static_cast<size_t>(subMesh)], GL_UNSIGNED_INT, nullptr);
    gl::BindVertexArray(0);
    ++draws_;
}

void MeshPass::End() {
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_BLEND);
}

void MeshPass::EndFrame() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (!it->second.used) {
            Free(it->second);
            it = meshes_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace engine
