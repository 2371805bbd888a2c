#pragma once
// `PopupManager`: the popup stack. Every popup is a `GamePopup` known by a `PopupID`; most are listed on the manager
// by the scene, rarely used ones are built on their first request from the templates of the configuration asset
// "PopupConfig/DynamicPopupConfigs". The last opened popup is the front one; the one below it is hidden while
// covered. Popups are never destroyed: each is registered once and reused.
//
// Contract:
// - `LoadPopup(id, onExit)`: opens the popup above the front popup and hides that one (it stays on the stack and
//   gets `OnBecameEclipsed`). An unregistered id is first built from its template. Opening a popup already on the
//   stack does nothing (its exit callback is kept). Steps, all inside the call: `GameData::OnPopupChanged`, the
//   exit callback stored, `onLoadPopup`, push, shield request (the popup's object), visible, `OnEnter(true, false)`;
//   the shield request is released `DurationIn` seconds of game time later.
// - `ClosePopup(id, showPreviousPopup)`: false (logged "state {0} is not active") for an unregistered id, false for
//   one not on the stack. Otherwise `OnPopupChanged`, `onClosePopup`, removal, `OnExit(true, false)`, invisible at
//   once. Only when the closed popup was the front one does the popup below become the front: it is shown again
//   (with `showPreviousPopup`) and gets `GoBack`. Closing a popup further down leaves the front popup as it is.
// - `GetPopup<T>(id)`: the registered popup of `id` as a T; none when it is of another class or when nothing is
//   registered under `id` (no template is built for it).
// - Bad input never stops the other popups: an id outside the table, a template that is not registered or builds no
//   `GamePopup`, or a malformed configuration entry is logged ("PopupManager: ...", naming the id and the asset or
//   template) and skipped; a popup that fails while opening is closed again and its shield request released.
// - Every open and close is reported on the game trace ("popup_opened" / "popup_closed" with the popup's id and the
//   stack, bottom first).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/core/config/popup_id.h"
#include "game/core/singletons/mono_singleton.h"
#include "game/ui/screens/game_view.h"

namespace game {

// One popup the scene lists on the manager.
struct DictIDPopup {
    PopupID key = PopupID::PreBooster;
    engine::Ref<GamePopup> value;
};

// The on-demand templates: each names the popup id it answers and the registered template (prefab path) it builds.
struct DynamicPopupConfigs {
    struct Template {
        PopupID id = PopupID::PreBooster;
        std::string prefab;  // e.g. "Popups/PanelNotEnoughLevel"
    };
    std::vector<Template> DynamicPopups;

    // The first template of `popupID`, or none.
    const Template* GetGamePopup(PopupID popupID) const;
    // Reads the asset at `path` ({"DynamicPopups": [{"id": "Shop", "template": "Popups/PopupShop"}, ...]}); a malformed
    // file logs and answers an empty list, a malformed entry is logged and skipped.
    static std::shared_ptr<DynamicPopupConfigs> Load(const std::string& path);
};

class PopupManager : public MonoSingleton<PopupManager> {
  public:
    static constexpr const char* kDynamicPopupConfigsPath = "PopupConfig/DynamicPopupConfigs";

    // ---- set by the scene ----
    // Every popup the scene holds; grows by one pair for each popup built from a template.
    std::vector<DictIDPopup> popups;
    // Raised with a popup's object name when it opens / when one closes.
    engine::Event<const std::string&> onLoadPopup;
    engine::Event<> onClosePopup;
    // Raised with the closed popup's object name, right after `onClosePopup`.
    engine::Event<const std::string&> onClosePopupNamed;
    // The template asset; loaded from kDynamicPopupConfigsPath on first use when not set.
    std::shared_ptr<DynamicPopupConfigs> _dynamicPopupConfigs;
    // Opened when the manager starts (the start-up loading popup).
    bool openLoadingOnStart = true;

    // Lists a popup of the scene (before the manager starts, or registered at once after).
    void AddPopup(PopupID id, GamePopup* popup);

    // ---- the stack ----
    // True when the popup began to open (false: already open, or nothing answers the id).
    bool LoadPopup(PopupID id, std::function<void()> onExitCallback = nullptr);
    // Opens a registered popup above the front one without hiding it and without an exit callback.
    bool LoadPopupNotHidePreviousPopup(PopupID id);
    bool ClosePopup(PopupID id, bool showPreviousPopup = true);
    // Closes every open popup, bottom first, showing none below.
    void CloseAllPopups();
    // `LoadPopup(Shop)` unless the shop popup is open.
    void OpenPopupShop();
    bool IsPopupActive(PopupID id) const;
    // The stack is not empty, or any registered popup is visible.
    bool IsPopupAny() const;
    template <typename T>
    T* GetPopup(PopupID id) const {
        auto it = _popupRefs.find(id);
        return it == _popupRefs.end() ? nullptr : dynamic_cast<T*>(it->second.get());
    }
    GamePopup* CurrentFrontPopup() const { return _currentFrontPopup.get(); }
    int PopupCount() const { return static_cast<int>(_activePopups.size()); }
    // The template asset (loaded on first use).
    game::DynamicPopupConfigs* GetDynamicPopupConfigs();
    // The ids on the stack, bottom first (scripts, traces, tests).
    std::vector<PopupID> StackIds() const;
    // Whether a popup is registered under `id`.
    bool IsRegistered(PopupID id) const { return _popupRefs.count(id) > 0; }
    // Builds the popup of `id` from its template when nothing is registered under it yet, without opening it (a
    // screen that runs a popup's routine while the popup is not shown); true when one is registered afterwards.
    bool EnsureRegistered(PopupID id);

    void Start() override;
    void OnDestroy() override;

  private:
    // Opened, or why not.
    enum class OpenResult { Opened, NotRegistered, Missing, AlreadyOpen };
    OpenResult TryOpen(PopupID id, std::function<void()>& onExitCallback);
    bool CreateFromTemplate(PopupID id);
    void SetUp(PopupID id, GamePopup* popup);
    void Open(GamePopup* popup);
    void Close(GamePopup* popup, bool wasFront);
    engine::Routine C_ReleaseAfter(engine::Ref<GamePopup> popup, float seconds);
    void Trace(const char* event, PopupID id, bool overRunningLevel = false) const;

    std::map<PopupID, engine::Ref<GamePopup>> _popupRefs;
    std::vector<engine::Ref<GamePopup>> _activePopups;
    engine::Ref<GamePopup> _currentFrontPopup;
    bool started_ = false;
};

}  // namespace game
