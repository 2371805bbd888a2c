/*
 * Turns a JSON layout file into a tree of game objects. A file is parsed once and kept; BuildNode
 * then walks it depth first, making each object, its rect, its components and its children in that
 * order. A component's type name picks a reader from a shared table, which adds the component and
 * copies its fields through the LayoutContext. The context also holds the file and node names for
 * the log and the binds that run once the tree stands. A bad field is logged and keeps its
 * default, so one mistake does not stop the build.
 */
#include "game/ui/screens/layout_builder.h"

#include <cctype>
#include <map>
#include <optional>
#include <set>

#include "engine/core/prefab.h"
#include "engine/core/static_reset.h"
#include "engine/io/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/core/services/local_resource_manager.h"
#include "game/ui/screens/json_text.h"
#include "game/ui/screens/ui_style.h"

namespace game {
namespace {

using nlohmann::json;

// The readers stay for the whole run, while the files are dropped by the static reset and by
// ClearCache. Clearing the readers too would lose the built-in ones, as RegisterBuiltIns fills
// them in only once.
struct Registry {
    std::map<std::string, LayoutBuilder::ComponentReader> readers;
    std::map<std::string, std::shared_ptr<const json>> files;  // parsed layout files by path
};

// Being function-local, the registry is built on first use, so code that runs during static
// initialisation can already call it.
Registry& R() {
    static Registry r;
    return r;
}

// Parsed files are data of the assets folder, which tests may switch.
engine::StaticReset reset{[] { R().files.clear(); }};

// The match is exact and case-sensitive: "MiddleLeft" is found, "middleleft" gives nullopt.
std::optional<engine::TextAnchor> ParseAnchor(const std::string& s) {
    static const std::map<std::string, engine::TextAnchor> names = {
        {"UpperLeft", engine::TextAnchor::UpperLeft},       {"UpperCenter", engine::TextAnchor::UpperCenter},
        {"UpperRight", engine::TextAnchor::UpperRight},     {"MiddleLeft", engine::TextAnchor::MiddleLeft},
        {"MiddleCenter", engine::TextAnchor::MiddleCenter}, {"MiddleRight", engine::TextAnchor::MiddleRight},
        {"LowerLeft", engine::TextAnchor::LowerLeft},       {"LowerCenter", engine::TextAnchor::LowerCenter},
        {"LowerRight", engine::TextAnchor::LowerRight}};
    auto it = names.find(s);
    if (it == names.end()) return std::nullopt;
    return it->second;
}

// `out` changes only for a known name. Read has already logged a value that is not text, so just
// the unknown name is logged here.
void ReadAnchor(const json& f, const char* name, engine::TextAnchor& out, LayoutContext& ctx) {
    std::string s;
    if (!ctx.Read(f, name, s)) return;
    if (auto a = ParseAnchor(s))
        out = *a;
    else
        ctx.FieldError(name, "an anchor name such as \"MiddleCenter\"");
}

// Works as ReadAnchor does: an absent, mistyped or unknown value leaves the fitter's mode as it
// was.
void ReadFit(const json& f, const char* name, engine::ContentSizeFitter::FitMode& out, LayoutContext& ctx) {
    std::string s;
    if (!ctx.Read(f, name, s)) return;
    using M = engine::ContentSizeFitter::FitMode;
    if (s == "Unconstrained")
        out = M::Unconstrained;
    else if (s == "MinSize")
        out = M::MinSize;
    else if (s == "PreferredSize")
        out = M::PreferredSize;
    else
        ctx.FieldError(name, "\"Unconstrained\", \"MinSize\" or \"PreferredSize\"");
}

// The size handed to a sprite that has to be created by name. BuildNode reads the rect before the
// components, so the layout's own size is already in place here.
engine::Vector2 RectSize(engine::GameObject* go) {
    auto* rt = go->GetComponent<engine::RectTransform>();
    return rt ? engine::Vector2{rt->rect().width, rt->rect().height} : engine::Vector2{100, 100};
}

// Shared by the horizontal and the vertical group. Fields the layout leaves out keep the values
// the group was constructed with.
void ReadGroup(engine::HorizontalOrVerticalLayoutGroup* g, const json& f, LayoutContext& ctx) {
    ctx.Read(f, "spacing", g->spacing);
    ctx.Read(f, "childForceExpandWidth", g->childForceExpandWidth);
    ctx.Read(f, "childForceExpandHeight", g->childForceExpandHeight);
    ctx.Read(f, "childControlWidth", g->childControlWidth);
    ctx.Read(f, "childControlHeight", g->childControlHeight);
    ReadAnchor(f, "childAlignment", g->childAlignment, ctx);
    if (f.contains("padding")) {
        const json& p = f["padding"];
        // The padding is taken whole or not at all: [10, 10, 0, "4"] is refused and changes no
        // side. Fractions are cut off, so 2.9 becomes 2.
        if (p.is_array() && p.size() == 4 &&
            std::all_of(p.begin(), p.end(), [](const json& v) { return v.is_number(); }))
            g->padding = {p[0].get<int>(), p[1].get<int>(), p[2].get<int>(), p[3].get<int>()};
        else
            ctx.FieldError("padding", "[left, right, top, bottom]");
    }
}

// Each public entry that uses the table calls this first. As RegisterComponent does so too, a
// reader registered under a built-in name replaces the built-in one and is not overwritten later.
void RegisterBuiltIns() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& r = R().readers;
    r["Canvas"] = [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
        auto* c = go->AddComponent<engine::Canvas>();
        ctx.Read(f, "sortingOrder", c->sortingOrder);
        ctx.Read(f, "overrideSorting", c->overrideSorting);
    };
    r["CanvasScaler"] = [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
        auto* s = go->AddComponent<engine::CanvasScaler>();
        ctx.Read(f, "referenceResolution", s->referenceResolution);
        ctx.Read(f, "matchWidthOrHeight", s->matchWidthOrHeight);
    };
    r["GraphicRaycaster"] = [](engine::GameObject* go, const json&, LayoutContext&) {
        go->AddComponent<engine::GraphicRaycaster>();
    };
    r["CanvasGroup"] = [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
        auto* g = go->AddComponent<engine::CanvasGroup>();
        ctx.Read(f, "alpha", g->alpha);
        ctx.Read(f, "interactable", g->interactable);
        ctx.Read(f, "blocksRaycasts", g->blocksRaycasts);
    };
    r["SafeArea"] = [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
        auto* s = go->AddComponent<engine::SafeArea>();
        ctx.Read(f, "conformX", s->conformX);
        ctx.Read(f, "conformY", s->conformY);
    };
    r["RectMask2D"] = [](engine::GameObject* go, const json&, LayoutContext&) {
        go->AddComponent<engine::RectMask2D>();
    };
    r["Image"] = [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
        auto* img = go->AddComponent<engine::Image>();
        std::string sprite;
        if (ctx.Read(f, "sprite", sprite) && !sprite.empty()) img->sprite = ctx.Sprite(sprite, RectSize(go));
        // The look that belongs to the sprite's name is copied in first and the node's own frame
        // fields are read after it. The other way round, the copy would wipe out what the node
        // asked for.
        if (const auto* look = UiStyle::Frame(sprite)) img->frame = *look;
        if (!UiStyle::ReadFrame(f, img->frame)) ctx.FieldError("frame look", "numbers of 0 or more and a colour");
        ctx.Read(f, "color", img->color);
        ctx.Read(f, "raycastTarget", img->raycastTarget);
        ctx.Read(f, "preserveAspect", img->preserveAspect);
        float fill = 1;
        // Merely giving a fill amount, even 1, turns the image into a horizontally filled one;
        // without the field its type is left alone.
        if (ctx.Read(f, "fillAmount", fill)) {
            img->type = engine::Image::Type::Filled;
            img->fillMethod = engine::Image::FillMethod::Horizontal;
            img->SetFillAmount(fill);
        }
    };
    r["Text"] = [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
        auto* t = go->AddComponent<engine::Text>();
        // These defaults are set before the fields are read, so the layout can still override
        // them: a text is centred and takes no raycasts unless the file says otherwise.
        t->alignment = engine::TextAnchor::MiddleCenter;
        t->raycastTarget = false;
        std::string text;
        if (ctx.Read(f, "text", text)) t->SetText(text);
        float size = 0;
        if (ctx.Read(f, "fontSize", size)) t->SetFontSize(size);
        ctx.Read(f, "color", t->color);
        ctx.Read(f, "bold", t->bold);
        ReadAnchor(f, "alignment", t->alignment, ctx);
        ctx.Read(f, "wrap", t->enableWordWrapping);
        ctx.Read(f, "autoSize", t->enableAutoSizing);
        ctx.Read(f, "fontSizeMin", t->fontSizeMin);
        ctx.Read(f, "fontSizeMax", t->fontSizeMax);
        ctx.Read(f, "raycastTarget", t->raycastTarget);
    };
    r["Button"] = [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
        auto* b = go->AddComponent<engine::Button>();
        // Components are added in the order of the list, so a graphic on this object is found only
        // if it is listed before the button.
        if (auto* g = go->GetComponent<engine::Graphic>()) b->targetGraphic = g;
        bool interactable = true;
        if (ctx.Read(f, "interactable", interactable)) b->SetInteractable(interactable);
    };
    r["HorizontalLayoutGroup"] = [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
        ReadGroup(go->AddComponent<engine::HorizontalLayoutGroup>(), f, ctx);
    };
    r["VerticalLayoutGroup"] = [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
        ReadGroup(go->AddComponent<engine::VerticalLayoutGroup>(), f, ctx);
    };
    r["ContentSizeFitter"] = [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
        auto* c = go->AddComponent<engine::ContentSizeFitter>();
        ReadFit(f, "horizontalFit", c->horizontalFit, ctx);
        ReadFit(f, "verticalFit", c->verticalFit, ctx);
    };
    r["LayoutOnDemand"] = [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
        // Only the path is stored here; the nested layout is built in LayoutOnDemand::OnEnable. An
        // unset path is logged, yet the component is still added and then builds nothing.
        ctx.Require(f, {"layout"});
        ctx.Read(f, "layout", go->AddComponent<LayoutOnDemand>()->layout);
    };
    r["LayoutElement"] = [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
        auto* e = go->AddComponent<engine::LayoutElement>();
        ctx.Read(f, "minWidth", e->minWidthValue);
        ctx.Read(f, "minHeight", e->minHeightValue);
        ctx.Read(f, "preferredWidth", e->preferredWidthValue);
        ctx.Read(f, "preferredHeight", e->preferredHeightValue);
        ctx.Read(f, "flexibleWidth", e->flexibleWidthValue);
        ctx.Read(f, "flexibleHeight", e->flexibleHeightValue);
        ctx.Read(f, "ignoreLayout", e->ignoreLayout);
    };
}

// Returns null, after logging the reason, when the file is missing, malformed or has no root
// object. Failures are not cached, so the next call tries the file again and logs again.
std::shared_ptr<const json> LoadFile(const std::string& path) {
    auto& files = R().files;
    if (auto it = files.find(path); it != files.end()) return it->second;
    auto text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Error("Layout: " + path + " is missing");
        return nullptr;
    }
    // Parsing runs with exceptions off: bad text comes back as a discarded value, which the next
    // check catches.
    json root = json::parse(WithoutBlanks(*text), nullptr, false);
    if (root.is_discarded()) {
        engine::Log::Error("Layout: " + path + " is not valid JSON");
        return nullptr;
    }
    // Build indexes "root" on a const json, where a missing key is neither inserted nor reported
    // by an exception. Its presence therefore has to be proved before the file enters the cache.
    if (!root.is_object() || !root.contains("root") || !root["root"].is_object()) {
        engine::Log::Error("Layout: " + path + " needs a \"root\" node object");
        return nullptr;
    }
    // Shared ownership lets a running build keep its file even if the cache is cleared meanwhile,
    // since BuildNode works on references into it.
    auto parsed = std::make_shared<const json>(std::move(root));
    files[path] = parsed;
    return parsed;
}

// Stretch is applied first and the "rect" fields over it. With "stretch": true and a rect "size"
// of [-40, -20], the anchors still span the parent from 0 to 1 and the size delta ends as (-40,
// -20).
void ReadRect(engine::RectTransform* rt, const json& node, LayoutContext& ctx) {
    bool stretch = false;
    if (ctx.Read(node, "stretch", stretch) && stretch) {
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        rt->SetAnchoredPosition({0, 0});
    }
    if (!node.contains("rect")) return;
    const json& r = node["rect"];
    if (!r.is_object()) {
        ctx.FieldError("rect", "an object");
        return;
    }
    engine::Vector2 v;
    // Starting from the current anchors lets a layout give just one of the two and keep the other.
    engine::Vector2 min = rt->anchorMin(), max = rt->anchorMax();
    bool anchors = false;
    if (ctx.Read(r, "anchorMin", v)) min = v, anchors = true;
    if (ctx.Read(r, "anchorMax", v)) max = v, anchors = true;
    // Read last, so a single "anchor" wins over the pair: anchorMin [0, 0] together with anchor
    // [0.5, 1] gives (0.5, 1) for both.
    if (ctx.Read(r, "anchor", v)) min = max = v, anchors = true;
    if (anchors) rt->SetAnchors(min, max);
    if (ctx.Read(r, "pivot", v)) rt->SetPivot(v);
    if (ctx.Read(r, "size", v)) rt->SetSizeDelta(v);
    if (ctx.Read(r, "position", v)) rt->SetAnchoredPosition(v);
    float scale = 1;
    if (ctx.Read(r, "scale", scale)) rt->SetLocalScale(scale);
}

// Calls itself for the children, passing its own path down: a child "Top" of the root "Home" is
// logged as "Home/Top". An empty parentPath marks the root. Components are read before the
// children exist, so a reader that needs a child has to leave that to a bind.
engine::GameObject* BuildNode(const json& node, engine::Transform* parent, const std::string& parentPath,
                              LayoutContext& ctx) {
    std::string name = "Node";
    if (node.contains("name") && node["name"].is_string()) name = node["name"].get<std::string>();
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    ctx.SetNode(path);
    if (!node.contains("name")) ctx.FieldError("name", "a text");
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    // The root waits inactive until its parts are bound, so every behaviour wakes with its fields set.
    if (parentPath.empty()) go->SetActive(false);
    // The rect comes before the components because the Image reader measures it for its sprite.
    auto* rt = go->AddComponent<engine::RectTransform>();
    ReadRect(rt, node, ctx);
    bool active = true;
    // Read now, while the context names this node, but applied only after the children are built.
    ctx.Read(node, "active", active);
    if (node.contains("components")) {
        const json& list = node["components"];
        if (!list.is_array()) {
            ctx.FieldError("components", "a list");
        } else {
            for (const json& c : list) {
                ctx.SetNode(path);
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                    ctx.FieldError("components", "objects with a \"type\"");
                    continue;
                }
                std::string type = c["type"].get<std::string>();
                auto it = R().readers.find(type);
                // Declared outside the style branch because `fields` may point to it until the
                // reader has run.
                json styled;
                const json* fields = &c;
                std::string style;
                if (ctx.Read(c, "style", style)) {
                    // The style's fields first, the component's own over them.
                    if (const json* base = UiStyle::Style(style)) {
                        styled = *base;
                        // The update replaces whole top-level fields. A style with fontSize 30 and
                        // a white colour under a component with a red colour gives size 30 and
                        // red; a "padding" in the component replaces the style's four numbers
                        // together.
                        styled.update(c);
                        fields = &styled;
                    } else {
                        ctx.FieldError("style", "a style of " + std::string(UiStyle::kPath));
                    }
                }
                // Only this component is left out; the node, its other components and its children
                // are still built.
                if (it == R().readers.end()) {
                    engine::Log::Error("Layout: " + ctx.file() + ": " + path + ": unknown component type '" + type +
                                       "'; skipped");
                    continue;
                }
                it->second(go, *fields, ctx);
            }
        }
    }
    if (node.contains("children")) {
        const json& children = node["children"];
        if (!children.is_array()) {
            ctx.FieldError("children", "a list");
        } else {
            for (const json& child : children) {
                if (!child.is_object()) {
                    // Building an earlier child has moved the context on to that child or its
                    // descendants, so the error must be given this node's path again.
                    ctx.SetNode(path);
                    ctx.FieldError("children", "node objects");
                    continue;
                }
                BuildNode(child, go->transform(), path, ctx);
            }
        }
    }
    // The root is passed over here: it is inactive already, and Build decides about it after the
    // binds have run.
    if (!active && !parentPath.empty()) go->SetActive(false);
    return go;
}

}  // namespace

// ---- LayoutContext ----

void LayoutContext::FieldError(const std::string& field, const std::string& expected) const {
    // `node_` is the path last given to SetNode, which is why BuildNode sets it before anything
    // can fail. This only logs; keeping the default is up to the caller, which must leave its
    // output untouched.
    engine::Log::Error("Layout: " + file_ + ": " + node_ + ": field '" + field + "' must be " + expected +
                       "; default kept");
}

namespace {
// The unset required fields already logged: one line a layout, node and field, however often it is built.
std::set<std::string>& ToldUnset() {
    static std::set<std::string> told;
    return told;
}
// After a static reset the same unset field may be logged once more.
engine::StaticReset toldUnsetReset{[] { ToldUnset().clear(); }};
}  // namespace

// Goes through all the names instead of stopping at the first gap, so one build reports each of
// them. A null counts as unset. The result is false even when the line was logged before and is
// now held back.
bool LayoutContext::Require(const json& f, std::initializer_list<const char*> names) const {
    std::set<std::string>& told = ToldUnset();
    bool all = true;
    for (const char* name : names) {
        if (f.contains(name) && !f[name].is_null()) continue;
        all = false;
        std::string line = "Layout: " + file_ + ": " + node_ + ": field '" + name + "' is unset";
        if (told.insert(line).second) engine::Log::Error(line);
    }
    return all;
}

// The contract of all the Read overloads: true means `out` was written; false means it was not. An
// absent field is silent, a wrong type is logged, and so is a null. Callers put the default in
// `out` beforehand and may ignore the result.
bool LayoutContext::Read(const json& f, const char* name, bool& out) const {
    if (!f.contains(name)) return false;
    if (!f[name].is_boolean()) return FieldError(name, "true or false"), false;
    out = f[name].get<bool>();
    return true;
}

// A number written with a decimal point is refused even when it is whole: 3 passes, 3.0 does not.
bool LayoutContext::Read(const json& f, const char* name, int& out) const {
    if (!f.contains(name)) return false;
    if (!f[name].is_number_integer()) return FieldError(name, "a whole number"), false;
    out = f[name].get<int>();
    return true;
}

// Takes a number or "@" and the name of a type size: "@title" looks up "title". Any other text,
// such as "24", is refused. Whole numbers are accepted and converted.
bool LayoutContext::Read(const json& f, const char* name, float& out) const {
    if (!f.contains(name)) return false;
    if (f[name].is_string() && f[name].get<std::string>().starts_with("@")) {
        auto size = UiStyle::TypeSize(f[name].get<std::string>().substr(1));
        if (!size) return FieldError(name, "a number or a type size of " + std::string(UiStyle::kPath)), false;
        out = *size;
        return true;
    }
    if (!f[name].is_number()) return FieldError(name, "a number"), false;
    out = f[name].get<float>();
    return true;
}

// An empty text is a successful read, so callers for whom it means nothing check for it
// themselves, as the Image reader does.
bool LayoutContext::Read(const json& f, const char* name, std::string& out) const {
    if (!f.contains(name)) return false;
    if (!f[name].is_string()) return FieldError(name, "a text"), false;
    out = f[name].get<std::string>();
    return true;
}

// Exactly two numbers are needed; [5] and [1, 2, 3] are both refused, and neither half is written
// alone.
bool LayoutContext::Read(const json& f, const char* name, engine::Vector2& out) const {
    if (!f.contains(name)) return false;
    const json& v = f[name];
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        return FieldError(name, "[x, y]"), false;
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
}

// Takes an HTML colour or "@" and a palette name. The parse goes into a local colour, so a failed
// one cannot leave a half-written value in `out`.
bool LayoutContext::Read(const json& f, const char* name, engine::Color& out) const {
    if (!f.contains(name)) return false;
    engine::Color c;
    if (f[name].is_string() && f[name].get<std::string>().starts_with("@")) {
        auto named = UiStyle::PaletteColor(f[name].get<std::string>().substr(1));
        if (!named) return FieldError(name, "a colour of the palette in " + std::string(UiStyle::kPath)), false;
        out = *named;
        return true;
    }
    if (!f[name].is_string() || !engine::Color::TryParseHtml(f[name].get<std::string>(), c))
        return FieldError(name, "\"#RRGGBB\" or \"#RRGGBBAA\""), false;
    out = c;
    return true;
}

// Looks in the common atlas first; if the name is not there, or the atlas yields nothing for it, a
// sprite is created from the name and the given size.
std::shared_ptr<engine::Sprite> LayoutContext::Sprite(const std::string& name, engine::Vector2 size) const {
    auto& entry = LocalResourceManager::GetAtlas(std::string(LocalResourceManager::ATLAS_PATH) + "/uicommon");
    if (entry.atlas) {
        // Only names the atlas holds are asked for: the atlas logs every miss, and a frame is not a miss.
        std::string lower = name;
        // The index is searched in lower case, so "Btn_Green" is looked up as "btn_green". The
        // cast matters because tolower is undefined for a negative char.
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        entry.atlas->Initialize();
        if (entry.atlas->nameToIndex.count(lower))
            if (auto s = entry.atlas->GetSprite(name)) return s;
    }
    return engine::Sprite::Create(name, size.x, size.y);
}

void LayoutContext::BindParts() {
    // The list is moved out before it runs, so a bind that queues another one does not disturb
    // this loop. The newcomer waits for the next call.
    auto binds = std::move(binds_);
    binds_.clear();
    for (auto& b : binds) b();
}

// ---- LayoutBuilder ----

void LayoutBuilder::RegisterComponent(const std::string& type, ComponentReader reader) {
    RegisterBuiltIns();
    R().readers[type] = std::move(reader);
}

// The built-in types are registered first, so the answer is right even before anything has been
// built.
bool LayoutBuilder::HasComponent(const std::string& type) {
    RegisterBuiltIns();
    return R().readers.count(type) > 0;
}

// Only the path is captured. The file is loaded when the prefab is asked for, so a missing one
// shows up then, as a null object and a log line, and not at registration.
void LayoutBuilder::RegisterTemplate(const std::string& prefabPath, const std::string& layoutPath) {
    engine::Prefabs::Register(prefabPath, [layoutPath]() -> engine::GameObject* { return Build(layoutPath); });
}

// The order matters: the whole tree is made under an inactive root, then the parts are bound, then
// the root is woken. Returns null if the file could not be loaded.
engine::GameObject* LayoutBuilder::Build(const std::string& layoutPath, engine::Transform* parent) {
    RegisterBuiltIns();
    auto file = LoadFile(layoutPath);
    if (!file) return nullptr;
    LayoutContext ctx(layoutPath, nullptr);
    const json& node = (*file)["root"];
    engine::GameObject* root = BuildNode(node, parent, "", ctx);
    ctx.BindParts();
    bool active = true;
    // BuildNode has already logged an "active" that is not a boolean, so here it quietly counts as
    // true. A root with "active": false is returned bound but still inactive.
    if (node.contains("active") && node["active"].is_boolean()) active = node["active"].get<bool>();
    if (active) root->SetActive(true);
    return root;
}

void LayoutOnDemand::OnEnable() {
    if (built_) return;
    built_ = true;  // once, even when the file is missing (Build has logged it)
    if (layout.empty()) return;
    // A file that names itself, directly or through others, would build without end.
    static std::set<std::string> building;
    // Holds the layouts now being built on demand. If A holds B on demand and B holds A, building
    // A directly builds B, then a second A inside it, whose request for B is refused here.
    if (!building.insert(layout).second) {
        engine::Log::Error("Layout: " + layout + " is built on demand inside itself; skipped");
        return;
    }
    LayoutBuilder::Build(layout, transform());
    // Taken out again once built, so the same layout may be built on demand elsewhere; only
    // nesting inside itself is refused.
    building.erase(layout);
}

// Files and styles go together, so later builds do not mix fresh layouts with old styles. Objects
// already built are left as they are, and registered readers stay.
void LayoutBuilder::ClearCache() {
    R().files.clear();
    UiStyle::Reload();
}

}  // namespace game
