/*
 * Keeps a surface's properties in five maps, one per kind of value, keyed by property name.
 * Setters insert or overwrite an entry. Getters search with find, because operator[] would add the
 * missing name and make HasProperty report it afterwards.
 */
#include "engine/scene/material.h"

namespace engine {

Material::Material(std::string n, std::string s) : name(std::move(n)), shader(std::move(s)) {
    colors["_Color"] = Color::white();
}

float Material::GetFloat(const std::string& p) const {
    auto it = floats.find(p);
    return it == floats.end() ? 0.0f : it->second;
}

void Material::SetFloat(const std::string& p, float v) { floats[p] = v; }

Color Material::GetColor(const std::string& p) const {
    auto it = colors.find(p);
    return it == colors.end() ? Color::clear() : it->second;
}

void Material::SetColor(const std::string& p, Color v) { colors[p] = v; }

std::string Material::GetTexture(const std::string& p) const {
    auto it = textures.find(p);
    return it == textures.end() ? std::string() : it->second;
}

void Material::SetTexture(const std::string& p, const std::string& t) { textures[p] = t; }

Vector2 Material::GetTextureOffset(const std::string& p) const {
    auto it = textureOffsets.find(p);
    return it == textureOffsets.end() ? Vector2::zero() : it->second;
}

void Material::SetTextureOffset(const std::string& p, Vector2 o) { textureOffsets[p] = o; }

Vector2 Material::GetTextureScale(const std::string& p) const {
    auto it = textureScales.find(p);
    return it == textureScales.end() ? Vector2::one() : it->second;
}

void Material::SetTextureScale(const std::string& p, Vector2 s) { textureScales[p] = s; }

bool Material::HasProperty(const std::string& p) const {
    // A name may sit in several maps: setting only the offset of "_MainTex" makes this true while
    // GetTexture still returns an empty string.
    return floats.count(p) || colors.count(p) || textures.count(p) || textureOffsets.count(p) || textureScales.count(p);
}

std::shared_ptr<Material> Material::CreateInstance() const {
    // The copy duplicates all five maps, so later changes stay separate. Copying an instance adds
    // the suffix again: "Wood (Instance) (Instance)".
    auto m = std::make_shared<Material>(*this);
    m->name = name + " (Instance)";
    return m;
}

}  // namespace engine
