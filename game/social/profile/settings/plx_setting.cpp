#include "game/social/profile/settings/plx_setting.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/resources.h"

namespace Plexa {

namespace {

std::unique_ptr<PlxSetting> s_setting;
engine::StaticReset s_reset{[] { s_setting.reset(); }};

template <typename T>
void ReadField(const engine::OrderedJson& section, const char* sectionName, const char* name, T& out) {
    auto it = section.find(name);
    if (it == section.end()) return;
    try {
        out = it->get<T>();
    } catch (const std::exception&) {
        engine::Log::Warning(std::string("PlxSetting: ") + sectionName + "." + name +
                             " has the wrong kind; default kept");
    }
}

const engine::OrderedJson* Section(const engine::OrderedJson& root, const char* name) {
    auto it = root.find(name);
    if (it == root.end() || !it->is_object()) {
        engine::Log::Warning(std::string("PlxSetting: no section \"") + name + "\"; defaults kept");
        return nullptr;
    }
    return &*it;
}

std::vector<PlxCountry> LoadCountries() {
    std::vector<PlxCountry> out;
    auto json = engine::Resources::Load<engine::OrderedJson>("Plexa/Countries");
    if (json && json->contains("countries") && (*json)["countries"].is_array())
        for (const auto& row : (*json)["countries"])
            if (row.is_object() && row.value("code", "") != "")
                out.push_back({row.value("code", ""), row.value("name", ""), "Flag_" + row.value("code", "")});
    if (out.empty()) {
        engine::Log::Error("PlxSetting: the country table Plexa/Countries is missing or empty; only \"OTH\" is known");
        out.push_back({"OTH", "Other Regions", "Flag_OTH"});
    }
    return out;
}

void Load(PlxSetting& s) {
    s.LoginSetting.Countries = LoadCountries();
    auto json = engine::Resources::Load<engine::OrderedJson>("Plexa/PlxSetting");
    if (!json || !json->is_object()) {
        engine::Log::Warning("PlxSetting: Plexa/PlxSetting is missing; defaults kept");
        return;
    }
    if (const auto* l = Section(*json, "PlxLogin")) {
        ReadField(*l, "PlxLogin", "ForceSignInProvider", s.LoginSetting.ForceSignInProvider);
        ReadField(*l, "PlxLogin", "FreeChangeName", s.LoginSetting.FreeChangeName);
        ReadField(*l, "PlxLogin", "ChangeNameFee", s.LoginSetting.ChangeNameFee);
        ReadField(*l, "PlxLogin", "DisplayNameMin", s.LoginSetting.DisplayNameMin);
        ReadField(*l, "PlxLogin", "DisplayNameLimit", s.LoginSetting.DisplayNameLimit);
        ReadField(*l, "PlxLogin", "AutoRandomAvatar", s.LoginSetting.AutoRandomAvatar);
        ReadField(*l, "PlxLogin", "AutoRandomFrame", s.LoginSetting.AutoRandomFrame);
        ReadField(*l, "PlxLogin", "FacebookAvatarCachingCapacity", s.LoginSetting.FacebookAvatarCachingCapacity);
        ReadField(*l, "PlxLogin", "NoInternetMessage", s.LoginSetting.NoInternetMessage);
    }
    if (const auto* b = Section(*json, "PlxLeaderboard"))
        ReadField(*b, "PlxLeaderboard", "LevelToShowLeaderboard", s.LeaderboardSetting.LevelToShowLeaderboard);
    if (const auto* g = Section(*json, "PlxGuild")) {
        auto& gs = s.GuildSetting;
        ReadField(*g, "PlxGuild", "MaxMember", gs.MaxMember);
        ReadField(*g, "PlxGuild", "LevelToShowGuild", gs.LevelToShowGuild);
        ReadField(*g, "PlxGuild", "MaxLevelRequired", gs.MaxLevelRequired);
        ReadField(*g, "PlxGuild", "GuildNameLimit", gs.GuildNameLimit);
        ReadField(*g, "PlxGuild", "PriceCreateGuild", gs.PriceCreateGuild);
        ReadField(*g, "PlxGuild", "PriceEditGuild", gs.PriceEditGuild);
        ReadField(*g, "PlxGuild", "SendMailAfterKick", gs.SendMailAfterKick);
        ReadField(*g, "PlxGuild", "CoinReceived_Donate", gs.CoinReceived_Donate);
        ReadField(*g, "PlxGuild", "LiveReceived_Donate", gs.LiveReceived_Donate);
        ReadField(*g, "PlxGuild", "TimerAskCoin", gs.TimerAskCoin);
        ReadField(*g, "PlxGuild", "TimerAskLive", gs.TimerAskLive);
    }
    if (const auto* m = Section(*json, "PlxMail")) {
        ReadField(*m, "PlxMail", "LimitListen", s.MailSetting.LimitListen);
        ReadField(*m, "PlxMail", "DefaultMailExpireTime", s.MailSetting.DefaultMailExpireTime);
    }
    if (const auto* gi = Section(*json, "PlxGift")) {
        ReadField(*gi, "PlxGift", "DefaultMergeStr", s.GiftSetting.DefaultMergeStr);
        ReadField(*gi, "PlxGift", "DefaultNameGift", s.GiftSetting.DefaultNameGift);
        ReadField(*gi, "PlxGift", "DefaultCountGift", s.GiftSetting.DefaultCountGift);
        if (auto it = gi->find("GiftDatas"); it != gi->end() && it->is_array()) {
            std::vector<PlxGiftData> gifts;
            for (const auto& row : *it)
                if (row.is_object() && row.contains("NameGift") && row["NameGift"].is_string())
                    gifts.push_back(
                        {row["NameGift"].get<std::string>(), row.value("Prefix", std::string("x{replace}"))});
            s.GiftSetting.GiftDatas = std::move(gifts);
        }
    }
}

const PlxCountry* Find(const std::string& code) {
    for (const PlxCountry& c : PlxSetting::I().LoginSetting.Countries)
        if (c.Code == code) return &c;
    return nullptr;
}

}  // namespace

PlxSetting& PlxSetting::I() {
    if (!s_setting) {
        s_setting = std::make_unique<PlxSetting>();
        Load(*s_setting);
    }
    return *s_setting;
}

void PlxSetting::Reload() { s_setting.reset(); }

const PlxBadge* PlxGuildSetting::GetBadgeByID(const std::string& id, bool nullWhenMissing) const {
    for (const auto& b : Badges)
        if (b.Id == id) return &b;
    return nullWhenMissing || Badges.empty() ? nullptr : &Badges.front();
}

std::string PlxGuildSetting::GetMedal(int position) const {
    return position >= 1 && position <= static_cast<int>(Medals.size()) ? Medals[static_cast<size_t>(position - 1)]
                                                                        : std::string();
}

engine::GameObject* PlxGuildSetting::GetItemPrefab(GuildItemType itemType) const {
    int i = static_cast<int>(itemType);
    return i >= 0 && i < static_cast<int>(ItemPrefabs.size()) ? ItemPrefabs[i].get() : nullptr;
}

bool PlxCountry::IsContainsCode(const std::string& code) { return Find(code) != nullptr; }

bool PlxCountry::IsContainsName(const std::string& name) {
    for (const PlxCountry& c : PlxSetting::I().LoginSetting.Countries)
        if (c.Name == name) return true;
    return false;
}

std::string PlxCountry::GetNameByCode(const std::string& code) {
    const PlxCountry* c = Find(code);
    return c ? c->Name : "Other Regions";
}

std::string PlxCountry::GetCodeByName(const std::string& name) {
    for (const PlxCountry& c : PlxSetting::I().LoginSetting.Countries)
        if (c.Name == name) return c.Code;
    return "OTH";
}

std::string PlxCountry::GetFlagSpriteByCode(const std::string& code) {
    const PlxCountry* c = Find(code);
    if (c) return c->Flag;
    const auto& all = PlxSetting::I().LoginSetting.Countries;
    return all.empty() ? std::string() : all.back().Flag;
}

std::vector<PlxCountry> PlxCountry::DefaultCountries() { return LoadCountries(); }

}  // namespace Plexa
