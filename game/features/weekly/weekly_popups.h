#pragma once
// The weekly challenge's own popups, on canvases of their own outside the popup stack (scripts and traces find them
// through `game::OverlayPopups` as "WeeklyChallenge", "WeeklyNotification", "WeeklyOffer", "WeeklyOfferReward"):
// the weekly popup with the check point ladder and the countdown, the season notification, the weekly offer and the
// offer's reward view. Their base punches the panel in and shrinks it out; around those transitions touches are
// blocked through the hook table.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/ui/sprite.h"
#include "game/ui/screens/layout_builder.h"

namespace engine {
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
class Button;
class Transform;
}  // namespace engine

namespace game {
class SafeAreaPanel;
class UIParticleOptimizer;
}  // namespace game

namespace WeeklyChallenge {

class GamePopup : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> moveablePanel;
    engine::Ref<engine::Image> background;
    float durationIn = 0.4f;
    float durationOut = 0.4f;

    engine::Canvas* Canvas() const { return _canvas.get(); }
    bool IsShown() const;
    // The name scripts use.
    virtual std::string ScriptName() const = 0;
    void Open();
    virtual void OnEnter(bool isAnim);
    virtual void OnExit(bool isAnim);
    void Init();
    game::UIParticleOptimizer* ParticleOptimizer() const { return _uiParticleOptimizer.get(); }

    void Awake() override;
    void OnDestroy() override;

  protected:
    // Makes a layout under `parent` at `siblingIndex` (-1: last); none for "" or a layout that does not build.
    static engine::GameObject* MakeFromLayout(const std::string& layout, engine::Transform* parent, int siblingIndex);
    // Destroys `held` after `seconds` of unscaled time, unless it was replaced meanwhile.
    static void DestroyLater(engine::Ref<engine::GameObject>& held, float seconds);
    engine::Ref<game::UIParticleOptimizer> _uiParticleOptimizer;
    // Wires a button below the popup to `handler`.
    void OnButton(const char* path, void (GamePopup::*handler)());
    engine::Ref<engine::Canvas> _canvas;
};

class StateWeeklyChallenge : public GamePopup {
  public:
    static constexpr float UpdateInterval = 0.5f;
    // The season's look, as the manager collects it from the theme.
    struct Look {
        std::string title;
        engine::SpritePtr background, titleBackground;
        std::optional<engine::Color> closeColor, subBackgroundColor, textureColor;
        std::string decoration;  // layout
        engine::SpritePtr panelBehindProgressBar, progressBarForeground, progressBarBackground, timeBox;
        bool specialDecorate = false;
    };
    engine::Ref<engine::Text> textTimeLeft, title;
    engine::Ref<engine::GameObject> content;  // the ladder's rows
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::RectTransform> lowerPart;
    engine::Ref<engine::Image> backgroundTexture, buttonClose, titleBackground, subBackground, pnlBehindProgressBar,
        progressBarBorder, progressBarFrground, progressBarBckground, tmBox;
    engine::Ref<game::SafeAreaPanel> safeAreaPanel;
    float topBgOffset = -150;

    std::string ScriptName() const override { return "WeeklyChallenge"; }
    void InitUI(const Look& look);
    engine::GameObject* Decoration() const { return _decoration.get(); }
    void OnExit(bool isAnim) override;
    void UpdateTimeLeft();
    void OnChallengeEnd() { OnCloseClicked(); }
    void OnCloseClicked();
    void OnEnter(bool isAnim) override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    float _timer = UpdateInterval;
    engine::Ref<engine::GameObject> _decoration;
    std::vector<engine::EventToken> _tokens;
};

class StateWeeklyNotification : public GamePopup {
  public:
    engine::Ref<engine::Text> title, description;
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::Image> backgroundTexture;
    std::string ScriptName() const override { return "WeeklyNotification"; }
    // `decoration` and `popupEffect` are layouts, made once until the popup closes.
    void InitUI(const std::string& descriptionText, const std::string& titleText, engine::SpritePtr backgroundSprite,
                const std::string& decoration, const std::string& popupEffect);
    engine::GameObject* Decoration() const { return _decoration.get(); }
    engine::GameObject* PopupEffect() const { return _popupEffect.get(); }
    void OnContinueClicked();
    void OnCloseClicked();
    void OnEnter(bool isAnim) override;
    void OnExit(bool isAnim) override;
    void Awake() override;

  private:
    engine::Ref<engine::GameObject> _decoration, _popupEffect;
};

// Sits on the root of a season's offer view, so the offer popup finds the view's countdown and icon.
class WeeklyOfferComponentLinkup : public engine::Component {
  public:
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
    engine::Ref<engine::Text> TextTimeLeft;
    engine::Ref<engine::Image> ItemIcon;
    void SetupLinkIcon(engine::SpritePtr icon);
};

class StateWeeklyOffer : public GamePopup {
  public:
    static constexpr float UpdateInterval = 0.5f;
    engine::Ref<engine::Text> _textTimeLeft;  // the offer view's countdown
    engine::Ref<engine::GameObject> offerButton;
    engine::Ref<engine::Image> closeButton, offerButtonImg;
    std::string ScriptName() const override { return "WeeklyOffer"; }
    // The season's look; `offerUI` / `offerBackground` are layout files ("" for none), made once per opening.
    void InitUI(std::optional<engine::Color> buttonCloseColor, const std::string& offerUI,
                const std::string& offerBackground, engine::SpritePtr offerButtonImage);
    engine::GameObject* OfferUI() const { return _offerUI.get(); }
    engine::GameObject* OfferBackground() const { return _offerBackground.get(); }
    void UpdateTimeLeft();
    void OnEventEnd() { OnCloseClicked(); }
    void OnCloseClicked();
    void OnWeeklyBoughtWeeklyOffer();
    void OnBoughtWeeklyOffer() { OnCloseClicked(); }
    void OnEnter(bool isAnim) override;
    void Awake() override;
    void Update() override;

  private:
    float _timer = UpdateInterval;
    engine::Ref<engine::GameObject> _offerUI, _offerBackground;
};

// Shows what the paid pack gave; the pack itself was granted with its purchase.
class StateOpenWeeklyOffer : public GamePopup {
  public:
    std::string ScriptName() const override { return "WeeklyOfferReward"; }
    void OnClaimClick();
    void OnEnter(bool isAnim) override;
    void OnExit(bool isAnim) override;
    void Awake() override;
};

}  // namespace WeeklyChallenge
