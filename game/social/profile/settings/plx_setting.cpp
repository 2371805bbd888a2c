#include "game/social/profile/settings/plx_setting.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/resources.h"
#include "engine/ui/graphic.h"
#include "game/core/services/local_resource_manager.h"
#include "game/social/profile/account/social_account_data.h"

namespace Plexa {

namespace {

std::unique_ptr<PlxSetting> s_setting;
engine::StaticReset s_reset{[] { s_setting.reset(); }};

// Copies one field if the section has it. An absent field is silent, while one of the wrong kind
// is logged. The conversion finishes before the assignment, so when it throws, out still has its
// default.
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

// Finds a section that is an object, or logs and returns null so that the caller skips only that
// section. The pointer leads into root and must not outlive it.
const engine::OrderedJson* Section(const engine::OrderedJson& root, const char* name) {
    auto it = root.find(name);
    if (it == root.end() || !it->is_object()) {
        engine::Log::Warning(std::string("PlxSetting: no section \"") + name + "\"; defaults kept");
        return nullptr;
    }
    return &*it;
}

// Reads the country table in the order of the resource, skipping rows without a code, and derives
// the flag's sprite name from the code: "FR" gives "Flag_FR". It does not go through
// PlxSetting::I, so it can run while the settings are still being built. The result is never
// empty.
std::vector<PlxCountry> LoadCountries() {
    std::vector<PlxCountry> out;
    auto json = engine::Resources::Load<engine::OrderedJson>("Plexa/Countries");
    if (json && json->contains("countries") && (*json)["countries"].is_array())
        for (const auto& row : (*json)["countries"])
            if (row.is_object() && row.value("code", "") != "")
                out.push_back({row.value("code", ""), row.value("name", ""), "Flag_" + row.value("code", "")});
    // One entry is put in so that lookups have something to fall back on; its code and name are
    // the same ones GetCodeByName and GetNameByCode answer for an unknown country.
    if (out.empty()) {
        engine::Log::Error("PlxSetting: the country table Plexa/Countries is missing or empty; only \"OTH\" is known");
        out.push_back({"OTH", "Other Regions", "Flag_OTH"});
    }
    return out;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // An empty pattern is found at every position, so the loop below would not end.
    if (from.empty()) return text;
    // The search goes on behind the inserted text, so a replacement that itself contains the
    // pattern is not replaced again and cannot loop.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Reads avatars or frames; they differ in the picture field only, which the caller names by a
// member pointer and its JSON key. A row needs a string "Code", and its name falls back to that
// code.
template <typename T>
void ReadProfileItems(const engine::OrderedJson& section, const char* name, std::vector<T>& out,
                      std::string T::*picture, const char* pictureKey) {
    auto it = section.find(name);
    if (it == section.end()) return;
    if (!it->is_array()) {
        engine::Log::Warning(std::string("PlxSetting: PlxLogin.") + name + " is not a list; defaults kept");
        return;
    }
    std::vector<T> items;
    for (const auto& row : *it) {
        if (!row.is_object() || !row.contains("Code") || !row["Code"].is_string()) {
            engine::Log::Warning(std::string("PlxSetting: PlxLogin.") + name + ": an entry without a code was skipped");
            continue;
        }
        T item;
        item.Code = row["Code"].get<std::string>();
        item.Name = row.value("Name", item.Code);
        item.Lock.DefaultLocked = row.value("DefaultLocked", false);
        item.Lock.ToolTipMsg = row.value("ToolTipMsg", std::string());
        item.*picture = row.value(pictureKey, std::string());
        items.push_back(std::move(item));
    }
    // The whole list is replaced, not merged with the defaults. An empty list in the resource, or
    // one whose rows were all skipped, leaves no items.
    out = std::move(items);
}

// The first item with the code wins when there are duplicates. The pointer leads into the vector
// and is void once that is changed.
template <typename T>
const T* FindCode(const std::vector<T>& items, const std::string& code) {
    for (const T& item : items)
        if (item.Code == code) return &item;
    return nullptr;
}

void Load(PlxSetting& s) {
    // Done before the main resource is looked at, so the countries are there even when the early
    // return below leaves the rest at defaults.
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
        ReadProfileItems(*l, "Avatars", s.LoginSetting.Avatars, &PlxAvatar::Icon, "Icon");
        ReadProfileItems(*l, "Frames", s.LoginSetting.Frames, &PlxFrame::Prefab, "Prefab");
    }
    if (const auto* b = Section(*json, "PlxLeaderboard")) {
        ReadField(*b, "PlxLeaderboard", "LevelToShowLeaderboard", s.LeaderboardSetting.LevelToShowLeaderboard);
        ReadField(*b, "PlxLeaderboard", "Medals", s.LeaderboardSetting.Medals);
    }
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
        // A list in the resource replaces the default offers as a whole, and rows without a string
        // name are left out without a log line. An offer that gives no duration gets 168 hours,
        // which is seven days.
        if (auto it = g->find("TeamOfferDatas"); it != g->end() && it->is_array()) {
            std::vector<Riroruz::TeamOfferData> offers;
            for (const auto& row : *it)
                if (row.is_object() && row.contains("OfferName") && row["OfferName"].is_string())
                    offers.push_back({row["OfferName"].get<std::string>(), row.value("ExpireTime_Hour", 168), {}});
            gs.TeamOfferDatas = std::move(offers);
        }
    }
    if (const auto* m = Section(*json, "PlxMail")) {
        ReadField(*m, "PlxMail", "LimitListen", s.MailSetting.LimitListen);
        ReadField(*m, "PlxMail", "DefaultMailExpireTime", s.MailSetting.DefaultMailExpireTime);
        if (auto it = m->find("ListPlxItemMailBoxData"); it != m->end() && it->is_array()) {
            std::vector<PlxItemMailBoxData> list;
            for (const auto& row : *it) {
                // Gives an empty text for a key that is absent or not a string, so a row may lack
                // anything but its MailType.
                auto text = [&row](const char* key) {
                    auto f = row.find(key);
                    return f != row.end() && f->is_string() ? f->get<std::string>() : std::string();
                };
                // The kind is tested first, so text looks for keys only in a row that is an
                // object.
                if (!row.is_object() || text("MailType").empty()) {
                    engine::Log::Warning(
                        "PlxSetting: PlxMail.ListPlxItemMailBoxData has a row without a MailType; left out");
                    continue;
                }
                list.push_back({text("MailType"), text("Icon"), text("DefaultTitle"), text("DefaultDescription"),
                                text("DefaultContent")});
            }
            s.MailSetting.ListPlxItemMailBoxData = std::move(list);
        }
        // Has to come after the list is read, because it changes the icons of whichever list is in
        // place now, from the resource or the default. Done earlier, its icons would be lost with
        // the replaced list. Types it does not name keep their icon.
        if (auto it = m->find("MailIcons"); it != m->end() && it->is_object())
            for (auto& t : s.MailSetting.ListPlxItemMailBoxData)
                if (it->contains(t.MailType) && (*it)[t.MailType].is_string()) t.Icon = (*it)[t.MailType];
    }
    if (const auto* gi = Section(*json, "PlxGift")) {
        ReadField(*gi, "PlxGift", "DefaultMergeStr", s.GiftSetting.DefaultMergeStr);
        ReadField(*gi, "PlxGift", "DefaultNameGift", s.GiftSetting.DefaultNameGift);
        ReadField(*gi, "PlxGift", "DefaultCountGift", s.GiftSetting.DefaultCountGift);
        // A gift without a "Prefix" gets "x{replace}", so a count of 5 reads "x5". A prefix given
        // as an empty text stays empty, and GetGiftMessage then shows no count for that gift.
        if (auto it = gi->find("GiftDatas"); it != gi->end() && it->is_array()) {
            std::vector<PlxGiftData> gifts;
            for (const auto& row : *it)
                if (row.is_object() && row.contains("NameGift") && row["NameGift"].is_string())
                    gifts.push_back({row["NameGift"].get<std::string>(), row.value("Prefix", std::string("x{replace}")),
                                     row.value("IconGift", std::string())});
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

// Creates and loads the settings on first use. Callers should keep the reference only briefly, as
// it ends with the object.
PlxSetting& PlxSetting::I() {
    if (!s_setting) {
        s_setting = std::make_unique<PlxSetting>();
        Load(*s_setting);
    }
    return *s_setting;
}

// Only drops the object; the resources are read again at the next call of I. Any pointer or
// reference taken from the old settings is void from here on, including those from the Find
// functions.
void PlxSetting::Reload() { s_setting.reset(); }

// An unknown id gives the first badge, so a caller can draw something, unless nullWhenMissing asks
// for null. With no badges at all the answer is null either way.
const PlxBadge* PlxGuildSetting::GetBadgeByID(const std::string& id, bool nullWhenMissing) const {
    for (const auto& b : Badges)
        if (b.Id == id) return &b;
    return nullWhenMissing || Badges.empty() ? nullptr : &Badges.front();
}

// The position is a rank and starts at 1, so rank 1 reads element 0;
// PlxLeaderboardSetting::GetMedal starts at 0 instead. Outside the list the text is empty.
std::string PlxGuildSetting::GetMedal(int position) const {
    return position >= 1 && position <= static_cast<int>(Medals.size()) ? Medals[static_cast<size_t>(position - 1)]
                                                                        : std::string();
}

const Riroruz::TeamOfferData* PlxGuildSetting::GetTeamOfferData(const std::string& offerName) const {
    for (const auto& o : TeamOfferDatas)
        if (o.OfferName == offerName) return &o;
    return nullptr;
}

const Riroruz::TeamOfferData* PlxGuildSetting::GetTeamOfferData(int index) const {
    return index >= 0 && index < static_cast<int>(TeamOfferDatas.size()) ? &TeamOfferDatas[static_cast<size_t>(index)]
                                                                         : nullptr;
}

// The enum value is used directly as the index, so ItemPrefabs has to follow the order of
// GuildItemType. A value beyond the list gives null.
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

// Takes the first country whose name matches exactly, letter case included. An unknown name gives
// "OTH", so the result alone does not tell whether the name was found; IsContainsName does.
std::string PlxCountry::GetCodeByName(const std::string& name) {
    for (const PlxCountry& c : PlxSetting::I().LoginSetting.Countries)
        if (c.Name == name) return c.Code;
    return "OTH";
}

std::string PlxCountry::GetFlagSpriteByCode(const std::string& code) {
    const PlxCountry* c = Find(code);
    if (c) return c->Flag;
    const auto& all = PlxSetting::I().LoginSetting.Countries;
    // An unknown code shows the flag of the last country in the table, so the order of the rows in
    // Plexa/Countries matters here.
    return all.empty() ? std::string() : all.back().Flag;
}

std::vector<PlxCountry> PlxCountry::DefaultCountries() { return LoadCountries(); }

// Answers true only when a sprite was set. Without an image or a sprite nothing is touched, and
// the image goes on showing what it had.
bool PlxCountry::DrawFlag(engine::Image* image, const std::string& code) {
    if (!image) return false;
    auto sprite = game::LocalResourceManager::GetSprite(FLAG_ATLAS, GetFlagSpriteByCode(code));
    if (!sprite) return false;
    image->sprite = sprite;
    return true;
}

// ---- avatars and frames ----

std::string PlxLoginSetting::DefaultAvatar() const {
    // Gives an empty text when the list has no default entry; it does not move on to another
    // avatar as PlxAvatar::GetAvatarDefault does.
    const PlxAvatar* a = FindCode(Avatars, PlxAvatar::DEFAULT_CODE);
    return a ? a->Icon : std::string();
}
std::string PlxLoginSetting::DefaultFacebookAvatar() const {
    const PlxAvatar* a = FindCode(Avatars, PlxAvatar::FACEBOOK_CODE);
    return a ? a->Icon : std::string();
}
std::string PlxLoginSetting::FacebookLoginAvatar() const {
    const PlxAvatar* a = FindCode(Avatars, PlxAvatar::FACEBOOK_LOGIN_CODE);
    return a ? a->Icon : std::string();
}
std::string PlxLoginSetting::DefaultFrame() const {
    const PlxFrame* f = FindCode(Frames, PlxFrame::DEFAULT_CODE);
    return f ? f->Prefab : std::string();
}
// A code that is not in the list counts as locked, so an item taken out of the settings cannot
// pass as available. IsFrameLocked follows the same rule.
bool PlxLoginSetting::IsAvatarLocked(const std::string& code) const {
    const PlxAvatar* a = FindCode(Avatars, code);
    return !a || a->Lock.DefaultLocked;
}
bool PlxLoginSetting::IsFrameLocked(const std::string& code) const {
    const PlxFrame* f = FindCode(Frames, code);
    return !f || f->Lock.DefaultLocked;
}
bool PlxLoginSetting::IsContainAvatar(const std::string& code) const { return FindCode(Avatars, code) != nullptr; }
bool PlxLoginSetting::IsContainFrame(const std::string& code) const { return FindCode(Frames, code) != nullptr; }

// Prefers the default entry, then takes the first avatar of the list, and gives an empty text only
// when neither has an icon to offer.
std::string PlxAvatar::GetAvatarDefault() {
    const auto& login = PlxSetting::I().LoginSetting;
    if (const PlxAvatar* a = FindCode(login.Avatars, DEFAULT_CODE)) return a->Icon;
    return login.Avatars.empty() ? std::string() : login.Avatars.front().Icon;
}

std::string PlxAvatar::GetIcon(const std::string& avatarCode, const std::string& facebookUserId) {
    const auto& login = PlxSetting::I().LoginSetting;
    // No picture download here: a Facebook user shows the Facebook avatar.
    if (!facebookUserId.empty() && avatarCode == FACEBOOK_CODE) return login.DefaultFacebookAvatar();
    // A code that is not listed, an outdated or empty one for example, ends at the default avatar,
    // whose icon is empty if the list has no default entry.
    if (const PlxAvatar* a = FindCode(login.Avatars, avatarCode)) return a->Icon;
    return login.DefaultAvatar();
}

// Reads the two texts from a user's map and passes them on. A key that is absent counts as an
// empty text, so a map with neither leads to the lookup of an empty code.
std::string PlxAvatar::GetIcon(const engine::Value::Map& info) {
    auto text = [&](const char* key) {
        std::string v;
        if (auto it = info.find(key); it != info.end()) it->second.TryGet(v);
        return v;
    };
    return GetIcon(text("avatar"), text("facebookUserId"));
}

std::string PlxFrame::GetPrefab(const std::string& code) {
    const auto& login = PlxSetting::I().LoginSetting;
    // An empty code skips the search and goes straight to the default frame, so a listed frame
    // whose code is empty is not picked by accident.
    if (const PlxFrame* f = code.empty() ? nullptr : FindCode(login.Frames, code)) return f->Prefab;
    return login.DefaultFrame();
}

// The index starts at 0, unlike the rank taken by PlxGuildSetting::GetMedal; outside the list the
// text is empty.
std::string PlxLeaderboardSetting::GetMedal(int index) const {
    return index >= 0 && index < static_cast<int>(Medals.size()) ? Medals[static_cast<size_t>(index)] : std::string();
}

// ---- mail ----

const std::vector<PlxItemMailBoxData>& PlxMailSetting::DEFAULT_MAIL_DATA() {
    // Built on the first call and kept until the program ends, so the returned reference survives
    // a Reload. CustomContent fills {senderName} and {displayName}; {guildName} is not among the
    // placeholders it knows.
    static const std::vector<PlxItemMailBoxData> data = {
        {"system", "Icon_Mail", "", "", ""},
        {"donate_coin", "Icon_Coin", "Team Donate", "{senderName} send you coins!",
         "Dear {displayName},\n{senderName} sent coins to you!"},
        {"donate_live", "Icon_Heart", "Team Donate", "{senderName} send you a live!",
         "Dear {displayName},\n{senderName} sent a live to you!"},
        {"kick_member", "Icon_Team", "Announcement", "You has been kicked out of the guild!",
         "Dear {displayName},\nYou were kicked out of the guild {guildName}!"}};
    return data;
}

const PlxItemMailBoxData* PlxMailSetting::FindItemMailBox(const std::string& key) const {
    for (const auto& t : ListPlxItemMailBoxData)
        if (t.MailType == key) return &t;
    return nullptr;
}

std::string PlxMailSetting::CustomContent(const std::optional<std::string>& content,
                                          const std::optional<std::string>& senderName) {
    // No content gives an empty text. A missing sender name, in contrast, only removes its
    // placeholder and keeps the rest.
    if (!content) return {};
    std::string text = ReplaceAll(*content, "{senderName}", senderName.value_or(""));
    text = ReplaceAll(text, "{displayName}", SocialAccountData::UserName());
    // Turns the two characters backslash and n, as they may stand in a stored text, into a real
    // line break. Line breaks that are already real stay as they are.
    return ReplaceAll(text, "\\n", "\n");
}

// ---- gifts ----

bool PlxGiftSetting::IsExistInGiftData(const std::string& nameReward) const { return FindGift(nameReward) != nullptr; }

std::string PlxGiftSetting::GetIconByName(const std::string& nameReward) const {
    const PlxGiftData* g = FindGift(nameReward);
    return g ? g->IconGift : std::string();
}

std::string PlxGiftSetting::GetPrefix(const std::string& nameReward) const {
    const PlxGiftData* g = FindGift(nameReward);
    return g ? g->Prefix : std::string();
}

// Takes the first gift with exactly this name. IsExistInGiftData, GetIconByName and GetPrefix all
// rest on it, so they agree on which entry is meant.
const PlxGiftData* PlxGiftSetting::FindGift(const std::string& nameReward) const {
    for (const auto& g : GiftDatas)
        if (g.NameGift == nameReward) return &g;
    return nullptr;
}

// Lists the gifts as rows of text parted by <br>. Each of the three texts replaces its default
// when it is given at all, so an empty one counts too and can switch off the separator, for
// instance.
std::string PlxGiftSetting::GetGiftMessage(const std::vector<PlxGiftInfo>& gifts,
                                           const std::optional<std::string>& mergeStr,
                                           const std::optional<std::string>& nameGift,
                                           const std::optional<std::string>& countGift) const {
    std::vector<const PlxGiftInfo*> kept;
    // Gifts unknown to GiftDatas are dropped before counting, so the row lengths depend only on
    // what is shown. The pointers lead into the caller's vector and are used only during this
    // call.
    for (const auto& g : gifts)
        if (IsExistInGiftData(g.nameGift)) kept.push_back(&g);
    const int n = static_cast<int>(kept.size());
    if (n == 0) return {};
    const int rows = (n + 4) / 5;
    // Both divisions round up, giving at most five gifts a row and rows of similar length: 7 gifts
    // make 2 rows of up to 4, so 4 + 3, and 11 make 4 + 4 + 3. Five would fit in one row but are
    // split 3 + 2.
    const int perRow = n == 5 ? 3 : (n + rows - 1) / rows;
    const std::string& merge = mergeStr ? *mergeStr : DefaultMergeStr;
    const std::string& nameTemplate = nameGift ? *nameGift : DefaultNameGift;
    const std::string& countTemplate = countGift ? *countGift : DefaultCountGift;
    std::string out;
    int c = 0;
    for (int i = 0; i < n; ++i) {
        const PlxGiftInfo& g = *kept[static_cast<size_t>(i)];
        out += ReplaceAll(nameTemplate, "{replace}", g.nameGift);
        const std::string prefix = GetPrefix(g.nameGift);
        // Two replacements, one inside the other: a count of 5 turns the prefix "x{replace}" into
        // "x5", and that goes into the count template, so "({replace})" would give "(x5)".
        if (!prefix.empty())
            out += ReplaceAll(countTemplate, "{replace}", ReplaceAll(prefix, "{replace}", std::to_string(g.countGift)));
        // A full row ends with <br> in place of the separator, and this holds for the last row too
        // when it is full. The separator stands only between gifts of the same row.
        if (++c == perRow) {
            out += "<br>";
            c = 0;
        } else if (i + 1 < n) {
            out += merge;
        }
    }
    return out;
}

}  // namespace Plexa
