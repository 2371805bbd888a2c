#pragma once
// The weekly challenge's own popups, on canvases of their own outside the popup stack (scripts and traces find them
// through `game::OverlayPopups` as "WeeklyChallenge", "WeeklyNotification", "WeeklyOffer", "WeeklyOfferReward"):
// the weekly popup with the check point ladder and the countdown, the season notification, the weekly offer and the
// offer's reward view. Their base punches the panel in and shrinks it out; around those transitions touches are
// blocked through the hook table.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/component.h"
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
}  // namespace engine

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

    void Awake() override;
    void OnDestroy() override;

  protected:
    // Wires a button below the popup to `handler`.
    void OnButton(const char* path, void (GamePopup::*handler)());
    engine::Ref<engine::Canvas> _canvas;
};

class StateWeeklyChallenge : public GamePopup {
  public:
    static constexpr float UpdateInterval = 0.5f;
    engine::Ref<engine::Text> textTimeLeft, title;
    engine::Ref<engine::GameObject> content;  // the ladder's rows

    std::string ScriptName() const override { return "WeeklyChallenge"; }
    void InitUI(const std::string& titleText, const std::string& themeColor);
    void UpdateTimeLeft();
    void OnChallengeEnd() { OnCloseClicked(); }
    void OnCloseClicked();
    void OnEnter(bool isAnim) override;
    void Awake() override;
    void Update() override;

  private:
    float _timer = UpdateInterval;
};

class StateWeeklyNotification : public GamePopup {
  public:
    engine::Ref<engine::Text> title, description;
    std::string ScriptName() const override { return "WeeklyNotification"; }
    void InitUI(const std::string& descriptionText, const std::string& titleText);
    void OnContinueClicked();
    void OnCloseClicked();
    void OnEnter(bool isAnim) override;
    void Awake() override;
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
