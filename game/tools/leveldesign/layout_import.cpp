/*
 * Turns a design export in JSON into the game's own layout JSON, and holds helpers for placing
 * objects and loading the tool's settings. `ToLayout` parses the text, finds the list of nodes,
 * has `FigmaData::FromJson` read each one through the `Reader` helpers and writes a text or image
 * child for it; the first node that fails ends the import with its index and reason. `FigmaUtils`
 * works on live objects instead, moving them by sums of local positions.
 */
#include "game/tools/leveldesign/layout_import.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/io/resources.h"

namespace game::leveldesign {

using engine::OrderedJson;

namespace {

// Member readers: a missing member keeps the default; a member of another kind fails with its name.
struct Reader {
    // Held by reference, so a reader must not outlive the JSON it reads; the nested readers below
    // live only within one call.
    const OrderedJson& node;
    std::string prefix;
    std::string* error;
    bool ok = true;

    // An explicit null counts as missing, so the default stays for it too.
    const OrderedJson* Get(const char* key) {
        auto it = node.find(key);
        return it == node.end() || it->is_null() ? nullptr : &*it;
    }
    // Keeps the message of this reader's first failure. Reading goes on afterwards, and `ok` tells
    // the caller at the end.
    void Fail(const char* key, const char* kind) {
        if (ok && error) *error = prefix + key + " is not " + kind;
        ok = false;
    }
    void Text(const char* key, std::string& out) {
        if (const OrderedJson* v = Get(key)) v->is_string() ? void(out = v->get<std::string>()) : Fail(key, "a text");
    }
    void Number(const char* key, float& out) {
        if (const OrderedJson* v = Get(key)) v->is_number() ? void(out = v->get<float>()) : Fail(key, "a number");
    }
    // A number written with a fraction, such as 12.0, is refused here, as the parser stores it as
    // floating point.
    void Whole(const char* key, int& out) {
        if (const OrderedJson* v = Get(key))
            v->is_number_integer() ? void(out = v->get<int>()) : Fail(key, "a whole number");
    }
    void Flag(const char* key, bool& out) {
        if (const OrderedJson* v = Get(key)) v->is_boolean() ? void(out = v->get<bool>()) : Fail(key, "true or false");
    }
    // The nested reader extends the prefix, so a bad red value in the fill is reported as
    // "fills.color.r is not a number". Its `ok` has to be merged back, or the failure would be
    // lost to the outer reader.
    void Colour(const char* key, engine::Color& out) {
        const OrderedJson* v = Get(key);
        if (!v) return;
        if (!v->is_object()) return Fail(key, "a colour");
        Reader c{*v, prefix + key + ".", error};
        c.Number("r", out.r), c.Number("g", out.g), c.Number("b", out.b), c.Number("a", out.a);
        ok = ok && c.ok;
    }
    template <typename F>
    void Object(const char* key, F read) {
        const OrderedJson* v = Get(key);
        if (!v) return;
        if (!v->is_object()) return Fail(key, "an object");
        Reader r{*v, prefix + key + ".", error};
        read(r);
        ok = ok && r.ok;
    }
    template <typename F>
    void List(const char* key, F read) {
        const OrderedJson* v = Get(key);
        if (!v) return;
        if (!v->is_array()) return Fail(key, "a list");
        // Stops at the first bad element, whose index goes into the message, as in
        // "strokes[1].opacity is not a number".
        for (size_t i = 0; i < v->size() && ok; ++i) {
            if (!(*v)[i].is_object()) return Fail(key, "a list of objects");
            Reader r{(*v)[i], prefix + key + "[" + std::to_string(i) + "].", error};
            read(r);
            ok = ok && r.ok;
        }
    }
};

// Writes #RRGGBBAA with the opacity multiplied into alpha: (1, 0.5, 0, 1) at opacity 0.5 becomes
// "#FF800080", since 127.5 rounds to 128. The clamp keeps each part at two digits, which the
// buffer relies on.
std::string Hex(engine::Color c, float opacity) {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a * opacity));
    return text;
}

// Joins the two settings into one name: "CENTER" vertically and "RIGHT" horizontally give
// "MiddleRight". Values not listed fall back to "Upper" and "Left".
std::string Alignment(const FigmaData& d) {
    const std::string v = d.textAlignVertical == "CENTER"   ? "Middle"
                          : d.textAlignVertical == "BOTTOM" ? "Lower"
                                                            : "Upper";
    const std::string h = d.textAlignHorizontal == "CENTER"  ? "Center"
                          : d.textAlignHorizontal == "RIGHT" ? "Right"
                                                             : "Left";
    return v + h;
}

}  // namespace

// The two axes use different scales: x runs from -1 (left) to 1 (right), y from 0 (bottom) to 1
// (top). `ToLayout` therefore rescales x to 0 ... 1 and takes y as it is.
float FigmaAnchor::getX() const { return horizontal == "MIN" ? -1.0f : horizontal == "MAX" ? 1.0f : 0.0f; }
float FigmaAnchor::getY() const { return vertical == "MIN" ? 1.0f : vertical == "MAX" ? 0.0f : 0.5f; }

// Uses the first two stops in list order and ignores their positions; with fewer than two, all
// four corners get the flat colour.
std::vector<engine::Color> Gradient::GetVertexGradient() const {
    if (gradientStops.size() < 2) return {color, color, color, color};
    const engine::Color top = gradientStops[0].color, bottom = gradientStops[1].color;
    return {top, top, bottom, bottom};  // top left, top right, bottom left, bottom right
}

// Accepts the hundreds from 100 to 900; 450, for example, logs a warning and becomes 400.
int FontUtils::ConvertIntToFontWeight(int weight) {
    if (weight >= 100 && weight <= 900 && weight % 100 == 0) return weight;
    engine::Log::Warning("Invalid font weight value. Defaulting to Regular.");
    return 400;
}

std::string FigmaData::ShowLog() const {
    std::ostringstream s;
    s << "Data: X=" << x << " Y=" << y << " sizeX:" << width << " sizeY:" << height << " rotation:" << rotation;
    engine::Log::Info(s.str());
    return s.str();
}

// Members that are absent keep the defaults of `FigmaData`; one member of the wrong kind makes the
// whole node fail. `error` may be null.
std::optional<FigmaData> FigmaData::FromJson(const OrderedJson& node, std::string* error) {
    if (!node.is_object()) {
        if (error) *error = "not an object";
        return std::nullopt;
    }
    FigmaData d;
    Reader r{node, "", error};
    r.Text("type", d.type);
    r.Number("x", d.x), r.Number("y", d.y), r.Number("width", d.width), r.Number("height", d.height);
    r.Number("rotation", d.rotation);
    r.Text("name", d.name), r.Text("image", d.image), r.Text("characters", d.characters);
    r.Object("anchor",
             [&](Reader& a) { a.Text("horizontal", d.anchor.horizontal), a.Text("vertical", d.anchor.vertical); });
    r.Object("fontName", [&](Reader& f) { f.Text("family", d.fontName.family), f.Text("style", d.fontName.style); });
    r.Number("fontSize", d.fontSize);
    r.Whole("fontWeight", d.fontWeight);
    r.Object("lineHeight",
             [&](Reader& l) { l.Text("unit", d.lineHeight.unit), l.Number("value", d.lineHeight.value); });
    r.Text("textAlignHorizontal", d.textAlignHorizontal), r.Text("textAlignVertical", d.textAlignVertical);
    r.Text("textAutoResize", d.textAutoResize);
    r.Object("fills", [&](Reader& g) {
        g.Text("type", d.fills.type), g.Flag("visible", d.fills.visible), g.Number("opacity", d.fills.opacity);
        g.Text("blendMode", d.fills.blendMode), g.Colour("color", d.fills.color);
        g.List("gradientStops", [&](Reader& s) {
            GradientStop stop;
            s.Colour("color", stop.color), s.Number("position", stop.position);
            // Appended even when a member failed; the check of `ok` at the end then discards the
            // whole record.
            d.fills.gradientStops.push_back(stop);
        });
    });
    r.Number("strokeWeight", d.strokeWeight);
    r.List("strokes", [&](Reader& s) {
        Stroke k;
        s.Text("type", k.type), s.Flag("visible", k.visible), s.Number("opacity", k.opacity);
        s.Text("blendMode", k.blendMode), s.Colour("color", k.color);
        d.strokes.push_back(k);
    });
    r.List("effects", [&](Reader& e) {
        Effect k;
        e.Text("type", k.type), e.Flag("visible", k.visible), e.Colour("color", k.color), e.Number("radius", k.radius);
        e.Object("offset", [&](Reader& o) { o.Number("x", k.offset.x), o.Number("y", k.offset.y); });
        d.effects.push_back(k);
    });
    r.Object("characterSpacing",
             [&](Reader& v) { v.Text("unit", d.characterSpacing.unit), v.Number("value", d.characterSpacing.value); });
    r.Object("lineSpacing",
             [&](Reader& v) { v.Text("unit", d.lineSpacing.unit), v.Number("value", d.lineSpacing.value); });
    r.Number("paragraphSpacing", d.paragraphSpacing);
    if (!r.ok) return std::nullopt;
    return d;
}

// Allows 1 to 64 letters, digits, underscores and hyphens. Dots and slashes are refused, so a name
// cannot carry a path or an extension.
bool LayoutImport::IsLayoutName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    // Unsigned, because `isalnum` is undefined for negative values, which a plain char may have
    // beyond ASCII.
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_' && c != '-') return false;
    return true;
}

std::optional<OrderedJson> LayoutImport::ToLayout(const std::string& exportText, const std::string& rootName,
                                                  std::string* error) {
    std::string why;
    auto node = engine::Json::Parse(exportText, &why);
    auto fail = [&](const std::string& what) -> std::optional<OrderedJson> {
        if (error) *error = what;
        return std::nullopt;
    };
    if (!node) return fail("the export is not JSON (" + why + ")");
    const OrderedJson* nodes = node->is_array() ? &*node : nullptr;
    // The export may be a bare list or an object with a "nodes" list. `nodes` points into `node`,
    // which must stay alive and unchanged through the loop.
    if (node->is_object() && node->contains("nodes") && (*node)["nodes"].is_array()) nodes = &(*node)["nodes"];
    if (!nodes) return fail("the export has no list of nodes");
    constexpr float W = FigmaDefines::DefaultScreenWidth, H = FigmaDefines::DefaultScreenHeight;
    OrderedJson children = OrderedJson::array();
    for (size_t i = 0; i < nodes->size(); ++i) {
        auto d = FigmaData::FromJson((*nodes)[i], &why);
        if (!d) return fail("node " + std::to_string(i) + ": " + why);
        // Anchored where the export pins it; the position from that anchor to the node's centre, y upwards.
        const float ax = (d->anchor.getX() + 1) / 2, ay = d->anchor.getY();
        // The export measures from the top left with y downwards. On a screen of, say, 1080 by
        // 1920, a node of 200 by 100 at (100, 50) has its centre at (200, 100); pinned "MIN" on
        // both axes, its anchor is (0, 1) and its position (200, 1820 - 1920) = (200, -100).
        const float cx = d->x + d->width / 2, cy = d->y + d->height / 2;
        OrderedJson child;
        // An unnamed node is called by its type and index, such as "text3".
        child["name"] = d->name.empty() ? d->type + std::to_string(i) : d->name;
        child["rect"] = {
            {"anchor", {ax, ay}}, {"position", {cx - ax * W, (H - cy) - ay * H}}, {"size", {d->width, d->height}}};
        // A hidden fill gets alpha 0 instead of being dropped, so the node keeps its place in the
        // layout.
        const std::string colour = Hex(d->fills.color, d->fills.visible ? d->fills.opacity : 0);
        if (d->type == "text") {
            OrderedJson text{{"type", "Text"},
                             {"text", d->characters},
                             {"fontSize", static_cast<int>(std::lround(d->fontSize))},
                             {"color", colour},
                             {"alignment", Alignment(*d)},
                             {"raycastTarget", false}};
            // Weight 0 is replaced by 400 first, as the converter would log a warning for it. From
            // 700 up the text is bold.
            if (FontUtils::ConvertIntToFontWeight(d->fontWeight == 0 ? 400 : d->fontWeight) >= 700) text["bold"] = true;
            if (d->textAutoResize != "WIDTH_AND_HEIGHT") text["wrap"] = true;
            child["components"] = OrderedJson::array({text});
        } else {
            // Any type other than "text" becomes an image; without an image name it has no sprite,
            // just the colour.
            OrderedJson image{{"type", "Image"}, {"color", colour}, {"raycastTarget", false}};
            if (!d->image.empty()) image["sprite"] = d->image;
            child["components"] = OrderedJson::array({image});
        }
        children.push_back(std::move(child));
    }
    OrderedJson root{{"name", rootName}, {"stretch", true}, {"children", std::move(children)}};
    return OrderedJson{{"root", std::move(root)}};
}

}  // namespace game::leveldesign

namespace game::leveldesign {

// A plain difference: rotation and scale of a parent are not considered.
engine::Vector3 FigmaUtils::ConvertToLocalPos(engine::Vector3 curPosGlobal, engine::Vector3 wantPosGlobal) {
    return wantPosGlobal - curPosGlobal;
}

// Adds up local positions from the object to the last ancestor below a canvas or environment root,
// found by name. The object's own name is not tested, so it is counted even when called "Canvas".
// At (10, 0, 0) in a panel at (5, 5, 0) under "MainCanvas" the result is (15, 5, 0).
engine::Vector3 FigmaUtils::GetGlobalPos(const engine::GameObject* object) {
    engine::Vector3 sum;
    if (!object) return sum;
    for (const engine::Transform* t = object->transform(); t; t = t->parent()) {
        if (t != object->transform()) {
            const std::string& name = t->gameObject()->name;
            if (name.find("(Environment)") != std::string::npos || name.find("Canvas") != std::string::npos) break;
        }
        sum = sum + t->localPosition();
    }
    return sum;
}

void FigmaUtils::UpdatePositionGameObject(const FigmaData& data, engine::GameObject* object) {
    if (!object) return;
    const engine::Vector3 g = GetGlobalPos(object);
    const engine::Vector3 l = object->transform()->localPosition();
    // g - l is the parents' share, so subtracting it turns the wanted position into a local one.
    // With a parent at x = 5, the object at local x = 10 and data.x = 20, the new local x is 20 -
    // 15 + 10 = 15, which sums to 20 again. The z sum becomes 0.
    object->transform()->SetLocalPosition({data.x - g.x + l.x, data.y - g.y + l.y, -g.z + l.z});
}

// Built once, on the first call, and then shared; the string is the key under which the member is
// stored.
const engine::RecordFields<DevToolsSettings>& DevToolsSettings::Fields() {
    static const engine::RecordFields<DevToolsSettings> f{engine::Field("apiFontKey", &DevToolsSettings::_apiFontKey)};
    return f;
}

// Returns a copy, so changing the result leaves the loaded asset alone. When the asset cannot be
// loaded, callers get default settings and a warning in the log.
DevToolsSettings DevToolsSettings::Load() {
    if (auto asset = engine::Resources::Load<DevToolsSettings>("Settings/DevToolsSettings")) return *asset;
    engine::Log::Warning("DevToolsSettings: Settings/DevToolsSettings is missing or unreadable; no font service key");
    return {};
}

}  // namespace game::leveldesign
