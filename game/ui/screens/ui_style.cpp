/*
 * Reads the style sheet on the first lookup and answers later ones from one sheet held in memory.
 * Every lookup goes through `Get`, which calls `Load` while the sheet is not marked loaded. `Load`
 * checks each entry on its own, so a bad one does not cost its neighbours. The pointers handed out
 * by `Style` and `Frame` point into the sheet's maps and hold only until the sheet is replaced by
 * a reload or a static reset.
 */
#include "game/ui/screens/ui_style.h"

#include <map>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/resources.h"
#include "game/ui/screens/json_text.h"

namespace game {
namespace {

using nlohmann::json;

struct Sheet {
    bool loaded = false;
    std::map<std::string, engine::Color> palette;
    std::map<std::string, float> type;
    std::map<std::string, engine::Image::FrameLook> frames;
    std::map<std::string, json> styles;
};

Sheet& S() {
    static Sheet s;
    return s;
}

engine::StaticReset reset{[] { S() = Sheet{}; }};

void Load(Sheet& s) {
    // Set before the file is read, for two reasons: a failed load is not tried and logged again at
    // each lookup, and the lookup that `ReadFrame` makes during loading gets this half-filled
    // sheet instead of starting a second load.
    s.loaded = true;
    auto text = engine::Resources::LoadText(UiStyle::kPath);
    if (!text) {
        engine::Log::Warning(std::string("UiStyle: ") + UiStyle::kPath + " is missing; plain looks");
        return;
    }
    // The last argument turns parse exceptions off; a syntax error then comes back as a discarded
    // value, which the next line tests.
    json root = json::parse(WithoutBlanks(*text), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        engine::Log::Error(std::string("UiStyle: ") + UiStyle::kPath + " is not a JSON object; plain looks");
        return;
    }
    // Returns a reference, so the fallback object is static to outlive the call. An absent section
    // is silently empty; one of the wrong type is logged as well.
    auto section = [&](const char* name) -> const json& {
        static const json empty = json::object();
        if (!root.contains(name)) return empty;
        if (!root[name].is_object()) {
            engine::Log::Error(std::string("UiStyle: \"") + name + "\" must be an object; left out");
            return empty;
        }
        return root[name];
    };
    // The palette has to be filled before the frames, because a frame's `headerColor` such as
    // "@Blue" is looked up in it while the frames are read.
    for (const auto& [name, v] : section("palette").items()) {
        engine::Color c;
        if (v.is_string() && engine::Color::TryParseHtml(v.get<std::string>(), c))
            s.palette[name] = c;
        else
            engine::Log::Error("UiStyle: palette colour '" + name + "' must be \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    for (const auto& [name, v] : section("type").items()) {
        if (v.is_number() && v.get<float>() > 0)
            s.type[name] = v.get<float>();
        else
            engine::Log::Error("UiStyle: type size '" + name + "' must be a positive number");
    }
    for (const auto& [name, v] : section("frames").items()) {
        // A new look for each entry: fields the entry leaves out keep the defaults of `FrameLook`
        // and nothing carries over from the previous frame.
        engine::Image::FrameLook look;
        if (v.is_object() && UiStyle::ReadFrame(v, look))
            s.frames[name] = look;
        else
            engine::Log::Error("UiStyle: frame '" + name + "' is malformed; plain look");
    }
    for (const auto& [name, v] : section("styles").items()) {
        if (v.is_object())
            s.styles[name] = v;
        else
            engine::Log::Error("UiStyle: style '" + name + "' must be an object");
    }
}

const Sheet& Get() {
    Sheet& s = S();
    if (!s.loaded) Load(s);
    return s;
}

}  // namespace

const json* UiStyle::Style(const std::string& name) {
    const auto& m = Get().styles;
    auto it = m.find(name);
    return it == m.end() ? nullptr : &it->second;
}

std::optional<engine::Color> UiStyle::PaletteColor(const std::string& name) {
    const auto& m = Get().palette;
    auto it = m.find(name);
    if (it == m.end()) return std::nullopt;
    return it->second;
}

std::optional<float> UiStyle::TypeSize(const std::string& name) {
    const auto& m = Get().type;
    auto it = m.find(name);
    if (it == m.end()) return std::nullopt;
    return it->second;
}

const engine::Image::FrameLook* UiStyle::Frame(const std::string& sprite) {
    const auto& m = Get().frames;
    auto it = m.find(sprite);
    return it == m.end() ? nullptr : &it->second;
}

// Reading goes on after a bad field, so on false `look` may already hold the good ones; `Load`
// drops it whole in that case.
bool UiStyle::ReadFrame(const json& f, engine::Image::FrameLook& look) {
    bool ok = true;
    // A negative radius asks for the default; the rest are sizes.
    auto number = [&](const char* name, float& out, bool sizeOnly = true) {
        if (!f.contains(name)) return;
        if (f[name].is_number() && (!sizeOnly || f[name].get<float>() >= 0))
            out = f[name].get<float>();
        else
            ok = false;
    };
    number("radius", look.radius, false);
    number("shadow", look.shadow);
    number("shade", look.shade);
    number("lip", look.lip);
    number("header", look.header);
    number("outline", look.outline);
    if (f.contains("headerColor")) {
        engine::Color c;
        const json& v = f["headerColor"];
        std::string text = v.is_string() ? v.get<std::string>() : "";
        if (!text.empty() && text[0] == '@') {
            if (auto p = PaletteColor(text.substr(1)))
                look.headerColor = *p;
            else
                ok = false;
        } else if (engine::Color::TryParseHtml(text, c)) {
            look.headerColor = c;
        } else {
            ok = false;
        }
    }
    return ok;
}

// Only empties the sheet; the file is read again at the next lookup.
void UiStyle::Reload() { S() = Sheet{}; }

}  // namespace game
