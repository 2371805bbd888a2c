#pragma once
// Surface description read by the renderer: a shader name, a main colour and named properties (floats, colours,
// texture names, offsets and scales). Plain data; nothing here talks to the GPU.
//
// Shared and instance materials: renderers hold `MaterialPtr`s. `Renderer::sharedMaterial` is the one many
// renderers may point at; `Renderer::material` makes this renderer's own copy the first time it is asked (named
// "Name (Instance)") so a change through it touches no other renderer.
// Properties the renderer reads: "_Color" (main colour; alpha below 1 blends), "_MainTex" (picture, offset, scale),
// "_Unlit" (1: drawn in its own colour, no light), "_CutRole" (1: a cut mask, marking where the meshes with 2 are not
// drawn and drawing nothing itself; 2: hidden behind a cut mask; the ground's opening uses it).
// Unknown property names read as 0, transparent black, zero offset, unit scale or "" (with `HasProperty` false).
#include <map>
#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {

class Material {
  public:
    explicit Material(std::string name = "Default-Material", std::string shader = "Standard");

    std::string name;
    std::string shader;
    int renderQueue = -1;  // -1: the shader's own

    // The main colour ("_Color").
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }
    // Offset and scale of the main texture ("_MainTex").
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(Vector2 o) { SetTextureOffset("_MainTex", o); }

    float GetFloat(const std::string& property) const;
    void SetFloat(const std::string& property, float value);
    Color GetColor(const std::string& property) const;
    void SetColor(const std::string& property, Color value);
    std::string GetTexture(const std::string& property) const;
    void SetTexture(const std::string& property, const std::string& textureName);
    Vector2 GetTextureOffset(const std::string& property) const;
    void SetTextureOffset(const std::string& property, Vector2 offset);
    Vector2 GetTextureScale(const std::string& property) const;
    void SetTextureScale(const std::string& property, Vector2 scale);
    bool HasProperty(const std::string& property) const;

    // A copy named "Name (Instance)".
    std::shared_ptr<Material> CreateInstance() const;

    // The properties, for the renderer.
    std::map<std::string, float> floats;
    std::map<std::string, Color> colors;
    std::map<std::string, std::string> textures;
    std::map<std::string, Vector2> textureOffsets;
    std::map<std::string, Vector2> textureScales;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
