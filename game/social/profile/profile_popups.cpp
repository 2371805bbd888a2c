/*
 * Fills and runs the profile pop-ups (name and country, player card, avatar and frame editor), two
 * leaderboard pop-ups, and the check that notices a new season. Saves and reads answer through
 * callbacks, which test a reference to their pop-up before touching it, since it may be gone by
 * then. The card and the podium loader also number their requests and drop answers to older ones.
 * The season check resets the load flags and starts the history load, which fills a shared state;
 * the season pop-up just draws that state. Registration ties layout type names to these classes,
 * and the pop-up manager is given matching template names.
 */
#include "game/social/profile/profile_popups.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/static_reset.h"
#include "engine/io/prefs.h"
#include "engine/tools/game_trace.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/data/game_data.h"
#include "game/data/plexa_data.h"
#include "game/level/booster_info.h"
#include "game/social/client/leaderboard_manager.h"
#include "game/social/client/login_manager.h"
#include "game/social/client/user_manager.h"
#include "game/social/profile/fb_group_invite.h"
#include "game/social/profile/golden_name.h"
#include "game/social/profile/gpx_profile_manager.h"
#include "game/social/profile/profile_account.h"
#include "game/social/profile/profile_pickers.h"
#include "game/social/profile/profile_view_widgets.h"
#include "game/social/profile/seasonal_count_down.h"
#include "game/social/profile/seasonal_utils.h"
#include "game/social/profile/settings/plx_setting.h"
#include "game/social/profile/social_profile_manager.h"
#include "game/social/profile/tutorial_full_screen.h"
#include "game/social/profile/widgets/selectable_grid.h"
#include "game/social/profile/widgets/social_widgets.h"
#include "game/ui/screens/screens.h"
#include "game/ui/widgets/tool_tip_control.h"

namespace Plexa {
namespace {

// The limit given to the loading screen while a save is under way.
constexpr float kSaveLimitSeconds = 15;
constexpr float kResultSeconds = 1;
// These keys name values stored on the device. Renaming one loses what is stored: the season check
// would have nothing to compare with, and the count of name changes would start again at zero.
constexpr const char* kLastSeasonNumber = "lastSeasonNumber";
constexpr const char* kLastSeasonMonth = "lastSeasonMonth";
constexpr const char* kFirstSelectAvatar = "finishFirstSelectAva";
constexpr const char* kChangeNameCount = "PlxVA_ChangeName";

// What the season pop-up shares with the loader. The pop-up pointer is not owned; `Awake` sets it
// and `OnDestroy` clears it. `loads` is the number of the newest history load, by which older
// answers are recognised.
struct State {
    PopupStartSeasonalLeaderboard* seasonPopup = nullptr;
    LeaderboardRows podium;
    std::string historyId;
    int loads = 0;
};
// A function-local static is built on first use, so it is ready whatever order the other statics
// start in.
State& S() {
    static State s;
    return s;
}
// The load flags are static members outside `State`, so they have to be reset separately.
engine::StaticReset g_reset([] {
    S() = State{};
    PopupStartSeasonalLeaderboard::IsLoadedHistory = false;
    PopupStartSeasonalLeaderboard::IsLoadFailed = false;
});

engine::Color ColorOf(const std::string& hex) {
    // Reads the two hex digits starting at `i`: "ff" becomes 15 * 16 + 15 = 255, then 1.0.
    auto nibble = [&](size_t i) {
        int v = 0;
        for (size_t k = i; k < i + 2 && k < hex.size(); ++k) {
            // The cast to unsigned char is required, because `tolower` is undefined for negative
            // values other than EOF.
            char c = static_cast<char>(std::tolower(static_cast<unsigned char>(hex[k])));
            v = v * 16 + (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : c - 'a' + 10);
        }
        return static_cast<float>(v) / 255.0f;
    };
    if (hex.size() != 7 || hex[0] != '#') return engine::Color::white();
    return {nibble(1), nibble(3), nibble(5), 1.0f};
}

// A missing key gives an empty text, so callers test for empty instead of looking the key up
// first.
std::string Text(const engine::Value::Map& m, const char* key) {
    auto it = m.find(key);
    std::string out;
    if (it != m.end()) it->second.TryGet(out);
    return out;
}

// Returns a copy that the caller may change freely. A missing key and a value that is not a map
// both give an empty map.
engine::Value::Map MapAt(const engine::Value::Map& m, const char* key) {
    auto it = m.find(key);
    const auto* inner = it != m.end() ? it->second.AsMap() : nullptr;
    return inner ? *inner : engine::Value::Map{};
}

void Traced(const char* what, bool success) {
    engine::GameTrace::Emit("profile_saved", {{"what", what}, {"success", success}});
}

// Connects the button at `path` to a method of the pop-up; a layout without that button is
// accepted silently. `T` has to be named at the call, since it cannot be deduced from a generic
// lambda, and it must be the owner's real type because the cast below is unchecked.
template <typename T>
void Bind(engine::Component* owner, const std::string& path, std::function<void(T*)> fn) {
    auto* b = game::FindPart<engine::Button>(owner, path);
    if (!b) return;
    engine::Ref<T> self(static_cast<T*>(owner));
    b->onClick.AddListener([self, fn] {
        if (self) fn(self.get());
    });
}

// Cuts blanks at both ends and keeps those inside: "  Ann Lee " gives a = 2 and b = 8, so seven
// characters, "Ann Lee". A text of blanks alone gives an empty one.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// Characters of a UTF-8 text.
size_t Characters(const std::string& s) {
    // Counts the bytes that are not continuation bytes (binary 10xxxxxx). "é" is the two bytes C3
    // A9, of which only C3 counts, so it is one character.
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

// Draws an avatar as a colour and a letter. An unknown code shows the first catalogue entry, so
// the avatar catalogue must not be empty. Either part may be null and is then skipped.
void ShowAvatar(engine::Image* image, engine::Text* initial, const std::string& code) {
    const ProfileItem* item = SocialProfileManager::FindAvatar(code);
    if (!item) item = &SocialProfileManager::Avatars().front();
    if (image) image->color = ColorOf(item->color);
    if (initial) {
        // Takes the letter from the entry found, not from the code asked for: "fox" shows "F", and
        // "default" shows "?".
        std::string c = item->code == "default" ? "?" : item->code.substr(0, 1);
        c[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(c[0])));
        initial->SetText(c);
    }
}

// Works like `ShowAvatar`, with a colour alone: an unknown code shows the first frame, so that
// catalogue needs an entry too.
void ShowFrame(engine::Image* frame, const std::string& code) {
    const ProfileItem* item = SocialProfileManager::FindFrame(code);
    if (!item) item = &SocialProfileManager::Frames().front();
    if (frame) frame->color = ColorOf(item->color);
}

// ---- set-up ----

std::string SocialPopUpSetUpProfile::NameFault(const std::string& raw) {
    // Returns the message for the first rule the name breaks, or an empty text for a usable name.
    // The length rules count characters rather than bytes, so accented letters do not use up the
    // limit twice. An empty name is refused whatever the minimum is, which is why `OnClickYes`
    // generates one beforehand where the settings allow it.
    std::string name = Trim(raw);
    const auto& login = PlxSetting::I().LoginSetting;
    if (name.empty()) return "Please enter a name";
    size_t n = Characters(name);
    if (n < static_cast<size_t>(login.DisplayNameMin))
        return "The name needs at least " + std::to_string(login.DisplayNameMin) + " characters";
    if (n > static_cast<size_t>(login.DisplayNameLimit))
        return "The name may have at most " + std::to_string(login.DisplayNameLimit) + " characters";
    // Looks for control characters inside the name, since trimming has removed tabs and line ends
    // at its edges. The parameter is an unsigned char because the bytes of non-ASCII letters could
    // be negative as plain char and would then be refused too.
    if (std::any_of(name.begin(), name.end(), [](unsigned char c) { return c < 0x20; }))
        return "The name has characters that cannot be shown";
    return "";
}

void SocialPopUpSetUpProfile::Init() {
    Bind<SocialPopUpSetUpProfile>(this, "Panel/CountryPrevious", [](auto* p) { p->StepCountry(-1); });
    Bind<SocialPopUpSetUpProfile>(this, "Panel/CountryNext", [](auto* p) { p->StepCountry(1); });
}

// A change is free when the settings ask no fee, while the free changes last, or when the player
// has no name yet. With `FreeChangeName` at 1, a stored count of 0 is free and a count of 1 is
// not. The count is kept on the device and rises in `OnClickYes`.
bool SocialPopUpSetUpProfile::IsFreeChangeName() {
    const auto& login = PlxSetting::I().LoginSetting;
    if (login.ChangeNameFee <= 0) return true;
    if (engine::Prefs::GetInt(kChangeNameCount, 0) < login.FreeChangeName) return true;
    return Trim(ProfileAccount::DisplayName()).empty();
}

void SocialPopUpSetUpProfile::UpdateUI() {
    const bool free = IsFreeChangeName();
    const int fee = PlxSetting::I().LoginSetting.ChangeNameFee;
    if (saveLabel) saveLabel->SetText(free ? "Save" : "Save (" + std::to_string(fee) + " coins)");
    // A paid rename shows the player's coins beside the fee.
    if (coinsTxt) {
        coinsTxt->gameObject()->SetActive(!free);
        // Without a game delegate the balance is unknown and the label keeps its text.
        if (!free && IPlexaData::Delegate)
            coinsTxt->SetText("Your coins: " + std::to_string(IPlexaData::Delegate->UserGold()));
    }
}

// The argument is ignored: the fields are filled from the account each time the pop-up receives
// data, which also discards a name or country left over from an earlier visit.
void SocialPopUpSetUpProfile::ReceiveData(const std::any&) {
    const auto& countries = PlxSetting::I().LoginSetting.Countries;
    std::string mine = ProfileAccount::Country();
    // A country of the table, once stored, is kept; otherwise the choice starts at "OTH".
    countryLocked_ = !mine.empty() && mine != "OTH" && PlxCountry::IsContainsCode(mine);
    if (!countryLocked_) mine = "OTH";
    // Index 0 is the fallback for a table that has no entry for the code.
    country_ = 0;
    for (size_t i = 0; i < countries.size(); ++i)
        if (countries[i].Code == mine) country_ = i;
    // With a locked country the arrows disappear; `StepCountry` refuses to move as well, so the
    // lock does not depend on them.
    for (engine::GameObject* arrow : {countryPrevious.get(), countryNext.get()})
        if (arrow) arrow->SetActive(!countryLocked_);
    if (nameInput) {
        nameInput->characterLimit = PlxSetting::I().LoginSetting.DisplayNameLimit;
        nameInput->SetTextWithoutNotify(ProfileAccount::DisplayName());
    }
    if (errorTxt) errorTxt->SetText("");
    // A step of 0 writes the country label without moving the choice.
    StepCountry(0);
    UpdateUI();
}

// Moves the choice around the table in a circle. With 5 countries at index 0, a step of -1 gives
// (0 + 5 + 4) % 5 = 4, the last one. Adding the size keeps the sum from going below zero in
// unsigned arithmetic, which holds for steps no larger than the table.
void SocialPopUpSetUpProfile::StepCountry(int step) {
    const auto& countries = PlxSetting::I().LoginSetting.Countries;
    if (countries.empty()) return;
    if (countryLocked_) step = 0;
    country_ = (country_ + countries.size() + static_cast<size_t>(step + static_cast<int>(countries.size()))) %
               countries.size();
    if (countryTxt) countryTxt->SetText(countries[country_].Name + " (" + countries[country_].Code + ")");
}

// The checks run from cheap to costly, and each one that fails returns with the pop-up still open
// and a message shown. Nothing is written or charged until the back end has answered.
void SocialPopUpSetUpProfile::OnClickYes() {
    std::string name = nameInput ? Trim(nameInput->text()) : "";
    auto* kit = SocialPopUpManager::Instance();
    // Where the settings allow no name, an empty field gets a generated one.
    if (name.empty() && PlxSetting::I().LoginSetting.DisplayNameMin < 1) {
        // Gives "User" and nine digits, 13 characters in all. The generated name still passes
        // through `NameFault` below and is put in the field so that the player sees it.
        name = "User" + std::to_string(engine::Random::Range(100000000, 999999999));
        if (nameInput) nameInput->SetTextWithoutNotify(name);
    }
    // The same name with a country already stored: nothing to write.
    if (!name.empty() && name == ProfileAccount::DisplayName() && !ProfileAccount::Country().empty()) {
        Traced("unchanged", true);
        if (kit) kit->HidePopUp(SocialPopUpType::SetUpProfile);
        return;
    }
    if (std::string fault = NameFault(name); !fault.empty()) {
        if (errorTxt) errorTxt->SetText(fault);
        return;
    }
    const bool free = IsFreeChangeName();
    const int fee = PlxSetting::I().LoginSetting.ChangeNameFee;
    IPlexaConstant* coins = IPlexaData::Delegate;
    // A missing delegate counts as having no coins. A balance equal to the fee is enough: 100
    // coins pay a fee of 100.
    if (!free && (!coins || coins->UserGold() < fee)) {
        if (errorTxt) errorTxt->SetText("Not enough coins: a new name costs " + std::to_string(fee));
        Traced("name", false);
        return;
    }
    const auto& countries = PlxSetting::I().LoginSetting.Countries;
    // `country_` was set by `ReceiveData` and stays inside the table; an empty table gives "OTH".
    std::string code = countries.empty() ? "OTH" : countries[country_].Code;
    UserManager* users = UserManager::instance();
    // Both the client and a signed-in user are needed, as the write goes to that user's document.
    if (!users || !UserManager::CurrentUser()) {
        if (errorTxt) errorTxt->SetText("Not signed in yet, please try again");
        Traced("name", false);
        return;
    }
    // Read before the write, because a successful write sets the name and country this asks about.
    bool first = !ProfileAccount::IsSetUserNameAndCountry();
    if (kit) kit->ShowLoading("Loading...", kSaveLimitSeconds);
    engine::Ref<SocialPopUpSetUpProfile> self(this);
    // `free` and `fee` are captured by value, so the terms that held at the tap also hold when the
    // answer comes.
    users->UpdateProfile({{"displayName", name}, {"country", code}}, [self, first, free, fee](bool ok) {
        Traced("name", ok);
        // The manager is looked up again, since the one seen at the tap may no longer exist.
        auto* kit = SocialPopUpManager::Instance();
        if (kit) kit->HideLoading(ok ? "Success!" : "Failed!", kResultSeconds);
        // After a failure the pop-up stays open with the typed name, no coins are taken and the
        // change is not counted.
        if (!ok) {
            if (self && self->errorTxt) self->errorTxt->SetText("Could not save, please try again");
            return;
        }
        // The fee is taken once the name was accepted, and only from coins that still cover it.
        IPlexaConstant* coins = IPlexaData::Delegate;
        if (!free && coins && coins->UserGold() >= fee) {
            coins->SetUserGold(coins->UserGold() - fee);
            engine::GameTrace::Emit("profile_rename_fee", {{"fee", fee}});
        }
        // Paid and free changes both count, as does the first name. This is the number
        // `IsFreeChangeName` compares with the allowance.
        engine::Prefs::SetInt(kChangeNameCount, engine::Prefs::GetInt(kChangeNameCount, 0) + 1);
        if (self && kit) kit->HidePopUp(SocialPopUpType::SetUpProfile);
        // Raised for the first completed set-up and not for later renames, after the pop-up has
        // been asked to close.
        if (first) SocialAdvanceListener::Profile::OnSetupProfile().Raise();
    });
}

// ---- card ----

void SocialPopUpUserProfile::Init() {
    Bind<SocialPopUpUserProfile>(this, "Panel/Edit", [](auto*) {
        if (auto* kit = SocialPopUpManager::Instance()) kit->ShowPopUp(SocialPopUpType::EditProfile);
    });
}

// Expects the player's id as a `std::string`. No data, data of another type, an empty id and the
// player's own id all open the own card.
void SocialPopUpUserProfile::ReceiveData(const std::any& data) {
    const auto* uid = std::any_cast<std::string>(&data);
    // Raised before any way out of the method, so an answer still on its way for the player shown
    // before is dropped even when the own card opens next.
    int request = ++request_;
    if (!SocialProfileManager::CanShowProfile()) {
        if (auto* kit = SocialPopUpManager::Instance()) {
            kit->HidePopUp(SocialPopUpType::UserProfile);
            kit->ShowPopUp(SocialPopUpType::Notice, PlxSetting::I().LoginSetting.NoInternetMessage);
        }
        return;
    }
    if (!uid || uid->empty() || *uid == ProfileAccount::Uid()) {
        // The own card counts what this device counted: the user document's copy is pushed only now and then.
        engine::Value::Map user = UserManager::CurrentUser().value_or(engine::Value::Map{});
        engine::Value::Map profile = MapAt(user, "profile");
        // The counts go into a local copy of the document; the signed-in user's record is not
        // changed by this.
        profile["stats"] = engine::Value(GPX_ProfileManager::Stats());
        user["profile"] = engine::Value(std::move(profile));
        Show(user, true);
        GPX_ProfileManager::OnOpenOwnProfile();
        // Without a name and country the set-up comes first; giving it up closes the card too.
        if (ProfileAccount::NeedToSetProfile())
            if (auto* kit = SocialPopUpManager::Instance())
                kit->ShowPopUp(SocialPopUpType::SetUpProfile, {}, nullptr,
                               [] { SocialPopUpManager::Instance()->HidePopUp(SocialPopUpType::UserProfile); });
        return;
    }
    // Draws an empty card first ("Player", level 0, no team), so the previous player's data is not
    // on screen while the new document loads.
    Show({}, false);
    engine::Ref<SocialPopUpUserProfile> self(this);
    const std::string id = *uid;
    SocialProfileManager::GetUserProfile(id, [self, request, id](const std::optional<engine::Value::Map>& doc) {
        // If player A is opened as request 1 and B as request 2, A's late answer finds 2 here and
        // stops, leaving B's card alone.
        if (!self || request != self->request_) return;
        if (!doc) {
            engine::Log::Warning("SocialPopUpUserProfile: the player's profile could not be read");
            if (auto* kit = SocialPopUpManager::Instance()) kit->HidePopUp(SocialPopUpType::UserProfile);
            return;
        }
        self->Show(*doc, false);
        // Tracked once the document has arrived, and just for other players' cards, as the own
        // card returned earlier. The level is left out of the event when it is missing or zero.
        if (IPlexaConstant* game = IPlexaData::Delegate) {
            engine::Value::Map event{{"id", id}};
            int64_t level = 0;
            engine::Value::Map profile = MapAt(*doc, "profile");
            if (auto it = profile.find("level"); it != profile.end() && it->second.TryGetInt64(level) && level != 0)
                event["level"] = level;
            game->TrackEvent("social_profile_view", &event);
        }
    });
}

// Draws the whole card from one user document and replaces what was there, with a fallback for
// each missing value. `mine` decides where the level comes from and whether the edit button shows.
void SocialPopUpUserProfile::Show(const engine::Value::Map& user, bool mine) {
    engine::Value::Map profile = MapAt(user, "profile");
    shownAvatar_ = SocialProfileManager::GetAvatarCode(profile);
    shownFrame_ = SocialProfileManager::GetFrameCode(profile);
    ShowAvatar(avatar.get(), avatarInitial.get(), shownAvatar_);
    ShowFrame(frame.get(), shownFrame_);
    std::string name = Text(user, "displayName");
    // Names are typed by players, so they go through `EscapeMarkup` to keep their characters from
    // being read as text markup.
    if (nameTxt) nameTxt->SetText(name.empty() ? "Player" : EscapeMarkup(name));
    // Called for golden and plain names alike, because the same label is reused for the next
    // player.
    GoldenNameTextHelper::SetGoldenName(nameTxt.get(), IsGoldenName(profile));
    if (countryTxt) {
        std::string code = ProfileAccount::CountryShown(Text(user, "country"));
        countryTxt->SetText(EscapeMarkup(PlxCountry::GetNameByCode(code)));
    }
    int64_t level = 0;
    if (auto it = profile.find("level"); it != profile.end()) it->second.TryGetInt64(level);
    // For the own card the game's current level replaces the document's.
    if (mine) level = game::GameData::GetCurrentDisplayLevel();
    if (levelTxt) levelTxt->SetText("Level " + std::to_string(level));
    if (joinedTxt) {
        std::string joined = JoinedText(profile);
        joinedTxt->SetText(joined.empty() ? "" : "Joined " + joined);
    }
    engine::Value::Map stats = MapAt(profile, "stats");
    // A statistic that is missing reads as "0", so the line keeps its full form for a new player.
    auto stat = [&](const char* key) {
        int64_t v = 0;
        if (auto it = stats.find(key); it != stats.end()) it->second.TryGetInt64(v);
        return std::to_string(v);
    };
    if (statsTxt)
        statsTxt->SetText("Login days " + stat("LD") + "    Best streak " + stat("LWS") + "\nThree-star wins " +
                          stat("TSW") + "    First-try wins " + stat("FTW") + "\nHelp given " + stat("HM") +
                          "    Help received " + stat("HR"));
    // Each statistic of the card shows its own entry.
    const engine::Value::Map* shownStats = profile.count("stats") ? &stats : nullptr;
    for (PlxProfileStat* s : gameObject()->GetComponentsInChildren<PlxProfileStat>(true)) s->UpdateValue(shownStats);
    if (editButton) editButton->SetActive(mine);
    ShowTeam(Text(user, "guild"));
}

// Gives month and year in UTC, so players in different time zones see the same text for the same
// moment. 1700000000 seconds gives "11/2023". A missing, unreadable or non-positive time gives an
// empty text, and the card then leaves out the word "Joined" as well.
std::string SocialPopUpUserProfile::JoinedText(const engine::Value::Map& profile) {
    auto it = profile.find("joinedTime");
    engine::Timestamp ts;
    if (it == profile.end() || !it->second.TryGet(ts) || ts.seconds <= 0) return "";
    const std::time_t t = static_cast<std::time_t>(ts.seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    // The C library counts months from 0 and years from 1900, hence the two additions below.
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%04d", utc.tm_mon + 1, utc.tm_year + 1900);
    return text;
}

// Outside a team the given name is ignored and `noTeamText` is shown. The two badges are switched
// as opposites, so exactly one of them is on when the layout has both.
void SocialPopUpUserProfile::SetTeam(const std::string& name, bool inTeam) {
    shownTeam_ = inTeam ? name : noTeamText;
    if (teamTxt) teamTxt->SetText(EscapeMarkup(shownTeam_));
    if (teamBadge) teamBadge->SetActive(inTeam);
    if (noTeamBadge) noTeamBadge->SetActive(!inTeam);
}

// Shows "..." as a placeholder and replaces it when the team's record arrives. It reuses the
// card's current request number without raising it, so opening another player also drops this
// answer.
void SocialPopUpUserProfile::ShowTeam(const std::string& guildId) {
    if (guildId.empty()) return SetTeam("", false);
    SetTeam("...", true);
    engine::Ref<SocialPopUpUserProfile> self(this);
    const int request = request_;
    SocialProfileManager::GetGuildInfo(guildId, [self, request](const std::optional<engine::Value::Map>& team) {
        if (!self || request != self->request_) return;
        std::string name = team ? Text(*team, "name") : "";
        // A record without a name shows as "Team". Without a record the second argument is false,
        // so the card falls back to the text for no team.
        self->SetTeam(name.empty() ? "Team" : name, team.has_value());
    });
}

// ---- first avatar choice ----

engine::Event<>& GPX_ProfileSelectableBtn::OnProfileAvatarFirstSelect() {
    static engine::Event<> e;
    return e;
}

// Raises the event for the first tap on an avatar and stays silent after that, also in later runs,
// because the flag is stored.
void GPX_ProfileSelectableBtn::OnClickBtn() {
    if (engine::Prefs::GetInt(kFirstSelectAvatar, 0) != 0) return;
    // Stored before the event is raised, so a listener that leads back here does not raise it
    // twice.
    engine::Prefs::SetInt(kFirstSelectAvatar, 1);
    OnProfileAvatarFirstSelect().Raise();
}

// ---- statistic tooltip ----

std::string GPX_StatShowToolTip::Lines(const std::string& text) {
    return game::BoosterInfoExtensions::WithLineBreaks(text);
}

void GPX_StatShowToolTip::OnClickStat(const std::string& text) {
    auto* tip = game::ToolTipControl::instance();
    if (!tip) return engine::Log::Warning("GPX_StatShowToolTip: no tooltip in the scene");
    // The tooltip is placed at the object's rect transform when there is one, and at its plain
    // transform otherwise.
    tip->ShowMessage(rectTransform ? static_cast<engine::Transform*>(rectTransform.get()) : transform(), Lines(text),
                     false, false);
}

void GPX_StatShowToolTip::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* tip = go->AddComponent<GPX_StatShowToolTip>();
    ctx.Read(f, "message", tip->message);
    tip->rectTransform = go->GetComponent<engine::RectTransform>();
    if (auto* b = go->GetComponent<engine::Button>()) {
        engine::Ref<GPX_StatShowToolTip> self(tip);
        b->onClick.AddListener([self] {
            if (self) self->OnClickStat(self->message);
        });
    }
}

// ---- editor ----

void SocialPopUpEditProfile::Init() {
    // Each list gets rows of pickable cells from its row template, one selection across the rows of a list.
    auto build = [this](UIListViewCustom* list, const std::vector<ProfileItem>& items, bool avatars) {
        // A layout may leave out either list; the other one is still built.
        if (!list) return;
        // One group per list ties the rows together, and a list whose layout has no group gets one
        // here.
        auto* group = list->gameObject()->GetComponent<SelectableGroup>();
        if (!group) group = list->gameObject()->AddComponent<SelectableGroup>();
        // Holds the callbacks common to the list's rows; each row below starts as a copy of it and
        // adds its own items.
        SelectableGridItemData cells;
        const std::string prefix = avatars ? "Avatar_" : "Frame_";
        // Sets what stays the same for a cell, its name and colour. What can change, the lock and
        // the label, is left to `OnUpdate`.
        cells.OnInit = [prefix](const std::any& entry, SelectingItem* cell) {
            if (!cell) return;
            // The cast throws `std::bad_any_cast` when the entry holds anything but a
            // `ProfileItem`.
            const auto& item = std::any_cast<const ProfileItem&>(entry);
            cell->gameObject()->name = prefix + item.code;
            if (auto* image = cell->gameObject()->GetComponent<engine::Image>()) image->color = ColorOf(item.color);
        };
        engine::Ref<SocialPopUpEditProfile> self(this);
        cells.OnUpdate = [self, avatars](const std::any& entry, SelectingItem* cell, engine::Button* button) {
            if (!self || !cell || !button) return;
            const auto& item = std::any_cast<const ProfileItem&>(entry);
            // The profile is read anew for each update, so an item unlocked since the list was
            // built loses its lock when its cell is next updated.
            engine::Value::Map profile = ProfileAccount::Profile();
            cell->SetLockedItem(avatars ? SocialProfileManager::IsAvatarLocked(item.code, profile)
                                        : SocialProfileManager::IsFrameLocked(item.code, profile));
            // Avatar cells show the first two letters of the code, "fo" for "fox", and "?" for the
            // default. Frame cells have their label emptied.
            if (auto* label = button->gameObject()->GetComponentInChildren<engine::Text>())
                label->SetText(avatars ? (item.code == "default" ? "?" : item.code.substr(0, 2)) : "");
        };
        cells.OnSelect = [self, avatars](const std::any& entry, SelectingItem*, engine::Button*, bool isLocking) {
            if (!self) return;
            const auto& item = std::any_cast<const ProfileItem&>(entry);
            // Stands before the lock test, so a tap on a locked avatar also counts as the first
            // choice.
            if (avatars) GPX_ProfileSelectableBtn::OnClickBtn();
            if (isLocking) {
                engine::Log::Info("SocialPopUpEditProfile: " + item.code + " is locked");
                return;
            }
            self->Select(avatars, item.code);
        };
        // At least one cell per row: a layout value of 0 would leave the loop below stepping by
        // nothing and never ending.
        const size_t perRow =
            static_cast<size_t>(std::max(1, avatars ? avatarHorizontalAmount : frameHorizontalAmount));
        auto& rows = avatars ? avatarRows_ : frameRows_;
        // The last row keeps its empty cells in place.
        for (size_t at = 0; at < items.size(); at += perRow) {
            // The data is shared between the list's row and `rows`. `Refresh` later changes the
            // selected index through this second pointer, and the row sees it.
            auto data = std::make_shared<SelectableGridItemData>(cells);
            // With 7 items and 4 per row, the rows start at 0 and 4. The second holds items 4 to 6
            // and one empty entry, so `Items` has the same length in each row.
            for (size_t j = at; j < at + perRow; ++j)
                data->Items.push_back(j < items.size() ? std::any(items[j]) : std::any());
            UIListViewItem* row = list->addItem(data, 0);
            // A missing row means the list cannot make any, so filling stops here instead of
            // logging the same error for the remaining items.
            if (!row) {
                engine::Log::Error("SocialPopUpEditProfile: the " + std::string(avatars ? "avatar" : "frame") +
                                   " list has no row template");
                return;
            }
            // Registration with the group is what lets a selection in one row clear the one in
            // another.
            if (auto* grid = row->gameObject()->GetComponent<SelectableGridItem>()) group->Register(grid);
            rows.push_back(data);
        }
        engine::GameTrace::Emit("profile_list_filled",
                                {{"list", avatars ? "avatars" : "frames"}, {"rows", list->Count()}});
    };
    // The lists are built once, in `Init`; opening the editor again only refreshes the marks and
    // locks.
    build(avatarList.get(), SocialProfileManager::Avatars(), true);
    build(frameList.get(), SocialProfileManager::Frames(), false);
    Bind<SocialPopUpEditProfile>(this, "Panel/Tabs/AvatarsTab", [](auto* p) { p->SwitchToTabId(0); });
    Bind<SocialPopUpEditProfile>(this, "Panel/Tabs/FramesTab", [](auto* p) { p->SwitchToTabId(1); });
    // The name is changed in the set-up pop-up.
    Bind<SocialPopUpEditProfile>(this, "Panel/Rename", [](auto*) { ProfilePopups::OpenSetUpProfile(); });
}

void SocialPopUpEditProfile::ReceiveData(const std::any&) {
    engine::Value::Map profile = ProfileAccount::Profile();
    // Two pairs of codes are kept: the `current` ones are what the profile holds, the others are
    // the choice being edited. They start out equal, so a reopened editor forgets a choice that
    // was not saved.
    avatar_ = currentAvatar_ = SocialProfileManager::GetAvatarCode(profile);
    frame_ = currentFrame_ = SocialProfileManager::GetFrameCode(profile);
    if (nameTxt) {
        std::string name = ProfileAccount::DisplayName();
        nameTxt->SetText(name.empty() ? "Player" : EscapeMarkup(name));
    }
    // No tab has this id, so the switch to tab 0 below is not skipped as a switch to the tab
    // already shown.
    tabId_ = -1;
    SwitchToTabId(0);
    Refresh();
}

// Ids other than 0 and 1 are ignored, and so is the tab already shown.
void SocialPopUpEditProfile::SwitchToTabId(int tabId) {
    if (tabId == tabId_ || tabId < 0 || tabId > 1) return;
    tabId_ = tabId;
    if (!tabs) return;
    // A tap on a tab reached the controller first: the page is up already.
    if (ItemGroupView* page = tabs->Item(static_cast<size_t>(tabId)); page != tabs->_currentItem.get())
        tabs->SetCurrentView(page);
    // The button of the open tab is disabled and the other one enabled, so the open tab cannot be
    // tapped again.
    for (size_t i = 0; i < 2; ++i)
        if (ItemGroupView* tab = tabs->Item(i); tab && tab->Button())
            tab->Button()->SetInteractable(static_cast<int>(i) != tabId);
}

// Changes the choice and the preview; nothing is sent until `OnClickYes`. The lock is tested here
// again, against the current profile, so a caller that skips the cell's own test cannot choose a
// locked item.
void SocialPopUpEditProfile::Select(bool avatars, const std::string& code) {
    engine::Value::Map profile = ProfileAccount::Profile();
    bool locked = avatars ? SocialProfileManager::IsAvatarLocked(code, profile)
                          : SocialProfileManager::IsFrameLocked(code, profile);
    if (locked) return;
    (avatars ? avatar_ : frame_) = code;
    Refresh();
}

// Brings the preview, the marks and the save button in line with `avatar_` and `frame_`. Call it
// after changing either of them.
void SocialPopUpEditProfile::Refresh() {
    ShowAvatar(previewAvatar.get(), previewInitial.get(), avatar_);
    ShowFrame(previewFrame.get(), frame_);
    // The chosen cell carries the mark; locked cells their lock.
    for (UIListViewCustom* list : {avatarList.get(), frameList.get()}) {
        if (!list) continue;
        const bool avatars = list == avatarList.get();
        const std::string& chosen = avatars ? avatar_ : frame_;
        for (const auto& data : avatars ? avatarRows_ : frameRows_) {
            // -1 stands for no marked cell, and rows without the chosen code keep it. With 4 cells
            // per row, a choice at position 5 of the catalogue marks index 1 of the second row.
            // Empty filler entries are passed over before the cast, which would throw on them.
            data->SelectingIndex = -1;
            for (size_t i = 0; i < data->Items.size(); ++i)
                if (data->Items[i].has_value() && std::any_cast<const ProfileItem&>(data->Items[i]).code == chosen)
                    data->SelectingIndex = static_cast<int>(i);
        }
        // The rows are redrawn after the loop above has set their data, as they draw from it.
        for (const auto& row : list->ListUIItems())
            if (auto* grid = row ? row->gameObject()->GetComponent<SelectableGridItem>() : nullptr) grid->Refresh();
    }
    if (saveButton) saveButton->SetInteractable(HasChange());
}

// Without a change this just closes the editor and sends nothing.
void SocialPopUpEditProfile::OnClickYes() {
    auto* kit = SocialPopUpManager::Instance();
    if (!HasChange()) {
        if (kit) kit->HidePopUp(SocialPopUpType::EditProfile);
        return;
    }
    if (kit) kit->ShowLoading("Loading...", kSaveLimitSeconds);
    engine::Ref<SocialPopUpEditProfile> self(this);
    // Both codes are sent together, even if just one of them was changed.
    SocialProfileManager::UpdateProfile({{"avatar", avatar_}, {"frame", frame_}}, [self](bool ok) {
        Traced("avatar", ok);
        auto* kit = SocialPopUpManager::Instance();
        if (!kit) return;
        kit->HideLoading(ok ? "Success!" : "Failed!", kResultSeconds);
        // The editor closes after a failure too, unlike the set-up pop-up, which stays open for
        // another try.
        kit->HidePopUp(SocialPopUpType::EditProfile);
        if (!ok) return;
        // The card may still be open under the editor with the old picture, so it is drawn again
        // from the user document. A card that was never created, or is not showing, is left alone.
        if (auto* card = dynamic_cast<SocialPopUpUserProfile*>(kit->Created(SocialPopUpType::UserProfile));
            card && card->IsShow)
            card->Show(UserManager::CurrentUser().value_or(engine::Value::Map{}), true);
    });
}

// ---- popup 36 ----

void PopupUnlockLeaderboard::Awake() {
    // Both buttons are found by their path in the layout, so these names must match the layout's
    // objects.
    Bind<PopupUnlockLeaderboard>(this, "Panel/Open", [](auto* p) { p->OnClick_Confirm(); });
    Bind<PopupUnlockLeaderboard>(this, "Panel/buttonClose", [](auto* p) { p->OnClick_Close(); });
}

// Leaves the flag for the leaderboard tutorial as it is, while `OnClick_Close` clears it.
void PopupUnlockLeaderboard::OnClick_Confirm() {
    if (auto* popups = game::PopupManager::I()) popups->ClosePopup(game::PopupID::PopupUnlockLeaderboard);
    if (auto* views = game::ViewManager::I()) views->ChangeToView(game::ViewID::LeaderBoard, 0.5f);
}

void PopupUnlockLeaderboard::OnClick_Close() {
    game::GameData::SetLeaderboard_Needded_Tutorial(false);
    if (auto* popups = game::PopupManager::I()) popups->ClosePopup(game::PopupID::PopupUnlockLeaderboard);
}

// ---- popup 37 ----

PopupStartSeasonalLeaderboard* PopupStartSeasonalLeaderboard::Instance() { return S().seasonPopup; }

void PopupStartSeasonalLeaderboard::ReadLayout(engine::GameObject* go, const nlohmann::json& f,
                                               game::LayoutContext& ctx) {
    auto* p = go->AddComponent<PopupStartSeasonalLeaderboard>();
    game::ReadGamePopupFields(p, f, ctx);
    ctx.Read(f, "leaderboardID", p->leaderboardID);
}

void PopupStartSeasonalLeaderboard::Awake() {
    // The first pop-up to wake is the shared instance; a second one does not replace it.
    if (!S().seasonPopup) S().seasonPopup = this;
    // A season end in another month than the last one seen marks a new season, for the rest of the run.
    static bool subscribed = false;
    // The subscription is made once however many pop-ups wake up. Its handler is static and needs
    // no instance, so it can stay after the pop-up is destroyed.
    if (!subscribed) {
        subscribed = true;
        SeasonalCountDownCustom::OnNewSeason().Subscribe([] { PopupStartSeasonalLeaderboard::OnNewSeason(); });
    }
    Bind<PopupStartSeasonalLeaderboard>(this, "Panel/Open", [](auto* p) { p->OnClick_Confirm(); });
    Bind<PopupStartSeasonalLeaderboard>(this, "Panel/buttonClose", [](auto* p) { p->OnClick_Close(); });
}

void PopupStartSeasonalLeaderboard::OnDestroy() {
    // A second pop-up that is destroyed must not clear the pointer to the first.
    if (S().seasonPopup == this) S().seasonPopup = nullptr;
}

// The base class enters first, and then a pop-up without a loaded podium closes itself again, so
// empty places are not shown for a history that has not arrived.
void PopupStartSeasonalLeaderboard::OnEnter(bool isAnim, bool) {
    GamePopup::OnEnter(isAnim, false);
    if (!IsLoadedHistory) {
        if (auto* popups = game::PopupManager::I()) popups->ClosePopup(id);
        return;
    }
    Draw();
}

// Fills the three places from the shared rows, with index 0 the highest score. With two rows,
// Place2 shows "-" for the name and an empty score, which also wipes what an earlier season left
// there.
void PopupStartSeasonalLeaderboard::Draw() {
    for (int i = 0; i < 3; ++i) {
        std::string place = "Panel/Podium/Place" + std::to_string(i);
        auto* name = game::FindPart<engine::Text>(this, place + "/Name");
        auto* score = game::FindPart<engine::Text>(this, place + "/Score");
        bool have = i < static_cast<int>(S().podium.size());
        if (name) name->SetText(have ? EscapeMarkup(RowName(S().podium[i])) : "-");
        if (score) score->SetText(have ? std::to_string(RowInt(S().podium[i], "value", 0)) : "");
    }
}

void PopupStartSeasonalLeaderboard::OnClick_Close() {
    if (auto* popups = game::PopupManager::I()) popups->ClosePopup(game::PopupID::PopupSeasonalLeaderboardNewSeason);
}

void PopupStartSeasonalLeaderboard::OnClick_Confirm() {
    OnClick_Close();
    if (auto* views = game::ViewManager::I()) views->ChangeToView(game::ViewID::LeaderBoard, 0.5f);
}

const LeaderboardRows& PopupStartSeasonalLeaderboard::Podium() { return S().podium; }

// Marks the history as neither loaded nor failed, so the pop-up will not open on the old season.
// The old podium rows stay in memory until a new load succeeds.
void PopupStartSeasonalLeaderboard::OnNewSeason() {
    IsLoadedHistory = false;
    IsLoadFailed = false;
    game::GameData::SetSeasonalNewSeason(true);
}

// Works in two steps: it asks for the leaderboard's past seasons, newest first, and then for the
// best three rows of the newest one. Each way out without a podium sets `IsLoadFailed`, except an
// answer overtaken by a newer load, which changes nothing.
void PopupStartSeasonalLeaderboard::LoadHistory(const std::string& leaderboardId) {
    LeaderboardManager* client = LeaderboardManager::instance();
    if (!client) {
        IsLoadFailed = true;
        return;
    }
    // Each call takes a new number, and both answers below compare theirs with the latest. A load
    // started later thus cancels this one at either step.
    int load = ++S().loads;
    client->LoadHistory(
        leaderboardId, -1, {{FirestoreQueryMethod::ORDER_DESCENDING, "startTime", std::nullopt}}, std::nullopt,
        [load](bool faulted, const std::optional<std::string>&, const engine::Value::Map&, const SocialResult& r) {
            if (load != S().loads) return;
            // Each successful load replaces the list: the podium is always the newest season's.
            std::vector<SeasonalHistory> list = faulted ? std::vector<SeasonalHistory>{} : HistoriesOf(r.documents);
            // A failed request and a leaderboard without past seasons are treated alike.
            if (list.empty()) {
                IsLoadFailed = true;
                return;
            }
            // The query sorts by start time in descending order, so the first entry is the newest
            // season.
            std::string historyId = list.front().id;
            LeaderboardManager* c = LeaderboardManager::instance();
            if (!c) {
                IsLoadFailed = true;
                return;
            }
            c->LoadHistoryRanks(historyId, 3, {{FirestoreQueryMethod::ORDER_DESCENDING, "value", std::nullopt}},
                                std::nullopt,
                                [load, historyId](bool f, const std::optional<std::string>&,
                                                  const engine::Value::Map& p, const SocialResult& ranks) {
                                    if (load != S().loads) return;
                                    // The answer carries the parameters of its request, and one
                                    // for a different history is refused.
                                    if (f || RowText(p, "leaderboardHistoryId") != historyId) {
                                        IsLoadFailed = true;
                                        return;
                                    }
                                    // Cleared here, after the checks, so a failed load leaves the
                                    // earlier podium in place.
                                    S().podium.clear();
                                    for (const auto& d : ranks.documents) {
                                        LeaderboardRow row = d.data;
                                        // The size before the row is added serves as its rank,
                                        // which gives 0, 1 and 2.
                                        row["rank"] = static_cast<int64_t>(S().podium.size());
                                        row["isme"] = false;
                                        S().podium.push_back(std::move(row));
                                        // Stops at three rows even if the answer holds more, as
                                        // the pop-up has three places.
                                        if (S().podium.size() == 3) break;
                                    }
                                    S().historyId = historyId;
                                    // Set once the podium is complete, because `OnEnter` takes
                                    // this flag as leave to draw. An answer with no rows also
                                    // counts as loaded, and the places then show "-".
                                    IsLoadedHistory = true;
                                    IsLoadFailed = false;
                                    engine::GameTrace::Emit(
                                        "seasonal_history_loaded",
                                        {{"history", historyId}, {"podium", static_cast<int64_t>(S().podium.size())}});
                                });
        });
}

// ---- season watch ----

void SeasonWatch::Check(const std::string& leaderboardId) {
    // Does nothing before the player is logged in and has a name and country, or without a
    // leaderboard id.
    LeaderboardManager* client = LeaderboardManager::instance();
    if (!client || !LoginManager::IsLoggedIn() || ProfileAccount::NeedToSetProfile() || leaderboardId.empty()) return;
    // The document may be a minute old in the client's cache: ask the back end.
    client->Caching->Clear(CachingKey::LEADERBOARD_GET_INFO);
    client->GetInfo(leaderboardId, [leaderboardId](bool faulted, const std::optional<std::string>&,
                                                   const engine::Value::Map&, const SocialResult& r) {
        // Returning here leaves the stored season values untouched, so the next check still
        // compares with the last season actually seen.
        if (faulted || r.documents.empty() || !r.documents[0].exists) return;
        const auto& doc = r.documents[0].data;
        if (RowText(doc, "type") != "seasonal") return;
        bool turned = false;
        int64_t number = RowInt(doc, "seasonNumber", 0);
        // A device with no stored number just records one: with nothing to compare, the first
        // check is not a new season. Later, a stored 4 against a 5 in the document is.
        if (engine::Prefs::HasKey(kLastSeasonNumber) && engine::Prefs::GetInt(kLastSeasonNumber) != number)
            turned = true;
        // Stored whether or not it changed, so one turn is not reported again at the next check.
        engine::Prefs::SetInt(kLastSeasonNumber, static_cast<int>(number));
        engine::Value::Map seasonal = MapAt(doc, "seasonal");
        // The second sign of a new season is the month in which the current one ends. A stored 3
        // against a 4 now means a turn, while 0 means that no month was stored yet. A life cycle
        // that gives no bounds leaves the decision to the season number.
        if (auto bounds = SeasonalUtils::SeasonBounds(RowText(seasonal, "lifeCycle"), SeasonalUtils::NowLocal())) {
            int month = SeasonalUtils::ToCivil(bounds->second).month;
            int last = engine::Prefs::GetInt(kLastSeasonMonth, 0);
            if (last != 0 && last != month) turned = true;
            if (last != month) engine::Prefs::SetInt(kLastSeasonMonth, month);
        }
        // Both stored values are up to date by now, so a turn seen by one sign is not announced
        // again later by the other.
        if (!turned) return;
        engine::GameTrace::Emit("seasonal_new_season", {{"leaderboard", leaderboardId}, {"season", number}});
        // The reset has to come before the load. In the other order it would wipe the failure that
        // `LoadHistory` sets at once when there is no client.
        PopupStartSeasonalLeaderboard::OnNewSeason();
        PopupStartSeasonalLeaderboard::LoadHistory(leaderboardId);
    });
}

// ---- registration ----

void ProfilePopups::Register() {
    // A second call returns at once, so the names are registered one time.
    static bool done = false;
    if (done) return;
    done = true;
    using game::LayoutBuilder;
    using game::LayoutContext;
    LayoutBuilder::RegisterComponent("SocialPopUpSetUpProfile", [](engine::GameObject* go, const nlohmann::json& f,
                                                                   LayoutContext& ctx) {
        auto* p = go->AddComponent<SocialPopUpSetUpProfile>();
        SocialPopUp::ReadBaseFields(p, f, ctx);
        // Each part is handed over through a callback under the name the layout uses. The pop-ups
        // test these fields before use, so a layout may leave parts out.
        ctx.Part<engine::InputField>(f, "nameInput", p, [p](engine::InputField* i) { p->nameInput = i; });
        ctx.Part<engine::Text>(f, "countryTxt", p, [p](engine::Text* t) { p->countryTxt = t; });
        ctx.Part<engine::Text>(f, "errorTxt", p, [p](engine::Text* t) { p->errorTxt = t; });
        ctx.Part<engine::Text>(f, "saveLabel", p, [p](engine::Text* t) { p->saveLabel = t; });
        ctx.Part<engine::Text>(f, "coinsTxt", p, [p](engine::Text* t) { p->coinsTxt = t; });
        ctx.Part<engine::GameObject>(f, "countryPrevious", p, [p](engine::GameObject* g) { p->countryPrevious = g; });
        ctx.Part<engine::GameObject>(f, "countryNext", p, [p](engine::GameObject* g) { p->countryNext = g; });
    });
    LayoutBuilder::RegisterComponent(
        "SocialPopUpUserProfile", [](engine::GameObject* go, const nlohmann::json& f, LayoutContext& ctx) {
            auto* p = go->AddComponent<SocialPopUpUserProfile>();
            SocialPopUp::ReadBaseFields(p, f, ctx);
            ctx.Part<engine::Image>(f, "avatar", p, [p](engine::Image* i) { p->avatar = i; });
            ctx.Part<engine::Image>(f, "frame", p, [p](engine::Image* i) { p->frame = i; });
            ctx.Part<engine::Text>(f, "avatarInitial", p, [p](engine::Text* t) { p->avatarInitial = t; });
            ctx.Part<engine::Text>(f, "nameTxt", p, [p](engine::Text* t) { p->nameTxt = t; });
            ctx.Part<engine::Text>(f, "countryTxt", p, [p](engine::Text* t) { p->countryTxt = t; });
            ctx.Part<engine::Text>(f, "levelTxt", p, [p](engine::Text* t) { p->levelTxt = t; });
            ctx.Part<engine::Text>(f, "statsTxt", p, [p](engine::Text* t) { p->statsTxt = t; });
            ctx.Part<engine::GameObject>(f, "editButton", p, [p](engine::GameObject* g) { p->editButton = g; });
            ctx.Read(f, "noTeamText", p->noTeamText);
            ctx.Part<engine::Text>(f, "teamTxt", p, [p](engine::Text* t) { p->teamTxt = t; });
            ctx.Part<engine::Text>(f, "joinedTxt", p, [p](engine::Text* t) { p->joinedTxt = t; });
            ctx.Part<engine::GameObject>(f, "teamBadge", p, [p](engine::GameObject* g) { p->teamBadge = g; });
            ctx.Part<engine::GameObject>(f, "noTeamBadge", p, [p](engine::GameObject* g) { p->noTeamBadge = g; });
        });
    LayoutBuilder::RegisterComponent(
        "SocialPopUpEditProfile", [](engine::GameObject* go, const nlohmann::json& f, LayoutContext& ctx) {
            auto* p = go->AddComponent<SocialPopUpEditProfile>();
            SocialPopUp::ReadBaseFields(p, f, ctx);
            ctx.Read(f, "avatarHorizontalAmount", p->avatarHorizontalAmount);
            ctx.Read(f, "frameHorizontalAmount", p->frameHorizontalAmount);
            ctx.Part<UIListViewCustom>(f, "avatarList", p, [p](UIListViewCustom* l) { p->avatarList = l; });
            ctx.Part<UIListViewCustom>(f, "frameList", p, [p](UIListViewCustom* l) { p->frameList = l; });
            ctx.Part<engine::Image>(f, "previewAvatar", p, [p](engine::Image* i) { p->previewAvatar = i; });
            ctx.Part<engine::Image>(f, "previewFrame", p, [p](engine::Image* i) { p->previewFrame = i; });
            ctx.Part<engine::Text>(f, "previewInitial", p, [p](engine::Text* t) { p->previewInitial = t; });
            ctx.Part<engine::Text>(f, "nameTxt", p, [p](engine::Text* t) { p->nameTxt = t; });
            // The layout calls this part "buttonYes", while the field it fills is `saveButton`.
            ctx.Part<engine::Button>(f, "buttonYes", p, [p](engine::Button* b) { p->saveButton = b; });
            ctx.Part<GroupViewController>(f, "tabs", p, [p](GroupViewController* g) { p->tabs = g; });
        });
    LayoutBuilder::RegisterComponent("PopupUnlockLeaderboard",
                                     [](engine::GameObject* go, const nlohmann::json& f, LayoutContext& ctx) {
                                         game::ReadGamePopupFields(go->AddComponent<PopupUnlockLeaderboard>(), f, ctx);
                                     });
    LayoutBuilder::RegisterComponent("PopupStartSeasonalLeaderboard", &PopupStartSeasonalLeaderboard::ReadLayout);
    LayoutBuilder::RegisterComponent("GPX_StatShowToolTip", &GPX_StatShowToolTip::ReadLayout);
    // Gives pairs such as "Social/SocialPopUpUserProfile" and
    // "Layouts/Social/SocialPopUpUserProfile". The first is the name that `AddTo` passes to the
    // manager, so the two places must change together.
    for (const char* name : {"SocialPopUpSetUpProfile", "SocialPopUpUserProfile", "SocialPopUpEditProfile"})
        LayoutBuilder::RegisterTemplate(std::string("Social/") + name, std::string("Layouts/Social/") + name);
    LayoutBuilder::RegisterTemplate("Popups/PopupUnlockLeaderboard", "Layouts/PopupUnlockLeaderboard");
    // The other profile screens and widgets are registered from here as well, so this one call
    // covers them.
    StateTutorialFullScreen::Register();
    StateFbGroupInvite::Register();
    RegisterProfileViewWidgets();
    RegisterProfilePickers();
    LayoutBuilder::RegisterTemplate("Popups/PopupSeasonalLeaderboardNewSeason",
                                    "Layouts/PopupSeasonalLeaderboardNewSeason");
}

// Links each pop-up type to a template name from `Register`; a type has to be added here before
// `ShowPopUp` can find its template.
void ProfilePopups::AddTo(SocialPopUpManager& manager) {
    manager.AddPopup(SocialPopUpType::SetUpProfile, "Social/SocialPopUpSetUpProfile");
    manager.AddPopup(SocialPopUpType::UserProfile, "Social/SocialPopUpUserProfile");
    manager.AddPopup(SocialPopUpType::EditProfile, "Social/SocialPopUpEditProfile");
}

void ProfilePopups::OpenSetUpProfile() {
    if (auto* kit = SocialPopUpManager::Instance()) kit->ShowPopUp(SocialPopUpType::SetUpProfile);
}

// The id is passed as a `std::string`, the type the card's `ReceiveData` looks for. An empty id
// opens the player's own card, and without a manager the call does nothing.
void ProfilePopups::OpenUserProfile(const std::string& uid) {
    if (auto* kit = SocialPopUpManager::Instance()) kit->ShowPopUp(SocialPopUpType::UserProfile, uid);
}

}  // namespace Plexa
