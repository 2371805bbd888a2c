/*
 * Reads, checks and writes the season record, and turns its remote reward rows into the table used
 * at run time. FromJson fills the schedule first and then the tournament's own members; IsValid is
 * a separate step that runs down from schedule to packs to single rewards. Neither FromJson nor
 * RewardTable::Build checks values, so a record should pass IsValid before its rewards are built.
 * The Fields tables tie member names to JSON names for both directions. The look-ups at the end
 * answer by placement, counted from 1.
 */
#include "game/features/tournament/tournament_config.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/features/tournament/tournament_data_manager.h"

namespace Tournament {

namespace {

// The tournament's own members of the season record.
struct OwnMembers {
    // ToJson fills this struct by position, so the order here and in its initialiser list must
    // agree. Swapping two of the ints would still compile and would exchange their values in the
    // stored record.
    int LevelUnlock = 0;
    int MaxUsersAllow = 0;
    int MaximumPoint = 0;
    std::string Theme;
    std::vector<int> WinStreak;
    // Optional, so that a record without a table can be told from one with an empty table;
    // CheckValidConfig refuses both, with different messages.
    std::optional<RewardTableRemoteConfig> RewardsContent;
    std::string ConfigKey;
    // A member needs a row here to be read or written at all. A new one also has to be copied in
    // FromJson and passed on in ToJson.
    static const engine::RecordFields<OwnMembers>& Fields() {
        static const engine::RecordFields<OwnMembers> f{engine::Field("LevelUnlock", &OwnMembers::LevelUnlock),
                                                        engine::Field("MaxUsersAllow", &OwnMembers::MaxUsersAllow),
                                                        engine::Field("MaximumPoint", &OwnMembers::MaximumPoint),
                                                        engine::Field("Theme", &OwnMembers::Theme),
                                                        engine::Field("WinStreak", &OwnMembers::WinStreak),
                                                        engine::Field("RewardsContent", &OwnMembers::RewardsContent),
                                                        engine::Field("ConfigKey", &OwnMembers::ConfigKey)};
        return f;
    }
};

// IsValid() passes this as its type check. The manager is looked up on each call, so the answer
// depends on whether one exists at that moment.
bool KnownType(const std::string& name) {
    TournamentDataManager* m = TournamentDataManager::I();
    return !m || m->IsValidRewardType(name);
}

}  // namespace

// The strings are the names in the JSON, so renaming one makes existing records lose that member.
// The table is a local static, built on the first call and shared afterwards.
const engine::RecordFields<RewardRemoteConfig>& RewardRemoteConfig::Fields() {
    static const engine::RecordFields<RewardRemoteConfig> f{engine::Field("amount", &RewardRemoteConfig::amount),
                                                            engine::Field("type", &RewardRemoteConfig::type)};
    return f;
}

const engine::RecordFields<RewardPackRemoteConfig>& RewardPackRemoteConfig::Fields() {
    static const engine::RecordFields<RewardPackRemoteConfig> f{
        engine::Field("placement", &RewardPackRemoteConfig::placement),
        engine::Field("rewardsListInEachPack", &RewardPackRemoteConfig::rewardsListInEachPack)};
    return f;
}

// The nesting is resolved through these tables: a table lists packs and a pack lists rewards, each
// level described by its own Fields.
const engine::RecordFields<RewardTableRemoteConfig>& RewardTableRemoteConfig::Fields() {
    static const engine::RecordFields<RewardTableRemoteConfig> f{
        engine::Field("rewardPacks", &RewardTableRemoteConfig::rewardPacks)};
    return f;
}

bool RewardPackRemoteConfig::CheckValidRewardPack(const RewardPackRemoteConfig& pack,
                                                  const std::function<bool(const std::string&)>& isValidType) {
    if (pack.placement < 1) {
        engine::Log::Error("Tournament config:Invalid placement");
        return false;
    }
    if (pack.rewardsListInEachPack.empty()) {
        engine::Log::Error("Tournament config: No Rewards List in each pack");
        return false;
    }
    // One bad reward refuses the pack, and CheckValidConfig then refuses the whole table; nothing
    // is dropped singly.
    for (const RewardRemoteConfig& reward : pack.rewardsListInEachPack) {
        if (reward.amount < 1) {
            engine::Log::Error("Tournament config: No Rewards in List");
            return false;
        }
        // An empty function means that type names are not checked. Without the first test, calling
        // it would throw std::bad_function_call.
        if (isValidType && !isValidType(reward.type)) {
            engine::Log::Error("Tournament config: Invalid reward type " + reward.type);
            return false;
        }
    }
    return true;
}

bool RewardTableRemoteConfig::CheckValidConfig(const std::optional<RewardTableRemoteConfig>& rewards,
                                               const std::function<bool(const std::string&)>& isValidType) {
    if (!rewards) {
        engine::Log::Error("Tournament config: No rewards found");
        return false;
    }
    if (rewards->rewardPacks.empty()) {
        engine::Log::Error("Tournament config: No rewards pack found");
        return false;
    }
    // Starts below the lowest valid placement, so the first pack always passes the order test.
    // Equal placements and gaps pass as well: 1, 1, 5 is accepted, while 1, 3, 2 fails at the 2,
    // which is below 3.
    int last = 0;
    for (const RewardPackRemoteConfig& pack : rewards->rewardPacks) {
        if (!RewardPackRemoteConfig::CheckValidRewardPack(pack, isValidType)) return false;
        // A table that goes back up the placements is a typo in the table, not a design.
        if (pack.placement < last) {
            engine::Log::Error("Tournament config: placements out of order");
            return false;
        }
        last = pack.placement;
    }
    return true;
}

// The schedule is filled before the own members are tried. After a false result the object may
// therefore hold a new schedule beside its old tournament members, and callers should drop it, as
// LoadCache does.
bool TournamentEventConfig::FromJson(const nlohmann::json& json) {
    if (!DefaultEventConfig::FromJson(json)) return false;
    OwnMembers own;
    // The record reader works on OrderedJson, a different type, so the value crosses over as text.
    // The last argument turns exceptions off: text that does not parse gives a discarded value
    // instead.
    const engine::OrderedJson node = engine::OrderedJson::parse(json.dump(), nullptr, false);
    if (!engine::Json::FromValue(node, own)) return false;
    // Reached once all members have been read, so a failure above leaves the own members
    // untouched. Members missing from the JSON overwrite old values with the defaults of
    // OwnMembers.
    LevelUnlock = own.LevelUnlock;
    MaxUsersAllow = own.MaxUsersAllow;
    MaximumPoint = own.MaximumPoint;
    Theme = std::move(own.Theme);
    WinStreak = std::move(own.WinStreak);
    RewardsContent = std::move(own.RewardsContent);
    ConfigKey = std::move(own.ConfigKey);
    // A key stored in the record wins; the key of the base class is used for a record that carries
    // none.
    if (ConfigKey.empty()) ConfigKey = Key();
    return true;
}

// The schedule is written by hand here, and operator== compares the output of this method. A
// schedule member left out would be lost on storing and would also not count as a difference.
nlohmann::json TournamentEventConfig::ToJson() const {
    nlohmann::json json = {{"enable", enable}, {"startDate", startDate}, {"endDate", endDate}};
    // Without a loop the member is left out altogether, not written as null.
    if (loop) json["loop"] = {{"type", loop->type}, {"value", loop->value}, {"delay", loop->delay}};
    const OwnMembers own{LevelUnlock, MaxUsersAllow, MaximumPoint, Theme, WinStreak, RewardsContent, ConfigKey};
    const engine::OrderedJson members = engine::Json::ToValue(own);
    for (const auto& [name, value] : members.items()) json[name] = nlohmann::json::parse(value.dump());
    return json;
}

bool TournamentEventConfig::IsValid() const { return IsValid(KnownType); }

bool TournamentEventConfig::IsValid(const std::function<bool(const std::string&)>& isValidType) const {
    if (!DefaultEventConfig::IsValid()) return false;
    if (!RewardTableRemoteConfig::CheckValidConfig(RewardsContent, isValidType)) return false;
    // LoadLeaderboard reads a field size of 0 as no limit, so a valid record has to carry a real
    // one.
    if (LevelUnlock <= 0 || MaxUsersAllow <= 0 || MaximumPoint <= 0) {
        engine::Log::Error("Tournament config: LevelUnlock, MaxUsersAllow and MaximumPoint must be above 0 (" +
                           ConfigKey + ")");
        return false;
    }
    if (!CheckWinStreak()) {
        engine::Log::Error("Tournament config: the win-streak multipliers must be >= 1 and rising (" + ConfigKey + ")");
        return false;
    }
    return true;
}

// The strict rise means that each further win in a row is worth more: {1, 2, 5} passes, {1, 1, 2}
// fails at the second 1 and {0, 2} at the 0. It logs nothing itself; IsValid does.
bool TournamentEventConfig::CheckWinStreak() const {
    if (WinStreak.empty()) return false;
    for (size_t i = 0; i < WinStreak.size(); ++i) {
        if (WinStreak[i] < 1) return false;
        // The test for i > 0 comes first and keeps the first entry from being compared with one
        // before the list.
        if (i > 0 && WinStreak[i] <= WinStreak[i - 1]) return false;
    }
    return true;
}

void TournamentEventConfig::Log() const {
    // Some labels differ from the member names: LevelOpen is LevelUnlock, UserAllow is
    // MaxUsersAllow and UpdateParameter is MaximumPoint. WinStreak prints the number of steps, not
    // the multipliers, and a missing reward table counts as 0 packs.
    engine::Log::Info("DataFromRemote:\nKey:" + ConfigKey + ",LevelOpen:" + std::to_string(LevelUnlock) +
                      ",UserAllow:" + std::to_string(MaxUsersAllow) +
                      ",UpdateParameter:" + std::to_string(MaximumPoint) + ",Theme:" + Theme +
                      ",WinStreak:" + std::to_string(WinStreak.size()) +
                      "RewardCount:" + std::to_string(RewardsContent ? RewardsContent->rewardPacks.size() : 0));
}

// Keeps packs and rewards in the order of the record, including packs that share a placement.
RewardTable RewardTable::Build(const RewardTableRemoteConfig& remote,
                               const std::function<engine::SpritePtr(const std::string&)>& iconOf) {
    RewardTable table;
    for (const RewardPackRemoteConfig& p : remote.rewardPacks) {
        RewardPack pack;
        pack.Placement = p.placement;
        // The two flags come from the type's name, by a case-sensitive search: "DoubleTime" would
        // set both and "time" neither. Without iconOf the icon is null.
        for (const RewardRemoteConfig& r : p.rewardsListInEachPack)
            pack.RewardsList.push_back({r.amount, r.type, iconOf ? iconOf(r.type) : nullptr,
                                        r.type.find("Time") != std::string::npos,
                                        r.type.find("Double") != std::string::npos});
        table.RewardsPackList.push_back(std::move(pack));
    }
    return table;
}

// The pointer leads into RewardsPackList, so it is valid until the table is changed, rebuilt or
// destroyed. A placement in a gap of the table gives null.
const RewardPack* RewardTable::FindRewardPack(int placement) const {
    if (placement <= 0) return nullptr;
    for (const RewardPack& pack : RewardsPackList)
        if (pack.Placement == placement) return &pack;
    return nullptr;
}

const engine::RecordFields<GiftBoxSprite>& GiftBoxSprite::Fields() {
    static const engine::RecordFields<GiftBoxSprite> f{engine::Field("giftBoxOpen", &GiftBoxSprite::giftBoxOpen),
                                                       engine::Field("giftBoxClose", &GiftBoxSprite::giftBoxClose)};
    return f;
}

const engine::RecordFields<TournamentConfigFile>& TournamentConfigFile::Fields() {
    using C = TournamentConfigFile;
    // A setting of the struct without a row here would keep its default, whatever the asset says.
    static const engine::RecordFields<C> f{
        engine::Field("buttonShowLockedState", &C::buttonShowLockedState),
        engine::Field("concludeText", &C::concludeText),
        engine::Field("defaultUserName", &C::defaultUserName),
        engine::Field("defaultCountryCode", &C::defaultCountryCode),
        engine::Field("newNpcScore", &C::newNpcScore),
        engine::Field("waitTimeForRealUsers", &C::waitTimeForRealUsers),
        engine::Field("minutesBeforeUpdate", &C::minutesBeforeUpdate),
        engine::Field("medalSprites", &C::medalSprites),
        engine::Field("giftBoxSprites", &C::giftBoxSprites),
        engine::Field("spriteForUser", &C::spriteForUser),
        engine::Field("spriteForNPC", &C::spriteForNPC),
        engine::Field("eventNameJoinEvent", &C::eventNameJoinEvent),
        engine::Field("eventNameShowEvent", &C::eventNameShowEvent),
        engine::Field("eventNameFinishedEvent", &C::eventNameFinishedEvent),
        engine::Field("openSoundName", &C::openSoundName),
        engine::Field("introTutorialSoundName", &C::introTutorialSoundName),
        engine::Field("fullTutorialSoundName", &C::fullTutorialSoundName),
        engine::Field("timeShowPopupInADay", &C::timeShowPopupInADay),
        engine::Field("scoreIncreaseNeedToAutoShow", &C::scoreIncreaseNeedToAutoShow)};
    return f;
}

// Placements count from 1 and the list from 0. With three sprites, placement 3 takes index 2, and
// placement 4 gets an empty name.
std::string TournamentConfigFile::GetMedalSprite(int placement) const {
    if (placement <= 0 || placement > static_cast<int>(medalSprites.size())) return "";
    return medalSprites[placement - 1];
}

// Unlike medals, boxes do not run out: places beyond the list share the last one. With 4 boxes,
// placement 9 becomes min(9, 4) - 1 = 3. The test for values below 1 must come first, because a
// negative number would turn into a huge size_t.
std::string TournamentConfigFile::GetGiftBoxSprite(int placement, bool isOpen) const {
    if (placement < 1 || giftBoxSprites.empty()) return "";
    const GiftBoxSprite& box = giftBoxSprites[std::min<size_t>(placement, giftBoxSprites.size()) - 1];
    return isOpen ? box.giftBoxOpen : box.giftBoxClose;
}

}  // namespace Tournament
