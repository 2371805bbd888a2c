/*
 * Draws the leaderboard screen: a row widget that turns one data row into texts and colours, and
 * the view that picks a board, loads it and lays out podium, list and pinned row. A choice of tab
 * or filter goes through `Choose` to `RefreshLeaderboardLayer`, which checks level, network,
 * profile and sign-in before `LoadBoard` pushes the score and asks for two lists. When both have
 * arrived, `DrawRows` merges and shows them; past seasons reach it through `LoadHistoryRanks`.
 * `historyIndex_` steers much of this: -1 is the running board, 0 and up an entry of `history_`.
 */
#include "game/social/profile/state_leaderboard.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/net/reachability.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/config/cheat_keys.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"
#include "game/social/client/leaderboard_manager.h"
#include "game/social/client/login_manager.h"
#include "game/social/client/plexa_utils.h"
#include "game/social/client/user_manager.h"
#include "game/social/profile/golden_name.h"
#include "game/social/profile/profile_account.h"
#include "game/social/profile/profile_items.h"
#include "game/social/profile/profile_popups.h"
#include "game/social/profile/seasonal_history_cache.h"
#include "game/social/profile/seasonal_utils.h"
#include "game/social/profile/settings/plx_setting.h"
#include "game/social/profile/social_leaderboard_manager.h"
#include "game/social/profile/tutorial_full_screen.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/screens.h"
#include "game/ui/screens/view_manager.h"

namespace Plexa {
namespace {

constexpr int kAroundCount = 10;
constexpr float kRefreshDelay = 1.1f;  // real seconds: past the client's one-second refusal of a repeat
constexpr const char* kLoading = "Loading...";
const engine::Color kMineColor{1.0f, 0.91f, 0.66f, 1.0f};
const engine::Color kRowColor{0.96f, 0.95f, 0.91f, 1.0f};
const engine::Color kClear{0, 0, 0, 0};

StateLeaderboard* g_instance = nullptr;

// Empty until a user document is loaded; `DrawRows` takes that as having no own row rather than
// matching rows without a uid.
std::string UidOfMe() { return UserManager::CurrentUser() ? ProfileAccount::Uid() : ""; }

}  // namespace

// ---- rows ----

ItemPlayerLeaderboard::ItemPlayerLeaderboard(const ItemPlayerLeaderboard& o) : Cloneable(o) {
    // The references are copied here and rebound in `Awake`, so a new text field needs a line in
    // both. The row data is not taken over from the source.
    RankTxt.CopyFrom(o.RankTxt, &o);
    NameTxt.CopyFrom(o.NameTxt, &o);
    TeamTxt.CopyFrom(o.TeamTxt, &o);
    CountryTxt.CopyFrom(o.CountryTxt, &o);
    ScoreTxt.CopyFrom(o.ScoreTxt, &o);
    Background.CopyFrom(o.Background, &o);
}

void ItemPlayerLeaderboard::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* row = go->AddComponent<ItemPlayerLeaderboard>();
    ctx.Part<engine::Text>(f, "rank", row, [row](engine::Text* t) { row->RankTxt = t; });
    ctx.Part<engine::Text>(f, "name", row, [row](engine::Text* t) { row->NameTxt = t; });
    ctx.Part<engine::Text>(f, "team", row, [row](engine::Text* t) { row->TeamTxt = t; });
    ctx.Part<engine::Text>(f, "country", row, [row](engine::Text* t) { row->CountryTxt = t; });
    ctx.Part<engine::Text>(f, "score", row, [row](engine::Text* t) { row->ScoreTxt = t; });
    row->Background = go->GetComponent<engine::Image>();
}

void ItemPlayerLeaderboard::Awake() {
    for (auto* p : {&RankTxt, &NameTxt, &TeamTxt, &CountryTxt, &ScoreTxt}) p->Rebind(this);
    Background.Rebind(this);
    if (auto* b = gameObject()->GetComponent<engine::Button>()) {
        engine::Ref<ItemPlayerLeaderboard> self(this);
        b->onClick.AddListener([self] {
            if (self) self->OnClickItem();
        });
    }
}

// The order of the tests matters: a spacer has nothing to open, and in a team row "uid" is a
// team's id, so it must leave before the player pop-ups. An empty uid passed on stands for the own
// profile, hence the last check.
void ItemPlayerLeaderboard::OnClickItem() {
    if (row.count("spacer")) return;
    std::string uid = RowText(row, "uid");
    bool mine = false;
    if (auto it = row.find("isme"); it != row.end()) it->second.TryGet(mine);
    if (row.count("team")) {
        if (!uid.empty()) SocialLeaderboardManager::GuildPort().showGuildInfo(uid);
        return;
    }
    if (mine) return ProfilePopups::OpenUserProfile("");
    if (!uid.empty()) ProfilePopups::OpenUserProfile(uid);
}

// The cast is unchecked: whatever goes into the list has to be a `LeaderboardRow`, as the items
// from `DrawRows` are.
void ItemPlayerLeaderboard::UpdateItemData(const InfinityScrollview::ItemData& data) {
    if (data) SetData(*static_cast<LeaderboardRow*>(data.get()));
}

void ItemPlayerLeaderboard::SetData(const LeaderboardRow& data) {
    // Kept whole because `OnClickItem` reads it later. Podium places and the pinned row are filled
    // again and again, so the branches below write all five texts and the background, leaving
    // nothing of the previous entry in them.
    row = data;
    // The avatar in its frame shows for players only: a spacer or a team row hides it.
    AvatarItem* avatar = gameObject()->GetComponentInChildren<AvatarItem>(true);
    FrameItem* frame = gameObject()->GetComponentInChildren<FrameItem>(true);
    const bool player = !row.count("spacer") && !row.count("team");
    if (avatar) avatar->gameObject()->SetActive(player);
    // The number is how many top rows stand above the spacer: after 50 of them it reads "TOP 50".
    if (auto it = row.find("spacer"); it != row.end()) {
        if (RankTxt) RankTxt->SetText("");
        if (NameTxt) NameTxt->SetText("TOP " + std::to_string(RowInt(row, "spacer", 0)));
        for (auto* t : {&TeamTxt, &CountryTxt, &ScoreTxt})
            if (*t) (*t)->SetText("");
        if (Background) Background->color = kClear;
        return;
    }
    // Ranks are 0-based in the data and 1-based on screen: 0 shows as "1", and a missing or
    // negative one as "--".
    int64_t rank = RowInt(row, "rank", -1);
    bool mine = false;
    if (auto it = row.find("isme"); it != row.end()) it->second.TryGet(mine);
    if (row.count("team")) {
        std::string name = RowText(row, "displayName");
        if (RankTxt) RankTxt->SetText(rank < 0 ? "--" : std::to_string(rank + 1));
        if (NameTxt) NameTxt->SetText(EscapeMarkup(name.empty() ? "Team" : name));
        GoldenNameTextHelper::SetGoldenName(NameTxt.get(), false);
        const int64_t members = RowInt(row, "countMember", 1);
        if (TeamTxt)
            TeamTxt->SetText(std::to_string(members) + "/" + std::to_string(PlxSetting::I().GuildSetting.MaxMember) +
                             " members");
        if (CountryTxt) CountryTxt->SetText(EscapeMarkup(ProfileAccount::CountryShown(RowText(row, "filterValue"))));
        if (ScoreTxt) ScoreTxt->SetText(std::to_string(RowInt(row, "value", 0)));
        if (Background) Background->color = mine ? kMineColor : kRowColor;
        return;
    }
    // The value the board is filtered by wins over the plain country field; for the own row both
    // give way to the current country below.
    std::string country = RowText(row, "filterValue");
    if (country.empty()) country = RowText(row, "country");
    engine::Value::Map more = RowMoreInfo(row);
    if (mine) {
        // The player's own entry shows the name and country he has now.
        if (std::string n = ProfileAccount::DisplayName(); !n.empty()) more["displayName"] = n;
        if (std::string c = ProfileAccount::Country(); !c.empty()) country = c;
    }
    if (RankTxt) RankTxt->SetText(rank < 0 ? "--" : std::to_string(rank + 1));
    {
        // The player's own row shows the profile he has now; others the copy pushed with their score.
        engine::Value::Map pictured = mine ? ProfileAccount::Profile() : more;
        if (avatar) avatar->CheckAndUpdateAvatar(&pictured);
        if (frame) frame->CheckAndUpdateFrame(&pictured);
    }
    LeaderboardRow named = row;
    named["moreInfo"] = more;
    if (NameTxt) NameTxt->SetText(EscapeMarkup(RowName(named)));
    bool golden = IsGoldenName(more) || (mine && IsGoldenName(ProfileAccount::Profile()));
    GoldenNameTextHelper::SetGoldenName(NameTxt.get(), golden);
    if (TeamTxt) TeamTxt->SetText(EscapeMarkup(RowText(more, "guildName")));
    if (CountryTxt) CountryTxt->SetText(EscapeMarkup(ProfileAccount::CountryShown(country)));
    // A negative rank hides the score as well, which is how an unfilled podium place comes to show
    // "--" instead of 0.
    if (ScoreTxt) ScoreTxt->SetText(rank < 0 ? "--" : std::to_string(RowInt(row, "value", 0)));
    if (Background) Background->color = mine ? kMineColor : kRowColor;
}

// ---- view ----

StateLeaderboard* StateLeaderboard::instance() { return g_instance; }

void StateLeaderboard::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* view = go->AddComponent<StateLeaderboard>();
    game::ReadGameViewFields(view, f, ctx);
    ctx.Read(f, "leaderboardPlayerID", view->leaderboardPlayerID);
    ctx.Read(f, "leaderboardSeasonalID", view->leaderboardSeasonalID);
    ctx.Read(f, "leaderboardSSLTestID", view->leaderboardSSLTestID);
    ctx.Read(f, "leaderboardTeamID", view->leaderboardTeamID);
    ctx.Read(f, "lockedText", view->lockedText);
    ctx.Read(f, "teamLockedText", view->teamLockedText);
    ctx.Part<InfinityScrollview::InfiniteScrollRect>(
        f, "list", view, [view](InfinityScrollview::InfiniteScrollRect* l) { view->list = l; });
    ctx.Part<engine::RectTransform>(f, "row", view, [view](engine::RectTransform* r) { view->rowTemplate = r; });
    ctx.Part<engine::RectTransform>(f, "spacer", view, [view](engine::RectTransform* r) { view->spacerTemplate = r; });
}

// The original id is saved once, so a later call can return to it after the test id has taken its
// place. Both `leaderboardSeasonalID` and `LeaderboardSeasonalID` get the result; the names differ
// in the first letter alone.
void StateLeaderboard::UpdateLeaderboardSSL() {
    if (leaderboardSSID_Original.empty()) leaderboardSSID_Original = leaderboardSeasonalID;
    leaderboardSeasonalID = game::CheatKeys::IsOn("CheatTestSSL") ? leaderboardSSLTestID : leaderboardSSID_Original;
    LeaderboardSeasonalID = leaderboardSeasonalID;
}

void StateLeaderboard::Awake() {
    if (!g_instance) g_instance = this;
    // The boards are made below with the chosen id: the switch counts from the next start.
    UpdateLeaderboardSSL();
    // Parts are looked up by path and may be missing; the code below tests each before use, so a
    // layout can leave some out.
    lockedLayer_ = game::FindPart<engine::GameObject>(this, "Panel/Locked");
    lockedTxt_ = game::FindPart<engine::Text>(this, "Panel/Locked/Text");
    mainLayer_ = game::FindPart<engine::GameObject>(this, "Panel/Main");
    setUpLayer_ = game::FindPart<engine::GameObject>(this, "Panel/Main/SetUp");
    statusTxt_ = game::FindPart<engine::Text>(this, "Panel/Main/Status");
    titleTxt_ = game::FindPart<engine::Text>(this, "Panel/Main/Header/Title");
    seasonTxt_ = game::FindPart<engine::Text>(this, "Panel/Main/Header/Season");
    countDownTxt_ = game::FindPart<engine::Text>(this, "Panel/Main/Header/CountDown");
    countDownLabel_ = game::FindPart<engine::GameObject>(this, "Panel/Main/Header/CountDownLabel");
    historyBar_ = game::FindPart<engine::GameObject>(this, "Panel/Main/Header/History");
    previousBtn_ = game::FindPart<engine::Button>(this, "Panel/Main/Header/History/Previous");
    nextBtn_ = game::FindPart<engine::Button>(this, "Panel/Main/Header/History/Next");
    podium_ = game::FindPart<engine::GameObject>(this, "Panel/Main/Podium");
    pinned_ = game::FindPart<ItemPlayerLeaderboard>(this, "Panel/Main/Pinned");
    header_ = game::FindPart<engine::GameObject>(this, "Panel/Main/Header");
    list_ = game::FindPart<engine::GameObject>(this, "Panel/Main/List");
    filters_ = game::FindPart<engine::GameObject>(this, "Panel/Main/Filters");
    teamFilters_ = game::FindPart<engine::GameObject>(this, "Panel/Main/TeamFilters");
    teamLocked_ = game::FindPart<engine::GameObject>(this, "Panel/Main/TeamLocked");
    teamLockedTxt_ = game::FindPart<engine::Text>(this, "Panel/Main/TeamLocked/Text");
    playersTab_ = game::FindPart<engine::Button>(this, "Panel/Main/Tabs/PlayersTab");
    teamsTab_ = game::FindPart<engine::Button>(this, "Panel/Main/Tabs/TeamsTab");
    seasonalBtn_ = game::FindPart<engine::Button>(this, "Panel/Main/Filters/Seasonal");
    worldBtn_ = game::FindPart<engine::Button>(this, "Panel/Main/Filters/World");
    countryBtn_ = game::FindPart<engine::Button>(this, "Panel/Main/Filters/Country");
    teamWorldBtn_ = game::FindPart<engine::Button>(this, "Panel/Main/TeamFilters/TeamWorld");
    teamCountryBtn_ = game::FindPart<engine::Button>(this, "Panel/Main/TeamFilters/TeamCountry");
    // A missing place still takes its slot, so the index stays equal to the 0-based rank that
    // `DrawPodium` uses.
    for (int i = 0; i < 3; ++i) {
        std::string place = "Panel/Main/Podium/Place" + std::to_string(i);
        podiumPlaces_.emplace_back(game::FindPart<ItemPlayerLeaderboard>(this, place));
        podiumGifts_[i] = game::FindPart<engine::Text>(this, place + "/Gift");
    }
    engine::Ref<StateLeaderboard> self(this);
    auto bind = [&](const char* path, std::function<void(StateLeaderboard*)> fn) {
        if (auto* b = game::FindPart<engine::Button>(this, path))
            b->onClick.AddListener([self, fn] {
                if (self) fn(self.get());
            });
    };
    bind("Panel/Main/Tabs/PlayersTab", [](StateLeaderboard* v) { v->OnPlayerButtonClick(); });
    bind("Panel/Main/Tabs/TeamsTab", [](StateLeaderboard* v) { v->OnTeamButtonClick(); });
    bind("Panel/Main/Filters/Seasonal", [](StateLeaderboard* v) { v->OnClick_SeasonalLeaderboard_Player(); });
    bind("Panel/Main/Filters/World", [](StateLeaderboard* v) { v->OnClick_GlobalLeaderboard_Player(); });
    bind("Panel/Main/Filters/Country", [](StateLeaderboard* v) { v->OnClick_LocalLeaderboard_Player(); });
    bind("Panel/Main/TeamFilters/TeamWorld", [](StateLeaderboard* v) { v->OnClick_GlobalLeaderboard_Team(); });
    bind("Panel/Main/TeamFilters/TeamCountry", [](StateLeaderboard* v) { v->OnClick_LocalLeaderboard_Team(); });
    // History runs from newest to oldest, so "previous" goes up in the index and "next" goes down.
    bind("Panel/Main/Header/History/Previous", [](StateLeaderboard* v) { v->OnPressHistoryDirection(1); });
    bind("Panel/Main/Header/History/Next", [](StateLeaderboard* v) { v->OnPressHistoryDirection(-1); });
    bind("Panel/Main/SetUp/SetUpProfile", [](StateLeaderboard*) { ProfilePopups::OpenSetUpProfile(); });
    // Without all three parts the list stays unused, while podium and pinned row are still drawn.
    // The order here matches the 0 and 1 that `DrawRows` passes to `AddItemData`: row first,
    // spacer second.
    if (list && rowTemplate && spacerTemplate) {
        list->Init({rowTemplate.get(), spacerTemplate.get()});
        listReady_ = true;
    }
    // The boards the game pushes to, in push order.
    SocialLeaderboardManager::Add(
        std::make_unique<SocialLeaderboardLayer>(LeaderboardType::PlayerLeaderboard, leaderboardPlayerID, "maximum"));
    SocialLeaderboardManager::Add(std::make_unique<SocialSeasonalLbLayer>(leaderboardSeasonalID));
    SocialLeaderboardManager::Add(
        std::make_unique<SocialLeaderboardLayer>(LeaderboardType::GuildLeaderboard, leaderboardTeamID, "last"));
    SocialLeaderboardManager::Start();
    // A new name, country or sign-in shows at once on the open board.
    auto refresh = [self](bool ok) {
        if (self && ok && self->entered_) self->ScheduleRefresh();
    };
    profileEvent_ = SocialListener::OnUpdatedProfile().Subscribe(refresh);
    // The cached lists and remembered filters go on any sign-in answer, even a failed one; the
    // refresh waits for success.
    signInEvent_ = SocialListener::OnLoggedIn().Subscribe([self, refresh](bool ok) {
        // Another account's boards are not this one's.
        if (self) self->boards_.clear();
        refresh(ok);
    });
    pushedEvent_ = SocialLeaderboardManager::OnPushSucceeded().Subscribe([self](const std::string& id) {
        // A past season does not change with a push, and a push to another board does not concern
        // the one shown.
        if (self && self->entered_ && self->historyIndex_ < 0 && id == self->BoardId()) self->ScheduleRefresh();
    });
}

void StateLeaderboard::OnDestroy() {
    SocialListener::OnUpdatedProfile().Unsubscribe(profileEvent_);
    SocialListener::OnLoggedIn().Unsubscribe(signInEvent_);
    SocialLeaderboardManager::OnPushSucceeded().Unsubscribe(pushedEvent_);
    if (g_instance == this) g_instance = nullptr;
}

void StateLeaderboard::OnEnter(bool isAnim, bool isSlide) {
    GameView::OnEnter(isAnim, isSlide);
    game::GameData::SetHaveOpenLeaderboard(true);
    entered_ = true;
    RefreshLeaderboardLayer();
}

void StateLeaderboard::FitToScreen() {
    // The board is laid out for a phone's 9:16, from the tabs' top to the pinned row's bottom; a shorter screen (a
    // tablet's 3:4) would cut the tabs at the top, so the board shrinks to fit between the top and the bottom bar.
    constexpr float kContentTop = 790, kContentBottom = -655, kBottomBar = 220;
    auto* main = mainLayer_ ? mainLayer_->GetComponent<engine::RectTransform>() : nullptr;
    if (!main) return;
    // Heights are measured from the middle, up positive. For a height of 1440 without a top bar:
    // top 720, bottom -720 + 220 = -500.
    const float h = main->rect().height;
    float top = h / 2;
    const float bottom = -h / 2 + kBottomBar;
    // The top bar, where it shows over the board, is the top.
    game::ViewManager* views = game::ViewManager::I();
    auto* bar = views && views->top
                    ? game::LayoutContext::FindIn<engine::RectTransform>(views->top->gameObject(), "Bar")
                    : nullptr;
    auto* panel = main->parent();
    if (bar && panel && bar->gameObject()->activeInHierarchy()) {
        const engine::Vector3 barBottom = bar->TransformPoint({0, bar->rect().yMin(), 0});
        top = std::min(top, panel->InverseTransformPoint(barBottom).y);
    }
    // The content spans 790 + 655 = 1445. With the 1220 units left in the example the scale is
    // about 0.844; with more than 1445 it stays 1, as the board is shrunk but not enlarged.
    const float scale = std::min(1.0f, (top - bottom) / (kContentTop - kContentBottom));
    main->SetLocalScale(scale);
    // Moves the scaled content's middle onto the middle of the free space. In the example 110 -
    // 0.844 * 67.5 is about 53, which puts the top edge at 720 and the bottom edge at -500. At
    // full scale the position returns to 0, undoing an earlier shrink.
    main->SetAnchoredPositionY(scale < 1 ? (top + bottom) / 2 - scale * (kContentTop + kContentBottom) / 2 : 0);
}

void StateLeaderboard::OnExit(bool isAnim, bool isSlide) {
    GameView::OnExit(isAnim, isSlide);
    entered_ = false;
    // The next opening starts with the running season, while the chosen tab and filter stay as
    // they were.
    historyIndex_ = -1;
}

// Several events close together end in one refresh: requests made while one is waiting are
// absorbed by it.
void StateLeaderboard::ScheduleRefresh() {
    if (refreshScheduled_) return;
    refreshScheduled_ = true;
    engine::Ref<StateLeaderboard> self(this);
    engine::Tweens::DelayedCall(
        kRefreshDelay,
        [self] {
            if (!self) return;
            // Cleared before the refresh, since that refresh may fail and need to schedule
            // another.
            self->refreshScheduled_ = false;
            if (self->entered_) self->RefreshLeaderboardLayer();
        },
        true);
}

void StateLeaderboard::SetStatus(const std::string& text) {
    if (!statusTxt_) return;
    statusTxt_->SetText(text);
    statusTxt_->gameObject()->SetActive(!text.empty());
}

// A gate that fails returns after showing its reason, and the later ones are not tried: level,
// team level, network, sign-in, profile. Loading starts past the last.
void StateLeaderboard::RefreshLeaderboardLayer() {
    FitToScreen();
    int level = SocialLeaderboardManager::LevelToShowLeaderboard();
    bool locked = game::GameData::GetCurrentDisplayLevel() < level;
    if (lockedLayer_) lockedLayer_->SetActive(locked);
    if (mainLayer_) mainLayer_->SetActive(!locked);
    if (locked) {
        if (lockedTxt_) lockedTxt_->SetText(FillTemplate(lockedText, "@level", std::to_string(level)));
        return;
    }
    // Has to run before `TeamLocked`, which switches off the two team filters that this sets.
    UpdateTabs();
    if (TeamLocked()) return;
    // With no board to draw, the status stands where the podium's places would be empty.
    auto noBoard = [this](const std::string& why) {
        if (podium_) podium_->SetActive(false);
        SetStatus(why);
    };
    if (!engine::Reachability::IsReachable()) return noBoard("No internet connection");
    bool needSetUp = ProfileAccount::NeedToSetProfile();
    if (setUpLayer_) setUpLayer_->SetActive(needSetUp);
    if (!UserManager::CurrentUser() || !LoginManager::IsLoggedIn())
        return noBoard(LoginManager::IsLoggingIn() ? "Signing in..." : "Waiting for login...");
    if (needSetUp) return noBoard("Set up your profile to join the leaderboard");
    UpdateHeader();
    if (showSeasonal_ && !teams_ && game::GameData::IsLeaderboard_Needded_Tutorial()) {
        // The first look at the season board after the unlock explains it once.
        game::GameData::SetLeaderboard_Needded_Tutorial(false);
        // The flag is already off here, so a refresh while the tutorial is open does not open it
        // twice.
        StateTutorialFullScreen::Open(StateTutorialFullScreen::TutorialType::SeasonalLb, nullptr);
    }
    if (showSeasonal_ && !teams_) {
        LoadSeasonInfo();
        // The season info is asked for again on each refresh of this board, the list of past
        // seasons just until a load has brought some.
        if (history_.empty()) LoadHistory();
    }
    // A refresh while a past season is open redraws that season instead of jumping to the running
    // one.
    if (showSeasonal_ && historyIndex_ >= 0) return LoadHistoryRanks(historyIndex_);
    LoadBoard();
}

// The three flags are set first because `BoardId` and the refresh depend on them. Any choice
// leaves the past seasons and returns to the running one.
void StateLeaderboard::Choose(bool teams, bool seasonal, bool country) {
    teams_ = teams;
    showSeasonal_ = seasonal;
    country_ = country;
    // The players' tab remembers its board, each board its own filter, for the next time they are chosen.
    if (!teams) lastSeasonal_ = seasonal;
    if (!seasonal) boards_[BoardId()].lastFilter = country;
    historyIndex_ = -1;
    RefreshLeaderboardLayer();
}

// The seasonal board has no country filter, so the remembered one applies just when the level
// board was last open: Country, then Teams, then Players ends on Country again.
void StateLeaderboard::OnPlayerButtonClick() {
    Choose(false, lastSeasonal_, !lastSeasonal_ && LastFilterOf(leaderboardPlayerID));
}
void StateLeaderboard::OnTeamButtonClick() { Choose(true, false, LastFilterOf(leaderboardTeamID)); }

bool StateLeaderboard::LastFilterOf(const std::string& boardId) const {
    auto it = boards_.find(boardId);
    return it != boards_.end() && it->second.lastFilter;
}
void StateLeaderboard::OnClick_SeasonalLeaderboard_Player() { Choose(false, true, false); }
void StateLeaderboard::OnClick_GlobalLeaderboard_Player() { Choose(false, false, false); }
void StateLeaderboard::OnClick_LocalLeaderboard_Player() { Choose(false, false, true); }
void StateLeaderboard::OnClick_GlobalLeaderboard_Team() { Choose(true, false, false); }
void StateLeaderboard::OnClick_LocalLeaderboard_Team() { Choose(true, false, true); }

// Tells whether asking for the ranks around the team makes sense. The filtered list holds the
// player's country, so a team from another one has no place in it: team "FR", player "DE" gives
// false.
bool StateLeaderboard::CanGetGuildAroundRank(bool isFilter) {
    const LeaderboardGuildPort& guild = SocialLeaderboardManager::GuildPort();
    if (guild.guildId().empty()) return false;
    if (!isFilter) return true;
    std::string teamCountry = guild.guildCountry();
    return !teamCountry.empty() && teamCountry == ProfileAccount::Country();
}

// The button of the current choice is made unclickable. On the level board filtered by country,
// World and Seasonal can be tapped and Country cannot.
void StateLeaderboard::UpdateTabs() {
    if (filters_) filters_->SetActive(!teams_);
    if (teamFilters_) teamFilters_->SetActive(teams_);
    if (playersTab_) playersTab_->SetInteractable(teams_);
    if (teamsTab_) teamsTab_->SetInteractable(!teams_);
    if (seasonalBtn_) seasonalBtn_->SetInteractable(teams_ || !showSeasonal_);
    if (worldBtn_) worldBtn_->SetInteractable(teams_ || showSeasonal_ || country_);
    if (countryBtn_) countryBtn_->SetInteractable(teams_ || showSeasonal_ || !country_);
    if (teamWorldBtn_) teamWorldBtn_->SetInteractable(!teams_ || country_);
    if (teamCountryBtn_) teamCountryBtn_->SetInteractable(!teams_ || !country_);
    // The country filters name the player's country.
    std::string country = ProfileAccount::Country();
    std::string label = country.empty() ? "Country" : EscapeMarkup(PlxCountry::GetNameByCode(country));
    for (engine::Button* b : {countryBtn_.get(), teamCountryBtn_.get()})
        if (b)
            if (auto* t = game::FindPart<engine::Text>(b, "Label")) t->SetText(label);
}

// More than a question: it also shows or hides header, list, podium and team lock, so it has to
// run on a refresh even when the players' tab is open.
bool StateLeaderboard::TeamLocked() {
    int level = PlxSetting::I().GuildSetting.LevelToShowGuild;
    bool locked = teams_ && game::GameData::GetCurrentDisplayLevel() < level;
    for (engine::GameObject* g : {header_.get(), list_.get(), podium_.get()})
        if (g) g->SetActive(!locked && (g != podium_.get() || (showSeasonal_ && !teams_)));
    // No draw follows on a locked tab, so a pinned row from the previous board would otherwise
    // stay.
    if (locked && pinned_) pinned_->gameObject()->SetActive(false);
    if (teamLocked_) teamLocked_->SetActive(locked);
    if (teamLockedTxt_ && locked)
        teamLockedTxt_->SetText(FillTemplate(teamLockedText, "@level", std::to_string(level)));
    if (teamWorldBtn_ && locked) teamWorldBtn_->SetInteractable(false);
    if (teamCountryBtn_ && locked) teamCountryBtn_->SetInteractable(false);
    if (locked) SetStatus("");
    return locked;
}

void StateLeaderboard::LoadBoard() {
    LeaderboardManager* client = LeaderboardManager::instance();
    if (!client) return;
    std::string id = BoardId();
    // A push of this board first (the manager decides whether one is due); the lists follow.
    SocialLeaderboardLayer* board = SocialLeaderboardManager::FindLeaderboardWithID(id);
    if (board && board->isPushingScoreToLeaderboard)
        SetStatus("Pushing score to leaderboard");
    else
        SetStatus(kLoading);
    // Taken once and captured by the answers, so they fill the entry of the board and filter they
    // were asked for. The entry is emptied first; a half-filled one from an earlier load would
    // complete too soon.
    const std::string key = PendingKey();
    pending_[key] = Pending{};
    // Another board or filter than the rows on screen: its own last lists show until the answer comes.
    if (historyIndex_ < 0 && shownKey_ != key)
        if (auto b = boards_.find(id); b != boards_.end())
            if (auto l = b->second.lists.find(country_); l != b->second.lists.end())
                DrawRows(l->second.first, l->second.second, true);
    // Each load gets a new number, and answers carrying an older one are ignored. Tap World (4)
    // and then Country (5): what still comes in for 4 is dropped.
    int generation = ++generation_;
    engine::Ref<StateLeaderboard> self(this);
    auto arrived = [self, key, generation](bool top, bool faulted, const SocialResult& r) {
        if (!self || generation != self->generation_) return;
        Pending& p = self->pending_[key];
        if (faulted) {
            // A refusal is often the client's one-second guard against a repeat of the same request (a refresh
            // and a tap close together): one more try after it, then the error.
            if (self->faultRetries_ < 1) {
                // The count covers both requests and goes back to 0 when both lists have arrived,
                // so a lasting failure ends after one retry instead of repeating every 1.1
                // seconds.
                ++self->faultRetries_;
                self->ScheduleRefresh();
                return;
            }
            // Rows already on screen stay, and the error is kept to the case where there is
            // nothing to see.
            return self->SetStatus(self->shown_.empty() ? "Could not load the leaderboard" : "");
        }
        // A missing list counts as an empty one that has arrived; otherwise the pair would not
        // become complete.
        const engine::Value* list = r.value.Find(top ? "topRanks" : "aroundPlayers");
        LeaderboardRows rows = list ? RowsFromValue(*list) : LeaderboardRows{};
        (top ? p.topRows : p.aroundRows) = std::move(rows);
        (top ? p.top : p.around) = true;
        // The answers may come in either order; the draw waits for the second, as the merge needs
        // both.
        if (p.top && p.around) {
            self->faultRetries_ = 0;
            self->DrawRunning();
        }
    };
    // The country filter: the top of the player's country (the whole board without one), and the ranks around
    // among that country's entries.
    const std::string country = ProfileAccount::Country();
    // Without a known country the filter falls back to the whole board. This and `teams` are
    // copied into `load`, which may run after the player has tapped something else.
    const bool filtered = country_ && !country.empty();
    const bool teams = teams_;
    auto load = [client, id, arrived, filtered, country, teams] {
        client->GetTopRanks(id, filtered ? country : "all",
                            [arrived](bool f, const std::optional<std::string>&, const engine::Value::Map&,
                                      const SocialResult& r) { arrived(true, f, r); });
        // Stands in for the request that is not sent: an empty answer keeps the count of two
        // intact.
        if (teams && !CanGetGuildAroundRank(filtered)) return arrived(false, false, SocialResult{});
        std::string uid = teams ? SocialLeaderboardManager::GuildPort().guildId() : "";
        client->GetAroundRanks(id, kAroundCount, uid, filtered,
                               [arrived](bool f, const std::optional<std::string>&, const engine::Value::Map&,
                                         const SocialResult& r) { arrived(false, f, r); });
    };
    // The lists are loaded whatever the push answers, sent or not. Loading after it lets the ranks
    // include a score just pushed.
    if (board)
        board->PushScore(false, [load](bool) { load(); });
    else
        load();
}

void StateLeaderboard::DrawRunning() {
    Pending& p = pending_[PendingKey()];
    // Kept per board and filter, so that `LoadBoard` has something to show at once when the player
    // comes back to this choice.
    boards_[BoardId()].lists[country_] = {p.topRows, p.aroundRows};
    DrawRows(p.topRows, p.aroundRows, true);
}

// Rebuilds what is on screen from two lists in rank order. `shown_` gets the rows of both parts,
// podium included; `items_` gets what goes into the scrolling list. With `running` false the rows
// are a past season's, and `historyIndex_` must point at it because the trace below reads its id.
void StateLeaderboard::DrawRows(const LeaderboardRows& topIn, const LeaderboardRows& aroundIn, bool running) {
    SetStatus("");
    std::string me = teams_ ? SocialLeaderboardManager::GuildPort().guildId() : UidOfMe();
    MergedRanks merged = DemoExtension::MergeRanks(topIn, aroundIn);
    shown_.clear();
    // Empty for a past season, so it differs from the running board's key and the way back can
    // draw the cached lists.
    shownKey_ = running ? PendingKey() : std::string();
    items_.clear();
    if (listReady_) list->DestroyAllItem();
    LeaderboardRow mine;
    bool haveMine = false, mineInTop = false;
    // Takes the row by value, as it is stamped with the rank, team and own-row marks that the
    // widgets read later.
    auto add = [&](LeaderboardRow row, int64_t rank, bool podiumAllowed) {
        row["rank"] = rank;
        if (teams_) row["team"] = true;
        bool isme = !me.empty() && RowText(row, "uid") == me;
        row["isme"] = isme;
        if (isme) {
            mine = row;
            haveMine = true;
        }
        shown_.push_back(row);
        // The list then begins at the fourth place, while `shown_` still holds the first three for
        // `DrawPodium`.
        if (podiumAllowed && showSeasonal_ && !teams_ && rank < 3) return;  // drawn on the podium
        auto item = std::make_shared<LeaderboardRow>(row);
        items_.push_back(item);
        if (listReady_) list->AddItemData(item, 0, 0);
    };
    for (size_t i = 0; i < merged.top.size(); ++i) add(*merged.top[i].row, static_cast<int64_t>(i), true);
    mineInTop = haveMine;
    // Must come before the rows around join `shown_`: with two top rows a neighbour would
    // otherwise land on the third step.
    DrawPodium(shown_, running);
    // An own row within the top makes the neighbours needless. Otherwise 50 top rows and a place
    // at 120 give ranks 1 to 50, the "TOP 50" spacer and then the neighbours; without top rows the
    // spacer is left out.
    if (!mineInTop && !merged.around.empty()) {
        if (!merged.top.empty()) {
            auto spacer =
                std::make_shared<LeaderboardRow>(LeaderboardRow{{"spacer", static_cast<int64_t>(merged.top.size())}});
            items_.push_back(spacer);
            if (listReady_) list->AddItemData(spacer, 1, 0);
        }
        for (const RankedRow& r : merged.around) add(*r.row, r.currentRank, false);
    }
    if (pinned_) {
        pinned_->gameObject()->SetActive(haveMine);
        if (haveMine) pinned_->SetData(mine);
    }
    // 1-based for the trace, 0 when the player has no row.
    int64_t myRank = haveMine ? RowInt(mine, "rank", -1) + 1 : 0;
    engine::GameTrace::Emit("leaderboard_shown", {{"board", BoardId()},
                                                  {"filter", country_ ? "country" : "all"},
                                                  {"rows", static_cast<int64_t>(shown_.size())},
                                                  {"myRank", myRank},
                                                  {"season", running ? "running" : history_[historyIndex_].id}});
}

void StateLeaderboard::DrawPodium(const LeaderboardRows& rows, bool running) {
    const bool seasonal = showSeasonal_ && !teams_;
    if (podium_) podium_->SetActive(seasonal);
    if (!seasonal) return;
    const std::vector<SeasonalGiftRange>* ranges = &gifts_;
    std::vector<SeasonalGiftRange> past;
    if (!running && historyIndex_ >= 0 && historyIndex_ < static_cast<int>(history_.size())) {
        // A finished season shows its own gifts (chests closed).
        past = GiftRangesOf(history_[historyIndex_].seasonal);
        ranges = &past;
    }
    // With fewer than three rows a place is filled with rank -1, which `SetData` shows as "--" for
    // rank and score.
    for (int i = 0; i < 3; ++i) {
        ItemPlayerLeaderboard* place = podiumPlaces_[i].get();
        if (!place) continue;
        if (i < static_cast<int>(rows.size()))
            place->SetData(rows[i]);
        else
            place->SetData({{"rank", -1}, {"displayName", "-"}});
        if (podiumGifts_[i]) podiumGifts_[i]->SetText(GiftTextAt(*ranges, i));
    }
}

void StateLeaderboard::UpdateHeader() {
    if (titleTxt_) titleTxt_->SetText(teams_ ? "Teams" : showSeasonal_ ? "Season" : "Players");
    if (historyBar_) historyBar_->SetActive(showSeasonal_ && !history_.empty());
    // With three past seasons the index runs from 0 to 2: this button shows at -1, 0 and 1 and
    // goes at 2. The next one shows from 0 up, as 0 still leads back to the running season.
    if (previousBtn_) previousBtn_->gameObject()->SetActive(historyIndex_ + 1 < static_cast<int>(history_.size()));
    if (nextBtn_) nextBtn_->gameObject()->SetActive(historyIndex_ >= 0);
    if (seasonTxt_) {
        std::string label;
        if (showSeasonal_ && historyIndex_ >= 0) {
            const SeasonalHistory& h = history_[historyIndex_];
            // Past bounds are shifted by the device's offset; the running ones were worked out
            // from `NowLocal` and are shown as they are.
            int64_t off = SeasonalUtils::DeviceOffsetSeconds();
            label = SeasonalUtils::CalculateTimeToDisplay(h.startTime + off, h.endTime + off);
        } else if (showSeasonal_ && seasonEnd_ > 0) {
            label = SeasonalUtils::CalculateTimeToDisplay(seasonStart_, seasonEnd_);
        }
        seasonTxt_->SetText(label);
    }
    // The count-down (its own component) shows for the running season only.
    const bool counting = showSeasonal_ && historyIndex_ < 0 && seasonEnd_ > 0;
    if (countDownTxt_) countDownTxt_->gameObject()->SetActive(counting);
    if (countDownLabel_) countDownLabel_->SetActive(counting);
}

void StateLeaderboard::LoadSeasonInfo() {
    LeaderboardManager* client = LeaderboardManager::instance();
    if (!client) return;
    engine::Ref<StateLeaderboard> self(this);
    client->GetInfo(leaderboardSeasonalID, [self](bool faulted, const std::optional<std::string>&,
                                                  const engine::Value::Map&, const SocialResult& r) {
        if (!self) return;
        // `documents[0]` may be touched only after the list is known not to be empty, so the order
        // of the tests counts. On a failure the gifts and bounds of the last good answer stay.
        if (faulted || r.documents.empty() || !r.documents[0].exists ||
            RowText(r.documents[0].data, "type") != "seasonal") {
            engine::Log::Warning("StateLeaderboard: the seasonal board's document is missing or not seasonal");
            return;
        }
        const auto& doc = r.documents[0].data;
        engine::Value::Map seasonal;
        if (auto it = doc.find("seasonal"); it != doc.end() && it->second.AsMap()) seasonal = *it->second.AsMap();
        self->gifts_ = GiftRangesOf(seasonal);
        self->lifeCycle_ = RowText(seasonal, "lifeCycle");
        bool processing = false;
        // Missing counts as false. While it is true, `LoadHistoryRanks` keeps past ranks out of
        // the stored cache.
        if (auto it = doc.find("onProcessing"); it != doc.end()) it->second.TryGet(processing);
        self->onProcessing_ = processing;
        if (auto* board = dynamic_cast<SocialSeasonalLbLayer*>(
                SocialLeaderboardManager::FindLeaderboardWithID(self->leaderboardSeasonalID)))
            board->SetSeasonNumber(RowInt(doc, "seasonNumber", 0));
        // No bounds for the life cycle leaves the earlier ones in place, and a zero `seasonEnd_`
        // keeps the count-down hidden.
        if (auto bounds = SeasonalUtils::SeasonBounds(self->lifeCycle_, SeasonalUtils::NowLocal())) {
            self->seasonStart_ = bounds->first;
            self->seasonEnd_ = bounds->second;
            SeasonalUtils::RememberSeasonEnd(self->seasonEnd_);
        }
        // The header was drawn before this answer came, so season label and count-down are filled
        // in now.
        self->UpdateHeader();
    });
}

void StateLeaderboard::LoadHistory() {
    LeaderboardManager* client = LeaderboardManager::instance();
    if (!client) return;
    engine::Ref<StateLeaderboard> self(this);
    client->LoadHistory(
        leaderboardSeasonalID, -1, {{FirestoreQueryMethod::ORDER_DESCENDING, "startTime", std::nullopt}}, std::nullopt,
        [self](bool faulted, const std::optional<std::string>&, const engine::Value::Map&, const SocialResult& r) {
            if (!self || faulted) return;
            // Each successful load replaces the list: no season twice, no stale podium.
            self->history_ = HistoriesOf(r.documents);
            self->UpdateHeader();
        });
}

void StateLeaderboard::OnPressHistoryDirection(int direction) {
    int k = historyIndex_ + direction;
    // Stops at both ends: with three seasons -1 and 2 are the limits, and a step to -2 or 3
    // changes nothing.
    if (k < -1 || k >= static_cast<int>(history_.size())) return;
    historyIndex_ = k;
    UpdateHeader();
    if (k < 0) return RefreshLeaderboardLayer();
    LoadHistoryRanks(k);
}

void StateLeaderboard::LoadHistoryRanks(int index) {
    // Copied, because `history_` may be replaced while the request is on its way; the id still
    // names the right season then.
    const std::string id = history_[index].id;
    // Three sources are tried in turn: this view's memory, the stored cache, the back end. A past
    // season comes without a list of ranks around, hence the empty second one.
    if (auto it = historyRows_.find(id); it != historyRows_.end()) return DrawRows(it->second, {}, false);
    if (auto cached = SeasonalHistoryCache::Load(leaderboardSeasonalID, id)) {
        historyRows_[id] = *cached;
        return DrawRows(*cached, {}, false);
    }
    LeaderboardManager* client = LeaderboardManager::instance();
    if (!client) return;
    SetStatus(kLoading);
    engine::Ref<StateLeaderboard> self(this);
    client->LoadHistoryRanks(
        id, -1, {{FirestoreQueryMethod::ORDER_DESCENDING, "value", std::nullopt}}, std::nullopt,
        [self, id](bool faulted, const std::optional<std::string>&, const engine::Value::Map& p,
                   const SocialResult& r) {
            if (!self || faulted) return;
            if (RowText(p, "leaderboardHistoryId") != id) return;
            LeaderboardRows rows;
            // The order of arrival is the ranking, since the request sorts by "value" from high to
            // low and `DrawRows` takes the position as rank.
            for (const auto& d : r.documents) rows.push_back(d.data);
            self->historyRows_[id] = rows;
            // An empty result, or one read while the board is processing, stays in this view's
            // memory and is not stored.
            if (!rows.empty() && !self->onProcessing_)
                SeasonalHistoryCache::Save(self->leaderboardSeasonalID, id, rows);
            int k = self->historyIndex_;
            // The player may have paged on meanwhile; then the rows are kept for later and the
            // screen is left alone.
            if (k >= 0 && k < static_cast<int>(self->history_.size()) && self->history_[k].id == id)
                self->DrawRows(rows, {}, false);
        });
}

}  // namespace Plexa
