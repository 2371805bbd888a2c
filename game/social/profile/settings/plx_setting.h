#pragma once
// The social layer's settings: one root (`PlxSetting::I()`) with the sign-in, leaderboard, team, mail and gift
// settings, read from assets/Plexa/*.json over built-in defaults (a missing file or section keeps the defaults,
// logged). Row templates are objects start-up builds from layouts and hands over.
#include <array>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace Plexa {

enum class GuildItemType {
    AskCoin = 0,
    AskLive = 1,
    Guild = 2,
    Loading = 3,
    MemberGuild = 4,
    MeChat = 5,
    TheirChat = 6,
    Notification = 7,
    Badge = 8,
};

struct PlxCountry {
    std::string Code;
    std::string Name;
    std::string Flag;  // sprite name ("Flag_US")

    static bool IsContainsCode(const std::string& code);
    static bool IsContainsName(const std::string& name);
    // "Other Regions" for a code the table lacks.
    static std::string GetNameByCode(const std::string& code);
    // "OTH" for a name the table lacks.
    static std::string GetCodeByName(const std::string& name);
    // The flag; the last entry's for no match.
    static std::string GetFlagSpriteByCode(const std::string& code);
    // A fresh copy of the built-in table (180 rows, "OTH" last).
    static std::vector<PlxCountry> DefaultCountries();
};

struct PlxLoginSetting {
    bool ForceSignInProvider = false;
    int FreeChangeName = 1;
    int ChangeNameFee = 10;
    int DisplayNameMin = 3;
    int DisplayNameLimit = 50;
    std::vector<PlxCountry> Countries;
    bool AutoRandomAvatar = false;
    int FacebookAvatarCachingCapacity = 30;
    bool AutoRandomFrame = false;
    std::string NoInternetMessage = "Oops, no internet connection. Check your connection or try again.";
};

struct PlxLeaderboardSetting {
    int LevelToShowLeaderboard = 5;
};

// A team badge: its id, the icon of the interface atlas and the tint it is drawn in.
struct PlxBadge {
    std::string Id;
    std::string Icon;
    std::string Color;  // "#RRGGBB"
};

struct PlxGuildSetting {
    int MaxMember = 50;
    int LevelToShowGuild = 21;
    int MaxLevelRequired = 50;
    int GuildNameLimit = 20;
    int PriceCreateGuild = 0;
    int PriceEditGuild = 0;
    bool SendMailAfterKick = true;
    int ExpireTimeNormalMessage_Hour = 168;
    int ExpireTimeNotifyMessage_Hour = 168;
    std::string CoinDonateID = "coin";
    std::string StringAskCoin = "{displayname} asked for {count} coins";
    int ExpireTimeDonateCoin_Hour = 24;
    int CoinReceived_Donate = 0;
    int TimerAskCoin = 24;
    std::string LiveDonateID = "live";
    std::string StringAskLive = "{displayname} asked for {count} lives";
    int ExpireTimeDonateLive_Hour = 4;
    int LiveReceived_Donate = 0;
    int TimerAskLive = 4;
    // Row templates by kind (AskCoin .. Badge).
    std::array<engine::Ref<engine::GameObject>, 9> ItemPrefabs;

    std::vector<PlxBadge> Badges = {{"0", "Icon_Team", "#3F8CFF"},  {"1", "Icon_Star", "#F5B82E"},
                                    {"2", "Icon_Heart", "#E5484D"}, {"3", "Icon_Coin", "#F0A020"},
                                    {"4", "Icon_Chest", "#9B6B3F"}, {"5", "Icon_Ribbon", "#8E4EC6"},
                                    {"6", "Icon_Check", "#30A46C"}, {"7", "Icon_Gear", "#5B6B7F"}};
    // The medal tints of places 1 to 3.
    std::vector<std::string> Medals = {"#F5C518", "#C0C7D0", "#CD7F32"};

    // The template of that kind; null for another value or when none was handed over.
    engine::GameObject* GetItemPrefab(GuildItemType itemType) const;
    // The badge of that id; the first badge when none has it and `nullWhenMissing` is false.
    const PlxBadge* GetBadgeByID(const std::string& id, bool nullWhenMissing) const;
    // The medal tint of a 1-based place; "" past the medals.
    std::string GetMedal(int position) const;
};

struct PlxMailSetting {
    int LimitListen = 10;
    int DefaultMailExpireTime = 30;
};

struct PlxGiftData {
    std::string NameGift;
    std::string Prefix = "x{replace}";
};

struct PlxGiftSetting {
    std::vector<PlxGiftData> GiftDatas{{"coin"}, {"live"}};
    std::string DefaultMergeStr = " + ";
    std::string DefaultNameGift = "<sprite name=\"{replace}\"/>";
    std::string DefaultCountGift = "<size=50%><space=-1em><voffset=-0.3em>{replace}</voffset></size>";
};

class PlxSetting {
  public:
    // The root, loaded on first use.
    static PlxSetting& I();
    // Reads the assets again (tests that edit them).
    static void Reload();

    PlxLoginSetting LoginSetting;
    PlxLeaderboardSetting LeaderboardSetting;
    PlxGuildSetting GuildSetting;
    PlxMailSetting MailSetting;
    PlxGiftSetting GiftSetting;
};

}  // namespace Plexa
