#pragma once
// Screen layouts as data: one JSON file a screen under assets/Layouts/, read by this one builder, which registers it
// as a template (prefab) and builds its object tree. The behaviour components find their parts by path.
//
// File form (assets/Layouts/<Name>.json):
//   {"root": NODE}
//   NODE = {"name": "Panel",
//           "rect": {"anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y], "position": [x, y],
//                    "size": [w, h], "scale": s},          // every member optional
//           "stretch": true,                              // anchors 0..1, size 0 (before "rect")
//           "active": false,                              // optional, default true
//           "components": [{"type": "Image", "sprite": "Icon_Coin", "color": "#FFCC00"}, ...],
//           "children": [NODE, ...]}
// Built-in component types and their fields:
//   Canvas {sortingOrder, overrideSorting}  CanvasScaler {referenceResolution [w, h], matchWidthOrHeight}
//   GraphicRaycaster  CanvasGroup {alpha, interactable, blocksRaycasts}  SafeArea {conformX, conformY}
//   Image {sprite, color, raycastTarget, preserveAspect, fillAmount, and the frame look: radius, shadow, shade, lip,
//         header, headerColor, outline}   (a sprite name not in the "uicommon" atlas draws as a frame of the colour,
//         with the look the style sheet gives that sprite name, under the component's own)
//   Text {text, fontSize, color, bold, alignment ("MiddleCenter"...), wrap, autoSize, fontSizeMin, fontSizeMax,
//         raycastTarget}
//   Button {interactable}  HorizontalLayoutGroup / VerticalLayoutGroup {spacing, padding [l, r, t, b],
//         childAlignment, childForceExpandWidth, childForceExpandHeight, childControlWidth, childControlHeight}
//   ContentSizeFitter {horizontalFit, verticalFit ("PreferredSize"...)}  LayoutElement {minWidth, minHeight,
//         preferredWidth, preferredHeight, flexibleWidth, flexibleHeight, ignoreLayout}
//   LayoutOnDemand {layout}: the tree of another layout file, built as the node's child the first time the node is
//         shown (a part seldom opened costs its parse and build only when it is used)
// Game components register themselves with `RegisterComponent` (the behaviours, GButton, the toggles); their part
// fields are paths below the node that carries them ("Panel/Buttons/buttonClose"), bound once the tree is built.
// Colours are "#RRGGBB", "#RRGGBBAA" or a palette name "@Gold"; a number may be a type size "@Title". Any component
// may name a "style": the style's fields apply under its own (the palette, type scale and styles: ui_style.h).
//
// Contract:
// - Bad input never crashes and never stops the screen from building: a malformed file logs "Layout: <file>: ..."
//   and builds nothing; a malformed field logs the file, the node path and the field and keeps the default; an
//   unknown component type logs and is skipped; a part path that finds nothing logs the file, the owner and the path
//   and leaves the field empty.
// - A field a component marks as required (`LayoutContext::Require`) and the node leaves unset logs the file, the
//   node and the field once (later builds of the same template stay quiet).
// - A file is parsed once and kept; every build of the template makes a fresh tree from it.
#include <functional>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {
struct Sprite;
}

namespace game {

// What a component reader gets: the file, the node path (for log lines) and the deferred part bindings.
class LayoutContext {
  public:
    LayoutContext(std::string file, engine::GameObject* root) : file_(std::move(file)), root_(root) {}

    const std::string& file() const { return file_; }
    // The node path being read ("PopupLives/Panel").
    const std::string& node() const { return node_; }
    void SetNode(std::string node) { node_ = std::move(node); }

    // Logs a malformed field of the current node.
    void FieldError(const std::string& field, const std::string& expected) const;
    // Marks fields a component cannot work without: each one the node leaves unset is logged once per layout, node
    // and field ("Layout: <file>: <node>: field 'content' is unset"), so an unwired part is seen at start. True when
    // all are set.
    bool Require(const nlohmann::json& fields, std::initializer_list<const char*> names) const;

    // Typed field reads: true when present and well-formed; a present but malformed field is logged.
    bool Read(const nlohmann::json& fields, const char* name, bool& out) const;
    bool Read(const nlohmann::json& fields, const char* name, int& out) const;
    bool Read(const nlohmann::json& fields, const char* name, float& out) const;
    bool Read(const nlohmann::json& fields, const char* name, std::string& out) const;
    bool Read(const nlohmann::json& fields, const char* name, engine::Vector2& out) const;
    bool Read(const nlohmann::json& fields, const char* name, engine::Color& out) const;
    // A sprite by name: the "uicommon" atlas entry, else a plain named sprite of `size` (drawn as a rounded panel).
    std::shared_ptr<engine::Sprite> Sprite(const std::string& name, engine::Vector2 size) const;

    // Binds the part at the path named by `fields[name]` (relative to `owner`'s object) once the tree is built.
    template <typename T>
    void Part(const nlohmann::json& fields, const char* name, engine::Component* owner, std::function<void(T*)> set) {
        std::string path;
        if (!Read(fields, name, path)) return;
        engine::Ref<engine::Component> o(owner);
        std::string file = file_, node = node_;
        binds_.push_back([o, path, set = std::move(set), file, node, name = std::string(name)] {
            if (!o) return;
            T* part = FindIn<T>(o->gameObject(), path);
            if (!part)
                engine::Log::Error("Layout: " + file + ": " + node + ": " + name + ": no part '" + path + "'");
            else
                set(part);
        });
    }
    // Runs the bindings (the builder calls it once the tree exists).
    void BindParts();

    // The T at `path` below `go` ("" or "." is `go` itself), or null.
    template <typename T>
    static T* FindIn(engine::GameObject* go, const std::string& path) {
        if (!go) return nullptr;
        engine::Transform* t = (path.empty() || path == ".") ? go->transform() : go->transform()->Find(path);
        if (!t) return nullptr;
        if constexpr (std::is_same_v<T, engine::GameObject>)
            return t->gameObject();
        else
            return t->gameObject()->template GetComponent<T>();
    }

  private:
    std::string file_;
    std::string node_;
    engine::GameObject* root_;
    std::vector<std::function<void()>> binds_;
};

class LayoutBuilder {
  public:
    // Adds the component of a registered type to `go` and reads its fields.
    using ComponentReader =
        std::function<void(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx)>;

    // Registers a component type by name (a later registration replaces an earlier one).
    static void RegisterComponent(const std::string& type, ComponentReader reader);
    static bool HasComponent(const std::string& type);
    // Registers the layout file `layoutPath` ("Layouts/PopupLives") as the template `prefabPath`.
    static void RegisterTemplate(const std::string& prefabPath, const std::string& layoutPath);
    // Builds the tree of a layout file now (under `parent`); null when the file is missing or malformed.
    static engine::GameObject* Build(const std::string& layoutPath, engine::Transform* parent = nullptr);
    // Drops the parsed files (tests that edit layouts).
    static void ClearCache();
};

// Builds the layout file `layout` under its object the first time the object becomes active, then keeps it.
class LayoutOnDemand : public engine::Component {
  public:
    std::string layout;
    bool built() const { return built_; }
    void OnEnable() override;

  private:
    bool built_ = false;
};

// Finds a part of a screen by path below the screen's object once (at wake); a missing part logs the screen and
// the path and answers null, so the screen still opens.
template <typename T>
T* FindPart(engine::Component* screen, const std::string& path) {
    T* part = LayoutContext::FindIn<T>(screen ? screen->gameObject() : nullptr, path);
    if (!part && screen)
        engine::Log::Error(screen->GetTypeName() + " (" + screen->gameObject()->name + "): missing part '" + path +
                           "'");
    return part;
}

// Registers a component type that has a static `ReadLayout(GameObject*, const json&, LayoutContext&)`. Call it from
// a registration function that start-up calls (a registrar object alone in a .cpp of a static library may be
// dropped by the linker).
template <typename T>
void RegisterLayoutComponent(const std::string& type) {
    LayoutBuilder::RegisterComponent(type, &T::ReadLayout);
}

}  // namespace game
