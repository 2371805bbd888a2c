/*
 * Draws the pass's button: an outer MissionPassButton that loads a themed skin and runs its timer,
 * light and red dot, and a MallPassButton inside that skin with the progress bar, the reward count
 * and the labels. The bar's position comes from walking the ladder of check points with saved plus
 * pending progress. The pending amount last drawn is kept in Prefs under kTempProgressKey, so a
 * plain redraw can hold the old position until the increase is animated. The config must be
 * fetched before the theme, and the theme set before a skin can be created.
 */
#include "game/features/missionpass/mission_pass_button.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "engine/time/clock.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/data/game_data.h"
#include "game/features/missionpass/mission_pass_facades.h"
#include "game/features/missionpass/mission_pass_game_event.h"
#include "game/features/missionpass/mission_pass_support.h"
#include "game/ui/rewards/home_effects.h"
#include "game/ui/screens/layout_builder.h"

namespace MissionPass {

using DM = MissionPassGameEventDataManager;

// Restarts the wobble from an upright dot at scale 1. Killing the old tween first keeps two loops
// from turning the same dot, and SetTarget at the end is what lets Kill(dot) find this one. The
// angles are absolute; one round swings for 0.7875 seconds and rests for 1.
void PlayRedDotWobble(engine::RectTransform* dot) {
    if (!dot) return;
    engine::Tweens::Kill(dot);
    dot->SetLocalScale(1);
    dot->SetLocalEulerAngles({0, 0, 0});
    auto step = [dot](float z, float d) {
        return engine::DOLocalRotate(dot, {0, 0, z}, d).SetEase(engine::Ease::InOutSine);
    };
    engine::Sequence::Create()
        .Append(step(-28, 0.0875f))
        .Append(step(28, 0.175f))
        .Append(step(-24, 0.175f))
        .Append(step(15, 0.175f))
        .Append(step(0, 0.175f))
        .AppendInterval(1)
        .SetLoops(-1)
        .SetDelay(1.2f)
        .SetTarget(dot);
}

// ---- the walk ----

namespace MallPassProgressHelper {

// Spends saved plus pending progress on the targets in order, starting at `current`. With targets
// 5 and 10, saved 3 and pending 4, the total of 7 fills the first and leaves 2, giving index 1
// with progress 2. No targets gives a default Walk.
Walk WalkLadder(const std::vector<int>& targets, int current, int saved, int pending) {
    const int n = static_cast<int>(targets.size());
    if (n == 0) return {};
    int total = saved + pending;
    // A negative index, meaning no current check point yet, starts at the first one.
    int i = std::max(current, 0);
    for (; i < n; ++i) {
        // An exact fill stays where it is: saved 3 and pending 2 against a target of 5 gives index
        // 0 with progress 5, shown full, instead of index 1 with progress 0.
        if (total <= targets[static_cast<size_t>(i)]) return {i, total};
        total -= targets[static_cast<size_t>(i)];
    }
    // Past the last check point: the last one, shown full.
    return {n - 1, targets[static_cast<size_t>(n - 1)]};
}

namespace {

struct Inputs {
    std::vector<int> targets;
    int current = -1;
    int saved = -1;
    int pending = 0;
};

// Gathers what the walk needs. If the record, the model or its list is missing, the targets stay
// empty and WalkLadder returns its default.
Inputs Read() {
    Inputs in;
    MissionPassUserProgress* p = DM::UserProgress();
    MissionPassCheckPointManager* model = DM::CheckPointManager();
    if (!p || !model || !model->GetCheckPoints()) return in;
    for (const auto& cp : *model->GetCheckPoints()) in.targets.push_back(cp.GetMission()->GetTarget());
    // Must come before currentCheckPoint is read, or the walk would start from the old index.
    model->GetCurrentCheckPoint();  // moves an untouched first check point on
    in.current = p->currentCheckPoint;
    const Data::CheckPoint* record = p->GetCheckPoint(in.current);
    // A check point without a record or without any progress yet counts as 0.
    in.saved = record && !record->progresses.empty() ? record->progresses[0] : 0;
    in.pending = p->GetTempMissionData(MissionType::Level, "");
    return in;
}

}  // namespace

int GetLatestCheckPoint() {
    Inputs in = Read();
    return WalkLadder(in.targets, in.current, in.saved, in.pending).index;
}

// The same walk with the caller's pending amount in place of the stored one, so the bar can be
// drawn for an earlier amount.
int GetProgressInCheckpointFromTempProgress(int tempProgress) {
    Inputs in = Read();
    return WalkLadder(in.targets, in.current, in.saved, tempProgress).progress;
}

}  // namespace MallPassProgressHelper

// ---- the game's skin ----

namespace {

// Gives -1 when there is no such check point, since 0 is a valid target.
int TargetOf(int index) {
    MissionPassCheckPointManager* model = DM::CheckPointManager();
    MissionPassCheckPoint* cp = model ? model->GetCheckPointByIndex(index) : nullptr;
    return cp ? cp->GetMission()->GetTarget() : -1;
}

void SetShown(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

}  // namespace

// A reward can be claimed when it is unlocked and not yet claimed; a VIP one also needs the active
// pass.
bool MallPassButton::IsClaimable(const std::optional<Data::RewardData>& cell, bool isVip) {
    if (!cell || !cell->isUnlocked || cell->isClaimed) return false;
    if (!isVip) return true;
    const MissionPassUserProgress* p = DM::UserProgress();
    return p && p->isActivePass;
}

float MallPassButton::Fill() const { return missionPassProgressButton ? missionPassProgressButton->fillAmount() : 0; }

void MallPassButton::SetFill(float value) {
    if (missionPassProgressButton) missionPassProgressButton->SetFillAmount(value);
}

// Redraws the bar at once when `plus` is below 1 and animates it otherwise. `plus` only picks the
// branch: the amounts come from the record and from Prefs, so the progress must already have been
// added before this is called.
void MallPassButton::UpdateMissionPassButtonProgress(int plus) {
    using namespace MallPassProgressHelper;
    const int latest = GetLatestCheckPoint();
    // Takes the first index seen, and follows the walk down when it falls behind the remembered
    // index. Moves forward are left to the animated branch, which compares against the old index.
    if (_prevCheckPoint == -1 || latest < _prevCheckPoint) _prevCheckPoint = latest;
    MissionPassUserProgress* p = DM::UserProgress();
    MissionPassCheckPointManager* model = DM::CheckPointManager();
    MissionPassCheckPoint* current = model ? model->GetCurrentCheckPoint() : nullptr;
    if (!p || !current || !missionPassProgressButton) return;
    const int cur = p->currentCheckPoint;
    const Data::CheckPoint* record = p->GetCheckPoint(cur);
    const int saved = record && !record->progresses.empty() ? record->progresses[0] : 0;
    if (cur < 0 || saved < 0 || current->GetMission()->GetTarget() < 0) return;
    const int pending = p->GetTempMissionData(MissionType::Level, "");
    // A target of 0 is a check point that is full from the start.
    auto ratio = [](int progress, int target) {
        return target <= 0 ? 1.0f : static_cast<float>(progress) / static_cast<float>(target);
    };
    int progress = saved, target = 0;
    if (plus < 1) {
        // `shown` is the pending amount the bar was last drawn with. If pending has dropped below
        // it, the bar follows pending; if nothing is pending, only saved progress counts;
        // otherwise the bar keeps the old amount. With saved 2, shown 3, pending 5 and a target of
        // 10, it stands at 5 until the animation takes it to 7.
        const int shown = engine::Prefs::GetInt(kTempProgressKey, 0);
        if (pending > 0 && pending < shown) {
            progress = GetProgressInCheckpointFromTempProgress(pending);
            engine::Prefs::SetInt(kTempProgressKey, pending);
        } else if (pending < 1) {
            engine::Prefs::SetInt(kTempProgressKey, 0);
        } else {
            progress = GetProgressInCheckpointFromTempProgress(shown);
        }
        const int idx = cur == latest ? cur : _prevCheckPoint;
        target = TargetOf(idx);
        // The Max field is a span added to Min, not an end point: 3 of 5 gives Min + 0.6 * Max,
        // and a full bar is Min + Max.
        SetFill(missionPassProgressButtonMin + missionPassProgressButtonMax * ratio(progress, target));
    } else {
        progress = GetProgressInCheckpointFromTempProgress(pending);
        target = TargetOf(latest);
        auto seq = engine::Sequence::Create();
        // When the walk has moved to a new check point, the bar first fills up, drops to 0 and
        // then grows to the new progress. Landing exactly on the target skips this, as the bar
        // ends full anyway.
        if (progress != target && cur != latest && latest != _prevCheckPoint) {
            _prevCheckPoint = latest;
            engine::Ref<MallPassButton> self(this);
            seq.Append(engine::DOFillAmount(missionPassProgressButton.get(), 1, 0.2f)).AppendCallback([self] {
                if (self) self->SetFill(0);
            });
        }
        // Stored when the animation starts, so a redraw in the meantime already counts this amount
        // as shown.
        engine::Prefs::SetInt(kTempProgressKey, pending);
        seq.Append(engine::DOFillAmount(
                       missionPassProgressButton.get(),
                       missionPassProgressButtonMin + missionPassProgressButtonMax * ratio(progress, target), 0.2f))
            .SetTarget(missionPassProgressButton.get());
    }
    // Must be set before LevelRequired, which reads it to choose the label.
    _isNeedShowTextOpen = progress == target;
    engine::GameTrace::Emit("mission_pass_button", {{"checkpoint", latest},
                                                    {"progress", progress},
                                                    {"target", target},
                                                    {"pending", pending},
                                                    {"full", _isNeedShowTextOpen}});
    LevelRequired(true);
}

// Counts each claimable reward, plus one for a full bonus bank. Two check points with both rewards
// unlocked and unclaimed give 4 with the active pass and 2 without it.
void MallPassButton::checkUnclaimRewardsDot() {
    if (redDotTransform) redDotTransform->gameObject()->SetActive(false);
    int count = 0;
    if (const MissionPassUserProgress* p = DM::UserProgress()) {
        for (const auto& cp : p->checkPoints) {
            if (IsClaimable(cp.rewardDataFree, false)) ++count;
            if (IsClaimable(cp.rewardDataVip, true)) ++count;
        }
        const MissionPassConfigData* data = MissionPassGameEventManager::GetConfigData();
        const int need = data ? data->BonusBankValueNeededPerClaim : 15;
        if (DM::IsCompleteAllCheckPoint() && p->bonusBankLevel >= need) ++count;
    }
    unclaimRewardsCount = count;
    if (numberUnclaimRewardsTxt) {
        // The badge is the text's parent, so hiding it at 0 takes the number with it. In the
        // layout the text must therefore sit directly under the object that is to disappear.
        if (engine::Transform* badge = numberUnclaimRewardsTxt->transform()->parent())
            badge->gameObject()->SetActive(count >= 1);
        numberUnclaimRewardsTxt->SetText(std::to_string(count));
    }
    engine::GameTrace::Emit("mission_pass_badge", {{"count", count}});
}

// Shows one of three labels: the open label if the check point is full, whatever `isMeet` says,
// otherwise the time left, or the required level if it is not met.
void MallPassButton::LevelRequired(bool isMeet) {
    if (_isNeedShowTextOpen) {
        SetShown(openTMPObj.get(), true);
        if (textLevelCondition) textLevelCondition->gameObject()->SetActive(false);
        SetShown(textTimeLeft.get(), false);
        return;
    }
    SetShown(openTMPObj.get(), false);
    if (textLevelCondition) {
        textLevelCondition->gameObject()->SetActive(!isMeet);
        if (!isMeet) {
            const MissionPassEventConfig* c = DM::EventConfig();
            textLevelCondition->SetText("Lvl " + std::to_string(c ? c->levelRequired : 0));
        }
    }
    SetShown(textTimeLeft.get(), isMeet);
}

// The dot stays only until the next checkUnclaimRewardsDot, which hides it before counting.
void MallPassButton::ShowRedDotFirstUnlockMP() {
    if (!redDotTransform) return;
    redDotTransform->gameObject()->SetActive(true);
    PlayRedDotWobble(redDotTransform.get());
}

void MallPassButton::PlayAnimationIncrease2(int amount, int multiplier, int tagDifficulty,
                                            std::function<void()> callBack) {
    const MissionPassEventConfig* c = DM::EventConfig();
    // Below the required level nothing is added, and `callBack` is not run either.
    if (!c || !c->IsLevelReached(game::GameData::GetCurrentDisplayLevel())) return;
    engine::Ref<MallPassButton> self(this);
    auto done = [self, amount, callBack = std::move(callBack)] {
        // Outside the test of `self`, so the progress counts even if the button is gone when the
        // effect ends. It also has to come first, because the redraws below read the new amount.
        MissionPassGameEventManager::IncreaseProgress(amount);
        if (self) {
            self->UpdateMissionPassButtonProgress(amount);
            self->checkUnclaimRewardsDot();
        }
        if (MissionPassGameEvent* e = MissionPassGameEvent::Instance())
            if (MissionPassButton* b = e->GetMissionPassButton()) b->UpdateRedDotForMissionPass();
        if (callBack) callBack();
    };
    engine::GameTrace::Emit("mission_pass_plus", {{"amount", amount}, {"multiplier", multiplier}});
    // The effect receives the whole update as its callback; without an effect the update runs at
    // once.
    if (increaseRewardEffect)
        increaseRewardEffect->PlayEffect(amount, multiplier, tagDifficulty, std::move(done));
    else
        done();
}

// Moves around orgBadgePos, so OnEnable must have recorded it first.
void MallPassButton::ButtonAnimation() {
    engine::RectTransform* badge = mallPassBagde.get();
    if (!badge) return;
    engine::Ref<MallPassButton> self(this);
    // Five yoyo legs are an odd number, so the badge ends 10 above its place; the later move
    // brings it back down before the loop repeats.
    engine::Sequence::Create()
        .Append(engine::DOLocalMoveY(badge, orgBadgePos.y + 10, 1).SetLoops(5, engine::LoopType::Yoyo))
        .Append(engine::DOScale(badge, 1.05f, 0.5f))
        .Append(engine::DOPunchRotation(badge, {0, 0, 15}, 1.5f, 4, 0.5f).SetEase(engine::Ease::InCirc))
        .Append(engine::DOLocalMoveY(badge, orgBadgePos.y, 1))
        .Append(engine::DOScale(badge, 1, 0.4f))
        .SetLoops(-1)
        .SetTarget(badge);
}

void MallPassButton::OnEnable() {
    UpdateMissionPassButtonProgress(0);
    checkUnclaimRewardsDot();
    if (engine::RectTransform* badge = mallPassBagde.get()) {
        // The resting place is recorded only once. On later enables the old loop may have left the
        // badge partway, so it is killed and the badge put back rather than recorded again.
        if (!_badgeRecorded) {
            orgBadgePos = badge->localPosition();
            orgBadgeScale = badge->localScale();
            _badgeRecorded = true;
        } else {
            engine::Tweens::Kill(badge);
            badge->SetLocalPosition(orgBadgePos);
            badge->SetLocalScale(orgBadgeScale);
        }
        ButtonAnimation();
    }
}

void MallPassButton::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* b = go->AddComponent<MallPassButton>();
    ctx.Part<engine::Image>(fields, "bar", b, [b](engine::Image* i) { b->missionPassProgressButton = i; });
    ctx.Part<engine::Text>(fields, "count", b, [b](engine::Text* t) { b->numberUnclaimRewardsTxt = t; });
    ctx.Part<engine::RectTransform>(fields, "badge", b, [b](engine::RectTransform* r) { b->mallPassBagde = r; });
    ctx.Part<engine::RectTransform>(fields, "redDot", b, [b](engine::RectTransform* r) { b->redDotTransform = r; });
    ctx.Part<game::HomeButtonPlusEffect>(fields, "plusEffect", b,
                                         [b](game::HomeButtonPlusEffect* e) { b->increaseRewardEffect = e; });
    ctx.Part<engine::GameObject>(fields, "timeLeft", b, [b](engine::GameObject* g) { b->textTimeLeft = g; });
    ctx.Part<engine::GameObject>(fields, "open", b, [b](engine::GameObject* g) { b->openTMPObj = g; });
    ctx.Part<engine::Text>(fields, "lock", b, [b](engine::Text* t) { b->textLevelCondition = t; });
}

void MissionPassButtonReplaceable::ReadLayout(engine::GameObject* go, const nlohmann::json& fields,
                                              game::LayoutContext& ctx) {
    auto* r = go->AddComponent<MissionPassButtonReplaceable>();
    ctx.Part<engine::GameObject>(fields, "particle", r, [r](engine::GameObject* g) { r->particleEffect = g; });
    ctx.Part<engine::RectTransform>(fields, "light", r, [r](engine::RectTransform* t) { r->lightEffect = t; });
    ctx.Part<engine::Text>(fields, "timeLeft", r, [r](engine::Text* t) { r->textTimeLeft = t; });
    ctx.Part<engine::RectTransform>(fields, "redDot", r,
                                    [r](engine::RectTransform* t) { r->rtRedDotButtonMissionPass = t; });
}

// ---- the pass's button ----

void MissionPassButton::Awake() { _config = nullptr; }

// Looks at activeInHierarchy, so a button under a hidden parent counts as inactive as well.
bool MissionPassButton::IsButtonActive() const {
    engine::GameObject* go = _button ? _button->gameObject() : gameObject();
    return go && go->activeInHierarchy();
}

// Creates the skin on first use and keeps it, for example from
// "Theme2/MissionPassButtonReplaceable" for theme 2. Returns null while no theme is set or when
// the path or prefab is missing, so callers have to test it; the next call then tries again.
MissionPassButtonReplaceable* MissionPassButton::Skin() {
    if (_skin) return _skin.get();
    if (_themeIndex < 0) return nullptr;
    const std::string name = "Theme" + std::to_string(_themeIndex) + "/MissionPassButtonReplaceable";
    auto path = MissionPassGameEventManager::GetVariantPrefabPath(name);
    if (!path) return nullptr;
    engine::GameObject* go = engine::InstantiatePrefab(*path, transform());
    if (!go) {
        engine::Log::Error("MissionPassButton: no skin template " + *path);
        return nullptr;
    }
    _skin = go->GetComponent<MissionPassButtonReplaceable>();
    return _skin.get();
}

MallPassButton* MissionPassButton::Mall() {
    MissionPassButtonReplaceable* skin = Skin();
    // Passing true includes inactive children, so the inner button is found even while hidden.
    return skin ? skin->gameObject()->GetComponentInChildren<MallPassButton>(true) : nullptr;
}

void MissionPassButton::OnEnter() {
    // UpdateTheme works on the cached config and does nothing while it is null, so the fetch comes
    // first.
    ForceUpdateConfig();
    UpdateTheme();
}

void MissionPassButton::OnExit() {
    StopAnimationRedDotMissionPass();
    if (_button) _button->gameObject()->SetActive(false);
}

void MissionPassButton::ForceUpdateConfig() { _config = DM::EventConfig(); }

void MissionPassButton::UpdateUI() {
    ForceUpdateConfig();
    UpdateTheme();
    // Goes through Skin(), so after a change of theme the new skin is created here.
    UpdateRedDotForMissionPass();
}

void MissionPassButton::UpdateTheme() {
    if (!_config) return;
    const int theme = _config->GetThemeIndex();
    if (theme == _themeIndex) return;
    engine::Log::Info("UpdateTheme - Set new theme: " + std::to_string(theme));
    engine::Log::Info("UpdateTheme - Current season: " + std::to_string(_config->GetSeason()));
    _themeIndex = theme;
    // Clearing `_skin` makes the next Skin() call create the new theme's skin instead of handing
    // out the old one.
    if (_skin) engine::Destroy(_skin->gameObject());
    _skin = nullptr;
}

void MissionPassButton::SetActiveButton(bool isActive) {
    engine::Log::Info(std::string("Mission pass button set active: ") + (isActive ? "True" : "False"));
    engine::GameObject* go = _button ? _button->gameObject() : gameObject();
    // Showing goes from the object to its effects and hiding the other way round, so the light's
    // tween is killed before the button disappears.
    if (isActive) {
        go->SetActive(true);
        SetActiveParticle(true);
        SetActiveLight(true);
    } else {
        SetActiveParticle(false);
        SetActiveLight(false);
        go->SetActive(false);
    }
}

void MissionPassButton::SetActiveParticle(bool isActive) {
    if (auto* skin = Skin(); skin && skin->particleEffect) skin->particleEffect->SetActive(isActive);
}

void MissionPassButton::SetActiveLight(bool isActive) {
    auto* skin = Skin();
    if (!skin || !skin->lightEffect) return;
    engine::RectTransform* light = skin->lightEffect.get();
    engine::Tweens::Kill(light);
    light->gameObject()->SetActive(isActive);
    if (!isActive) return;
    StartLightTurn(light);
}

// One full turn takes 8 seconds. FastBeyond360 is needed because 360 degrees is the same
// orientation as 0, so a shortest-path turn would not move. Linear easing and incremental loops
// join the turns without a visible stop.
void StartLightTurn(engine::RectTransform* light) {
    if (!light) return;
    engine::Tweens::Kill(light);
    light->SetLocalEulerAngles({0, 0, 0});
    engine::DOLocalRotate(light, {0, 0, 360}, 8, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental)
        .SetTarget(light);
}

// Only shows or hides the dot; the wobble is neither started nor killed here.
void MissionPassButton::SetActiveRedDot(bool isActive) {
    if (auto* skin = Skin(); skin && skin->rtRedDotButtonMissionPass)
        skin->rtRedDotButtonMissionPass->gameObject()->SetActive(isActive);
}

void MissionPassButton::SetText(const std::string& text) {
    engine::Log::Info("-SetTimerText: " + text);
    if (auto* skin = Skin(); skin && skin->textTimeLeft) skin->textTimeLeft->SetText(text);
}

// Counts to the end of the season in the player's record if there is one, otherwise of the
// config's season. The result is negative once that end has passed, and zero without a config or
// an end date.
engine::TimeSpan MissionPassButton::GetTimeLeft() {
    if (!_config) return engine::TimeSpan();
    const MissionPassUserProgress* p = DM::UserProgress();
    const int season = p && missionPassGameEvent && p->currentSeason != -1 ? p->currentSeason : _config->GetSeason();
    auto end = _config->GetSeasonEndDate(season);
    if (!end) return engine::TimeSpan();
    return engine::TimeSpan(end->Ticks() - engine::Clock::Now().Ticks());
}

// Shows the countdown while time remains, cut to whole seconds, so 90.7 becomes 90. After that the
// first match wins: the pass's name if the level is too low, then "Finished" outside the event or
// in its delay time, then the end-of-season text.
std::string MissionPassButton::TimeLeftText() {
    const engine::TimeSpan left = GetTimeLeft();
    if (left.TotalSeconds() > 0) return MissionPassUtilities::ConvertTimer(static_cast<long long>(left.TotalSeconds()));
    if (_config && missionPassGameEvent) {
        const MissionPassConfigData& data = missionPassGameEvent->ConfigData();
        if (!_config->IsLevelReached(missionPassGameEvent->CurrentLevel())) return data.MissionPassName;
        if (!_config->IsInEvent() || _config->IsInDelayTime()) return "Finished";
        return data.TextEndSeason;
    }
    return "Finished";
}

void MissionPassButton::UpdateTimeLeft() {
    if (auto* skin = Skin(); skin && skin->textTimeLeft) skin->textTimeLeft->SetText(TimeLeftText());
}

void MissionPassButton::UpdateRedDotForMissionPass() {
    auto* skin = Skin();
    if (!skin || !skin->rtRedDotButtonMissionPass) return;
    engine::RectTransform* dot = skin->rtRedDotButtonMissionPass.get();
    // Killed before any test, so a dot that is about to be hidden does not keep its endless tween.
    engine::Tweens::Kill(dot);
    MissionPassGameEvent* event = missionPassGameEvent.get();
    if (!CanShowRedDot || !event || !event->Initialized() || !IsButtonActive() || event->IsNotEnoughLevel()) {
        dot->gameObject()->SetActive(false);
        return;
    }
    const bool show = event->AnyClaimableGift(3);
    dot->gameObject()->SetActive(show);
    engine::GameTrace::Emit("mission_pass_red_dot", {{"shown", show}});
    // The dot can be switched on and still be invisible under a hidden parent; in that case no
    // tween is started.
    if (dot->gameObject()->activeInHierarchy()) PlayRedDotWobble(dot);
}

void MissionPassButton::StopAnimationRedDotMissionPass() {
    auto* skin = Skin();
    if (!skin || !skin->rtRedDotButtonMissionPass) return;
    engine::Tweens::Kill(skin->rtRedDotButtonMissionPass.get());
    skin->rtRedDotButtonMissionPass->gameObject()->SetActive(false);
}

void MissionPassButton::RegisterButtonAction(std::function<void()> action) {
    if (_button) _button->onClick.AddListener(std::move(action));
}

// Goes straight to the manager, without the level test and the effect of PlayAnimationIncrease2.
void MissionPassButton::IncreaseProgress() { MissionPassGameEventManager::IncreaseProgress(1); }

void MissionPassButton::Update() {
    MissionPassGameEvent* event = missionPassGameEvent.get();
    if (!event || !event->Initialized() || !IsButtonActive()) return;
    // The countdown stands still while the button is inactive, and the text is rewritten only once
    // per kTimePerUpdate rather than on every frame.
    _timer -= engine::Time::deltaTime;
    if (_timer > 0) return;
    _timer = kTimePerUpdate;
    UpdateTimeLeft();
}

}  // namespace MissionPass
