#pragma once
// Live-event popups and nodes. Every screen a live event opens is a `GameEventPopup` built from a template by path.
// The scene-wide `GameEventPopupManager` creates or reuses, shows and hides them, keeps the open list, tells the
// host when popups open (`ShowGameEventPopup`) and when the last one closes (`HideGameEventPopup`), and destroys or
// deactivates each popup `waitingForDestroyTime` seconds after it was dismissed. `StateGameEventSystem` is the
// game's popup (`PopupID::GameEventSystem`) that carries the live-event canvas on the game's popup stack: it opens
// with the first live-event popup and closes with the last.
//
// Contract:
// - `Show` answers the popup at once; its `OnShow` runs on a later frame, once the popup reports `initialized`.
// - A popup shown from a template reference joins the open list like one shown by path, so the hide operations
//   find it.
// - A template path that builds nothing is logged and answers none.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/liveevents/game_event.h"
#include "game/ui/screens/game_view.h"
#include "game/ui/screens/layout_builder.h"

namespace game {

class GameEventPopup : public engine::Component {
  public:
    engine::Ref<GameEvent> gameEvent;
    // Set once the popup took its event; the manager waits for it before `OnShow`.
    bool initialized = false;
    // Seconds of game time from dismissal to destruction (or deactivation).
    float waitingForDestroyTime = 1.0f;

    bool IsPresenting() const { return _isPresenting; }
    GameEventPlayerPrefs* PlayerPrefs() const { return gameEvent ? gameEvent->PlayerPrefs() : nullptr; }

    // False makes the manager cache and reuse the popup.
    virtual bool AutoDestroyAfterUse() { return true; }
    virtual void InitWithGameEvent(GameEvent* event) {
        gameEvent = event;
        initialized = true;
    }
    virtual void OnShow() { _isPresenting = true; }
    virtual void OnDismiss();

  private:
    bool _isPresenting = false;
};

class GameEventPopupManager : public engine::Component {
  public:
    static GameEventPopupManager* I();

    // Raised once per `Show`, and when a hide leaves nothing open or finds nothing to hide.
    engine::Event<> ShowGameEventPopup;
    engine::Event<> HideGameEventPopup;

    GameEventPopup* Show(GameEvent* gameEvent, const std::string& popupPath);
    GameEventPopup* Show(GameEvent* gameEvent, GameEventPopup* refPopup);
    void Hide(GameEvent* gameEvent);
    void Hide(GameEventPopup* gameEventPopup);
    void HideAllPopups(GameEvent* gameEvent);
    void HidePopups(const std::vector<GameEventPopup*>& popups);
    // The open popups, oldest first.
    std::vector<GameEventPopup*> OpenPopups() const;

    void Awake() override;
    void OnDestroy() override;

  private:
    GameEventPopup* Init(const std::string& popupPath);
    GameEventPopup* InitFromTemplate(GameEventPopup* refPopup);
    void SetupCurrentGameEventPopup(GameEvent* gameEvent, GameEventPopup* popup);
    engine::Routine WaitThenShow(engine::Ref<GameEventPopup> popup);
    engine::Routine DestroyAfterUse(engine::Ref<GameEventPopup> popup);

    std::map<std::string, engine::Ref<GameEventPopup>> _gameEventPopupsCached;
    std::map<const GameEventPopup*, engine::Ref<GameEventPopup>> _gameEventPopupsCached2;
    std::vector<engine::Ref<GameEventPopup>> _currentGameEventPopups;
};

// A smaller piece of a live event (a home node, a counter) that knows its owner by identity.
class GameEventNode : public engine::Component {
  public:
    virtual const GameEventInfo& GameEventType() const = 0;
    virtual bool OnShow() { return false; }
    virtual void OnHide() {}
    // The registered event of that identity, or none.
    GameEvent* Owner() const;
};

// The game's popup that carries the live-event canvas.
class StateGameEventSystem : public GamePopup {
  public:
    static StateGameEventSystem* instance();

    engine::Ref<engine::RectTransform> ges_Canvas;
    engine::Ref<engine::Canvas> claimAllRewardCanvas;

    void ShowState();
    void HideState();
    void OnEnter(bool isAnim, bool isSlide) override;
    void BounceAnim();
    bool IsAnyPopupShowing() const;
    // The home screen asks for a resolution before the pass; nothing changes.
    void SetResolution(int /*index*/) {}

    void Awake() override;
    void OnDestroy() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
};

}  // namespace game
