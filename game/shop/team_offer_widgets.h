#pragma once
// The team offer's widgets outside its popup: the home button, the shop bundles of the event-deal block, their
// purchases-left rows and info buttons, the countdowns and the team badge. Each registers itself with
// `StateTeamOffer`, which keeps them in step with the offer's state (hidden, locked, open) every second.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace engine {
class Button;
class CanvasGroup;
class Canvas;
class GameObject;
class Image;
class LayoutElement;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class TimerUpdater;
class EventDealOfferController;

// The home screen's team-offer button: shown while the offer runs, blurred and locked below its level.
class TeamOfferHomeBtn : public engine::Component {
  public:
    static constexpr const char* kLayout = "Layouts/TeamOfferHomeBtn";
    engine::Ref<engine::LayoutElement> layoutElement;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> btnGraphic;
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::GameObject> blurBlock;
    engine::Ref<engine::Image> logoTeam;
    engine::Ref<engine::Text> _txtLock;
    engine::Ref<engine::Text> _txtTime;

    void Start() override;
    // Drives the offer: its delayed start and its per-second step.
    void Update() override;
    // Shown, laid out and tappable exactly when enabled; the lock text below the required level.
    void SetEnable(bool isEnable);
    bool IsEnabled() const { return enabled_; }

  private:
    bool enabled_ = false;
};

// One team-offer bundle in the shop's event-deal block; hidden until the offer is open.
class TeamOfferBundleInShop : public engine::Component {
  public:
    engine::Ref<engine::Image> logoTeam;
    void Awake() override;
};

// Purchases left of one pack: "{0}/{1} Available" and the buy or the limit button.
class TeamOfferBundleBoughtCount : public engine::Component {
  public:
    static constexpr float kRefreshSeconds = 0.15f;
    int bundle = 0;  // 0 Gold, 1 Silver, 2 Bronze
    engine::Ref<engine::Button> btnIAP;
    engine::Ref<engine::GameObject> btnLimit;
    engine::Ref<engine::Text> txtLimit;
    engine::Ref<engine::RectTransform> txtPrice;
    engine::Vector2 pos1{0, 0}, pos2{0, 10.5f};

    void Start() override;
    void Update() override;
    void Refresh();

  private:
    engine::Ref<engine::Canvas> _parentCanvas;
    float timer_ = 0;
};

// One countdown of the offer ("Time End" once hidden, "Lvl {0}" below the required level).
class TeamOfferTimerControl : public engine::Component {
  public:
    engine::Ref<TimerUpdater> timerUpdater;
    // Registered at wake (a hidden block never runs a frame of its own).
    void Awake() override;
    void SetText(const std::string& text);
};

// The event-deal block that holds the shop bundles, as the offer reaches it.
class TeamOfferEventDealOfferHelper : public engine::Component {
  public:
    static TeamOfferEventDealOfferHelper* instance();
    engine::Ref<EventDealOfferController> eventDealOfferController;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};

// The info button of a shop bundle: what each teammate gets.
class TeamOfferInfoHelper : public engine::Component {
  public:
    bool isOverlayUI = false;
    engine::Vector3 offset{0, 0, 0};
    engine::Ref<engine::RectTransform> tooltipPos;
    engine::Ref<engine::Text> tooltipText;  // where the message shows
    void OnClickInfoBtn(int index);
};

// The player's team badge on the offer's widgets (the loading image while the team is being read).
class TeamOfferGetTeamBadgeHelper : public engine::Component {
  public:
    static constexpr float kRefreshSeconds = 0.1f;
    engine::Ref<engine::Image> imgTeamBadge;
    engine::Ref<engine::Image> imgLoading;
    std::string badgeId;
    void LateUpdate() override;

  private:
    float timeCount_ = 0;
};

}  // namespace game
