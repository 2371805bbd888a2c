#pragma once
// Layer names and masks. 32 layers; a mask has bit n set for layer n.
//
// Default names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI", 6 "Ground", 7 "Wake",
// 8 "Wall", 9 "Prop", 11 "Eat"; the others are unnamed until `SetLayerName`. Names reset with `Engine::Reset`.
#include <initializer_list>
#include <string>

namespace engine {

class LayerMask {
  public:
    static constexpr int kLayerCount = 32;

    // The layer with this name, or -1 when no layer has it.
    static int NameToLayer(const std::string& name);
    // The name of a layer ("" when unnamed or out of range).
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string> names);
    // Names (or renames) a layer; an empty name unnames it.
    static void SetLayerName(int layer, const std::string& name);
    // Restores the default names.
    static void ResetNames();
};

}  // namespace engine
