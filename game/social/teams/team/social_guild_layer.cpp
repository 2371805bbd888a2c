/*
 * Drives the Team tab: the team list with search, the create and edit forms, and the screen that
 * switches between the locked, offline, no-team and in-team panels. Entering the tab hands the
 * layer to SocialGuildManager, which shows it; the layer then picks a panel from the player's
 * level, login and team. List pages are requested through GuildManager and come back through
 * RefreshTeamView, which stores the page and its cursor before the rows are drawn. The forms check
 * input and gold locally, then pass the request on without charging anything here. The layer's
 * Update also runs the toasts, the delayed join notice and the recovery after a lost connection.
 */
#include "game/social/teams/team/social_guild_layer.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/net/reachability.h"
#include "engine/tools/game_trace.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/data/game_data.h"
#include "game/data/plexa_data.h"
#include "game/home/state_home.h"
#include "game/social/client/firebase_manager.h"
#include "game/social/client/guild_manager.h"
#include "game/social/client/user_manager.h"
#include "game/social/profile/account/social_account_data.h"
#include "game/social/profile/account/social_login.h"
#include "game/social/profile/popups/social_pop_up.h"
#include "game/social/profile/settings/plx_setting.h"
#include "game/social/teams/social_guild_manager.h"
#include "game/social/teams/team/team_rows.h"
#include "game/social/teams/team_chat_port.h"
#include "game/ui/screens/screens.h"
#include "game/ui/screens/view_manager.h"
#include "game/ui/widgets/infinite_scroll_rect.h"

namespace Plexa {

namespace {

constexpr float kNoticeSeconds = 3;

const PlxGuildSetting& Settings() { return PlxSetting::I().GuildSetting; }
int GameLevel() { return IPlexaData::Delegate ? IPlexaData::Delegate->UserLevel() : 0; }
int GameGold() { return IPlexaData::Delegate ? IPlexaData::Delegate->UserGold() : 0; }

template <typename T>
T* Find(engine::Component* c, const std::string& path) {
    return game::LayoutContext::FindIn<T>(c->gameObject(), path);
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

void OnClick(engine::Component* owner, const std::string& path, std::function<void()> handler) {
    if (auto* b = Find<engine::Button>(owner, path)) b->onClick.AddListener(std::move(handler));
}

// Accepts a text only if all of it is one int: "12" gives 12, while "12a" stops before the end, "
// 12" and "+5" are not skipped over by from_chars, and a number too big for int sets an error.
// Those cases and an empty text give no value; "-3" is read as -3, so callers do their own range
// checks.
std::optional<int> ParseWhole(const std::string& text) {
    int v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    return v;
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    // A text of nothing but blanks has no first character to keep; without this return, substr
    // would be called with npos and throw.
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Characters of a UTF-8 text.
size_t CharCount(const std::string& s) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts code
    // points: "é" is the bytes C3 A9, of which only C3 counts, giving 1. The length limits on
    // names and searches therefore treat accented letters like plain ones.
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// A toast: shown for a few seconds of real time.
struct Toasts {
    static void Show(const engine::Ref<engine::GameObject>& go) {
        if (!go) return;
        go->SetActive(true);
        // The object waits in the shared list until Tick, called from the team layer's Update, has
        // used up its seconds.
        List().push_back({go, kNoticeSeconds});
    }
    // Unscaled time is used, so a toast still runs out while game time is slowed or paused. The
    // reference is tested again because the object may have gone since Show.
    static void Tick() {
        auto& l = List();
        for (auto& t : l) {
            t.second -= engine::Time::unscaledDeltaTime;
            if (t.second < 0 && t.first) t.first->SetActive(false);
        }
        // Uses the same test as the hiding above, so an entry is dropped in the very pass that
        // hides its object.
        std::erase_if(l, [](const auto& t) { return t.second < 0; });
    }
    // A function-local static: one list serves the toasts of both the team list and the forms, and
    // it is created at first use.
    static std::vector<std::pair<engine::Ref<engine::GameObject>, float>>& List() {
        static std::vector<std::pair<engine::Ref<engine::GameObject>, float>> l;
        return l;
    }
};

}  // namespace

// ---- view bases ----

void CustomViewCanvas::Show() {
    IsShow = true;
    gameObject()->SetActive(true);
}

void CustomViewCanvas::Hide() {
    IsShow = false;
    gameObject()->SetActive(false);
}

// ---- team list ----

void TeamsView::Awake() {
    infiniteScroll = Find<InfinityScrollview::InfiniteScrollRect>(this, "List");
    rowTemplate = Find<engine::RectTransform>(this, "RowTemplate");
    inputFieldSearch = Find<engine::InputField>(this, "SearchInput");
    noInternetLayer = Find<engine::GameObject>(this, "NoInternet");
    noticeSearch = Find<engine::GameObject>(this, "NoticeSearch");
    engine::Ref<TeamsView> self(this);
    OnClick(this, "Search", [self] {
        if (self) self->OnClickSearch();
    });
    // Clearing the search field brings the suggested teams back; ShowSuggestGuild does nothing if
    // they are the current list already.
    if (inputFieldSearch)
        inputFieldSearch->onEndEdit.AddListener([self](const std::string& text) {
            if (self && text.empty()) self->ShowSuggestGuild();
        });
}

// Sets up the scroll list once, and only when both the list and its row template were found. Show,
// RefreshUIListGuild and ShowSearchResult call it first, so rows are not added to a list that has
// not been set up.
void TeamsView::EnsureInit() {
    if (init_ || !infiniteScroll || !rowTemplate) return;
    infiniteScroll->Init({rowTemplate.get()});
    init_ = true;
}

int TeamsView::RowCount() const { return infiniteScroll ? infiniteScroll->ListItemElementCount() : 0; }

void TeamsView::Show() {
    EnsureInit();
    CustomViewCanvas::Show();
    // A list that already has rows is kept as it is, with its scroll position and search result.
    // An empty one is asked for again, and the flag must be cleared first or ShowSuggestGuild
    // would return at once.
    if (RowCount() == 0) {
        isShowSuggest_ = false;
        ShowSuggestGuild();
    }
}

void TeamsView::Update() {
    // A frame countdown for the next page, idle when negative. Set to 1, it drops to 0 in the next
    // Update, and the Update after that finds 0, loads and leaves -1. The first test also stops
    // the decrement once idle.
    if (loadMoreInFrames_ >= 0 && loadMoreInFrames_-- == 0) LoadGuildList();
    if (!infiniteScroll) return;
    float y = infiniteScroll->verticalNormalizedPosition();
    // The position is polled, and the handler runs only when it has moved, so a list at rest near
    // its end does not keep asking.
    if (y != lastScroll_) {
        lastScroll_ = y;
        OnChangeValueScrollRect(y);
    }
}

// Starts the suggested list from its first page. isShowSuggest_ guards against a second start
// while that list is current, so callers that want a forced reload clear it first.
void TeamsView::ShowSuggestGuild() {
    if (isShowSuggest_) return;
    isShowSuggest_ = true;
    if (infiniteScroll) {
        infiniteScroll->DestroyAllItem();
        infiniteScroll->ResetContent();
    }
    // LastData is the cursor handed to the query; left set, the emptied list would go on from the
    // old page instead of the top. The two flags below reopen paging that a search or the last
    // page had closed.
    LastData.reset();
    isLoading = false;
    stopLoadMore = false;
    if (layer) layer->ShowLoading("Loading...");
    LoadGuildList();
}

void TeamsView::LoadGuildList() {
    GuildManager* guilds = GuildManager::instance();
    if (!guilds) {
        // With no client no answer will come, so the loading panel put up by ShowSuggestGuild has
        // to be taken down here.
        if (layer) layer->HideLoading();
        return;
    }
    const int maxMember = Settings().MaxMember;
    // Asks for ten teams after the cursor, those with a free place only, fullest first. With a
    // maximum of 30, a team of 29 comes before one of 12, and a team of 30 is left out.
    guilds->LoadGuildList(
        10,
        {FirestoreQueryParameter::Where(FirestoreQueryMethod::LESS, "privateData.memberCount", maxMember),
         {FirestoreQueryMethod::ORDER_DESCENDING, std::string("privateData.memberCount"), {}}},
        LastData);
}

// Uses infiniteScroll without a test, so callers must have checked it. The click handler works
// from the row it is given, not from the team captured here, and does nothing if that row holds no
// data.
void TeamsView::AddRow(const GuildInfoAdvance& team) {
    engine::Ref<TeamsView> self(this);
    auto data = std::make_shared<ItemGuild::ItemGuildData>(team, Settings().MaxMember, [](ItemGuild* row) {
        if (row && row->Data)
            if (auto* kit = SocialPopUpManager::Instance())
                kit->ShowPopUp(SocialPopUpType::GuildInfor, row->Data->info);
    });
    infiniteScroll->AddItemData(data, 0, 0);
}

// Appends the stored page below the rows already there; clearing is the job of ShowSuggestGuild
// and ShowSearchResult. Nothing is drawn below the unlock level or without a logged-in user.
void TeamsView::RefreshUIListGuild() {
    if (GameLevel() < Settings().LevelToShowGuild || !UserManager::CurrentUser() || !FirebaseManager::IsLoggedIn())
        return;
    EnsureInit();
    if (!infiniteScroll) return;
    for (const auto& team : guildListAdvance_) AddRow(team);
    engine::GameTrace::Emit("team_list_shown", {{"rows", RowCount()}});
}

// Ends paging for the current list. It stays ended until ShowSuggestGuild starts the list afresh.
void TeamsView::StopLoadMore() {
    engine::Log::Info("Stop Load More!");
    isLoading = false;
    stopLoadMore = true;
}

void TeamsView::OnChangeValueScrollRect(float normalizedY) {
    int rows = RowCount();
    // The test for zero rows also protects the division by rows below.
    if (stopLoadMore || rows == 0) return;
    if (normalizedY < static_cast<float>(4 / rows) && !isLoading) {
        // Set at once, though the load comes some frames later, so further scrolling in between
        // does not ask for the same page twice.
        isLoading = true;
        loadMoreInFrames_ = 1;
    }
}

// Tells whether the text may be searched: three characters or more, so "ab" is refused with a
// notice and "abc" passes. An empty text over an empty list loads the suggestions instead of
// complaining.
bool TeamsView::CheckSearch() {
    std::string text = inputFieldSearch ? inputFieldSearch->text() : "";
    if (text.empty() && RowCount() == 0) {
        isShowSuggest_ = false;
        ShowSuggestGuild();
        return false;
    }
    if (CharCount(text) > 2) return true;
    Toasts::Show(noticeSearch);
    return false;
}

void TeamsView::OnClickSearch() {
    std::string text = inputFieldSearch ? inputFieldSearch->text() : "";
    if (text.empty()) {
        // Searching with an empty field reloads the suggestions even if they are showing, hence
        // the cleared flag.
        isShowSuggest_ = false;
        return ShowSuggestGuild();
    }
    if (!CheckSearch()) return;
    if (!SocialLoginButtonManager::HasInternet()) return SetActive(noInternetLayer, true);
    SetActive(noInternetLayer, false);
    if (IPlexaData::Delegate) IPlexaData::Delegate->TrackEvent("social_guild_search", nullptr);
    SocialGuildManager* manager = SocialGuildManager::instance();
    if (!manager) return;
    engine::Ref<TeamsView> self(this);
    manager->SearchGuild(text, [self](bool ok, std::vector<GuildInfoAdvance> found) {
        // A failed search leaves the present list untouched. The reference is tested because the
        // view may be gone when the answer comes.
        if (self && ok) self->ShowSearchResult(found);
    });
}

void TeamsView::ShowSearchResult(const std::vector<GuildInfoAdvance>& found) {
    // The suggestions are no longer the current list, so emptying the search field can bring them
    // back.
    isShowSuggest_ = false;
    EnsureInit();
    if (!infiniteScroll) return;
    infiniteScroll->DestroyAllItem();
    infiniteScroll->ResetContent();
    // No paging over a search result.
    stopLoadMore = true;
    // The player's own team is left out of the result.
    std::string mine = SocialAccountData::GuildId().value_or("");
    for (const auto& team : found)
        if (team.id != mine) AddRow(team);
    engine::GameTrace::Emit("team_search_shown", {{"rows", RowCount()}});
}

// ---- create form ----

void CreateView::Awake() {
    textFieldName = Find<engine::InputField>(this, "NameInput");
    textFieldDescription = Find<engine::InputField>(this, "DescriptionInput");
    textFieldLevelRequire = Find<engine::InputField>(this, "LevelInput");
    imageBadge = Find<engine::Image>(this, "Badge");
    textPriceCreate = Find<engine::Text>(this, "CreateTeam/Price");
    noInternetLayer = Find<engine::GameObject>(this, "NoInternet");
    noticeName = Find<engine::GameObject>(this, "NoticeName");
    noticeGold = Find<engine::GameObject>(this, "NoticeGold");
    engine::Ref<CreateView> self(this);
    OnClick(this, "CreateTeam", [self] {
        if (self) self->OnClickButtonCreate();
    });
    OnClick(this, "LevelLeft", [self] {
        if (self) self->OnClickLeftArrow();
    });
    OnClick(this, "LevelRight", [self] {
        if (self) self->OnClickRightArrow();
    });
    OnClick(this, "Badge", [self] {
        if (self) self->OpenPopupBrowse();
    });
    if (textFieldLevelRequire)
        textFieldLevelRequire->onEndEdit.AddListener([self](const std::string& t) {
            if (self) self->CheckEndEditLevelRequire(t);
        });
    if (textFieldName) {
        // Typing is capped at the same limit that CheckName accepts.
        textFieldName->characterLimit = Settings().GuildNameLimit;
        textFieldName->onEndEdit.AddListener([self](const std::string& t) {
            if (self) self->OnEndEditName(t);
        });
    }
}

void CreateView::SetBadge(const std::string& id) {
    const PlxBadge* badge = Settings().GetBadgeByID(id, false);
    // A badge id missing from the settings is kept as it is, so a team's stored badge is not
    // swapped for another one just by being shown.
    badgeId = badge ? badge->Id : id;
    ShowBadge(imageBadge.get(), badgeId);
}

// Resets the form to its defaults each time it opens. The fields are written without notification,
// so the end-edit handlers do not run on these values. PopupEditGuild::Show builds on this and
// then overwrites part of it.
void CreateView::Show() {
    CustomViewCanvas::Show();
    PriceCreate = Settings().PriceCreateGuild;
    SetBadge(Settings().Badges.empty() ? "0" : Settings().Badges.front().Id);
    levelRequire = Settings().LevelToShowGuild;
    WriteLevelField(levelRequire);
    if (textPriceCreate) textPriceCreate->SetText(std::to_string(PriceCreate));
    if (textFieldName) textFieldName->SetTextWithoutNotify("");
    if (textFieldDescription) textFieldDescription->SetTextWithoutNotify("");
}

void CreateView::OnEndEditName(const std::string& text) {
    guildName = Trim(text);
    // Written back only if trimming changed something, and without notification, so this handler
    // is not set off by its own write.
    if (textFieldName && textFieldName->text() != guildName) textFieldName->SetTextWithoutNotify(guildName);
}

int CreateView::ReadLevelField(int fallback) const {
    auto v = textFieldLevelRequire ? ParseWhole(textFieldLevelRequire->text()) : std::nullopt;
    return v.value_or(fallback);
}

void CreateView::WriteLevelField(int level) {
    levelRequire = level;
    if (textFieldLevelRequire) textFieldLevelRequire->SetTextWithoutNotify(std::to_string(level));
}

// Steps from what the field holds, so a typed level counts; an unreadable text is left alone. The
// lower bound is the unlock level: with 20, a field of 21 goes to 20 and then stays there.
void CreateView::OnClickLeftArrow() {
    auto v = textFieldLevelRequire ? ParseWhole(textFieldLevelRequire->text()) : std::nullopt;
    if (!v) return;
    levelRequire = *v;
    if (levelRequire > Settings().LevelToShowGuild) WriteLevelField(levelRequire - 1);
}

void CreateView::OnClickRightArrow() {
    auto v = textFieldLevelRequire ? ParseWhole(textFieldLevelRequire->text()) : std::nullopt;
    if (!v) return;
    levelRequire = *v;
    // The upper bound is the smaller of the configured maximum and the player's own level: with
    // 100 and 35, the arrow stops at 35.
    if (levelRequire < Settings().MaxLevelRequired && levelRequire < GameLevel()) WriteLevelField(levelRequire + 1);
}

// Brings a typed level into range, an unreadable one becoming the unlock level. With unlock 20,
// maximum 100 and a player at 35, "50" gives 35, while "5" and "abc" give 20. The lower bound is
// applied last, so it wins if the player's level is below it.
void CreateView::CheckEndEditLevelRequire(const std::string& text) {
    int unlock = Settings().LevelToShowGuild;
    int level = ParseWhole(text).value_or(unlock);
    if (level > Settings().MaxLevelRequired) level = Settings().MaxLevelRequired;
    if (level > GameLevel()) level = GameLevel();
    if (level < unlock) level = unlock;
    WriteLevelField(level);
}

void CreateView::OpenPopupBrowse() {
    SocialPopUpManager* kit = SocialPopUpManager::Instance();
    if (kit && kit->HasPopup(SocialPopUpType::SelectBadge)) {
        engine::Ref<CreateView> self(this);
        kit->ShowPopUp(SocialPopUpType::SelectBadge, {}, [self](const std::any& chosen) {
            // The pointer form of any_cast gives null for another type, so an answer that carries
            // no badge leaves the current one in place.
            if (const auto* badge = std::any_cast<PlxBadge>(&chosen); badge && self) self->SetBadge(badge->Id);
        });
        return;
    }
    // Without the picker: the next badge of the list, round.
    const auto& badges = Settings().Badges;
    // Must come before the modulo below, which would otherwise divide by zero. With three badges,
    // the third (index 2) is followed by index 0.
    if (badges.empty()) return;
    size_t i = 0;
    while (i < badges.size() && badges[i].Id != badgeId) ++i;
    SetBadge(badges[(i + 1) % badges.size()].Id);
}

// Compares against PriceCreate, which holds the edit price when the edit form is open, so both
// forms share this check. It only looks at the gold and takes none.
bool CreateView::CheckGold() {
    if (GameGold() >= PriceCreate) return true;
    Toasts::Show(noticeGold);
    return false;
}

// Reads the field again instead of relying on the end-edit handler, and leaves the trimmed name in
// guildName for the request. The length counts characters after trimming: "  abc " is 3 and
// refused, "abcd" is 4 and accepted, up to the configured limit.
bool CreateView::CheckName() {
    guildName = Trim(textFieldName ? textFieldName->text() : "");
    size_t n = CharCount(guildName);
    if (n > 3 && n <= static_cast<size_t>(Settings().GuildNameLimit)) return true;
    Toasts::Show(noticeName);
    return false;
}

void CreateView::OnClickButtonCreate() {
    // CheckName goes first because it also fills guildName, which is sent below. A bad name shows
    // its notice alone, since the gold is then not checked.
    if (!CheckName() || !CheckGold()) return;
    if (!SocialLoginButtonManager::HasInternet()) return SetActive(noInternetLayer, true);
    SetActive(noInternetLayer, false);
    GuildInfoAdvance info;
    info.name = guildName;
    info.badgeId = badgeId;
    info.description = textFieldDescription ? textFieldDescription->text() : "";
    info.levelRequire = textFieldLevelRequire ? textFieldLevelRequire->text() : "";
    info.country = SocialAccountData::UserCountry();
    info.isPublic = true;
    if (SocialGuildManager* manager = SocialGuildManager::instance()) manager->CreateGuild(info);
}

// ---- edit form ----

void PopupEditGuild::Awake() {
    // The base finds the shared fields and wires the level arrows and the badge under the same
    // child names, so the edit layout has to use those names for them to work.
    CreateView::Awake();
    txtName = Find<engine::Text>(this, "Name");
    engine::Ref<PopupEditGuild> self(this);
    OnClick(this, "Update", [self] {
        if (self) self->OnEditMyTeam();
    });
}

void PopupEditGuild::Show() {
    // The base call must come first: it writes the creation defaults and price, which the lines
    // below replace with the team's own values and the edit price. Without Data the form keeps
    // those defaults.
    CreateView::Show();
    if (!Data) return;
    SetBadge(Data->badgeId);
    if (textFieldDescription) textFieldDescription->SetTextWithoutNotify(Data->description);
    if (textFieldLevelRequire) textFieldLevelRequire->SetTextWithoutNotify(Data->levelRequire);
    SetPlainText(txtName.get(), Data->name);
    PriceCreate = Settings().PriceEditGuild;
    if (textPriceCreate) textPriceCreate->SetText(std::to_string(PriceCreate));
    if (auto* price = Find<engine::Text>(this, "Update/Price")) price->SetText(std::to_string(PriceCreate));
}

void PopupEditGuild::OnEditMyTeam() {
    GuildManager* guilds = GuildManager::instance();
    if (!CheckGold() || !guilds) return;
    // Goes straight to the team client, not through SocialGuildManager. The name is not among the
    // fields sent, so this form cannot rename a team.
    guilds->UpdateInfo({{"badgeId", badgeId},
                        {"description", textFieldDescription ? textFieldDescription->text() : ""},
                        {"levelRequire", textFieldLevelRequire ? textFieldLevelRequire->text() : ""}});
    if (auto* kit = SocialPopUpManager::Instance()) kit->ShowLoading("Loading...", 35);
    // The form closes right after sending, without waiting for the answer.
    gameObject()->SetActive(false);
}

// ---- team screen ----

void SocialGuildLayer::Awake() {
    Panel = gameObject();
    teamViewPanel = Find<engine::GameObject>(this, "InTeam");
    noTeamViewPanel = Find<engine::GameObject>(this, "NoTeam");
    unlockPanel = Find<engine::GameObject>(this, "Locked");
    noInternet = Find<engine::GameObject>(this, "NoInternet");
    loadingPanel = Find<engine::GameObject>(this, "Loading");
    txtLock = Find<engine::Text>(this, "Locked/Text");
    loadingMsg = Find<engine::Text>(this, "Loading/Text");
    teamName = Find<engine::Text>(this, "InTeam/Header/Name");
    teamMembers = Find<engine::Text>(this, "InTeam/Header/Members");
    teamsView = Find<TeamsView>(this, "NoTeam/Teams");
    createView = Find<CreateView>(this, "NoTeam/Create");
    noTeamTabs = Find<GroupViewControllerCanvas>(this, "NoTeam");
    chatHost = Find<engine::GameObject>(this, "InTeam/Chat");
    // The list needs this link to show and hide the loading panel.
    if (teamsView) teamsView->layer = this;
    // The original text is kept because CheckUnlock replaces its '?'; once replaced in the label,
    // there would be no mark left to fill in.
    if (txtLock) lockTemplate_ = txtLock->text();
    engine::Ref<SocialGuildLayer> self(this);
    OnClick(this, "InTeam/Header/Info", [self] {
        if (self) self->OnClickShowMyTeamView();
    });
    if (SocialGuildManager* manager = SocialGuildManager::instance()) manager->GuildLayer = this;
}

void SocialGuildLayer::OnEnable() {
    // Registers again on every enable, which also covers a manager that did not exist yet when
    // Awake ran.
    if (SocialGuildManager* manager = SocialGuildManager::instance()) manager->GuildLayer = this;
}

// Chooses the panel in order: locked, waiting for login, no team, in team. It may run repeatedly,
// as Update and SetupChat call it again to resume a show that could not finish.
void SocialGuildLayer::Show() {
    CustomView::Show();
    SetActive(Panel, true);
    if (!CheckUnlock(GameLevel())) return;
    if (!FirebaseManager::IsLoggedIn()) {
        // Two ways to resume: isReconnect_ makes Update call Show again while the network is
        // reachable, and isPauseShow makes SetupChat do so and take the loading panel down.
        isPauseShow = true;
        isReconnect_ = true;
        ShowLoading("Loading...");
        return;
    }
    if (SocialAccountData::NeedToSetProfile()) {
        engine::Ref<SocialGuildLayer> self(this);
        if (auto* kit = SocialPopUpManager::Instance())
            kit->ShowPopUp(SocialPopUpType::SetUpProfile, {}, nullptr, [self] {
                // The pop-up's last callback hides the team screen. The code below does not wait
                // for the pop-up, so the panel is opened behind it.
                if (self) self->Hide();
            });
    }
    if (!SocialAccountData::HasGuild()) return OpenNoTeamViewPanel();
    OpenTeamViewPanel(false);
    TeamChatPort::Get().SetLastTimeSeen();
    // Draws with the team from the last load, or null if there was none; the load started on the
    // next line brings the current one.
    TeamChatPort::Get().UpdateUI(guildInfo ? &*guildInfo : nullptr);
    LoadGuildInfoView();
}

void SocialGuildLayer::Hide() {
    CustomView::Hide();
    TeamChatPort::Get().ShowChatView(chatHost.get(), false);
}

void SocialGuildLayer::Update() {
    Toasts::Tick();
    // Counts down to the join notice and sends it once, as the value is negative from then on.
    // Like the toasts, it sits above the IsShow test, so hiding the screen does not cancel it.
    if (joinNoticeIn_ >= 0) {
        joinNoticeIn_ -= engine::Time::unscaledDeltaTime;
        if (joinNoticeIn_ < 0) TeamChatPort::Get().SendNotification(TeamNotice::Join);
    }
    if (!IsShow) return;
    if (!engine::Reachability::IsReachable()) {
        // Switches the panels on the first offline frame only. The second condition covers
        // isReconnect_ having been set by Show while it waited for login, when the offline panel
        // is not up yet.
        if (!isReconnect_ || (noInternet && !noInternet->activeSelf())) {
            HideLoading();
            SetActive(noInternet, true);
            SetActive(unlockPanel, false);
            SetActive(teamViewPanel, false);
            SetActive(noTeamViewPanel, false);
        }
        isReconnect_ = true;
        return;
    }
    if (isReconnect_) {
        SetActive(noInternet, false);
        // Cleared before Show, not after: without a login Show sets it again, and clearing it
        // afterwards would end the retries.
        isReconnect_ = false;
        Show();
    }
}

// Tells whether the level reaches the unlock level; if not, it also puts up the locked panel in
// place of both others. A label "Level ?" with an unlock level of 20 becomes "Level 20".
bool SocialGuildLayer::CheckUnlock(int level) {
    int unlock = Settings().LevelToShowGuild;
    if (level >= unlock) {
        SetActive(unlockPanel, false);
        return true;
    }
    if (txtLock) {
        std::string text = lockTemplate_.empty() ? txtLock->text() : lockTemplate_;
        if (auto at = text.find('?'); at != std::string::npos) text.replace(at, 1, std::to_string(unlock));
        txtLock->SetText(text);
    }
    SetActive(unlockPanel, true);
    SetActive(teamViewPanel, false);
    SetActive(noTeamViewPanel, false);
    return false;
}

void SocialGuildLayer::ShowLoading(const std::string& msg) {
    if (loadingMsg) loadingMsg->SetText(msg);
    SetActive(loadingPanel, true);
}

void SocialGuildLayer::HideLoading() { SetActive(loadingPanel, false); }
bool SocialGuildLayer::IsLoadingShown() const { return loadingPanel && loadingPanel->activeSelf(); }
void SocialGuildLayer::HideAllPopup() { SetActive(unlockPanel, false); }
bool SocialGuildLayer::IsTeamPanelShown() const { return teamViewPanel && teamViewPanel->activeSelf(); }

void SocialGuildLayer::OpenTeamViewPanel(bool isNotification) {
    // The chat view goes with the screen's Hide: a player coming back to the tab gets it again, at its newest line.
    if (IsTeamPanelShown()) return TeamChatPort::Get().ShowChatView(chatHost.get(), true);
    SetActive(unlockPanel, false);
    SetActive(teamViewPanel, true);
    SetActive(noTeamViewPanel, false);
    TeamChatPort::Get().ShowChatView(chatHost.get(), true);
    // Starts the half-second countdown that Update finishes. A panel already open returned above,
    // so no join notice is started then.
    if (isNotification) joinNoticeIn_ = 0.5f;
    engine::GameTrace::Emit("team_screen", {{"state", "team"}});
}

void SocialGuildLayer::OpenNoTeamViewPanel() {
    SetActive(unlockPanel, false);
    SetActive(teamViewPanel, false);
    // The chat view is closed as well, since it is shown through its own port and not just by the
    // panel.
    TeamChatPort::Get().ShowChatView(chatHost.get(), false);
    SetActive(noTeamViewPanel, true);
    ShowListTab();
    engine::GameTrace::Emit("team_screen", {{"state", "noTeam"}});
}

void SocialGuildLayer::ShowListTab() {
    ItemGroupViewCanvas* list = noTeamTabs ? noTeamTabs->Item(0) : nullptr;
    if (!list) return engine::Log::Warning("SocialGuildLayer: the no-team panel has no list tab");
    // Shown already: shown again, so an empty list asks for its teams once more.
    if (list->IsShow() && teamsView)
        teamsView->Show();
    else
        noTeamTabs->SetCurrentView(list);
}

void SocialGuildLayer::ShowCreateTab() {
    if (ItemGroupViewCanvas* form = noTeamTabs ? noTeamTabs->Item(1) : nullptr) noTeamTabs->SetCurrentView(form);
}

void SocialGuildLayer::SendNotificationLeftTeam() { TeamChatPort::Get().SendNotification(TeamNotice::Left); }
void SocialGuildLayer::ClearChat() { TeamChatPort::Get().ClearAll(); }

// With a team and the level reached, connects the chat and opens the team panel if the screen is
// showing. It then completes a Show that was held up for want of a login.
void SocialGuildLayer::SetupChat() {
    if (SocialAccountData::HasGuild() && CheckUnlock(GameLevel())) {
        TeamChatPort::Get().SetUpChat();
        if (IsShow) OpenTeamViewPanel(false);
    }
    if (isPauseShow) {
        Show();
        HideLoading();
        isPauseShow = false;
    }
}

void SocialGuildLayer::LoadGuildInfoView() {
    if (SocialGuildManager* manager = SocialGuildManager::instance()) manager->LoadGuildInfo(TypeGuildInfo::ViewChat);
}

// Shows the cached team at once if there is one; otherwise it is fetched, stored and then shown. A
// failed fetch opens nothing.
void SocialGuildLayer::OnClickShowMyTeamView() {
    if (guildInfo) return OnClickShowGuildDetail();
    SocialGuildManager* manager = SocialGuildManager::instance();
    if (!manager) return;
    engine::Ref<SocialGuildLayer> self(this);
    manager->GetGuildInfo([self](bool ok, const std::optional<GuildInfoAdvance>& team) {
        if (!self || !ok || !team) return;
        self->guildInfo = team;
        self->OnClickShowGuildDetail();
    });
}

void SocialGuildLayer::OnClickShowGuildDetail() {
    if (!guildInfo) return;
    if (auto* kit = SocialPopUpManager::Instance()) kit->ShowPopUp(SocialPopUpType::GuildInfor, *guildInfo);
}

void SocialGuildLayer::RefreshTeamView(std::vector<GuildInfoAdvance> page,
                                       std::optional<services::backend::DocumentSnapshot> last) {
    if (!teamsView) return;
    // The page and the cursor are stored before the rows are drawn; LastData is what the next
    // LoadGuildList continues from.
    teamsView->SetData(std::move(page));
    teamsView->LastData = std::move(last);
    teamsView->RefreshUIListGuild();
    teamsView->SetStatusLoadingCanvas(false);
}

void SocialGuildLayer::StopLoadMore() {
    if (teamsView) teamsView->StopLoadMore();
}

// Keeps a copy as well as redrawing the header, so the info button and the next Show can use the
// team without another request.
void SocialGuildLayer::UpdateGuildInfo(const GuildInfoAdvance& team) {
    guildInfo = team;
    UpdateUIChatView(team);
}

void SocialGuildLayer::UpdateUIChatView(const GuildInfoAdvance& team) {
    SetPlainText(teamName.get(), team.name);
    SetPlainText(teamMembers.get(),
                 std::to_string(team.members.size()) + "/" + std::to_string(Settings().MaxMember) + " members");
    ShowBadge(Find<engine::Image>(this, "InTeam/Header/Badge"), team.badgeId);
    // Whom the header counts, for the runs that check it follows the joins.
    std::string names;
    // Joins the names with commas: "Ann" and "Bo" give "Ann,Bo", with no comma before the first.
    for (const MemberInfoAdvance& m : team.members) names += (names.empty() ? "" : ",") + m.name;
    engine::GameTrace::Emit(
        "team_header", {{"team", team.name}, {"members", static_cast<int>(team.members.size())}, {"names", names}});
}

// ---- Team tab ----

void StateTeam::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* view = go->AddComponent<StateTeam>();
    game::ReadGameViewFields(view, f, ctx);
    // The layer is filled in by the callback, so OnEnter and OnExit test it before use.
    ctx.Part<SocialGuildLayer>(f, "layer", view, [view](SocialGuildLayer* l) { view->layer = l; });
}

void StateTeam::OnEnter(bool isAnim, bool isSlide) {
    game::GameView<game::ViewID>::OnEnter(isAnim, true);
    (void)isSlide;
    if (auto* home = game::StateHome::instance()) home->UpdateTeamChatNotificationDot(0);
    if (SocialGuildManager* manager = SocialGuildManager::instance()) {
        // The manager must know the layer before it is told to show the team or the chat below.
        if (layer) manager->GuildLayer = layer;
        // openAtChat is a one-time request: exchange reads and clears it, so the next entry opens
        // the normal way.
        if (std::exchange(openAtChat, false))
            manager->SetDefaultViewChat();
        else
            manager->ShowGuild();
    }
    if (game::GameData::GetCurrentDisplayLevel() >= Settings().LevelToShowGuild &&
        SocialAccountData::NeedToSetProfile()) {
        if (auto* kit = SocialPopUpManager::Instance())
            kit->ShowPopUp(SocialPopUpType::SetUpProfile, {}, nullptr, [] {
                // The pop-up's last callback sends the player back to Home, as the tab needs a
                // profile.
                if (auto* views = game::ViewManager::I()) views->ChangeToView(game::ViewID::Home, 0.5f);
            });
    }
    if (auto* views = game::ViewManager::I()) {
        // Everything is switched off first and the bottom selection on after it; the other way
        // round, the bar would vanish too.
        views->SetActiveTaskbarComponent(game::TaskBarComp::All, false);
        views->SetActiveTaskbarComponent(game::TaskBarComp::BottomSelection, true);
    }
}

void StateTeam::OnExit(bool isAnim, bool isSlide) {
    game::GameView<game::ViewID>::OnExit(isAnim, isSlide);
    // Leaving the tab hides the layer, which also closes the chat view and stops the layer's
    // connection checks until it is shown again.
    if (layer) layer->Hide();
}

}  // namespace Plexa
