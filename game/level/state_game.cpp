#include "game/level/state_game.h"

#include "engine/core/game_object.h"
#include "engine/core/static_reset.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/app/screens/popup_manager.h"
#include "game/app/screens/screens.h"
#include "game/app/screens/state_manager.h"
#include "game/core/audio/audio_system.h"
#include "game/data/game_data.h"
#include "game/gameplay/fx/sprite_manager.h"
#include "game/gameplay/level/game_mode_base.h"
#include "game/gameplay/level/level_controller.h"
#include "game/gameplay/props/prop_type.h"
#include "game/level/boosters/in_game_booster_button.h"
#include "game/level/card_controller.h"
#include "game/level/game_ref_manager.h"
#include "game/level/tutorial_manager.h"

namespace game {
namespace {
struct ViewState {
    engine::Ref<StateGame> instance;
    engine::Event<> enter, exit;
};
ViewState& S() {
    static ViewState s;
    return s;
}
engine::StaticReset g_reset([] { S() = ViewState{}; });

template <typename T>
T* Part(engine::Component* owner, const char* path) {
    return LayoutContext::FindIn<T>(owner->gameObject(), path);
}
}  // namespace

StateGame* StateGame::instance() { return S().instance.get(); }
engine::Event<>& StateGame::OnStateEnter() { return S().enter; }
engine::Event<>& StateGame::OnStateExit() { return S().exit; }

void StateGame::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    ReadGameViewFields(go->AddComponent<StateGame>(), fields, ctx);
}

void StateGame::Awake() {
    if (!S().instance) S().instance = this;
    if (S().instance.get() != this) return;  // a second view defers to the first
    engine::Ref<StateGame> self(this);
    if (auto* pause = Part<engine::Button>(this, "Top/buttonPause")) {
        buttonPause_ = pause;
        pause->onClick.AddListener([self] {
            if (self) self->OnPauseClicked();
        });
    }
    textLevel_ = Part<engine::Text>(this, "Top/TextLevel");
    blackScreenCover_ = Part<engine::Image>(this, "BlackScreenCover");
    tapToContinue_ = Part<engine::Button>(this, "tapToContinue");
    boosterCanvasGroup_ = Part<engine::CanvasGroup>(this, "boosterPlacement");
    boosterPlacement_ = Part<engine::GameObject>(this, "boosterPlacement");
    cardPlacement_ = Part<engine::GameObject>(this, "cardPlacement");
    if (auto* counterGo = Part<engine::GameObject>(this, "InGameCoinCollected")) {
        auto* counter = counterGo->AddComponent<InGameCollectedUI>();
        counter->background = Part<engine::GameObject>(this, "InGameCoinCollected/Background");
        counter->objIcon = Part<engine::Image>(this, "InGameCoinCollected/Icon");
        counter->objCollectedCount = Part<engine::Text>(this, "InGameCoinCollected/Count");
        counter->canvasGroup = counterGo->GetComponent<engine::CanvasGroup>();
        counter->Hide();
        inGameCoinCollectedUI = counter;
    }
    if (!inGameCoinCollectedUI) inGameCoinCollectedUI = gameObject()->AddComponent<InGameCollectedUI>();
    inGameCoinCollectedUI->InitUI(static_cast<bool>(SpriteManager::GetUICommon(PropType::Coin)));
    mechanicTutorial_ = Part<engine::GameObject>(this, "BombTutorial");
    tutorialText_ = Part<engine::Text>(this, "Top/TutorialText");
    if (auto* ok = Part<engine::Button>(this, "BombTutorial/buttonOk"))
        ok->onClick.AddListener([self] {
            if (!self || !self->mechanicTutorial_ || !self->mechanicTutorial_->activeSelf()) return;
            self->mechanicTutorial_->SetActive(false);
            if (TutorialManager* tutorials = TutorialManager::instance()) tutorials->SetTut(false);
            if (LevelController::instance) LevelController::EnablePlayerController();
            GameRefManager::I()->EnableGameplayInteraction(false, false);
            std::function<void()> next = std::move(self->onMechanicHidden_);
            if (next) next();
        });
    if (mechanicTutorial_) mechanicTutorial_->SetActive(false);
    if (tutorialText_) tutorialText_->gameObject()->SetActive(false);
    if (tapToContinue_) tapToContinue_->gameObject()->SetActive(false);
    if (blackScreenCover_) blackScreenCover_->gameObject()->SetActive(false);
    if (StateManager* registry = StateManager::I()) registry->StateGame = this;
}

void StateGame::OnDestroy() {
    if (S().instance.get() == this) S().instance = nullptr;
}

void StateGame::OnEnter(bool isAnim, bool isSlide) {
    (void)isAnim;
    (void)isSlide;  // no slide sound, no panel reset
    int display = GameData::GetCurrentDisplayLevel();
    if (buttonPause_) buttonPause_->gameObject()->SetActive(display != 1);
    OnStateEnter().Raise();
    if (cardPlacement_) cardPlacement_->SetActive(true);
    if (boosterPlacement_) boosterPlacement_->SetActive(true);
    UpdateData();
    if (TutorialManager* tutorials = TutorialManager::instance()) tutorials->descriptionBelowBox = tutorialText_;
}

bool StateGame::ShowTutorialMechanic(PropType propType, std::function<void()> onHidden) {
    if (propType != PropType::Bomb || !mechanicTutorial_) return false;
    onMechanicHidden_ = std::move(onHidden);
    mechanicTutorial_->transform()->SetAsLastSibling();
    mechanicTutorial_->SetActive(true);
    LevelController::DisablePlayerController();
    AudioSystem::PlaySFX("DigitalAlarm", 0.8f);
    engine::GameTrace::Emit("tutorial_started", {{"tutorial", "Bomb"}});
    return true;
}

bool StateGame::ShowingMechanicTutorial() const { return mechanicTutorial_ && mechanicTutorial_->activeSelf(); }

void StateGame::UpdateData() {
    _currentLevel = GameData::GetCurrentLevel();
    if (textLevel_) textLevel_->SetText("Level " + std::to_string(_currentLevel + 1));
    if (buttonPause_) {
        if (auto* image = buttonPause_->gameObject()->GetComponent<engine::Image>()) {
            engine::Tweens::Kill(image);
            image->color.a = 0;
            engine::DOFade(image, 1, 0.3f).SetUpdate(true);
        }
    }
}

void StateGame::OnExit(bool isAnim, bool isSlide) {
    (void)isAnim;
    (void)isSlide;
    OnStateExit().Raise();
    if (cardPlacement_) cardPlacement_->SetActive(false);
    HideTapToContinue();
}

void StateGame::ResetInGameUICached() {
    if (inGameCoinCollectedUI) {
        inGameCoinCollectedUI->ResetCollect();
        inGameCoinCollectedUI->UpdateUI();
    }
    for (BoosterType type :
         {BoosterType::Growth, BoosterType::Magnet, BoosterType::Compass, BoosterType::Freeze, BoosterType::Shield})
        if (auto* button = dynamic_cast<BaseInGameBoosterButton*>(BoosterButtonManager::I().GetButton(type)))
            button->CheckUnlockUI();
}

void StateGame::SetUpBoosterCanvasBehavior(bool isShow) {
    boosterBarShown_ = isShow;
    if (boosterCanvasGroup_) {
        boosterCanvasGroup_->alpha = isShow ? 1.0f : 0.0f;
        boosterCanvasGroup_->interactable = isShow;
        boosterCanvasGroup_->blocksRaycasts = isShow;
    }
}

void StateGame::SetUpGameInfoData(bool isShow) {
    gameInfoShown_ = isShow;
    if (textLevel_) textLevel_->color.a = isShow ? 1.0f : 0.0f;
}

void StateGame::ShowTapToContinue(std::function<void()> onTapCallback) {
    if (!tapToContinue_) return;
    engine::GameObject* go = tapToContinue_->gameObject();
    go->transform()->SetAsLastSibling();
    go->SetActive(true);
    tapToContinue_->onClick.RemoveAllListeners();
    onTap_ = std::move(onTapCallback);
    engine::Ref<StateGame> self(this);
    tapToContinue_->onClick.AddListener([self] {
        if (!self) return;
        std::function<void()> callback = std::move(self->onTap_);
        self->HideTapToContinue();
        if (callback) callback();
    });
}

void StateGame::HideTapToContinue() {
    if (!tapToContinue_) return;
    tapToContinue_->gameObject()->transform()->SetAsLastSibling();
    tapToContinue_->gameObject()->SetActive(false);
    tapToContinue_->onClick.RemoveAllListeners();
    onTap_ = nullptr;
}

void StateGame::SetActiveBlackScreen(bool isActive, float activeFadeValue, float duration, float delay) {
    engine::Image* cover = blackScreenCover_.get();
    if (!cover) return;
    engine::Tweens::Kill(cover);
    if (isActive) {
        cover->gameObject()->SetActive(true);
        cover->SetEnabled(true);
        engine::DOFade(cover, activeFadeValue, duration).SetDelay(delay).SetUpdate(true);
        return;
    }
    engine::Ref<engine::Image> ref(cover);
    engine::DOFade(cover, 0, duration).SetDelay(delay).SetUpdate(true).OnComplete([ref] {
        if (!ref) return;
        ref->SetEnabled(false);
        ref->gameObject()->SetActive(false);
    });
}

void StateGame::OnPauseClicked() {
    GameRefManager* flow = GameRefManager::I();
    if (flow->isSpawning || GameRefManager::disablePause ||
        (flow->cardController && flow->cardController->IsCardAnimationActive()) || flow->isComplete ||
        flow->IsCardRemoveAll())
        return;
    PopupID popup = LevelController::GameMode ? LevelController::GameMode->GetPausePopupID() : PopupID::Pause;
    if (PopupManager* popups = PopupManager::instance()) popups->LoadPopup(popup);
    flow->OnPause();
}

bool StateGame::OnPause() {
    GameRefManager* flow = GameRefManager::I();
    if (flow->isSpawning || GameRefManager::disablePause) return false;
    flow->OnPause();
    return true;
}

// ---- the coin counter ----

void InGameCollectedUI::Awake() {
    if (canvasGroup) canvasGroup->alpha = 0;
}

void InGameCollectedUI::UpdateUI() {
    if (!_isInitialized || _collected < 1) {
        Hide();
        return;
    }
    if (shown_) {
        if (objIcon) {
            engine::RectTransform* icon = objIcon->rectTransform();
            engine::Tweens::Kill(icon);
            icon->SetLocalScale({kIconOriginSize, kIconOriginSize, kIconOriginSize});
            engine::DOPunchScale(icon, {0.035f, -0.025f, 0}, 0.3f, 1, 1).SetEase(engine::Ease::InQuad);
        }
    } else {
        Show();
    }
    if (objCollectedCount) objCollectedCount->SetText(std::to_string(_collected));
}

void InGameCollectedUI::Show() {
    shown_ = true;
    if (background) background->SetActive(true);
    if (canvasGroup) engine::DOFade(canvasGroup.get(), 1, 0.7f);
}

void InGameCollectedUI::Hide() {
    shown_ = false;
    if (background) background->SetActive(false);
    if (canvasGroup) {
        engine::Tweens::Kill(canvasGroup.get());
        canvasGroup->alpha = 0;
    }
}

}  // namespace game
