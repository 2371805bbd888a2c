/*
 * Decides from a profile map whether a name is gold, and switches a text between gold and its own
 * look. The map overloads all end in the pointer version of `IsGoldenName`, so they share one
 * rule. The text side works through a helper component that records the plain look before the
 * first change.
 */
#include "game/social/profile/golden_name.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tools/game_trace.h"
#include "engine/ui/text.h"
#include "game/social/client/plexa_utils.h"

namespace Plexa {

namespace {

// Handles both map kinds: one is scanned by each key's text, the other looked up directly. The
// result points into `map`, so it is good only while that map lives unchanged.
const engine::Value* FindKey(const engine::Value& map, const std::string& key) {
    if (const auto* om = map.AsObjectMap()) {
        for (const auto& [k, v] : *om)
            if (k.KeyText() == key) return &v;
        return nullptr;
    }
    if (const auto* m = map.AsMap()) {
        auto it = m->find(key);
        return it == m->end() ? nullptr : &it->second;
    }
    return nullptr;
}

// The end of the pass frame as written by the unlock: a number, or its text.
bool EndOf(const engine::Value& v, int64_t& end) {
    if (v.TryGetInt64(end)) return true;
    std::string text;
    if (!v.TryGet(text) || text.empty()) return false;
    size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size() || text.size() > 19) return false;
    for (size_t j = i; j < text.size(); ++j)
        if (text[j] < '0' || text[j] > '9') return false;
    end = std::stoll(text);
    return true;
}

}  // namespace

bool IsGoldenName(const engine::Value* info, int64_t now) {
    if (!info) return false;
    const engine::Value* frames = FindKey(*info, "unlockedFrames");
    if (!frames) return false;
    const engine::Value* entry = FindKey(*frames, kGoldenFrameCode);
    int64_t end = 0;
    if (!entry || !EndOf(*entry, end)) return false;
    // The end second itself still counts: with an end of 1700000000, now = 1700000000 is golden
    // and 1700000001 is plain.
    return now <= end;
}

bool IsGoldenName(const engine::Value::Map& info, int64_t now) {
    auto it = info.find("unlockedFrames");
    if (it == info.end()) return false;
    // Wraps just the one entry the rule reads; `wrapped` stays alive through the call, as the
    // lookup returns pointers into it.
    engine::Value wrapped(engine::Value::Map{{"unlockedFrames", it->second}});
    return IsGoldenName(&wrapped, now);
}

bool IsGoldenName(const engine::Value::Map& info) { return IsGoldenName(info, TimeServer::CurrentUnixSeconds()); }

void GoldenNameTextHelper::Init() {
    // The look is recorded once. A second recording on a golden text would take gold for its own
    // colour, and the plain look would be lost. Without a text the flag stays false, so a later
    // call tries again.
    if (initialized_) return;
    txtMain_ = gameObject() ? gameObject()->GetComponent<engine::Text>() : nullptr;
    if (!txtMain_) {
        engine::Log::Warning("GoldenNameTextHelper: txtMain is null");
        return;
    }
    material_ = txtMain_->material;
    color_ = txtMain_->color;
    initialized_ = true;
}

void GoldenNameTextHelper::SetGoldenName(bool isGoldenName) {
    Init();
    if (!initialized_) return;
    // Traced only on the change from plain to gold, not each time a row is refreshed.
    if (isGoldenName && !golden_) engine::GameTrace::Emit("golden_name", {{"text", txtMain_->text()}});
    golden_ = isGoldenName;
    txtMain_->material = isGoldenName ? kGoldenMaterial : material_;
    txtMain_->color = isGoldenName ? kGold : color_;
    txtMain_->SetAllDirty();
}

void GoldenNameTextHelper::SetGoldenName(engine::Text* text, bool isGoldenName) {
    if (!text || !text->gameObject()) return;
    auto* helper = text->gameObject()->GetComponent<GoldenNameTextHelper>();
    if (!helper) {
        // A plain name on a text that never was golden needs no helper.
        if (!isGoldenName) return;
        helper = text->gameObject()->AddComponent<GoldenNameTextHelper>();
    }
    helper->SetGoldenName(isGoldenName);
}

}  // namespace Plexa
