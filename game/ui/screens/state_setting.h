#pragma once
// `StateSetting`: the settings popup. What the navigation framework asks of it: the cloud refresh on home entry and
// whether the loading-time cloud sync finished. The social layer completes the refresh itself.
#include "engine/core/event.h"
#include "engine/core/static_reset.h"
#include "game/ui/screens/game_view.h"

namespace game {

class StateSetting : public GamePopup {
  public:
    // Raised when the settings popup closes, and by the shop and offer popups when they close (the pre-level booster
    // buttons refresh on it).
    static engine::Event<>& OnClose() {
        static engine::Event<> e;
        return e;
    }
    // Raised when the local data were wiped for an account deletion.
    static engine::Event<>& OnDeleteAccountData() {
        static engine::Event<> e;
        static engine::StaticReset reset{[] { e.Clear(); }};
        return e;
    }
    // Raised after cloud game data were pulled into the local save.
    static engine::Event<>& OnPullDataFromFirebase() {
        static engine::Event<> e;
        static engine::StaticReset reset{[] { e.Clear(); }};
        return e;
    }
    // Whether the loading-time cloud sync finished.
    bool SyncLoadingSuccess = true;
    // Reloads the user document and synchronises the cloud save, for a signed-in player (counted here until the
    // social layer is in the game).
    virtual void FetchNewDataAndSyncData(bool isByPassProvider) {
        (void)isByPassProvider;
        ++fetchCount_;
    }
    int fetchCount() const { return fetchCount_; }

    // The developer's panel of this popup: it removes itself outside a developer run, and the toggle then meets none.
    engine::Ref<engine::GameObject> cheatPanel;
    void ToggleCheatPanel() {
        if (cheatPanel) cheatPanel->SetActive(!cheatPanel->activeSelf());
    }

  private:
    int fetchCount_ = 0;
};

}  // namespace game
