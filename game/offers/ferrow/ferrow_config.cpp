/*
 * Turns remote and saved JSON into typed records and back, and keeps the offer's progress in the
 * engine's preferences. A Reader carries one pass over a JSON value: each helper copies a member
 * if its kind is right and otherwise clears a shared ok flag, which decides at the end whether the
 * result is used. Configurations and the saved chain position both go through it, the first with
 * logging if wanted, the second silently. The reward-sprite table is read separately and more
 * leniently, skipping bad entries instead of rejecting the whole text.
 */
#include "game/offers/ferrow/ferrow_config.h"

#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "engine/io/resources.h"

namespace FerrowPlugin {

namespace {

using nlohmann::json;

// One reading pass with the entry's key for the log lines; `ok` turns false at the first wrong kind.
struct Reader {
    // Callers fill key and log by position, so these members must stay first and in this order.
    std::string key;
    bool log = true;
    bool ok = true;

    // Only the first failure of a pass is logged, because ok is already false for later ones. The
    // constant false result lets a caller write "return in.Fail(...)".
    bool Fail(const std::string& field, const char* expected) {
        if (ok && log) engine::Log::Error("Ferrow: " + key + ": " + field + " is not " + expected);
        ok = false;
        return false;
    }
    // An explicit null counts as absent, so the helpers below leave the target's default untouched
    // for both.
    const json* Member(const json& obj, const char* name) {
        auto it = obj.find(name);
        return it == obj.end() || it->is_null() ? nullptr : &*it;
    }
    void Int(const json& obj, const char* name, int& out, const std::string& path) {
        const json* v = Member(obj, name);
        if (!v) return;
        // The check is on the JSON kind, not the value: 1.0 is parsed as a floating-point number
        // and fails here.
        if (!v->is_number_integer()) {
            Fail(path + name, "a whole number");
            return;
        }
        const auto n = v->get<long long>();
        // The value is read wide first so that 2147483648, for example, is reported instead of
        // being cut down to an int.
        if (n < INT32_MIN || n > INT32_MAX) {
            Fail(path + name, "a whole number in range");
            return;
        }
        out = static_cast<int>(n);
    }
    void Bool(const json& obj, const char* name, bool& out, const std::string& path) {
        const json* v = Member(obj, name);
        if (!v) return;
        if (!v->is_boolean()) {
            Fail(path + name, "true or false");
            return;
        }
        out = v->get<bool>();
    }
    void Text(const json& obj, const char* name, std::string& out, const std::string& path) {
        const json* v = Member(obj, name);
        if (!v) return;
        if (!v->is_string()) {
            Fail(path + name, "a text");
            return;
        }
        out = v->get<std::string>();
    }
    // Ids are appended in list order. After a bad element the ids before it remain in out, so the
    // result may be used only while ok is true.
    void Ids(const json& obj, const char* name, std::vector<int>& out, const std::string& path) {
        const json* v = Member(obj, name);
        if (!v) return;
        if (!v->is_array()) {
            Fail(path + name, "a list of pack ids");
            return;
        }
        for (const json& id : *v) {
            if (!id.is_number_integer()) {
                Fail(path + name, "a list of pack ids");
                return;
            }
            out.push_back(id.get<int>());
        }
    }
    // Answers none only when an object or list has the wrong shape. A wrong member inside a reward
    // still yields a slot but clears ok, so callers must check ok as well as the optional.
    std::optional<EndlessSlotDto> Slot(const json& v, const std::string& path) {
        if (!v.is_object()) {
            Fail(path, "an object");
            return std::nullopt;
        }
        EndlessSlotDto slot;
        const json* list = Member(v, "rewardList");
        // A slot without a reward list is valid and empty; for a buy slot that means the pack has
        // no paid slot.
        if (!list) return slot;
        if (!list->is_array()) {
            Fail(path + ".rewardList", "a list");
            return std::nullopt;
        }
        for (size_t i = 0; i < list->size(); ++i) {
            const json& r = (*list)[i];
            // The path ends in a dot so that the member name can follow directly, as in
            // "endlessList[0].buySlot.rewardList[2].amount".
            const std::string at = path + ".rewardList[" + std::to_string(i) + "].";
            if (!r.is_object()) {
                Fail(at, "an object");
                return std::nullopt;
            }
            EndlessReward reward;
            Bool(r, "isSpecialObject", reward.isSpecialObject, at);
            Text(r, "name", reward.name, at);
            Int(r, "amount", reward.amount, at);
            Bool(r, "notInfinite", reward.notInfinite, at);
            Text(r, "eventName", reward.eventName, at);
            Text(r, "replaceReward", reward.replaceReward, at);
            Int(r, "replaceAmount", reward.replaceAmount, at);
            slot.rewardList.push_back(std::move(reward));
        }
        return slot;
    }
};

json SlotJson(const EndlessSlotDto& slot) {
    // Starting from an explicit array makes a slot without rewards write an empty list; a default
    // json value would write null.
    json list = json::array();
    for (const EndlessReward& r : slot.rewardList)
        list.push_back({{"isSpecialObject", r.isSpecialObject},
                        {"name", r.name},
                        {"amount", r.amount},
                        {"notInfinite", r.notInfinite},
                        {"eventName", r.eventName},
                        {"replaceReward", r.replaceReward},
                        {"replaceAmount", r.replaceAmount}});
    return {{"rewardList", list}};
}

// The null result covers a value outside the enum, for instance from a cast; the save and load
// functions test for it before touching the preferences.
const char* StatusKey(SlotType type) {
    switch (type) {
        case SlotType::FirstPack:
            return ConstHandler::FirstPackStatusInfo;
        case SlotType::EndPack:
            return ConstHandler::EndPackStatusInfo;
    }
    return nullptr;
}

}  // namespace

// Fills this object in place and appends to endlessList, so it must run on a fresh object, as both
// Parse and FromJson do. A wrong container returns at once; a wrong number or text only clears ok
// and is caught by the final return. After a failure the object may be half filled and must be
// dropped.
bool FerrowEventConfig::Read(const json& j, const std::string& key, bool log) {
    Reader in{key, log};
    if (!j.is_object()) return in.Fail("the entry", "a JSON object");
    if (!DefaultEventConfig::FromJson(j)) return in.Fail("the schedule (enable, startDate, endDate, loop)", "valid");
    in.Int(j, "levelToShow", levelToShow, "");
    in.Int(j, "uiStyle", uiStyle, "");
    in.Text(j, "rewardPrefix", rewardPrefix, "");
    if (const json* order = in.Member(j, "packOrder")) {
        if (!order->is_object()) return in.Fail("packOrder", "an object");
        // Built aside and then stored, so packOrder stays empty when the entry has none, which
        // differs from an order with two empty lists.
        PackOrderDto o;
        in.Ids(*order, "fixedPack", o.fixedPack, "packOrder.");
        in.Ids(*order, "packLoop", o.packLoop, "packOrder.");
        packOrder = std::move(o);
    }
    if (const json* list = in.Member(j, "endlessList")) {
        if (!list->is_array()) return in.Fail("endlessList", "a list");
        // Tells an entry with an empty list apart from one without the member; endlessList is
        // empty in both cases.
        hasEndlessList = true;
        // Testing ok here stops the walk at the first bad pack.
        for (size_t i = 0; i < list->size() && in.ok; ++i) {
            const json& p = (*list)[i];
            const std::string at = "endlessList[" + std::to_string(i) + "]";
            if (!p.is_object()) return in.Fail(at, "an object");
            EndlessPackDto pack;
            // The null that ToJson writes for a pack without a buy slot is taken as absent, so
            // such a pack reads back unchanged.
            if (const json* buy = in.Member(p, "buySlot"))
                if (auto slot = in.Slot(*buy, at + ".buySlot")) pack.buySlot = std::move(*slot);
            if (const json* free = in.Member(p, "freeSlotList")) {
                if (!free->is_array()) return in.Fail(at + ".freeSlotList", "a list");
                for (size_t k = 0; k < free->size() && in.ok; ++k)
                    if (auto slot = in.Slot((*free)[k], at + ".freeSlotList[" + std::to_string(k) + "]"))
                        pack.freeSlotList.push_back(std::move(*slot));
            }
            endlessList.push_back(std::move(pack));
        }
    }
    return in.ok;
}

std::optional<FerrowEventConfig> FerrowEventConfig::Parse(const std::string& text, const std::string& key) {
    // The last argument turns exceptions off: bad text gives a discarded value, which is tested
    // next.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        engine::Log::Error("Ferrow: " + key + ": the entry is not JSON");
        return std::nullopt;
    }
    FerrowEventConfig config;
    if (!config.Read(j, key, true)) return std::nullopt;
    config.SetKey(key);
    return config;
}

bool FerrowEventConfig::FromJson(const json& j) {
    // Reading into a separate object leaves this one untouched when the entry is rejected.
    FerrowEventConfig read;
    if (!read.Read(j, Key(), false)) return false;
    // The assignment below replaces the whole object, so the current key is carried over first.
    read.SetKey(Key());
    *this = std::move(read);
    return true;
}

json FerrowEventConfig::ToJson() const {
    json packs = json::array();
    for (const EndlessPackDto& p : endlessList) {
        json free = json::array();
        for (const EndlessSlotDto& s : p.freeSlotList) free.push_back(SlotJson(s));
        packs.push_back({{"buySlot", p.buySlot ? SlotJson(*p.buySlot) : json(nullptr)}, {"freeSlotList", free}});
    }
    json out = {{"enable", enable},           {"startDate", startDate}, {"endDate", endDate},
                {"levelToShow", levelToShow}, {"uiStyle", uiStyle},     {"rewardPrefix", rewardPrefix}};
    // Written only when set, so that a missing order stays missing after reading back.
    if (packOrder) out["packOrder"] = {{"fixedPack", packOrder->fixedPack}, {"packLoop", packOrder->packLoop}};
    out["endlessList"] = packs;
    return out;
}

// Built by hand to keep the members in this order, since the library's default object sorts its
// keys. Flags and whole numbers need no escaping.
std::string PackStatusInfoDto::ToJson() const {
    return "{\"isDoneFixedLoop\":" + std::string(isDoneFixedLoop ? "true" : "false") +
           ",\"packIdOrderInLoop\":" + std::to_string(packIdOrderInLoop) + ",\"packId\":" + std::to_string(packId) +
           ",\"slotId\":" + std::to_string(slotId) + ",\"bgId\":" + std::to_string(bgId) + "}";
}

std::optional<PackStatusInfoDto> PackStatusInfoDto::FromJson(const std::string& text) {
    const json j = json::parse(text, nullptr, false);
    // A discarded parse result is not an object either, so this one test covers broken text as
    // well as a wrong top-level kind.
    if (!j.is_object()) return std::nullopt;
    // Members missing from the text keep the record's defaults, false and -1.
    PackStatusInfoDto out;
    Reader in{"saved status", false};
    in.Bool(j, "isDoneFixedLoop", out.isDoneFixedLoop, "");
    in.Int(j, "packIdOrderInLoop", out.packIdOrderInLoop, "");
    in.Int(j, "packId", out.packId, "");
    in.Int(j, "slotId", out.slotId, "");
    in.Int(j, "bgId", out.bgId, "");
    if (!in.ok) return std::nullopt;
    return out;
}

// ---- saved keys ----

void DataManager::SavePackStatusInfo(const PackStatusInfoDto& info, SlotType type) {
    const char* key = StatusKey(type);
    if (!key) {
        engine::Log::Error("Cannot Save data!");
        return;
    }
    engine::Prefs::SetString(key, info.ToJson());
}

// Yields the default record in three cases: an unknown type, nothing saved, or an unreadable text.
// Only the middle one is silent, since it is the normal state before the first save and after
// DeleteSavedData.
PackStatusInfoDto DataManager::LoadPackStatusInfo(SlotType type) {
    const char* key = StatusKey(type);
    if (!key) {
        engine::Log::Error("Cannot Load data!");
        return {};
    }
    const std::string text = engine::Prefs::GetString(key, "");
    if (text.empty()) return {};
    if (auto info = PackStatusInfoDto::FromJson(text)) return *info;
    engine::Log::Error("Cannot Load data!");
    return {};
}

void DataManager::SaveCurrentEventSeason(int season) { engine::Prefs::SetInt(ConstHandler::CurrentSeason, season); }
// The fallback of -1 makes a first run with season 0 or higher count as a new season, which leads
// to the pair being saved.
int DataManager::LoadCurrentEventSeason() { return engine::Prefs::GetInt(ConstHandler::CurrentSeason, -1); }
void DataManager::SaveCurrentEventKey(const std::string& key) {
    engine::Prefs::SetString(ConstHandler::CurrentEventKey, key);
}
std::string DataManager::LoadCurrentEventKey() { return engine::Prefs::GetString(ConstHandler::CurrentEventKey, ""); }
int DataManager::GetClaimedCheckPoint() { return engine::Prefs::GetInt(ConstHandler::ClaimedCheckPoint, 0); }
void DataManager::SetClaimedCheckPoint(int value) { engine::Prefs::SetInt(ConstHandler::ClaimedCheckPoint, value); }
void DataManager::IncreaseClaimedCheckPoint() { SetClaimedCheckPoint(GetClaimedCheckPoint() + 1); }

void DataManager::DeleteSavedData() {
    engine::Prefs::DeleteKey(ConstHandler::FirstPackStatusInfo);
    engine::Prefs::DeleteKey(ConstHandler::EndPackStatusInfo);
    engine::Prefs::DeleteKey(ConstHandler::ClaimedCheckPoint);
}

// ---- reward pictures ----

DynamicRewardSO DynamicRewardSO::FromJson(const std::string& text) {
    DynamicRewardSO out;
    const json j = json::parse(text, nullptr, false);
    // Presence is checked before indexing because operator[] on a const json value requires the
    // key to exist.
    const json* list = j.is_object() && j.contains("dynamicRewards") ? &j["dynamicRewards"] : nullptr;
    if (!list || !list->is_array()) {
        engine::Log::Error("Ferrow: the reward-sprite table has no \"dynamicRewards\" list");
        return out;
    }
    for (const json& e : *list) {
        if (!e.is_object() || !e.contains("RewardName") || !e["RewardName"].is_string()) {
            engine::Log::Error("Ferrow: a reward-sprite entry has no RewardName, skipped");
            continue;
        }
        Entry entry{e["RewardName"].get<std::string>(), {}};
        // A missing sprite is accepted and leaves an empty sprite name, so the reward name is
        // still known.
        if (e.contains("Sprite") && e["Sprite"].is_string()) entry.Sprite = e["Sprite"].get<std::string>();
        out.dynamicRewards.push_back(std::move(entry));
    }
    return out;
}

const DynamicRewardSO& DynamicRewardSO::Default() {
    // The lambda runs on the first call only. A missing resource is therefore logged once, and the
    // empty table then stays for the rest of the run.
    static const DynamicRewardSO table = [] {
        if (auto text = engine::Resources::LoadText("Configs/Ferrow/FerrowDynamicReward")) return FromJson(*text);
        engine::Log::Error("Ferrow: Configs/Ferrow/FerrowDynamicReward is missing: no reward names are known");
        return DynamicRewardSO{};
    }();
    return table;
}

// The first entry wins when a name occurs twice. None means the name is unknown, while an empty
// text means it is known but has no sprite.
std::optional<std::string> DynamicRewardSO::GetSpriteNameByRewardName(const std::string& rewardName) const {
    for (const Entry& e : dynamicRewards)
        if (e.RewardName == rewardName) return e.Sprite;
    return std::nullopt;
}

// This is a case-sensitive substring test, wider than the exact match above: "Coin" is found in an
// entry called "BigCoin".
bool DynamicRewardSO::CheckHasNameInRewardList(const std::string& text) const {
    if (text.empty()) return false;
    for (const Entry& e : dynamicRewards)
        if (e.RewardName.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace FerrowPlugin
