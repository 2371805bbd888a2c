#pragma once
// The interface's one palette, type scale, frame looks and named styles, written once in
// assets/Settings/UiStyle.json and named by the layouts (layout_builder.h):
//   {"palette": {"Blue": "#2F5FB8", ...},        a layout colour "@Blue"
//    "type":    {"Title": 72, ...},              a layout number "@Title" (font sizes)
//    "frames":  {"Button_Green": {"radius", "shadow", "shade", "lip", "header", "headerColor", "outline"}, ...},
//                                                the look of every frame drawn with that sprite name
//    "styles":  {"PopupPanel": {fields...}, ...}} a component's "style": its fields, under the component's own
// Contract: the file is read once (tests call Reload). A missing or malformed file logs "UiStyle: ..." once and
// every look stays plain, so screens still build; a malformed entry logs its name and is left out.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/math/color.h"
#include "engine/ui/graphic.h"

namespace game {

class UiStyle {
  public:
    // The named style's fields, or null.
    static const nlohmann::json* Style(const std::string& name);
    static std::optional<engine::Color> PaletteColor(const std::string& name);
    static std::optional<float> TypeSize(const std::string& name);
    // The look of frames drawn with this sprite name, or null (the plain rounded panel).
    static const engine::Image::FrameLook* Frame(const std::string& sprite);
    // Reads `fields` into `look` (the frames' members; absent ones keep their value); false when one is malformed.
    static bool ReadFrame(const nlohmann::json& fields, engine::Image::FrameLook& look);
    // Drops what was read (the assets folder changed).
    static void Reload();

    static constexpr const char* kPath = "Settings/UiStyle";
};

}  // namespace game
