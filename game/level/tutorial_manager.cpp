#include "game/level/tutorial_manager.h"

#include "engine/core/game_object.h"
#include "engine/tools/game_trace.h"
#include "engine/ui/text.h"
#include "game/analytics/game_event_log.h"
#include "game/data/game_data.h"
#include "game/gameplay/props/prop_type.h"
#include "game/level/booster_button_manager.h"
#include "game/level/booster_info.h"
#include "game/level/booster_manager.h"
#include "game/level/boosters/in_game_booster_button.h"
#include "game/level/boosters/pre_booster_button.h"
#include "game/level/game_ref_manager.h"
#include "game/level/prop_type_extensions.h"
#include "game/level/screens/state_fail.h"
#include "game/level/screens/state_prebooster.h"
#include "game/level/state_game.h"

namespace game {
namespace {
constexpr BoosterType kInLevelOrder[] = {BoosterType::Growth, BoosterType::Magnet, BoosterType::Compass,
                                         BoosterType::Freeze, BoosterType::Shield};
bool UnlocksNow(const BoosterInfo* info) { return info && info->unlockLvl == GameData::GetCurrentDisplayLevel(); }
}  // namespace

void TutorialManager::Awake() {}

void TutorialManager::OnEnable() {
    preEnter_ = StatePrebooster::OnStatePreEnter().Subscribe([this] { CheckPreTutorial(); });
    failEnter_ = StateFail::OnStateEnter().Subscribe([this] { CheckPreTutorialFail(); });
    cardsDone_ = GameRefManager::OnCardStartAnimComplete().Subscribe([this] { CheckTutorial(); });
    eatProp_ = GameRefManager::OnEatProp().Subscribe([this] { SetupTutorialSecondLevelTxt(); });
    viewExit_ = StateGame::OnStateExit().Subscribe([this] { ResetTutComponents(); });
}

void TutorialManager::OnDisable() {
    StatePrebooster::OnStatePreEnter().Unsubscribe(preEnter_);
    StateFail::OnStateEnter().Unsubscribe(failEnter_);
    GameRefManager::OnCardStartAnimComplete().Unsubscribe(cardsDone_);
    GameRefManager::OnEatProp().Unsubscribe(eatProp_);
    StateGame::OnStateExit().Unsubscribe(viewExit_);
}

std::string TutorialManager::LowerText() const {
    if (!descriptionBelowBox || !descriptionBelowBox->gameObject()->activeInHierarchy()) return "";
    return descriptionBelowBox->text();
}

void TutorialManager::SetLowerText(const std::string& text, bool shown) {
    if (!descriptionBelowBox) return;
    descriptionBelowBox->SetText(text);
    descriptionBelowBox->gameObject()->SetActive(shown);
}

// ---- pre-level ----

void TutorialManager::CheckPreTutorial() {
    for (PreBoosterButton* button : BoosterManager::PreBoosterButtons()) {
        if (!UnlocksNow(button->Info()) || BoosterTypeExtensions::DidShowTutorial(button->Type())) continue;
        button->OnSetupTutorial();
        _currentPreBoost = button;
        GameEventLog::TrackStartTutorialBooster(button->Type());
        engine::Ref<PreBoosterButton> ref(button);
        bool known = false;
        for (auto& [b, token] : pressTokens_) known = known || b.get() == button;
        if (!known) pressTokens_.emplace_back(ref, button->OnPress.Subscribe([this] { TurnOffPreTut(); }));
        _preTut = true;
        engine::GameTrace::Emit("tutorial_started",
                                {{"tutorial", BoosterTypeExtensions::GetTutorialKey(button->Type())}});
        return;  // the first such booster only
    }
}

void TutorialManager::TurnOffPreTut() {
    if (!_preTut) return;
    _preTut = false;
    if (_currentPreBoost) _currentPreBoost->isUsedOnTutorial = true;  // its use marks the tutorial done
}

void TutorialManager::CheckPreTutorialFail() {
    for (PreBoosterButton* button : BoosterManager::PreBoosterButtons()) {
        if (!UnlocksNow(button->Info())) continue;
        _preTut = true;
        button->OnSetupTutorial();
    }
}

// ---- in-level ----

void TutorialManager::CheckTutorial() {
    if (GameData::GetCurrentLevel() == 0 && !_isDoneText) SetLowerText(kFirstText, true);
    if (PropTypeExtensions::IsOnLevelTutorialBoomLevel(PropType::Bomb)) {
        StateGame* view = StateGame::instance();
        if (view && view->ShowTutorialMechanic(PropType::Bomb, [this] { StartInLevelBoosterTutorial(); })) {
            GameRefManager* flow = GameRefManager::I();
            flow->EnableGameplayInteraction(false, false);
            flow->DisableGameplayInteraction(true, false);
            _inGameTut = true;
            return;
        }
    }
    StartInLevelBoosterTutorial();
}

void TutorialManager::StartInLevelBoosterTutorial() {
    for (BoosterType type : kInLevelOrder) {
        auto* button = dynamic_cast<BaseInGameBoosterButton*>(BoosterButtonManager::I().GetButton(type));
        if (!button || !UnlocksNow(button->Info()) || BoosterTypeExtensions::DidShowTutorial(type)) continue;
        GameEventLog::TrackStartTutorialBooster(type);
        button->OnSetupTutorial();
        _currentBoost = button;
        boostUse_ = button->OnUseSuccess.Subscribe([this] { TurnOffTut(); });
        _inGameTut = true;
        engine::GameTrace::Emit("tutorial_started", {{"tutorial", BoosterTypeExtensions::GetTutorialKey(type)}});
        return;  // the first in the list only; the next is taught when its level is played again
    }
}

void TutorialManager::TurnOffTut() {
    if (!_inGameTut || !_currentBoost) return;
    _inGameTut = false;
    GameEventLog::TrackCompleteTutorialBooster(_currentBoost->Type());
    _currentBoost->OnTutorialComplete();
    _currentBoost->OnUseSuccess.Unsubscribe(boostUse_);
    _currentBoost = nullptr;
}

// ---- first level ----

void TutorialManager::SetupTutorialSecondLevelTxt() {
    if (_isDoneText2 || GameData::GetCurrentLevel() != 0) return;
    _isDoneText2 = true;
    SetLowerText(kSecondText, true);
}

void TutorialManager::TurnOffAllFirstTutText() {
    if (_isDoneText || GameData::GetCurrentLevel() != 0) return;
    _isDoneText = true;
    SetLowerText(kLastText, true);
    engine::GameTrace::Emit("tutorial_text", {{"text", kLastText}});
}

void TutorialManager::CompleteTutLv1() { SetLowerText("", false); }

void TutorialManager::ResetTutComponents() {
    if (descriptionBelowBox) descriptionBelowBox->gameObject()->SetActive(false);
}

}  // namespace game
