#pragma once
// The social layer's settings: one root (`PlxSetting::I()`) with the sign-in, leaderboard, team, mail and gift
// settings, read from assets/Plexa/*.json over built-in defaults (a missing file or section keeps the defaults,
// logged). Row templates are objects start-up builds from layouts and hands over.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/io/value.h"
#include "game/data/plx_gift_info.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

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
    // The atlas the flags are drawn in (scripts/make_flags.py).
    static constexpr const char* FLAG_ATLAS = "flags";
    // Shows the flag of a code in `image` (the last entry's for an unknown code); false when none is drawn.
    static bool DrawFlag(engine::Image* image, const std::string& code);
};

struct PlxProfileLocked {
    bool DefaultLocked = false;
    std::string ToolTipMsg;
    bool IsLocked = false;  // the edit pop-up's working flag; not stored
};

struct PlxProfileData {
    PlxProfileLocked Lock;
    std::string Code;
    std::string Name;
};

struct PlxAvatar : PlxProfileData {
    static constexpr const char* DEFAULT_CODE = "default";
    static constexpr const char* FACEBOOK_CODE = "facebook";
    static constexpr const char* FACEBOOK_LOGIN_CODE = "facebook_login";
    std::string Icon;  // sprite name of the interface atlas
    bool IsDefault() const { return Code == DEFAULT_CODE; }
    bool IsFacebook() const { return Code == FACEBOOK_CODE; }
    bool IsFacebookLogin() const { return Code == FACEBOOK_LOGIN_CODE; }
    // The icon of the "default" avatar, else of the first avatar; "" with none.
    static std::string GetAvatarDefault();
    // The icon of a user's avatar code: a Facebook user with the "facebook" avatar shows the Facebook avatar; a code
    // the list has shows its icon; anything else the default avatar.
    static std::string GetIcon(const std::string& avatarCode, const std::string& facebookUserId);
    // The same from a profile map ("avatar"; the Facebook id under "facebookUserId").
    static std::string GetIcon(const engine::Value::Map& info);
};

struct PlxFrame : PlxProfileData {
    static constexpr const char* DEFAULT_CODE = "default";
    std::string Prefab;  // sprite name of the frame picture
    bool IsDefault() const { return Code == DEFAULT_CODE; }
    // The frame of that code; the default frame for an empty or unknown code.
    static std::string GetPrefab(const std::string& code);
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
    std::vector<PlxAvatar> Avatars;
    std::vector<PlxFrame> Frames;

    // Icons of the first avatar of that code; "" when none has it.
    std::string DefaultAvatar() const;
    std::string DefaultFacebookAvatar() const;
    std::string FacebookLoginAvatar() const;
    std::string DefaultFrame() const;
    // True when no entry has the code.
    bool IsAvatarLocked(const std::string& code) const;
    bool IsFrameLocked(const std::string& code) const;
    bool IsContainAvatar(const std::string& code) const;
    bool IsContainFrame(const std::string& code) const;
};

struct PlxLeaderboardSetting {
    int LevelToShowLeaderboard = 5;
    // Medal tints of the top places, from the first.
    std::vector<std::string> Medals = {"#F5C518", "#C0C7D0", "#CD7F32"};
    // The medal of a 0-based index; "" outside the medals.
    std::string GetMedal(int index) const;
};

// A team badge: its id, the icon of the interface atlas and the tint it is drawn in.
struct PlxBadge {
    std::string Id;
    std::string Icon;
    std::string Color;  // "#RRGGBB"
};

}  // namespace Plexa

namespace Riroruz {
// A kind of team offer: its key and the life of its chat message.
struct TeamOfferData {
    std::string OfferName;
    int ExpireTime_Hour = 168;
    engine::Ref<engine::GameObject> ItemPrefab;  // its chat row template, when start-up hands one over
};
}  // namespace Riroruz

namespace Plexa {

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

    // The crests of scripts/sprites/social.py, drawn in their own colours.
    std::vector<PlxBadge> Badges = {{"0", "Badge_0", "#FFFFFF"}, {"1", "Badge_1", "#FFFFFF"},
                                    {"2", "Badge_2", "#FFFFFF"}, {"3", "Badge_3", "#FFFFFF"},
                                    {"4", "Badge_4", "#FFFFFF"}, {"5", "Badge_5", "#FFFFFF"},
                                    {"6", "Badge_6", "#FFFFFF"}, {"7", "Badge_7", "#FFFFFF"}};
    // The medal tints of places 1 to 3.
    std::vector<std::string> Medals = {"#F5C518", "#C0C7D0", "#CD7F32"};
    std::vector<Riroruz::TeamOfferData> TeamOfferDatas = {{"Gold", 168, {}}, {"Silver", 168, {}}, {"Bronze", 168, {}}};

    // The first team offer of that name; null for none.
    const Riroruz::TeamOfferData* GetTeamOfferData(const std::string& offerName) const;
    // The entry at `index`; null outside the list.
    const Riroruz::TeamOfferData* GetTeamOfferData(int index) const;

    // The template of that kind; null for another value or when none was handed over.
    engine::GameObject* GetItemPrefab(GuildItemType itemType) const;
    // The badge of that id; the first badge when none has it and `nullWhenMissing` is false.
    const PlxBadge* GetBadgeByID(const std::string& id, bool nullWhenMissing) const;
    // The medal tint of a 1-based place; "" past the medals.
    std::string GetMedal(int position) const;
};

// A mail template: the texts a mail of that type shows when it carries none of its own.
struct PlxItemMailBoxData {
    std::string MailType;
    std::string Icon;
    std::string DefaultTitle;
    std::string DefaultDescription;
    std::string DefaultContent;
};

struct PlxMailSetting {
    int LimitListen = 10;
    int DefaultMailExpireTime = 30;
    // The built-in templates: "system", "donate_coin", "donate_live", "kick_member".
    static const std::vector<PlxItemMailBoxData>& DEFAULT_MAIL_DATA();
    std::vector<PlxItemMailBoxData> ListPlxItemMailBoxData = DEFAULT_MAIL_DATA();

    // The first template of that type; null for none.
    const PlxItemMailBoxData* FindItemMailBox(const std::string& key) const;
    bool IsContainMailType(const std::string& mailType) const { return FindItemMailBox(mailType) != nullptr; }
    // "{senderName}" (removed without a sender), then "{displayName}" (the player's name), then a typed backslash-n
    // as a line break; other placeholders stay.
    static std::string CustomContent(const std::optional<std::string>& content,
                                     const std::optional<std::string>& senderName);
};

struct PlxGiftData {
    std::string NameGift;
    std::string Prefix = "x{replace}";
    std::string IconGift;
};

struct PlxGiftSetting {
    std::vector<PlxGiftData> GiftDatas{{"coin", "x{replace}", "Icon_Coin"}, {"live", "x{replace}", "Icon_Heart"}};
    std::string DefaultMergeStr = " + ";
    std::string DefaultNameGift = "<sprite name=\"{replace}\"/>";
    std::string DefaultCountGift = "<size=50%><space=-1em><voffset=-0.3em>{replace}</voffset></size>";

    bool IsExistInGiftData(const std::string& nameReward) const;
    std::string GetIconByName(const std::string& nameReward) const;
    std::string GetPrefix(const std::string& nameReward) const;
    // The reward line of rich text: known gifts only, at most five a line, lines as even as they go ("<br>" ends a
    // full line); an absent separator or template takes the default.
    std::string GetGiftMessage(const std::vector<PlxGiftInfo>& gifts,
                               const std::optional<std::string>& mergeStr = std::nullopt,
                               const std::optional<std::string>& nameGift = std::nullopt,
                               const std::optional<std::string>& countGift = std::nullopt) const;

  private:
    const PlxGiftData* FindGift(const std::string& nameReward) const;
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
