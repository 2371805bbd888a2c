/*
 * Shows the team chest event: two entry buttons, an event pop-up, the chest screen, a tag above
 * the team chat and a warning for players about to leave. Free functions such as `ChestRow`,
 * `BoardRows`, `PopupView` and `ChestTag` work out from the season document what to show, and the
 * components copy the result into their widgets. The home button polls the status about once a
 * second and passes its timer text to the tag, which hides when that button's body is off. Loads,
 * reports and claims go to `TeamChestManager`, whose change event redraws the open chest screen.
 * `RegisterTeamChestScreens` has to come before `PlaceTeamChestScreens`, which builds from the
 * registered layouts.
 */
#include "game/social/teamchest/team_chest_screens.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/io/prefs.h"
#include "engine/tools/game_trace.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/config/cheat_keys.h"
#include "game/data/game_data.h"
#include "game/social/client/login_manager.h"
#include "game/social/client/user_manager.h"
#include "game/ui/screens/view_manager.h"

namespace Plexa {
namespace {

// The status the home button last saw, kept across runs so that a restart within the same phase
// does not raise the badge again.
constexpr char kLastStatus[] = "TeamChestHomeButtonLastStatus";
constexpr char kShowNotify[] = "TeamChestHomeButtonIsShowNotify";
constexpr double kReloadSeconds = 120;
TeamChestHomeButton* g_button = nullptr;

// Accepts an empty reference, so a layout that lacks a part simply shows nothing for it. `Say`
// does the same for texts.
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

void Say(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->SetText(s);
}

std::string Score(int a, int b) { return std::to_string(a) + "/" + std::to_string(b); }

}  // namespace

ChestRowView ChestRow(const UserEventData& doc, const std::string& uid, const std::vector<ProgressInfo>& segments) {
    ChestRowView v;
    const TeamChestMemberItem* self = doc.Find(uid);
    // An entry with a `fromGuildId` blocks the row: its states become 0, for which `SetData` shows
    // neither claim, claimed nor missed.
    v.blocked = self && !self->fromGuildId.empty();
    const auto& cps = doc.info.checkpoints;
    for (size_t i = 0; i < cps.size(); ++i) {
        // Without an own entry, or with a shorter list than there are checkpoints, the state is
        // -1, which the screen shows as missed.
        int state = self && i < self->receivedCheckpoints.size() ? self->receivedCheckpoints[i] : -1;
        v.states.push_back(v.blocked ? 0 : state);
    }
    if (cps.empty()) return v;
    int total = doc.info.totalScore;
    // k becomes the number of checkpoints reached. The search runs from the last one down and
    // stops at the first whose value the total covers; k stays 0 when none is.
    size_t k = 0;
    for (size_t i = cps.size(); i >= 1; --i)
        if (total >= cps[i - 1].value) {
            k = i;
            break;
        }
    if (k >= cps.size()) {
        v.fill = 1;
        return v;
    }
    int prev = k == 0 ? 0 : cps[k - 1].value, next = cps[k].value;
    // Two neighbouring checkpoints of equal value would divide by zero, so such a segment counts
    // as full.
    float ratio = next > prev ? static_cast<float>(total - prev) / static_cast<float>(next - prev) : 1.0f;
    // Segment k ends at checkpoint k. Where the layout gives no segment, the bar is split evenly:
    // with four checkpoints, segment 1 runs from 0.25 to 0.5.
    ProgressInfo seg = k < segments.size()
                           ? segments[k]
                           : ProgressInfo{static_cast<float>(k) / cps.size(), static_cast<float>(k + 1) / cps.size()};
    v.fill = seg.progressFrom + (seg.progressTo - seg.progressFrom) * ratio;
    return v;
}

// Builds the board from the members who are still in the team, ordered by the score of their last
// stint. The pointers used on the way lead into `doc`, but the rows are copies and may outlive it.
std::vector<BoardRow> BoardRows(const UserEventData& doc, const std::vector<std::string>& current) {
    std::vector<const TeamChestMemberItem*> sorted;
    for (const auto& m : doc.members) sorted.push_back(&m);
    // The sort is stable, so members with equal scores keep the document's order instead of
    // changing places between redraws.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](auto* a, auto* b) { return a->LastStintScore() > b->LastStintScore(); });
    std::vector<const TeamChestMemberItem*> kept;
    for (const auto* m : sorted) {
        if (std::find(current.begin(), current.end(), m->uid) == current.end()) continue;
        // A uid can have more than one entry; the one with the later `lastUpdateDate` is kept, so
        // a player gets one row.
        auto dup = std::find_if(kept.begin(), kept.end(), [m](auto* k) { return k->uid == m->uid; });
        if (dup == kept.end())
            kept.push_back(m);
        else if (m->lastUpdateDate > (*dup)->lastUpdateDate)
            *dup = m;
    }
    std::vector<BoardRow> rows;
    int rank = 0;
    for (const auto* m : kept) {
        BoardRow r{m->uid, m->name, m->LastStintScore()};
        // Ranks count from 0 and go only to rows with points. `minRank` and `maxRank` are compared
        // with that zero-based rank, so a gift for ranks 0 to 2 covers the first three rows. The
        // first range that fits wins.
        if (r.points > 0) {
            r.rank = rank++;
            for (size_t i = 0; i < doc.info.topGifts.size(); ++i)
                if (doc.info.topGifts[i].minRank <= r.rank && r.rank <= doc.info.topGifts[i].maxRank) {
                    r.chestIndex = static_cast<int>(i);
                    break;
                }
        }
        rows.push_back(r);
    }
    return rows;
}

std::string ChestTagText(const UserEventData& doc, const TeamChestMemberItem* self) {
    if (!self) return "";
    // State 1 marks a chest that can be claimed; the lowest such index names the chest in the
    // text, as in `ChestTag`.
    for (size_t j = 0; j < self->receivedCheckpoints.size(); ++j) {
        if (self->receivedCheckpoints[j] != 1) continue;
        std::string s = TeamChestManager::Texts().chest_full_text;
        s.replace(s.find("{chest}"), 7, TeamChestManager::ChestName(static_cast<int>(j)));
        return s;
    }
    (void)doc;
    return "";
}

// Exactly one of the two buttons is on, and likewise either the condition or the content text.
// `enough` means level and team together, so a player of sufficient level without a team still
// gets the continue button, labelled "Join".
TeamChestPopupView PopupView(bool enough, EventStatus status, int level, int levelCanJoin,
                             const std::string& countdown) {
    TeamChestPopupView v;
    v.join = enough && (status == EventStatus::Open || status == EventStatus::End);
    v.cont = !v.join;
    v.condition = !enough;
    v.content = enough;
    v.continueLabel = level < levelCanJoin ? TeamChestManager::Texts().popup_continueButton : "Join";
    // A count-down with the letter d in it gets the wider frame, 286 instead of 232.
    v.timerWidth = countdown.find('d') != std::string::npos ? 286 : 232;
    return v;
}

// Picks the one chest the chat tag speaks of: the first claimable one, else the next to be
// reached, else the last. With checkpoints at 100, 200 and 300, one checkpoint time, a total of
// 150 and nothing to claim, that is index 1 with a fill of 0.75 and the score "150/200".
ChestTagView ChestTag(const UserEventData& doc, const TeamChestMemberItem* self) {
    ChestTagView v;
    const auto& cps = doc.info.checkpoints;
    // Has to come first: further down `cps.size() - 1` would wrap around for an empty list.
    if (cps.empty()) {
        v.hidden = true;
        return v;
    }
    // `all_of` is true for an empty list, so without the check for emptiness a player with no
    // states would count as having claimed everything.
    if (self && !self->receivedCheckpoints.empty() &&
        std::all_of(self->receivedCheckpoints.begin(), self->receivedCheckpoints.end(), [](int s) { return s == 2; })) {
        v.hidden = true;
        return v;
    }
    int total = doc.info.totalScore;
    if (self)
        for (size_t j = 0; j < self->receivedCheckpoints.size() && j < cps.size(); ++j)
            if (self->receivedCheckpoints[j] == 1) {
                v.full = true;
                v.chest = static_cast<int>(j);
                v.fill = 1;
                v.score = Score(total, cps[j].value);
                v.fullText = ChestTagText(doc, self);
                return v;
            }
    size_t reached = doc.info.checkpointTimes.size();
    // The number of checkpoint times is the index of the next chest. Once the last one is reached
    // it would point past the end, so it is held at the last chest.
    size_t k = std::min(reached, cps.size() - 1);
    v.chest = static_cast<int>(k);
    // Only the last chest can be reported as opened here, since for the others the tag has already
    // moved on to the next one.
    v.opened = k == cps.size() - 1 && total >= cps[k].value;
    // The fill is held at 1 when the total passes the checkpoint, and a checkpoint of 0 counts as
    // full instead of dividing by zero.
    v.fill = cps[k].value > 0 ? std::min(1.0f, static_cast<float>(total) / static_cast<float>(cps[k].value)) : 1.0f;
    v.score = Score(total, cps[k].value);
    return v;
}

// ---- home button ----

TeamChestHomeButton* TeamChestHomeButton::instance() { return g_button; }

// The first button stays the instance; a second one leaves it alone, and `OnDestroy` clears the
// pointer only for the button that holds it.
void TeamChestHomeButton::Awake() {
    if (!g_button) g_button = this;
}

void TeamChestHomeButton::OnDestroy() {
    if (g_button == this) g_button = nullptr;
}

// The body stays hidden until `UpdateTimer` knows the status, while the badge is restored at once
// from the stored flag.
void TeamChestHomeButton::Start() {
    Show(body, false);
    Show(imgNotify, engine::Prefs::GetInt(kShowNotify, 0) == 1);
    if (btn) btn->onClick.AddListener([this] { OnClick(); });
}

void TeamChestHomeButton::Update() {
    double now = engine::Time::realtimeSinceStartupAsDouble;
    // A negative `lastCheckTime_` lets the check through at once. The time is set only after the
    // manager turns out to be ready, so until then the test is repeated on each frame and not once
    // a second.
    if (lastCheckTime_ >= 0 && now - lastCheckTime_ <= 1) return;
    TeamChestManager* m = TeamChestManager::instance();
    if (!m || !m->IsInit()) return;
    lastCheckTime_ = now;
    UpdateTimer();
}

// The flag is stored even when no button exists, and `Start` picks it up when one is built.
// `UpdateTimer` saves the preferences right after calling this.
void TeamChestHomeButton::SetSignalNotify() {
    engine::Prefs::SetInt(kShowNotify, 1);
    if (g_button) Show(g_button->imgNotify, true);
}

void TeamChestHomeButton::UpdateTimer() {
    TeamChestStatus s = TeamChestManager::GetTimeAndStatusEvent(TeamChestManager::NowTicks());
    bool shown = s.status == EventStatus::CountDown || s.status == EventStatus::Open || s.status == EventStatus::End;
    Show(body, shown);
    std::string timer;
    if (s.status == EventStatus::CountDown) {
        Show(imgLock, true);
    } else if (s.status == EventStatus::Open) {
        Show(imgLock, false);
        // `TeamChestLayer::SetData` writes "seasonCompleted" when the team's total covers the last
        // checkpoint. A missing key reads as 0, so a season order of 0 must not count as a match.
        bool completed = engine::Prefs::GetInt("seasonCompleted", 0) == TeamChestManager::seasonOrderCached() &&
                         TeamChestManager::seasonOrderCached() != 0;
        timer = completed ? "Completed" : s.countdown;
    } else if (s.status == EventStatus::End) {
        Show(imgLock, false);
        timer = TeamChestManager::Texts().event_endTime_text;
    }
    Say(txtStatus, s.statusText);
    // The tag gets the timer text itself, which is empty during the count-down, and not the "Lvl"
    // label the button may show below.
    if (TeamChestTagControl* tag = TeamChestTagControl::instance()) tag->UpdateTimer(timer);
    // Below the joining level the button names that level instead of the count-down.
    TeamChestManager* m = TeamChestManager::instance();
    (void)m;
    int levelCanJoin = TeamChestManager::LevelCanJoin();
    // Reads the lock as the branches above have just set it, so this must stay after them. During
    // the count-down the lock is on and the button therefore names the level, even for a player
    // who has reached it.
    bool locked = imgLock && imgLock->activeSelf();
    Say(txtTimer, game::GameData::GetCurrentDisplayLevel() < levelCanJoin || locked
                      ? "Lvl " + std::to_string(levelCanJoin)
                      : timer);
    int status = static_cast<int>(s.status);
    // Work is done only when the status changes, compared with the stored value. Going from
    // `CountDown` (1) to `Open` (2) raises the badge and writes the preferences once; the checks
    // that follow find 2 stored and skip this.
    if (status != engine::Prefs::GetInt(kLastStatus, -1)) {
        engine::Prefs::SetInt(kLastStatus, status);
        if (s.status == EventStatus::Open || s.status == EventStatus::End) SetSignalNotify();
        engine::Prefs::Save();
        engine::GameTrace::Emit("team_chest_home_button",
                                {{"status", status}, {"statusText", s.statusText}, {"shown", shown}});
    }
}

// The badge is cleared and saved before anything is opened, so it goes out even when there is no
// pop-up manager.
void TeamChestHomeButton::OnClick() {
    engine::Prefs::SetInt(kShowNotify, 0);
    engine::Prefs::Save();
    Show(imgNotify, false);
    SocialPopUpManager* popups = SocialPopUpManager::Instance();
    if (!popups) return;
    // Not taking part yet: the event pop-up explains the event (and lets an eligible player join); else the screen.
    if (!TeamChestManager::IsRegisterEvent(TeamChestManager::NowTicks()) || !UserManager::HaveGuild()) {
        // Travels as the pop-up's data and arrives in `TeamChestPopup::ReceiveData`, which accepts
        // exactly a bool.
        bool enough = TeamChestManager::IsLevelEnough() && UserManager::HaveGuild();
        popups->ShowPopUp(SocialPopUpType::TeamChest, enough, [](const std::any&) {
            // "Join" for a player without a team: the team screen, to find one.
            if (auto* views = game::ViewManager::I()) views->ChangeToView(game::ViewID::Guild, 0.5f);
        });
        return;
    }
    popups->ShowPopUp(SocialPopUpType::TeamChestLayer);
}

void TeamChestHomeButton::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* b = go->AddComponent<TeamChestHomeButton>();
    ctx.Part<engine::Button>(f, "btn", b, [b](engine::Button* x) { b->btn = x; });
    ctx.Part<engine::GameObject>(f, "body", b, [b](engine::GameObject* x) { b->body = x; });
    ctx.Part<engine::GameObject>(f, "imgNotify", b, [b](engine::GameObject* x) { b->imgNotify = x; });
    ctx.Part<engine::GameObject>(f, "imgLock", b, [b](engine::GameObject* x) { b->imgLock = x; });
    ctx.Part<engine::Text>(f, "txtStatus", b, [b](engine::Text* x) { b->txtStatus = x; });
    ctx.Part<engine::Text>(f, "txtTimer", b, [b](engine::Text* x) { b->txtTimer = x; });
}

// ---- the event pop-up ----

class TeamChestPopup : public SocialPopUp {
  public:
    engine::Ref<engine::Text> textSeason, textStatus, textTimer, textContent, textConditionJoin, continueLabel;
    engine::Ref<engine::RectTransform> imgTimerFrame;
    engine::Ref<engine::GameObject> buttonJoin, buttonContinue;
    // True when the player had both the level and a team at the time the pop-up was asked for; it
    // is not worked out again while the pop-up is open.
    bool isEnoughCondition = false;

    SocialPopUpType PopUpType() const override { return SocialPopUpType::TeamChest; }
    void ReceiveData(const std::any& data) override {
        // The pointer form of `any_cast` gives null for an empty value or another type instead of
        // throwing, and the condition then counts as not met.
        const bool* b = std::any_cast<bool>(&data);
        isEnoughCondition = b && *b;
    }
    void OnEnter() override {
        SocialPopUp::OnEnter();
        // Forgets the status drawn last time, so that the `UpdateTimer` call below fills in
        // buttons and texts even if the status has not changed since.
        lastStatus_ = EventStatus::NULL_;
        UpdateTimer();
    }
    void Update() override {
        double now = engine::Time::realtimeSinceStartupAsDouble;
        if (!IsShow || now - lastCheck_ <= 1) return;
        lastCheck_ = now;
        UpdateTimer();
    }
    // The status text, count-down and frame width are refreshed on each call, but buttons and the
    // longer texts only when the status differs from the one drawn last.
    void UpdateTimer() {
        TeamChestStatus s = TeamChestManager::GetTimeAndStatusEvent(TeamChestManager::NowTicks());
        Say(textStatus, s.statusText);
        Say(textTimer, s.countdown);
        TeamChestPopupView v = PopupView(isEnoughCondition, s.status, game::GameData::GetCurrentDisplayLevel(),
                                         TeamChestManager::LevelCanJoin(), s.countdown);
        if (imgTimerFrame) imgTimerFrame->SetSizeDelta({v.timerWidth, 60});
        if (s.status != lastStatus_) UpdateUI(s.status, v);
        lastStatus_ = s.status;
    }
    void UpdateUI(EventStatus status, const TeamChestPopupView& v) {
        const PlxTeamChestSetting& t = TeamChestManager::Texts();
        Say(textSeason, "Season " + std::to_string(TeamChestManager::seasonOrderCached()));
        Show(buttonJoin, v.join);
        Show(buttonContinue, v.cont);
        if (textConditionJoin) {
            std::string c = t.popup_conditionJoinEvent;
            // 7 and 17 are the lengths of the placeholders "{level}" and "{guild_team_name}". A
            // text without a placeholder is left as it is, and only the first occurrence is
            // replaced.
            if (auto at = c.find("{level}"); at != std::string::npos)
                c.replace(at, 7, std::to_string(TeamChestManager::LevelCanJoin()));
            if (auto at = c.find("{guild_team_name}"); at != std::string::npos) c.replace(at, 17, t.guild_team_name);
            textConditionJoin->SetText(c);
            textConditionJoin->gameObject()->SetActive(v.condition);
        }
        if (textContent) textContent->gameObject()->SetActive(v.content);
        Say(continueLabel, v.continueLabel);
        engine::GameTrace::Emit("team_chest_popup", {{"status", static_cast<int>(status)},
                                                     {"join", v.join},
                                                     {"continue", v.cont},
                                                     {"continueLabel", v.continueLabel}});
    }
    // Join: the chest screen, which registers the player.
    void OnClickJoin() {
        if (SocialPopUpManager* popups = SocialPopUpManager::Instance()) {
            popups->HidePopUp(SocialPopUpType::TeamChest);
            popups->ShowPopUp(SocialPopUpType::TeamChestLayer);
        }
    }
    // Serves both as a plain close button and as "Join" for a player without a team. Below the
    // joining level the pop-up just closes and the action is not run.
    void OnClickContinue() {
        // Copied before the pop-up is hidden, so that the call below does not depend on what
        // hiding does to `actionYes`.
        PopUpActionYes yes = actionYes;
        if (SocialPopUpManager* popups = SocialPopUpManager::Instance()) popups->HidePopUp(SocialPopUpType::TeamChest);
        if (TeamChestManager::IsLevelEnough() && yes) yes({});
    }
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
        auto* p = go->AddComponent<TeamChestPopup>();
        SocialPopUp::ReadBaseFields(p, f, ctx);
        ctx.Part<engine::Text>(f, "textSeason", p, [p](engine::Text* x) { p->textSeason = x; });
        ctx.Part<engine::Text>(f, "textStatus", p, [p](engine::Text* x) { p->textStatus = x; });
        ctx.Part<engine::Text>(f, "textTimer", p, [p](engine::Text* x) { p->textTimer = x; });
        ctx.Part<engine::Text>(f, "textContent", p, [p](engine::Text* x) { p->textContent = x; });
        ctx.Part<engine::Text>(f, "textConditionJoin", p, [p](engine::Text* x) { p->textConditionJoin = x; });
        ctx.Part<engine::Text>(f, "continueLabel", p, [p](engine::Text* x) { p->continueLabel = x; });
        ctx.Part<engine::RectTransform>(f, "imgTimerFrame", p, [p](engine::RectTransform* x) { p->imgTimerFrame = x; });
        // The click is wired as soon as the part is known, and only if the object carries a
        // button.
        ctx.Part<engine::GameObject>(f, "buttonJoin", p, [p](engine::GameObject* x) {
            p->buttonJoin = x;
            if (auto* b = x->GetComponent<engine::Button>()) b->onClick.AddListener([p] { p->OnClickJoin(); });
        });
        ctx.Part<engine::GameObject>(f, "buttonContinue", p, [p](engine::GameObject* x) {
            p->buttonContinue = x;
            if (auto* b = x->GetComponent<engine::Button>()) b->onClick.AddListener([p] { p->OnClickContinue(); });
        });
    }

  private:
    EventStatus lastStatus_ = EventStatus::NULL_;
    double lastCheck_ = -1;
};

// ---- chest screen ----

void TeamChestLayer::OnEnter() {
    SocialPopUp::OnEnter();
    TeamChestManager* m = TeamChestManager::instance();
    if (!m) return;
    // Token 0 means not subscribed. The test keeps a repeated entry from subscribing twice, which
    // would redraw the screen twice per change; `OnExit` resets the token so that the next entry
    // subscribes again.
    if (!changed_)
        changed_ = m->OnChanged().Subscribe([this] {
            if (IsShow) SetData();
        });
    // Draws the document already held, so the player sees the last known state while the request
    // below is under way.
    SetData();
    double now = engine::Time::realtimeSinceStartupAsDouble;
    // Held points go out first; otherwise reload at most every 120 s.
    if (TeamChestManager::GetScoreOffline() > 0 && m->Document()) {
        // Zero new points with force: this only pushes out what is already waiting, past the
        // throttle. It needs a document, so without one the branch below loads or registers first.
        m->ReportScoreInSilent(0, true);
    } else if (!isLoadData_ || now - lastTimeLoadData_ > kReloadSeconds || !m->Document()) {
        Say(txtMessage, "Loading...");
        m->LoadData(true, [this](const TeamChestAnswer& a) {
            Say(txtMessage, a.ok ? "" : a.message);
            if (a.ok) {
                // Only a successful load starts the 120 s wait; after a failure the next entry
                // tries again.
                isLoadData_ = true;
                lastTimeLoadData_ = engine::Time::realtimeSinceStartupAsDouble;
                // Points earned before registering follow it.
                if (TeamChestManager::GetScoreOffline() > 0) TeamChestManager::instance()->ReportScoreInSilent(0, true);
            }
        });
    }
}

// Drops the subscription before the base class closes the pop-up, so changes no longer reach a
// closed screen.
void TeamChestLayer::OnExit() {
    if (TeamChestManager* m = TeamChestManager::instance(); m && changed_) m->OnChanged().Unsubscribe(changed_);
    changed_ = 0;
    SocialPopUp::OnExit();
}

void TeamChestLayer::Update() {
    double now = engine::Time::realtimeSinceStartupAsDouble;
    if (!IsShow || now - lastTick_ < 1) return;
    lastTick_ = now;
    TeamChestManager* m = TeamChestManager::instance();
    if (!m || !m->Document()) return;
    // This timer runs on the dates of the season document, with `ttl` as the close, and not on the
    // window cached in the preferences that the other timers use. A second has 10,000,000 ticks,
    // so 600,000,000 ticks before the end are passed on as 60 seconds.
    int64_t nowTicks = TeamChestManager::NowTicks(), end = m->Document()->info.endDate, close = m->Document()->ttl;
    const PlxTeamChestSetting& t = TeamChestManager::Texts();
    if (close < nowTicks)
        Say(txtTimer, t.event_endTime_text);
    else if (end <= nowTicks)
        Say(txtTimer, t.event_close_text);
    else
        Say(txtTimer, TeamChestManager::ConvertTimer((end - nowTicks) / 10'000'000));
}

// Redraws the whole screen from the manager's document, on entry and on each change event while
// the screen is shown. Without a document the widgets keep what they had.
void TeamChestLayer::SetData() {
    TeamChestManager* m = TeamChestManager::instance();
    if (!m || !m->Document()) return;
    const UserEventData& doc = *m->Document();
    Say(txtSeasonName, "Season " + std::to_string(doc.info.seasonOrder));
    Say(txtTeamScore, Score(doc.info.totalScore, doc.LastValue()));
    ChestRowView row = ChestRow(doc, LoginManager::UserId(), progressInfos);
    if (imgProgress) imgProgress->SetFillAmount(row.fill);
    for (size_t i = 0; i < items.size(); ++i) {
        // A layout may have more chest slots than the season has checkpoints; the spare ones get
        // state 0 and an empty label, so no marker shows.
        int state = i < row.states.size() ? row.states[i] : 0;
        ChestItem& it = items[i];
        Show(it.claim, state == 1);
        Show(it.claimed, state == 2);
        Show(it.missed, state == -1 || state == -2);
        Say(it.label, i < doc.info.checkpoints.size() ? std::to_string(doc.info.checkpoints[i].value) : "");
    }
    // In the opposite case the extra checkpoints have no slot to appear in, and the log says how
    // many are shown.
    if (doc.info.checkpoints.size() > items.size())
        engine::Log::Warning("TeamChest: the screen shows " + std::to_string(items.size()) + " of " +
                             std::to_string(doc.info.checkpoints.size()) + " chests");
    const TeamChestMemberItem* self = m->Self();
    Show(leaderboardClaim, self && self->claimedLeaderboard == 1);
    std::string board;
    // The zero-based rank is printed from 1, and a negative rank as "--". A member without a name
    // appears as "Player".
    for (const BoardRow& r : BoardRows(doc, m->CurrentMembers()))
        board += (r.rank >= 0 ? std::to_string(r.rank + 1) : std::string("--")) + "  " +
                 (r.name.empty() ? std::string("Player") : r.name) + "  " + std::to_string(r.points) + "\n";
    Say(txtBoard, board);
    // Remembers the season's order number once the last checkpoint is covered; the home button
    // compares it with the cached season to show "Completed".
    if (doc.info.totalScore >= doc.LastValue()) engine::Prefs::SetInt("seasonCompleted", doc.info.seasonOrder);
    engine::GameTrace::Emit("team_chest_shown", {{"total", doc.info.totalScore},
                                                 {"last", doc.LastValue()},
                                                 {"reached", doc.info.checkpointTimes.size()},
                                                 {"fill", row.fill},
                                                 {"states", row.states}});
}

// Sets only the message line. The chest markers are not touched here but follow from the manager's
// change event, which runs `SetData`.
void TeamChestLayer::OnClickClaimCheckpoint(int index) {
    TeamChestManager* m = TeamChestManager::instance();
    if (!m) return;
    Say(txtMessage, "Loading...");
    m->ClaimCheckpoint(index, [this](const TeamChestAnswer& a) { Say(txtMessage, a.ok ? "" : a.message); });
    // Developer runs only: a double tap that reaches the back end twice.
    if (game::CheatKeys::IsOn("CheatTeamChestClaimTwice")) m->ClaimCheckpoint(index, nullptr);
}

void TeamChestLayer::OnClickClaimLeaderboardReward() {
    TeamChestManager* m = TeamChestManager::instance();
    if (!m) return;
    m->ClaimLeaderboardReward([this](const TeamChestAnswer& a) { Say(txtMessage, a.ok ? "" : a.message); });
}

void TeamChestLayer::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* p = go->AddComponent<TeamChestLayer>();
    SocialPopUp::ReadBaseFields(p, f, ctx);
    ctx.Part<engine::Text>(f, "txtSeasonName", p, [p](engine::Text* x) { p->txtSeasonName = x; });
    ctx.Part<engine::Text>(f, "txtTeamScore", p, [p](engine::Text* x) { p->txtTeamScore = x; });
    ctx.Part<engine::Text>(f, "txtTimer", p, [p](engine::Text* x) { p->txtTimer = x; });
    ctx.Part<engine::Text>(f, "txtBoard", p, [p](engine::Text* x) { p->txtBoard = x; });
    ctx.Part<engine::Text>(f, "txtMessage", p, [p](engine::Text* x) { p->txtMessage = x; });
    ctx.Part<engine::Image>(f, "imgProgress", p, [p](engine::Image* x) { p->imgProgress = x; });
    ctx.Part<engine::GameObject>(f, "leaderboardClaim", p, [p](engine::GameObject* x) {
        p->leaderboardClaim = x;
        if (auto* b = x->GetComponent<engine::Button>())
            b->onClick.AddListener([p] { p->OnClickClaimLeaderboardReward(); });
    });
    // Each pair gives the bar's fill at the start and end of one segment, in checkpoint order.
    // With a first pair of 0 and 0.2, a total of half the first checkpoint fills the bar to 0.1.
    // Entries that are not pairs of numbers are passed over.
    if (f.contains("progressInfos") && f["progressInfos"].is_array())
        for (const auto& s : f["progressInfos"])
            if (s.is_array() && s.size() == 2 && s[0].is_number() && s[1].is_number())
                p->progressInfos.push_back({s[0].get<float>(), s[1].get<float>()});
    // Each chest: "items": [[label, claim button, claimed marker, missed marker], ...].
    if (f.contains("items") && f["items"].is_array()) {
        // The vector gets its full size before any part is wired, and the setters below reach
        // their slot by index, so no reference into it has to stay valid.
        p->items.resize(f["items"].size());
        for (size_t i = 0; i < f["items"].size(); ++i) {
            const auto& paths = f["items"][i];
            if (!paths.is_array() || paths.size() != 4) {
                // A malformed entry is reported and its slot stays empty, while later chests keep
                // their own index and so still claim the right checkpoint.
                ctx.FieldError("items", "four paths per chest");
                continue;
            }
            // `ctx.Part` looks a path up by field name, so the four bare paths are wrapped in an
            // object with named fields.
            nlohmann::json one = {
                {"label", paths[0]}, {"claim", paths[1]}, {"claimed", paths[2]}, {"missed", paths[3]}};
            int index = static_cast<int>(i);
            ctx.Part<engine::Text>(one, "label", p, [p, i](engine::Text* x) { p->items[i].label = x; });
            ctx.Part<engine::GameObject>(one, "claim", p, [p, i, index](engine::GameObject* x) {
                p->items[i].claim = x;
                if (auto* b = x->GetComponent<engine::Button>())
                    b->onClick.AddListener([p, index] { p->OnClickClaimCheckpoint(index); });
            });
            ctx.Part<engine::GameObject>(one, "claimed", p, [p, i](engine::GameObject* x) { p->items[i].claimed = x; });
            ctx.Part<engine::GameObject>(one, "missed", p, [p, i](engine::GameObject* x) { p->items[i].missed = x; });
        }
    }
}

// The warning is shown only while the event is running by the cached window. The trace is limited
// to objects active in the scene, so building a hidden layout emits nothing.
void TeamChestLeaveGuildWarning::OnEnable() {
    bool on = TeamChestManager::IsInEventTime(TeamChestManager::NowTicks());
    Show(textWarning, on);
    if (textWarning && gameObject()->activeInHierarchy())
        engine::GameTrace::Emit("team_chest_leave_warning", {{"shown", on}});
}

void TeamChestLeaveGuildWarning::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* w = go->AddComponent<TeamChestLeaveGuildWarning>();
    ctx.Part<engine::GameObject>(f, "textWarning", w, [w](engine::GameObject* x) {
        w->textWarning = x;
        // Until the part is set, `OnEnable` has nothing to switch, so it is run again here to
        // bring the text to the right state.
        w->OnEnable();
    });
}

// ---- the second entry button ----

namespace {
// 0 until the player first clicks the button. `OnEnable` puts it back to 0 while no event is
// showing, so the next event starts with the badge on again.
constexpr char kFirstOpen[] = "TeamChestFirstOpen";
constexpr char kNotify[] = "TeamChestNotify";
TeamChestButtonEvent* g_buttonEvent = nullptr;
TeamChestTagControl* g_tag = nullptr;
}  // namespace

TeamChestButtonEvent* TeamChestButtonEvent::instance() { return g_buttonEvent; }

// Here the newest button becomes the instance, unlike the home button, where the first one stays.
// The comparison in `OnDestroy` keeps an older button from clearing the pointer to a newer one.
void TeamChestButtonEvent::Awake() { g_buttonEvent = this; }

void TeamChestButtonEvent::OnDestroy() {
    if (g_buttonEvent == this) g_buttonEvent = nullptr;
}

void TeamChestButtonEvent::OnEnable() {
    // `isInEventTime`, set by `EnableAndNotify`, keeps the button visible whatever the cached
    // window says. The badge is on either before the first click or when a notification is
    // pending.
    if (TeamChestManager::IsInEventShowing(TeamChestManager::NowTicks()) || isInEventTime) {
        SetVisualEnable(true);
        Show(imgNotify, engine::Prefs::GetInt(kFirstOpen, 0) == 0 || engine::Prefs::GetInt(kNotify, 0) == 1);
    } else {
        SetVisualEnable(false);
        engine::Prefs::SetInt(kFirstOpen, 0);
    }
}

// Both reasons for the badge are cleared and saved first, so it stays off after a restart even if
// the chest screen is not available.
void TeamChestButtonEvent::OnClickBtn() {
    SetSignalNotify(false);
    engine::Prefs::SetInt(kFirstOpen, 1);
    engine::Prefs::Save();
    Show(imgNotify, false);
    if (SocialPopUpManager* popups = SocialPopUpManager::Instance();
        popups && popups->HasPopup(SocialPopUpType::TeamChestLayer))
        popups->ShowPopUp(SocialPopUpType::TeamChestLayer);
}

void TeamChestButtonEvent::SetVisualEnable(bool on) { Show(body, on); }

// The stored flag is written even without a button in the scene; `OnEnable` reads it when one
// appears.
void TeamChestButtonEvent::SetSignalNotify(bool on) {
    engine::Prefs::SetInt(kNotify, on ? 1 : 0);
    if (g_buttonEvent) Show(g_buttonEvent->imgNotify, on);
}

void TeamChestButtonEvent::EnableAndNotify() {
    isInEventTime = true;
    SetSignalNotify(true);
    if (g_buttonEvent) g_buttonEvent->SetVisualEnable(true);
}

void TeamChestButtonEvent::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* b = go->AddComponent<TeamChestButtonEvent>();
    ctx.Part<engine::Button>(f, "btn", b, [b](engine::Button* x) {
        b->btn = x;
        x->onClick.AddListener([b] { b->OnClickBtn(); });
    });
    ctx.Part<engine::GameObject>(f, "body", b, [b](engine::GameObject* x) {
        b->body = x;
        // Visibility is applied to `body`, so the check is repeated once that part is known.
        b->OnEnable();
    });
    ctx.Part<engine::GameObject>(f, "imgNotify", b, [b](engine::GameObject* x) { b->imgNotify = x; });
}

// ---- the tag above the team chat ----

void TeamChestTagItem::UpdateUI() {
    TeamChestManager* m = TeamChestManager::instance();
    if (!m) return;
    // A document already held is shown at once without a request; only an empty manager leads to a
    // load.
    if (m->Document()) {
        Show(loading, false);
        SetData(*m->Document(), m->Self());
        return;
    }
    Show(loading, true);
    // The answer can arrive after the tag is gone. The reference is tested before use, where a
    // bare `this` could not be.
    engine::Ref<TeamChestTagItem> self = this;
    // Passing false means that merely seeing the tag does not register the player. An answer
    // without an own entry only takes the loading marker away.
    m->LoadData(false, [self](const TeamChestAnswer& a) {
        if (!self) return;
        Show(self->loading, false);
        TeamChestManager* mm = TeamChestManager::instance();
        if (a.ok && mm && mm->Document() && mm->Self()) self->SetData(*mm->Document(), mm->Self());
    });
}

void TeamChestTagItem::SetData(const UserEventData& doc, const TeamChestMemberItem* self) {
    ChestTagView v = ChestTag(doc, self);
    // Hiding goes through the control and not just this object, because the control also gives the
    // chat list its space back.
    if (v.hidden) {
        if (TeamChestTagControl* tag = TeamChestTagControl::instance()) tag->Hide();
        return;
    }
    Say(txtScore, v.score);
    // The progress bar and the full-chest frame exclude each other, both depending on `v.full`.
    Show(progress, !v.full);
    if (txtChestFull) {
        txtChestFull->SetText(v.fullText);
        txtChestFull->gameObject()->SetActive(v.full);
    }
    Show(chestFrame, v.full);
    if (imgProgress) imgProgress->SetFillAmount(v.fill);
    // The chest index counts from 0, so index 1 reads "Chest 2".
    Say(txtChest, v.opened ? "Opened" : "Chest " + std::to_string(v.chest + 1));
    engine::GameTrace::Emit("team_chest_tag", {{"chest", v.chest}, {"full", v.full}, {"score", v.score}});
}

void TeamChestTagItem::UpdateTimer(const std::string& text) { Say(txtTimer, text); }

void TeamChestTagItem::OnClick_EnterBtn() {
    SocialPopUpManager* popups = SocialPopUpManager::Instance();
    if (!popups) return;
    // Makes the same choice as the home button: participants with a team go to the chest screen,
    // others to the event pop-up. No action is passed along here, so the pop-up gets only the
    // condition.
    if (TeamChestManager::IsRegisterEvent(TeamChestManager::NowTicks()) && UserManager::HaveGuild())
        popups->ShowPopUp(SocialPopUpType::TeamChestLayer);
    else
        popups->ShowPopUp(SocialPopUpType::TeamChest, TeamChestManager::IsLevelEnough() && UserManager::HaveGuild());
}

void TeamChestTagItem::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* t = go->AddComponent<TeamChestTagItem>();
    ctx.Part<engine::Button>(f, "btn", t, [t](engine::Button* x) {
        t->btn = x;
        x->onClick.AddListener([t] { t->OnClick_EnterBtn(); });
    });
    ctx.Part<engine::GameObject>(f, "loading", t, [t](engine::GameObject* x) { t->loading = x; });
    ctx.Part<engine::GameObject>(f, "progress", t, [t](engine::GameObject* x) { t->progress = x; });
    ctx.Part<engine::GameObject>(f, "chestFrame", t, [t](engine::GameObject* x) { t->chestFrame = x; });
    ctx.Part<engine::Image>(f, "imgProgress", t, [t](engine::Image* x) { t->imgProgress = x; });
    ctx.Part<engine::Text>(f, "txtScore", t, [t](engine::Text* x) { t->txtScore = x; });
    ctx.Part<engine::Text>(f, "txtTimer", t, [t](engine::Text* x) { t->txtTimer = x; });
    ctx.Part<engine::Text>(f, "txtChestFull", t, [t](engine::Text* x) { t->txtChestFull = x; });
    ctx.Part<engine::Text>(f, "txtChest", t, [t](engine::Text* x) { t->txtChest = x; });
}

TeamChestTagControl* TeamChestTagControl::instance() { return g_tag; }

void TeamChestTagControl::Awake() { g_tag = this; }

void TeamChestTagControl::OnDestroy() {
    if (g_tag == this) g_tag = nullptr;
}

// Builds the tag on first use and does nothing until the holder exists.
void TeamChestTagControl::Init() {
    if (inited_ || !tagHolder) return;
    // Set before the prefab is built, so a layout that fails is logged once and not tried again on
    // later calls.
    inited_ = true;
    tagHolder->SetSizeDelta({tagHolder->sizeDelta().x, heightTag});
    if (engine::GameObject* go = engine::InstantiatePrefab("Social/TeamChestTagItem", tagHolder.get()))
        item_ = go->GetComponent<TeamChestTagItem>();
    if (!item_) engine::Log::Error("TeamChest: the chat tag layout builds no tag");
    // The list's own top offset is taken before the tag moves it; `Show` subtracts from this value
    // and `Hide` restores it, so repeated showing cannot add up.
    if (viewPort) topInset_ = viewPort->offsetMax().y;
}

void TeamChestTagControl::Show() {
    Init();
    // The top offset set below moves the list's upper edge down: from 0, a tag height of 100 and a
    // gap of 10 give -110.
    if (isShow_ || !item_) return;
    isShow_ = true;
    // The chat's list gives up the tag's height and gap at its top.
    if (viewPort) viewPort->SetOffsetMax({viewPort->offsetMax().x, topInset_ - heightTag - gapTag});
    item_->gameObject()->SetActive(true);
}

void TeamChestTagControl::Hide() {
    if (item_) {
        // The offset is put back only if the tag had taken the space; `isShow_` is therefore
        // cleared after this test.
        if (viewPort && isShow_) viewPort->SetOffsetMax({viewPort->offsetMax().x, topInset_});
        item_->gameObject()->SetActive(false);
    }
    isShow_ = false;
}

void TeamChestTagControl::UpdateTimer(const std::string& text) {
    if (item_) item_->UpdateTimer(text);
}

void TeamChestTagControl::Update() {
    TeamChestHomeButton* home = TeamChestHomeButton::instance();
    // The tag depends on the home button's body, which is on only during the count-down, the open
    // phase and the end phase. This is checked on each frame, before the throttle, so the tag goes
    // away without delay.
    if (!home || !home->body || !home->body->activeSelf()) {
        if (isShow_) Hide();
        return;
    }
    // The remaining conditions are tried about ten times a second until the chat is visible and
    // the player takes part.
    lastTime_ += engine::Time::deltaTime;
    if (lastTime_ < 0.1f) return;
    lastTime_ = 0;
    if (shownOnce_ || !viewPort || !viewPort->gameObject()->activeInHierarchy()) return;
    if (!TeamChestManager::IsRegisterEvent(TeamChestManager::NowTicks())) return;
    // `Update` brings the tag up once per control, so a tag hidden because its chests are all
    // claimed does not pop up again. `Show` has to come before `UpdateUI`: it creates the item,
    // and `UpdateUI` may hide it again straight away.
    shownOnce_ = true;
    Show();
    if (item_) item_->UpdateUI();
}

void TeamChestTagControl::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* t = go->AddComponent<TeamChestTagControl>();
    ctx.Part<engine::RectTransform>(f, "tagHolder", t, [t](engine::RectTransform* x) { t->tagHolder = x; });
    ctx.Part<engine::RectTransform>(f, "viewPort", t, [t](engine::RectTransform* x) { t->viewPort = x; });
}

// Ties the component names used in layouts to their classes, then maps each "Social/" prefab name
// to its layout under "Layouts/Social/". The tag control and the leave warning are registered as
// components only and get no template of their own here.
void RegisterTeamChestScreens() {
    game::RegisterLayoutComponent<TeamChestLeaveGuildWarning>("TeamChestLeaveGuildWarning");
    game::RegisterLayoutComponent<TeamChestHomeButton>("TeamChestHomeButton");
    game::RegisterLayoutComponent<TeamChestLayer>("TeamChestLayer");
    game::RegisterLayoutComponent<TeamChestPopup>("TeamChestPopup");
    game::RegisterLayoutComponent<TeamChestButtonEvent>("TeamChestButtonEvent");
    game::RegisterLayoutComponent<TeamChestTagControl>("TeamChestTagControl");
    game::RegisterLayoutComponent<TeamChestTagItem>("TeamChestTagItem");
    for (const char* name :
         {"TeamChestHomeButton", "TeamChestLayer", "TeamChestPopup", "TeamChestTagItem", "TeamChestButtonEvent"})
        game::LayoutBuilder::RegisterTemplate(std::string("Social/") + name, std::string("Layouts/Social/") + name);
}

// Adds the two pop-ups and puts the entry buttons under the given parents; a null parent just
// skips its button. The names must match the templates registered in `RegisterTeamChestScreens`.
void PlaceTeamChestScreens(SocialPopUpManager& popups, engine::GameObject* homeColumn, engine::GameObject* teamHeader) {
    popups.AddPopup(SocialPopUpType::TeamChestLayer, "Social/TeamChestLayer");
    popups.AddPopup(SocialPopUpType::TeamChest, "Social/TeamChestPopup");
    // An existing instance means the button is already in place, so a second call does not add
    // another. The home button below is guarded the same way.
    if (teamHeader && !TeamChestButtonEvent::instance() &&
        !engine::InstantiatePrefab("Social/TeamChestButtonEvent", teamHeader->transform()))
        engine::Log::Error("TeamChest: the team screen's chest button layout builds nothing");
    if (!homeColumn || TeamChestHomeButton::instance()) return;
    if (!engine::InstantiatePrefab("Social/TeamChestHomeButton", homeColumn->transform()))
        engine::Log::Error("TeamChest: the home button layout builds nothing");
}

}  // namespace Plexa
