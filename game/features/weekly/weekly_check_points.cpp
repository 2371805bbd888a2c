/*
 * Keeps the weekly chain of check points in step with saved progress and draws it as a ladder of
 * rows, with a separate progress bar. InitData builds the chain, LoadData then replays a saved
 * record onto it, and GenerateUI draws one pooled row per check point, whose reward goes to the
 * icon handler. That order matters: LoadData only works on points that exist, and GenerateUI
 * refuses to run until InitData has accepted the data. The optional position of the current check
 * point is the state the chain's methods share; it is empty once the whole chain is full. The
 * progress bar does not read the chain: it is handed its numbers, tweens between them and reports
 * the end on a static event.
 */
#include "game/features/weekly/weekly_check_points.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/effects.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/gameplay/fx/sprite_manager.h"
#include "game/level/game_ref_manager.h"
#include "game/ui/screens/buttons.h"
#include "game/ui/screens/layout_builder.h"

namespace WeeklyChallenge {
namespace {

// The path is relative to the owner's own game object. The owner is dereferenced at once, so it
// must not be null.
template <typename T>
T* Find(engine::Component* owner, const char* path) {
    return game::LayoutContext::FindIn<T>(owner->gameObject(), path);
}
// Compares the object's own flag, not its state in the hierarchy, so a part under a hidden parent
// still gets the right flag for when the parent is shown. SetActive runs only on a real change.
void SetShown(engine::GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}
void SetShown(engine::Component* c, bool shown) {
    if (c) SetShown(c->gameObject(), shown);
}
// The parse result is not checked; the colour starts as white so that it has a defined value
// whatever the parser does.
engine::Color ColorOf(const char* hex) {
    engine::Color c = engine::Color::white();
    engine::Color::TryParseHtml(hex, c);
    return c;
}

}  // namespace

// ---- reward icon ----

namespace {

// Gives null both for a null component and for one whose transform is not a RectTransform, so
// callers need a single test.
engine::RectTransform* RectOf(engine::Component* c) {
    return c ? dynamic_cast<engine::RectTransform*>(c->transform()) : nullptr;
}
void SetY(engine::Component* c, float y) {
    if (engine::RectTransform* r = RectOf(c)) r->SetAnchoredPositionY(y);
}

}  // namespace

// CheckPointUI::Awake calls this right after it fetches or adds the handler, so the parts are in
// place before the row draws a reward.
void MonoRewardIconHandler::Bind() {
    rewardIcon = Find<engine::Image>(this, "Icon");
    ribbon = Find<engine::Image>(this, "Ribbon");
    ribbonBack = Find<engine::Image>(this, "RibbonBack");
    normalAmount = Find<engine::Text>(this, "Ribbon/Amount");
    timeAmount = Find<engine::Text>(this, "Ribbon/Time");
    timeInfiniteAmount = Find<engine::Text>(this, "Ribbon/InfiniteTime");
    infiniteIcon = Find<engine::Image>(this, "Infinite");
    clockIcon = Find<engine::Image>(this, "Clock");
    doubleTag = Find<engine::GameObject>(this, "Double");
}

// Records each part's drawn height once, before a row shifts it. With an icon drawn at 20, 20 is
// remembered and redraws place it at 15 each time, not at 15, then 10, then 5. The parts are
// tested separately, so one that is missing now can still be recorded by a later call. The exact
// float comparison works because the marker is only assigned, never computed.
void MonoRewardIconHandler::RememberPositions() {
    if (_ribbonY == kNotRemembered && RectOf(ribbon.get())) _ribbonY = RectOf(ribbon.get())->anchoredPosition().y;
    if (_ribbonBackY == kNotRemembered && RectOf(ribbonBack.get()))
        _ribbonBackY = RectOf(ribbonBack.get())->anchoredPosition().y;
    if (_rewardIconY == kNotRemembered && RectOf(rewardIcon.get()))
        _rewardIconY = RectOf(rewardIcon.get())->anchoredPosition().y;
}

// Turns off everything that tells an amount but leaves the reward icon as it is, so a reward
// without a quantity still shows its picture.
void MonoRewardIconHandler::HideQuantity() {
    SetShown(ribbon.get(), false);
    SetShown(ribbonBack.get(), false);
    SetShown(normalAmount.get(), false);
    SetShown(timeAmount.get(), false);
    SetShown(doubleTag.get(), false);
    SetShown(infiniteIcon.get(), false);
    SetShown(clockIcon.get(), false);
    SetShown(timeInfiniteAmount.get(), false);
}

void MonoRewardIconHandler::Handle(const WeeklyReward& reward) {
    RememberPositions();
    if (rewardIcon) {
        rewardIcon->sprite = reward.GetIcon(IconType::Normal);
        SetShown(rewardIcon.get(), true);
    }
    // A reward has one quantity type, so at most one of these two flags is true. A quantity of 0
    // or less makes both false and leaves just the icon.
    const bool count = reward.QuantityType() == RewardQuantityType::Normal && reward.Quantity() > 0;
    const bool timed = reward.QuantityType() == RewardQuantityType::Minute && reward.Quantity() >= 1;
    if (!count && !timed) {
        HideQuantity();
        return;
    }
    // The early return has ruled out the case where both flags are false, so not a count means
    // timed here.
    engine::Text* shown = count ? normalAmount.get() : timeAmount.get();
    if (shown) shown->SetText(reward.GetQuantityStringFormat());
    SetShown(normalAmount.get(), count);
    SetShown(timeAmount.get(), timed);
    SetShown(ribbon.get(), true);
    SetShown(ribbonBack.get(), true);
    SetShown(doubleTag.get(), timed && reward.RewardType() == BoosterName::RewardTypeDoubleCollect);
}

void MonoRewardIconHandler::HandleForCheckPoint(const WeeklyReward* reward) {
    if (!reward) return;
    RememberPositions();
    if (rewardIcon) {
        rewardIcon->sprite = reward->GetIcon(IconType::DropShadow);
        SetShown(rewardIcon.get(), true);
    }
    // This test comes after the icon is set: a row lacking one of these three parts gets its new
    // icon, while its amounts and heights stay as they were.
    if (!clockIcon || !infiniteIcon || !timeInfiniteAmount) {
        engine::Log::Error("WC reward checkpoint handle error " + gameObject()->name);
        return;
    }
    const bool count = reward->QuantityType() == RewardQuantityType::Normal && reward->Quantity() > 0;
    const bool timed = reward->QuantityType() == RewardQuantityType::Minute && reward->Quantity() >= 1;
    // Rows are reused, so both branches set all three texts and the double tag, on or off.
    // Otherwise a row that last drew minutes could keep its time text beside a count.
    if (count) {
        if (normalAmount) normalAmount->SetText(reward->GetQuantityStringFormat());
        SetShown(timeAmount.get(), false);
        SetShown(normalAmount.get(), true);
        SetShown(timeInfiniteAmount.get(), false);
        SetShown(doubleTag.get(), false);
    } else if (timed) {
        const bool doubleCollect = reward->RewardType() == BoosterName::RewardTypeDoubleCollect;
        engine::Text* shown = doubleCollect ? timeAmount.get() : timeInfiniteAmount.get();
        if (shown) shown->SetText(reward->GetQuantityStringFormat());
        SetShown(timeAmount.get(), doubleCollect);
        SetShown(timeInfiniteAmount.get(), !doubleCollect);
        SetShown(doubleTag.get(), doubleCollect);
        SetShown(normalAmount.get(), false);
    } else {
        // Returning here keeps the lines below from switching the ribbon back on behind an empty
        // amount.
        HideQuantity();
        return;
    }
    SetShown(ribbon.get(), true);
    SetShown(ribbonBack.get(), true);
    SetShown(infiniteIcon.get(), false);
    SetShown(clockIcon.get(), false);
    // From the remembered places, so drawing a row again never drifts.
    if (_rewardIconY != kNotRemembered) SetY(rewardIcon.get(), _rewardIconY - kCheckPointOffset);
    if (_ribbonY != kNotRemembered) SetY(ribbon.get(), _ribbonY - kCheckPointOffset);
    if (_ribbonBackY != kNotRemembered) SetY(ribbonBack.get(), _ribbonBackY - kCheckPointOffset);
}

// ---- one row ----

void CheckPointUI::Awake() {
    _rectTransform = dynamic_cast<engine::RectTransform*>(transform());
    button = Find<engine::Image>(this, "Button");
    doneTick = Find<engine::GameObject>(this, "Button/Done");
    lockIcon = Find<engine::GameObject>(this, "Button/Lock");
    currentMark = Find<engine::GameObject>(this, "Button/Current");
    textCheckPoint = Find<engine::Text>(this, "Number/Text");
    numberBox = Find<engine::Image>(this, "Number");
    numBackImg = Find<engine::Image>(this, "Number/Back");
    aura = Find<engine::GameObject>(this, "Aura");
    light = Find<engine::GameObject>(this, "Light");
    lowerLine = Find<engine::GameObject>(this, "Ladder/LowerLine");
    upperPart = Find<engine::GameObject>(this, "Ladder/UpperPart");
    lowerPart = Find<engine::GameObject>(this, "Ladder/LowerPart");
    ladderCompleted = Find<engine::RectTransform>(this, "Ladder/Completed");
    // Only the poles that are found go into the list, so a row layout may have both, one or none.
    // The rung and the decor below are gathered the same way.
    for (const char* path : {"Ladder/UpperPart/Pole", "Ladder/LowerPart/Pole"})
        if (auto* pole = Find<engine::Image>(this, path)) poles.emplace_back(pole);
    if (auto* upper = Find<engine::Image>(this, "Ladder/UpperPart/Rung")) ladderUpperChildComponent.emplace_back(upper);
    for (const char* path : {"Decor/Left", "Decor/Right"})
        if (auto* decor = Find<engine::GameObject>(this, path)) specialDecor.emplace_back(decor);
    // The burst, rate and lifetime values are given only to a particle system added here; one
    // already on the object keeps its own settings.
    if (engine::GameObject* fx = Find<engine::GameObject>(this, "Particles")) {
        particleFx = fx->GetComponent<engine::UIParticleSystem>();
        if (!particleFx) {
            particleFx = fx->AddComponent<engine::UIParticleSystem>();
            particleFx->burstCount = 6;
            particleFx->emissionRate = 4;
            particleFx->startLifetime = 1.2f;
        }
    }
    normalNumBack = game::SpriteManager::GetUICommon("Weekly_NumBack");
    doneNumBack = game::SpriteManager::GetUICommon("Weekly_NumBackDone");
    normalLadderColor = ColorOf("#8A94AA");
    completedLadderColor = ColorOf("#6BD36B");
    // Bind runs whether the handler was already there or has just been added, since either way its
    // part references need filling.
    if (engine::GameObject* icon = Find<engine::GameObject>(this, "Button/Reward")) {
        monoRewardIconHandler = icon->GetComponent<MonoRewardIconHandler>();
        if (!monoRewardIconHandler) monoRewardIconHandler = icon->AddComponent<MonoRewardIconHandler>();
        monoRewardIconHandler->Bind();
    }
    // The row's pointer event.
    auto* trigger = gameObject()->GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = gameObject()->AddComponent<engine::EventTrigger>();
    // The entry is stored on the trigger, not on this component, so the callback holds a Ref and
    // tests it before each use. The handler has Hover in its name but runs on a press.
    engine::Ref<CheckPointUI> self(this);
    trigger->AddEntry(engine::EventTrigger::Type::PointerDown, [self](engine::PointerEventData&) {
        if (self) self->OnCheckpointHover();
    });
}

// Must run before Init, which chooses between the two number boxes kept here. The pole skin is
// applied at once and not stored.
void CheckPointUI::InitSkin(engine::SpritePtr poleSkin, engine::SpritePtr normalNumberBox,
                            engine::SpritePtr currentNumberBox) {
    _normalNumberBox = std::move(normalNumberBox);
    _currentNumberBox = std::move(currentNumberBox);
    for (auto& pole : poles)
        if (pole) pole->overrideSprite = poleSkin;
}

void CheckPointUI::Init(int checkPointIndex, bool isCurrentMission, bool isLastIndex, bool isCompleted,
                        const WeeklyReward& reward, engine::SpritePtr themeNormalButton,
                        engine::SpritePtr themeCurrentButton, CheckPointPosition position, bool specialDecorate) {
    completed = isCompleted;
    // Completion wins: a row passed in as both current and completed is recorded as completed
    // only. The number box below looks at the mission flag alone.
    current = isCurrentMission && !isCompleted;
    if (textCheckPoint) {
        textCheckPoint->SetText(std::to_string(checkPointIndex + 1));
        SetShown(textCheckPoint.get(), true);
    }
    if (numberBox) numberBox->overrideSprite = isCurrentMission ? _currentNumberBox : _normalNumberBox;
    // First shows the line and the upper part, Middle only the line, and Last only the lower part.
    // All, the position of a single row, shows the upper and lower parts without a line, having no
    // neighbour to join.
    const bool line = position == CheckPointPosition::First || position == CheckPointPosition::Middle;
    const bool upper = position == CheckPointPosition::First || position == CheckPointPosition::All;
    const bool lower = position == CheckPointPosition::Last || position == CheckPointPosition::All;
    SetShown(lowerLine.get(), line);
    SetShown(upperPart.get(), upper);
    SetShown(lowerPart.get(), lower);
    for (auto& decor : specialDecor) SetShown(decor.get(), specialDecorate);
    // Stays null when the button has no GButton, so the press feel is optional. It is enabled only
    // for locked rows and switched off for completed and current ones.
    auto* feel = button ? button->gameObject()->GetComponent<game::GButton>() : nullptr;
    if (isCompleted) {
        SetShown(doneTick.get(), true);
        SetShown(lockIcon.get(), false);
        if (feel) feel->SetEnabled(false);
        if (numBackImg) numBackImg->sprite = doneNumBack;
        SetShown(aura.get(), false);
        SetShown(light.get(), false);
        SetShown(currentMark.get(), false);
    } else {
        if (button) button->color = engine::Color::white();
        SetShown(doneTick.get(), false);
        if (monoRewardIconHandler && monoRewardIconHandler->rewardIcon)
            SetShown(monoRewardIconHandler->rewardIcon.get(), true);
        if (isCurrentMission) {
            SetShown(lockIcon.get(), false);
            if (feel) feel->SetEnabled(false);
            if (button) button->overrideSprite = themeCurrentButton;
            if (particleFx) {
                // A reused row may still have particles from its last drawing, so they are cleared
                // before the effect starts again.
                particleFx->Clear();
                particleFx->Play();
            }
            SetShown(aura.get(), true);
            if (aura) {
                // The pulse loops without end, so a loop left by an earlier Init has to be killed
                // first or two would drive the same scale. Resetting to one makes the new pulse
                // run between 1 and 1.2 rather than from wherever the old one stopped. Each way
                // takes half a second.
                engine::Tweens::Kill(aura->transform());
                aura->transform()->SetLocalScale(engine::Vector3::one());
                engine::DOScale(aura->transform(), 1.2f, 0.5f)
                    .SetEase(engine::Ease::Linear)
                    .SetLoops(-1, engine::LoopType::Yoyo);
            }
        } else {
            SetShown(lockIcon.get(), true);
            if (feel) feel->SetEnabled(true);
            if (button) button->overrideSprite = themeNormalButton;
            if (particleFx) particleFx->Clear();
            if (aura) {
                // The row may have been the current one when last drawn, so its endless pulse is
                // stopped and its scale restored before the aura is hidden.
                engine::Tweens::Kill(aura->transform());
                aura->transform()->SetLocalScale(engine::Vector3::one());
                SetShown(aura.get(), false);
            }
        }
        SetShown(currentMark.get(), current);
        SetShown(light.get(), true);
        if (numBackImg) numBackImg->sprite = normalNumBack;
    }
    // The last argument is true only for row 0 once it is completed; that is the one case in which
    // the upper rung takes the completed colour.
    SetUpLadder(isCompleted, isLastIndex, isCompleted && checkPointIndex == 0);
    if (monoRewardIconHandler) monoRewardIconHandler->HandleForCheckPoint(&reward);
}

// The completed strip is 104 high for an ordinary row and 52 for the last one, where the ladder
// ends. The size is set even while the strip is hidden.
void CheckPointUI::SetUpLadder(bool isCompleted, bool isLastIndex, bool isFirstIndexCompleted) {
    SetShown(ladderCompleted.get(), isCompleted);
    for (auto& img : ladderUpperChildComponent)
        if (img) img->color = isFirstIndexCompleted ? completedLadderColor : normalLadderColor;
    if (ladderCompleted)
        ladderCompleted->SetSizeDelta(
            {kLadderWidth, isLastIndex ? ladderCompletedHaftHeight : ladderCompletedFullHeight});
}

void CheckPointUI::OnCheckpointHover() {
    // Uses the state in the hierarchy, so a press does nothing when the lock, the button holding
    // it or the whole row is hidden.
    if (!lockIcon || !lockIcon->activeInHierarchy()) return;
    // Finishes a running shake first, so that quick repeated presses start from the lock's resting
    // angle and do not leave it tilted.
    engine::Tweens::Kill(lockIcon->transform(), true);
    engine::DOPunchRotation(lockIcon->transform(), {0, 0, 15}, 0.3f, 10, 1);
}

// ---- the chain ----

void CheckPointManager::InitData(const std::vector<CheckPointData>* rows) {
    // Set even when the data is then refused: IsInitialized tells that this ran, IsValid whether
    // the chain may be used. After a null or empty list the earlier chain is still in place, and
    // after a bad row the points before it are, so callers need to look at IsValid.
    _isInitialized = true;
    if (!rows || rows->empty()) {
        engine::Log::Error(rows ? "WeeklyChallengeCheckPointManager checkpoint is empty"
                                : "WeeklyChallengeCheckPointManager checkpoint list null");
        _isValid = false;
        return;
    }
    _checkPoints.clear();
    _current.reset();
    for (size_t i = 0; i < rows->size(); ++i) {
        const CheckPointData& row = (*rows)[i];
        // The index is the position in the list. Later code depends on that match, as it stores a
        // point's Index in _current and then uses it as a subscript.
        CheckPoint point(static_cast<int>(i), 0, row.mission, row.reward, row.type);
        if (!point.IsValid) {
            engine::Log::Error("WeeklyChallengeCheckPointManager data wrong format");
            _isValid = false;
            return;
        }
        _checkPoints.push_back(std::move(point));
    }
    engine::Log::Info("WeeklyChallengeCheckPointManager has data");
    _current = 0;
    _isValid = true;
}

void CheckPointManager::LoadData(const WeeklyProgressRecord& record) {
    SetCheckPointsData(record._currentCheckPointIndex, record._currentProgress, record._previousRewardClaimed,
                       record._checkPointsStatus);
}

void CheckPointManager::SetCheckPointsData(std::optional<int> currIdx, int progress, bool previousClaimed,
                                           const std::optional<std::vector<std::tuple<int, bool, bool>>>& status) {
    // An empty optional and a stored -1 are treated alike from here on.
    int cur = currIdx.value_or(-1);  // -1: no current check point
    _current.reset();
    const int n = GetTotalCheckPointCount();
    // The position is set before the progress is added, because IncreaseProgress starts from
    // _current and does nothing without it. The progress may spill into later points, so _current
    // can be out of date until the update at the end of the method.
    auto becomeCurrent = [&](CheckPoint& point) {
        _current = point.Index;
        IncreaseProgress(progress);
    };
    if (status) {
        const int k = static_cast<int>(status->size());
        // With no saved index, the first point without a status entry becomes current. For 5
        // points and 2 entries that is index 2: points 0 and 1 are restored from their flags, and
        // point 2 takes the progress. When the list covers the whole chain, nothing is chosen
        // here.
        if (cur == -1 && k < n) cur = k;
        for (CheckPoint& point : _checkPoints) {
            const int i = point.Index;
            if (i < k) {
                // Entries are matched by position; the index stored first in the tuple is not
                // read. If both flags are set, claimed wins. A point with neither flag is left
                // untouched.
                const bool ready = std::get<1>((*status)[static_cast<size_t>(i)]);
                const bool claimed = std::get<2>((*status)[static_cast<size_t>(i)]);
                if (claimed) {
                    point.SetFull();
                    point.OnClaimedReward();
                } else if (ready) {
                    point.SetFull();
                    point.OnReadyToBeClaimed();
                }
            }
            // Stops at the current point, so later ones keep only what the progress spilled into
            // them.
            if (cur == i) {
                becomeCurrent(point);
                break;
            }
        }
    } else {
        for (CheckPoint& point : _checkPoints) {
            const int i = point.Index;
            if (cur == -1) {
                point.SetFull();
                // Without a status list, no current point means the chain is finished, and only
                // the last reward can still be waiting. With 4 points and an unclaimed previous
                // reward, points 0 to 2 are claimed and point 3 is ready.
                if (!previousClaimed && i == n - 1)
                    point.OnReadyToBeClaimed();
                else
                    point.OnClaimedReward();
                continue;
            }
            if (i == cur) {
                becomeCurrent(point);
                break;
            }
            point.SetFull();
            // Here the previous reward is the one just before the current point. With current
            // index 2 and that reward unclaimed, point 0 is claimed, point 1 is ready and point 2
            // takes the progress.
            if (!previousClaimed && i == cur - 1)
                point.OnReadyToBeClaimed();
            else
                point.OnClaimedReward();
        }
    }
    // Damaged data (an index beyond the chain) leaves no check point current while some are open.
    if (!_current) {
        for (CheckPoint& point : _checkPoints)
            if (!point.IsFull()) {
                engine::Log::Warning(
                    "WeeklyChallengeCheckPointManager: no current check point in the saved "
                    "progress; the first one not full takes it");
                _current = point.Index;
                break;
            }
    }
    if (_current) UpdateCurrentCheckPoint();
}

// Does not move _current, so call UpdateCurrentCheckPoint afterwards. Amounts below 1 are ignored.
void CheckPointManager::IncreaseProgress(int amount) {
    if (amount < 1 || !_current) return;
    for (size_t i = static_cast<size_t>(*_current); i < _checkPoints.size() && amount >= 1; ++i) {
        CheckPoint& point = _checkPoints[i];
        // With the current point at 3 of 5, the next at 0 of 4 and an amount of 4, the first takes
        // 2 and the next takes the other 2. A point that is already full needs 0, so the amount
        // passes over it unchanged.
        const int need = point.TargetValue() - point.CurrentValue();
        point.IncreaseProgress(std::min(need, amount));
        amount = amount > need ? amount - need : 0;
    }
}

// Loops because one large amount can fill several points in a row. It only moves forward, and
// filling the last point leaves no current one.
void CheckPointManager::UpdateCurrentCheckPoint() {
    while (_current && _checkPoints[static_cast<size_t>(*_current)].IsFull()) {
        if (*_current + 1 >= GetTotalCheckPointCount())
            _current.reset();
        else
            _current = *_current + 1;
    }
}

// An empty chain counts as complete, since all_of is true for an empty range; before InitData has
// added points this returns true.
bool CheckPointManager::IsCompleteAll() const {
    return std::all_of(_checkPoints.begin(), _checkPoints.end(), [](const CheckPoint& p) { return p.IsFull(); });
}

// Also returns a point that is not yet full, so the caller must check whether its reward is ready.
// The pointer refers into the vector and must not be kept across InitData, which rebuilds it.
CheckPoint* CheckPointManager::GetFirstNotClaimedCheckPoint() {
    for (CheckPoint& p : _checkPoints)
        if (!p.RewardClaimed) return &p;
    return nullptr;
}

CheckPoint* CheckPointManager::GetCheckPointByIndex(int index) {
    for (CheckPoint& p : _checkPoints)
        if (p.Index == index) return &p;
    return nullptr;
}

const CheckPoint* CheckPointManager::GetLastCheckPoint() const {
    return _checkPoints.empty() ? nullptr : &_checkPoints.back();
}

// The tuple order of index, ready, claimed has to match what SetCheckPointsData reads back.
std::vector<std::tuple<int, bool, bool>> CheckPointManager::CheckPointsStatus() const {
    std::vector<std::tuple<int, bool, bool>> out;
    out.reserve(_checkPoints.size());
    for (const CheckPoint& p : _checkPoints) out.emplace_back(p.Index, p.ReadyToBeClaimed, p.RewardClaimed);
    return out;
}

// Takes the first hidden row in creation order, which keeps the rows in ladder order on screen. It
// relies on GenerateUI having hidden them all first; with every row active it would build a new
// one.
CheckPointUI* CheckPointManager::SpawnUI() {
    for (auto& row : spawnedCheckPoints)
        if (row && !row->activeSelf()) {
            row->SetActive(true);
            return row->GetComponent<CheckPointUI>();
        }
    engine::GameObject* row = game::LayoutBuilder::Build(kRowLayout, transformScrollContent.get());
    if (!row) return nullptr;
    spawnedCheckPoints.emplace_back(row);
    return row->GetComponent<CheckPointUI>();
}

void CheckPointManager::GenerateUI(engine::SpritePtr themeNormalBtn, engine::SpritePtr themeCurrentBtn,
                                   engine::SpritePtr poleSkin, engine::SpritePtr themeNormalNumberBox,
                                   engine::SpritePtr themeCurrentNumberBox, bool specialDecorate) {
    if (!_isValid) {
        engine::Log::Error("Can't generate check point UI because data is invalid");
        return;
    }
    // Hiding the rows is what returns them to the pool. If 6 were shown and the chain now has 4
    // points, the loop below wakes 4 and the other 2 stay hidden.
    for (auto& row : spawnedCheckPoints)
        if (row) row->SetActive(false);
    std::optional<int> chain;
    if (const CheckPoint* c = CurrentCheckPoint()) chain = c->Index;
    const int n = GetTotalCheckPointCount();
    for (CheckPoint& point : _checkPoints) {
        point.CurrentChainIndex = chain;
        const int i = point.Index;
        // The single-point case is tested first because index 0 is then both first and last. Three
        // points give First, Middle and Last.
        const CheckPointPosition position = n == 1       ? CheckPointPosition::All
                                            : i == n - 1 ? CheckPointPosition::Last
                                            : i == 0     ? CheckPointPosition::First
                                                         : CheckPointPosition::Middle;
        CheckPointUI* row = SpawnUI();
        if (row) row->transform()->SetLocalScale(engine::Vector3::one());
        point.GenerateUI(row, themeNormalBtn, themeCurrentBtn, poleSkin, themeNormalNumberBox, themeCurrentNumberBox,
                         position, specialDecorate);
    }
}

// Works through the points' own rows rather than the pool, so surplus pooled rows are not shown by
// mistake.
void CheckPointManager::SetVisible(bool visible) {
    for (CheckPoint& p : _checkPoints)
        if (p.UI()) SetShown(p.UI()->gameObject(), visible);
}

void CheckPointManager::CenterScrollViewToCurrentCheckPoint() {
    const CheckPoint* c = CurrentCheckPoint();
    if (!c || !scrollRect) return;
    // For 5 points, index 0 scrolls to 1, index 2 to 0.5 and index 4 to 0. A single point is
    // handled apart, as it would divide by zero. With the whole chain full there is no current
    // point and the scroll stays where it is.
    const int n = GetTotalCheckPointCount();
    // Rows run top to bottom; 1 is the top.
    scrollRect->SetVerticalNormalizedPosition(n <= 1 ? 1.0f : 1.0f - static_cast<float>(c->Index) / (n - 1));
}

// ---- progress bar ----

engine::Event<bool>& WeeklyProgress::OnDoneAnimationChannel() {
    // One event is shared by all progress bars and created on first use. It carries just the
    // transition flag, so a listener cannot tell from it which bar finished.
    static engine::Event<bool> e;
    return e;
}

void WeeklyProgress::SetNumericalProgress(int current, int target) {
    if (numericalProgress) numericalProgress->SetText(std::to_string(current) + "/" + std::to_string(target));
}

void WeeklyProgress::InitData(CheckPointProgress progress, const WeeklyReward& reward, engine::SpritePtr objIcon) {
    _currProgress = CheckPointProgress(progress.Current(), progress.Target());
    // Raises the divisor to at least 1 so that a target of 0 does not divide by zero; the text
    // still shows the real target.
    const int t = std::max(1, _currProgress.Target());
    if (foreProgressBarImg) foreProgressBarImg->SetFillAmount(static_cast<float>(_currProgress.Current()) / t);
    SetNumericalProgress(_currProgress.Current(), _currProgress.Target());
    if (objectIcon) {
        objectIcon->sprite = objIcon;
        SetShown(objectIcon.get(), objIcon != nullptr);
    }
    if (monoRewardIconHandler) {
        SetShown(monoRewardIconHandler.get(), true);
        monoRewardIconHandler->Handle(reward);
    }
}

void WeeklyProgress::ShowCompleted(int target, engine::SpritePtr objIcon) {
    // A running fill has to stop first, or its next step would write its own numbers over the full
    // bar.
    _fill.Kill();
    _isAnimating = _transition = false;
    _currProgress = _nextProgress = CheckPointProgress(target, target);
    if (foreProgressBarImg) foreProgressBarImg->SetFillAmount(1.0f);
    SetNumericalProgress(target, target);
    if (objectIcon) {
        objectIcon->sprite = objIcon;
        SetShown(objectIcon.get(), objIcon != nullptr);
    }
    SetShown(monoRewardIconHandler.get(), false);
}

void WeeklyProgress::SetupAnimationData(CheckPointProgress next) {
    _nextProgress = CheckPointProgress(next.Current(), next.Target());
    // True only when the coming fill ends exactly on the target. The flag is kept until
    // OnDoneAnimation passes it to the listeners, so call this before PlayAnimation.
    _transition = next.Current() == next.Target();
    // A filled check point: the home screen holds back what would cover the claim.
    if (_transition && game::GameRefManager::IsInstanceValid()) game::GameRefManager::instance()->isRewardAnim = true;
}

void WeeklyProgress::PlayAnimation(int step) {
    _isAnimating = true;
    if (step != StepAnimProgressBar) {
        _isAnimating = false;
        return;
    }
    engine::Ref<WeeklyProgress> self(this);
    // The target is taken from the progress now shown, so it stays fixed during the fill even if
    // the next progress has another one.
    const int target = _currProgress.Target();
    _fill.Kill();
    _fill = engine::Tweens::Float(static_cast<float>(_currProgress.Current()),
                                  static_cast<float>(_nextProgress.Current()), kFillSeconds, [self, target](float v) {
                                      if (!self) return;
                                      // The number is cut to a whole while the bar moves smoothly:
                                      // at 3.7 with a target of 5 the text reads 3/5 and the bar
                                      // stands at 0.74.
                                      const int shown = static_cast<int>(v);
                                      self->SetNumericalProgress(shown, target);
                                      if (self->foreProgressBarImg)
                                          self->foreProgressBarImg->SetFillAmount(v / std::max(1, target));
                                      // Keeps the shown progress up to date at each step, so a
                                      // fill started midway continues from about what the player
                                      // sees.
                                      self->_currProgress = CheckPointProgress(std::min(shown, target), target);
                                  });
    _fill.OnComplete([self] {
        if (self) self->OnDoneAnimation(StepAnimProgressBar);
    });
}

void WeeklyProgress::OnDoneAnimation(int step) {
    _isAnimating = false;
    if (step != StepAnimProgressBar) return;
    // The flag is copied and cleared before the event is raised. A listener may then set up the
    // next animation at once without having its new flag wiped here.
    const bool transition = _transition;
    _transition = false;
    OnDoneAnimationChannel().Raise(transition);
}

// Passing false sets plain white, not a remembered colour, so other tints on these parts are lost.
// The reward parts covered are the ones Handle can show.
void WeeklyProgress::BlurredOutProgressUI(bool doGrey) {
    const engine::Color c = doGrey ? ColorOf("#747474") : engine::Color::white();
    if (objectIcon) objectIcon->color = c;
    if (foreProgressBarImg) foreProgressBarImg->color = c;
    if (numericalProgress) numericalProgress->color = c;
    if (MonoRewardIconHandler* r = monoRewardIconHandler.get()) {
        for (engine::Image* img : {r->rewardIcon.get(), r->ribbon.get(), r->ribbonBack.get()})
            if (img) img->color = c;
        for (engine::Text* t : {r->normalAmount.get(), r->timeAmount.get()})
            if (t) t->color = c;
        if (r->doubleTag)
            if (auto* img = r->doubleTag->GetComponent<engine::Image>()) img->color = c;
    }
}

}  // namespace WeeklyChallenge
