/*
 * Keeps a table of named text looks, filled from JSON on the first lookup or directly by LoadFrom.
 * Both routes go through Parse, which replaces the whole table and hands each entry to Read; Read
 * checks the parts one by one, so a bad part is switched off while the others survive. Find
 * answers from that table and reports an unknown name once.
 */
#include "engine/ui/font_material.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/resources.h"

namespace engine {
namespace {

using nlohmann::json;

// `loaded` means that a load was attempted, not that it succeeded; a missing or malformed file
// also sets it, so it is not read again on every lookup.
struct Table {
    bool loaded = false;
    std::map<std::string, FontMaterial, std::less<>> materials;
    std::set<std::string, std::less<>> unknown;  // names asked for and not in the file, logged once each
};

Table& T() {
    static Table t;
    return t;
}

// An empty table has `loaded` false, so the next Find after a reset reads the file again. Pointers
// that Find returned earlier are dead by then.
StaticReset reset{[] { T() = Table{}; }};

// A colour member: absent keeps `out`; false when present but not "#RRGGBB[AA]".
bool ReadColor(const json& v, const char* key, Color& out) {
    if (!v.contains(key)) return true;
    const json& c = v[key];
    return c.is_string() && Color::TryParseHtml(c.get<std::string>(), out);
}

// A non-negative number member: absent keeps `out`.
bool ReadLength(const json& v, const char* key, float& out) {
    if (!v.contains(key)) return true;
    const json& n = v[key];
    // The upper bound counts too: 0 and 1 pass, 1.5 makes the whole outline or underlay malformed.
    if (!n.is_number() || n.get<float>() < 0 || n.get<float>() > 1) return false;
    out = n.get<float>();
    return true;
}

// Fills `m` over its defaults, so a member missing from the JSON keeps the default and is no
// error.
void Read(const std::string& name, const json& v, const std::string& source, FontMaterial& m) {
    if (!ReadColor(v, "face", m.face)) {
        Log::Error("FontMaterials: '" + name + "' in " + source + ": face must be \"#RRGGBB\" or \"#RRGGBBAA\"");
        m.face = Color::white();
    }
    if (v.contains("outline")) {
        const json& o = v["outline"];
        if (!o.is_object() || !ReadColor(o, "color", m.outlineColor) || !ReadLength(o, "width", m.outlineWidth)) {
            Log::Error("FontMaterials: '" + name + "' in " + source + ": malformed outline; drawn without");
            // The colour may already have been stored when the width fails; zero width is what
            // turns the outline off.
            m.outlineWidth = 0;
        }
    }
    if (v.contains("underlay")) {
        const json& u = v["underlay"];
        // An empty object passes, which gives an underlay in the default colour with no offset or
        // dilation.
        bool ok = u.is_object() && ReadColor(u, "color", m.underlayColor) && ReadLength(u, "dilate", m.underlayDilate);
        if (ok && u.contains("offset")) {
            const json& at = u["offset"];
            ok = at.is_array() && at.size() == 2 && at[0].is_number() && at[1].is_number();
            if (ok) m.underlayOffset = {at[0].get<float>(), at[1].get<float>()};
        }
        // The offset is stored before this range check. An offset of [0.04, -1.5] stays in `m`,
        // but `underlay` becomes false, so it has no effect.
        if (ok &&
            (m.underlayOffset.x < -1 || m.underlayOffset.x > 1 || m.underlayOffset.y < -1 || m.underlayOffset.y > 1))
            ok = false;
        m.underlay = ok;
        if (!ok) Log::Error("FontMaterials: '" + name + "' in " + source + ": malformed underlay; drawn without");
    }
}

void Parse(Table& t, const std::string& text, const std::string& source) {
    // Set before parsing, so text given to LoadFrom also keeps Find from reading the file over it.
    t.loaded = true;
    t.materials.clear();
    t.unknown.clear();
    // With exceptions turned off, a syntax error comes back as a discarded value, tested below.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error("FontMaterials: " + source + " is not a JSON object; texts draw plain");
        return;
    }
    for (const auto& item : root.items()) {
        if (!item.value().is_object()) {
            Log::Error("FontMaterials: '" + item.key() + "' in " + source + " must be an object; drawn plain");
            continue;
        }
        FontMaterial m;
        Read(item.key(), item.value(), source, m);
        t.materials[item.key()] = m;
    }
}

}  // namespace

// The result points into the table and is valid until the next LoadFrom or reset, so look the name
// up again rather than storing it.
const FontMaterial* FontMaterials::Find(const std::string& name) {
    if (name.empty()) return nullptr;
    Table& t = T();
    if (!t.loaded) {
        std::optional<std::string> text = Resources::LoadText(kPath);
        if (text) {
            Parse(t, *text, kPath);
        } else {
            t.loaded = true;
            Log::Warning(std::string("FontMaterials: ") + kPath + " is missing; texts draw plain");
        }
    }
    auto it = t.materials.find(name);
    // insert reports true just the first time a name is added, which limits the warning to one per
    // name until the table is replaced.
    if (it == t.materials.end() && t.unknown.insert(name).second)
        Log::Warning("FontMaterials: no material '" + name + "' in " + kPath + "; drawn plain");
    // An entry that changes nothing also gives null, so callers have a single test for the plain
    // look.
    return it == t.materials.end() || it->second.plain() ? nullptr : &it->second;
}

void FontMaterials::LoadFrom(const std::string& json, const std::string& source) { Parse(T(), json, source); }

}  // namespace engine
