#include "game/features/weekly/weekly_check_points.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tools/game_trace.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/ui/screens/layout_builder.h"

namespace WeeklyChallenge {
namespace {

template <typename T>
T* Find(engine::Component* owner, const char* path) {
    return game::LayoutContext::FindIn<T>(owner->gameObject(), path);
}
void SetShown(engine::GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}
void SetShown(engine::Component* c, bool shown) {
    if (c) SetShown(c->gameObject(), shown);
}
engine::Color ColorOf(const char* hex) {
    engine::Color c = engine::Color::white();
    engine::Color::TryParseHtml(hex, c);
    return c;
}

}  // namespace

// ---- reward icon ----

void MonoRewardIconHandler::Bind() {
    rewardIcon = Find<engine::Image>(this, "Icon");
    ribbon = Find<engine::Image>(this, "Ribbon");
    normalAmount = Find<engine::Text>(this, "Ribbon/Amount");
    timeAmount = Find<engine::Text>(this, "Ribbon/Time");
    doubleTag = Find<engine::GameObject>(this, "Double");
}

void MonoRewardIconHandler::HideQuantity() {
    SetShown(ribbon.get(), false);
    SetShown(normalAmount.get(), false);
    SetShown(timeAmount.get(), false);
    SetShown(doubleTag.get(), false);
}

void MonoRewardIconHandler::Handle(const WeeklyReward& reward) {
    if (rewardIcon) {
        rewardIcon->sprite = reward.GetIcon(IconType::Normal);
        SetShown(rewardIcon.get(), true);
    }
    const bool count = reward.QuantityType() == RewardQuantityType::Normal && reward.Quantity() > 0;
    const bool timed = reward.QuantityType() == RewardQuantityType::Minute && reward.Quantity() >= 1;
    if (!count && !timed) {
        HideQuantity();
        return;
    }
    engine::Text* shown = count ? normalAmount.get() : timeAmount.get();
    if (shown) shown->SetText(reward.GetQuantityStringFormat());
    SetShown(normalAmount.get(), count);
    SetShown(timeAmount.get(), timed);
    SetShown(ribbon.get(), true);
    SetShown(doubleTag.get(), timed && reward.RewardType() == BoosterName::RewardTypeDoubleCollect);
}

void MonoRewardIconHandler::HandleForCheckPoint(const WeeklyReward* reward) {
    if (!reward) return;
    Handle(*reward);
    if (rewardIcon) rewardIcon->sprite = reward->GetIcon(IconType::DropShadow);
}

// ---- one row ----

void CheckPointUI::Awake() {
    doneTick = Find<engine::GameObject>(this, "Button/Done");
    lockIcon = Find<engine::GameObject>(this, "Button/Lock");
    aura = Find<engine::GameObject>(this, "Aura");
    currentMark = Find<engine::GameObject>(this, "Button/Current");
    textCheckPoint = Find<engine::Text>(this, "Number/Text");
    numberBox = Find<engine::Image>(this, "Number");
    button = Find<engine::Image>(this, "Button");
    if (engine::GameObject* icon = Find<engine::GameObject>(this, "Button/Reward")) {
        monoRewardIconHandler = icon->GetComponent<MonoRewardIconHandler>();
        if (!monoRewardIconHandler) monoRewardIconHandler = icon->AddComponent<MonoRewardIconHandler>();
        monoRewardIconHandler->Bind();
    }
}

void CheckPointUI::Init(int checkPointIndex, bool isCurrentMission, bool /*isLastIndex*/, bool isCompleted,
                        const WeeklyReward& reward, CheckPointPosition /*position*/, bool /*specialDecorate*/) {
    completed = isCompleted;
    current = isCurrentMission && !isCompleted;
    if (textCheckPoint) textCheckPoint->SetText(std::to_string(checkPointIndex + 1));
    if (numberBox) numberBox->color = ColorOf(isCurrentMission ? "#FFB020" : "#5A6B8C");
    SetShown(doneTick.get(), isCompleted);
    SetShown(lockIcon.get(), !isCompleted && !isCurrentMission);
    SetShown(aura.get(), current);
    SetShown(currentMark.get(), current);
    if (button) button->color = ColorOf(isCompleted ? "#7FD17F" : current ? "#FFE08A" : "#DDE3EE");
    if (monoRewardIconHandler) monoRewardIconHandler->HandleForCheckPoint(&reward);
}

// ---- the chain ----

void CheckPointManager::InitData(const std::vector<CheckPointData>* rows) {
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
    int cur = currIdx.value_or(-1);  // -1: no current check point
    _current.reset();
    const int n = GetTotalCheckPointCount();
    auto becomeCurrent = [&](CheckPoint& point) {
        _current = point.Index;
        IncreaseProgress(progress);
    };
    if (status) {
        const int k = static_cast<int>(status->size());
        if (cur == -1 && k < n) cur = k;
        for (CheckPoint& point : _checkPoints) {
            const int i = point.Index;
            if (i < k) {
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

void CheckPointManager::IncreaseProgress(int amount) {
    if (amount < 1 || !_current) return;
    for (size_t i = static_cast<size_t>(*_current); i < _checkPoints.size() && amount >= 1; ++i) {
        CheckPoint& point = _checkPoints[i];
        const int need = point.TargetValue() - point.CurrentValue();
        point.IncreaseProgress(std::min(need, amount));
        amount = amount > need ? amount - need : 0;
    }
}

void CheckPointManager::UpdateCurrentCheckPoint() {
    while (_current && _checkPoints[static_cast<size_t>(*_current)].IsFull()) {
        if (*_current + 1 >= GetTotalCheckPointCount())
            _current.reset();
        else
            _current = *_current + 1;
    }
}

bool CheckPointManager::IsCompleteAll() const {
    return std::all_of(_checkPoints.begin(), _checkPoints.end(), [](const CheckPoint& p) { return p.IsFull(); });
}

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

std::vector<std::tuple<int, bool, bool>> CheckPointManager::CheckPointsStatus() const {
    std::vector<std::tuple<int, bool, bool>> out;
    out.reserve(_checkPoints.size());
    for (const CheckPoint& p : _checkPoints) out.emplace_back(p.Index, p.ReadyToBeClaimed, p.RewardClaimed);
    return out;
}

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

void CheckPointManager::GenerateUI(bool specialDecorate) {
    if (!_isValid) {
        engine::Log::Error("Can't generate check point UI because data is invalid");
        return;
    }
    for (auto& row : spawnedCheckPoints)
        if (row) row->SetActive(false);
    std::optional<int> chain;
    if (const CheckPoint* c = CurrentCheckPoint()) chain = c->Index;
    const int n = GetTotalCheckPointCount();
    for (CheckPoint& point : _checkPoints) {
        point.CurrentChainIndex = chain;
        const int i = point.Index;
        const CheckPointPosition position = n == 1       ? CheckPointPosition::All
                                            : i == n - 1 ? CheckPointPosition::Last
                                            : i == 0     ? CheckPointPosition::First
                                                         : CheckPointPosition::Middle;
        CheckPointUI* row = SpawnUI();
        if (row) row->transform()->SetLocalScale(engine::Vector3::one());
        point.GenerateUI(row, position, specialDecorate);
    }
}

void CheckPointManager::SetVisible(bool visible) {
    for (CheckPoint& p : _checkPoints)
        if (p.UI()) SetShown(p.UI()->gameObject(), visible);
}

void CheckPointManager::CenterScrollViewToCurrentCheckPoint() {
    const CheckPoint* c = CurrentCheckPoint();
    if (!c || !scrollRect) return;
    const int n = GetTotalCheckPointCount();
    // Rows run top to bottom; 1 is the top.
    scrollRect->SetVerticalNormalizedPosition(n <= 1 ? 1.0f : 1.0f - static_cast<float>(c->Index) / (n - 1));
}

// ---- progress bar ----

engine::Event<bool>& WeeklyProgress::OnDoneAnimationChannel() {
    static engine::Event<bool> e;
    return e;
}

void WeeklyProgress::SetNumericalProgress(int current, int target) {
    if (numericalProgress) numericalProgress->SetText(std::to_string(current) + "/" + std::to_string(target));
}

void WeeklyProgress::InitData(CheckPointProgress progress, const WeeklyReward& reward, engine::SpritePtr objIcon) {
    _currProgress = CheckPointProgress(progress.Current(), progress.Target());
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

void WeeklyProgress::SetupAnimationData(CheckPointProgress next) {
    _nextProgress = CheckPointProgress(next.Current(), next.Target());
    _transition = next.Current() == next.Target();
}

void WeeklyProgress::PlayAnimation(int step) {
    _isAnimating = true;
    if (step != StepAnimProgressBar) {
        _isAnimating = false;
        return;
    }
    engine::Ref<WeeklyProgress> self(this);
    const int target = _currProgress.Target();
    _fill.Kill();
    _fill = engine::Tweens::Float(static_cast<float>(_currProgress.Current()),
                                  static_cast<float>(_nextProgress.Current()), kFillSeconds, [self, target](float v) {
                                      if (!self) return;
                                      const int shown = static_cast<int>(v);
                                      self->SetNumericalProgress(shown, target);
                                      if (self->foreProgressBarImg)
                                          self->foreProgressBarImg->SetFillAmount(v / std::max(1, target));
                                      self->_currProgress = CheckPointProgress(std::min(shown, target), target);
                                  });
    _fill.OnComplete([self] {
        if (self) self->OnDoneAnimation(StepAnimProgressBar);
    });
}

void WeeklyProgress::OnDoneAnimation(int step) {
    _isAnimating = false;
    if (step != StepAnimProgressBar) return;
    const bool transition = _transition;
    _transition = false;
    OnDoneAnimationChannel().Raise(transition);
}

void WeeklyProgress::BlurredOutProgressUI(bool doGrey) {
    const engine::Color c = doGrey ? ColorOf("#747474") : engine::Color::white();
    if (objectIcon) objectIcon->color = c;
    if (foreProgressBarImg) foreProgressBarImg->color = c;
    if (numericalProgress) numericalProgress->color = c;
}

}  // namespace WeeklyChallenge
