#pragma once
// The parts of the tournament popup around its rows: the overlay both states open and close through (a fade with a
// punch of the panel), a row's reward badge, the first-visit tutorial that brings its pictures in one by one, the
// disconnected panel and the adjuster that keeps the list clear of the screen's bottom on tall screens.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/sprite.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Graphic;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {
class LayoutContext;
}

namespace Tournament {

struct Reward;
struct RewardPack;
class TourElementAnimation;

class TourOverlay : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> movablePanel;
    engine::Ref<engine::GameObject> background;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float durationIn = 0.25f;
    float durationOut = 0.2f;
    std::vector<engine::Ref<TourElementAnimation>> elementAnimationList;

    void OnEnable() override;
    // After `delayCall` unscaled seconds: fades in, punches the panel, starts the decorations, then `callback`.
    virtual void OnOpen(float delayCall, std::function<void()> callback);
    virtual void OnCloseTransition();
    // As the close transition, and the popup stops counting as open; `callback` runs once it has closed.
    virtual void OnCloseWithButton(std::function<void()> callback);
    virtual void StopElementAnimation();
    virtual void PlayElementAnimation();
    bool IsOpen() const { return _open; }
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    void Close(std::function<void()> done);
    bool _open = false;
};

// A row's reward badge: one reward's icon and amount, or the gift box of a pack of several.
class TourRewardItem : public engine::Component {
  public:
    engine::Ref<engine::Image> singleReward;
    engine::Ref<engine::Text> singleText;
    std::string prefixCharacterForAmountReward = "X";
    std::string prefixCharacterForTimeReward = "X";
    engine::Ref<engine::Button> giftBoxButton;
    engine::Ref<engine::Image> giftBoxImage;
    engine::Ref<engine::Image> doubleReward;
    engine::Ref<engine::Image> infinite;

    virtual void InitRewardUI(const RewardPack* rewardPack, engine::SpritePtr giftBoxSprite,
                              std::function<void()> callbackForButton);
    virtual void InitSingleReward(const Reward& reward);
    // "X3", "X45m", "X2h", "X1h30m".
    static std::string AmountText(const Reward& reward, const std::string& amountPrefix, const std::string& timePrefix);
    bool ShowsGiftBox() const;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    void ShowSingle(bool shown);
};

class TourTutorial : public engine::Component {
  public:
    engine::Ref<engine::Image> imageOverlay;
    // In the order they come in.
    std::vector<engine::Ref<engine::Graphic>> graphics;
    engine::Ref<engine::CanvasGroup> tutorialGroup;
    engine::Ref<engine::Button> closeButton;
    float AnimationDuration = 0.2f;
    float AnimationScaleTime = 0.4f;
    float BlackScreenOpacity = 0.98f;
    std::string introTutorialSoundName;
    std::string fullTutorialSoundName;
    // Sounds go through the event's audio port; unset plays nothing.
    std::function<void(const std::string& sound, bool stop)> playSound;

    void Awake() override;
    virtual void Init();
    virtual void OnEnter();
    virtual void OnExit();
    virtual void PlayAnimation();
    virtual void StopAnimation();
    virtual void SetActiveOverlay(bool active);
    static void SetAlpha(engine::Graphic* image, float alpha);
    // When graphic `index` starts growing, seconds after entering.
    float StartDelay(int index) const { return AnimationDuration * static_cast<float>(index + 1) * 1.5f; }
    bool IsShowing() const;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

class TournamentScaleHelper : public engine::Component {
  public:
    float offsetPositionY = 0;
    // One offset per screen-shape band, tallest first.
    std::vector<float> offsetPositionYForRatio;
    engine::Ref<engine::RectTransform> anchorObject;
    engine::Ref<engine::RectTransform> fullScenePanelForSize;

    // The band of a height / width ratio: 0 above 2.5, 1 above 2.333, 2 above 2, 3 above 1.777, else 4.
    static int RatioBand(float ratio);
    virtual void SetBottomScale(float bottomScale);
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

class TourDisconnectPopup : public engine::Component {
  public:
    engine::Ref<TournamentScaleHelper> scaleHelper;
    void Start() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

void RegisterTournamentBoardParts();

}  // namespace Tournament
