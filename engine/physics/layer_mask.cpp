/*
 * Keeps the 32 layer names in one array that is filled with the defaults at program start and
 * again on every reset. Lookups scan that array, and masks are built from the lookups.
 */
#include "engine/physics/layer_mask.h"

#include <array>

#include "engine/core/static_reset.h"

namespace engine {
namespace {

std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names;
    return names;
}

void Defaults() {
    auto& n = Names();
    // Clearing first removes names given at run time to layers that have no default.
    n.fill("");
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    n[6] = "Ground";
    n[7] = "Wake";
    n[8] = "Wall";
    n[9] = "Prop";
    n[11] = "Eat";
}

struct Init {
    Init() { Defaults(); }
} init_;

StaticReset reset_{[] { Defaults(); }};

}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    // Without this test an empty name would match the first unnamed layer, which is 3 by default.
    if (name.empty()) return -1;
    auto& n = Names();
    // If two layers share a name, the lower one wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (n[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return "";
    return Names()[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string> names) {
    unsigned mask = 0;
    for (auto& name : names) {
        int l = NameToLayer(name);
        // The shift is unsigned so that layer 31 can be set too. "Water" and "UI" give 16 + 32 =
        // 48.
        if (l >= 0) mask |= 1u << l;
    }
    return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, const std::string& name) {
    if (layer < 0 || layer >= kLayerCount) return;
    Names()[static_cast<size_t>(layer)] = name;
}

void LayerMask::ResetNames() { Defaults(); }

}  // namespace engine
