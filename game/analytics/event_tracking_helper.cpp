/*
 * Maps what is on screen to a source id and a sink id through a table read from JSON. `Load` reads
 * the asset and hands its text to `Parse`, which keeps the well-formed entries in file order;
 * `GetLocationID` relies on `FindAction`, which compares those entries with the live view trail.
 * File order is therefore part of the lookup: a broad entry placed before a specific one hides it.
 * The shared instance sits in `Slot`, claimed in `Awake` and released in `OnDestroy`.
 */
#include "game/analytics/event_tracking_helper.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/json_record.h"
#include "engine/io/resources.h"

namespace EventTracking {
namespace {

engine::Ref<EventTrackingHelper>& Slot() {
    static engine::Ref<EventTrackingHelper> instance;
    static engine::StaticReset reset{[] { instance = nullptr; }};
    return instance;
}

// An id by its analytics text ("" is `Error`); false for a text no id has.
template <typename E>
bool ParseId(const engine::OrderedJson& j, int count, E& out) {
    // A missing key arrives here as JSON null and fails, so an entry may give an empty text but
    // may not leave the key out.
    if (!j.is_string()) return false;
    const std::string text = j.get<std::string>();
    for (int i = 0; i < count; ++i)
        if (ConvertToCorrespondingString(static_cast<E>(i)) == text) {
            out = static_cast<E>(i);
            return true;
        }
    return false;
}

}  // namespace

PopupActionReflect PopupActionReflect::Load(const std::string& path) {
    auto text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Error("EventTrackingHelper: cannot read " + path + "; every location is unknown");
        return {};
    }
    return Parse(*text, path);
}

PopupActionReflect PopupActionReflect::Parse(const std::string& text, const std::string& path) {
    PopupActionReflect table;
    auto json = engine::OrderedJson::parse(text, nullptr, false);
    // A parse failure gives a discarded value instead of an exception; it is not an object, so
    // `list` is never dereferenced below.
    auto list = json.is_object() ? json.find("popupActions") : json.end();
    if (!json.is_object() || list == json.end() || !list->is_array()) {
        engine::Log::Error("EventTrackingHelper: cannot read " + path + "; every location is unknown");
        return table;
    }
    int index = 0;
    for (const auto& entry : *list) {
        PopupAction action;
        bool ok = entry.is_object() && entry.contains("view") && entry["view"].is_string() &&
                  entry.contains("popups") && entry["popups"].is_array();
        if (ok) {
            action.view = entry["view"].get<std::string>();
            for (const auto& popup : entry["popups"]) {
                if (!popup.is_string()) ok = false;
                if (ok) action.popups.push_back(popup.get<std::string>());
            }
            // The count is the last enumerator plus one, so an id added after `CloudQuest` or
            // `LevelRestart` is not recognised until these bounds move.
            ok = ok && ParseId(entry.value("idSource", engine::OrderedJson()),
                               static_cast<int>(ItemIDSource::CloudQuest) + 1, action.idSource);
            ok = ok && ParseId(entry.value("idSink", engine::OrderedJson()),
                               static_cast<int>(ItemIDSink::LevelRestart) + 1, action.idSink);
        }
        if (ok)
            table.popupActions.push_back(std::move(action));
        else
            engine::Log::Error("EventTrackingHelper: " + path + ": entry " + std::to_string(index) + " skipped");
        // Skipped entries count too, so the logged number is the zero-based position in the file.
        ++index;
    }
    return table;
}

EventTrackingHelper* EventTrackingHelper::Instance() { return Slot().get(); }

void EventTrackingHelper::Awake() {
    if (Slot() && Slot().get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Slot() = this;
}

void EventTrackingHelper::OnDestroy() {
    // The check keeps a duplicate that `Awake` turned away from clearing the slot of the helper
    // that owns it.
    if (Slot().get() == this) Slot() = nullptr;
}

// The result points into `popupActionReflect`, so it holds only until that table changes.
const PopupAction* EventTrackingHelper::FindAction() const {
    if (!viewTrail.view || !viewTrail.popups) return nullptr;
    const std::string view = viewTrail.view();
    const std::vector<std::string> popups = viewTrail.popups();
    for (const PopupAction& action : popupActionReflect.popupActions) {
        if (action.view != view) continue;
        // Trail popups {A, B} match an entry {A} and also an entry {A, B, C}, but not {B}. An
        // entry or a trail without popups gives 0 here and never matches.
        const size_t n = std::min(action.popups.size(), popups.size());
        if (n == 0) continue;
        if (std::equal(action.popups.begin(), action.popups.begin() + static_cast<std::ptrdiff_t>(n), popups.begin()))
            return &action;
    }
    return nullptr;
}

void EventTrackingHelper::GetLocationID(ItemIDSource& sourceID, ItemIDSink& sinkID) const {
    if (const PopupAction* action = FindAction()) {
        sourceID = action->idSource;
        sinkID = action->idSink;
        return;
    }
    engine::Log::Error("Track Event Resource Change Can't Find Location ID");
    sourceID = ItemIDSource::Error;
    sinkID = ItemIDSink::Error;
}

}  // namespace EventTracking
