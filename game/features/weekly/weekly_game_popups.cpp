/*
 * Runs three popups that lead players to the weekly challenge, and releases the home queue's open
 * flags in WeeklyHomePort along the way. Confirming a new season goes to the tutorial on a first
 * visit and otherwise straight to the weekly popup; closing the tutorial can lead there too.
 * OpenWeeklyClearing is the shared last step, which drops the given flag when the weekly popup
 * closes or fails to open. A path that ends early has to clear its flag itself, or the home queue
 * keeps waiting.
 */
#include "game/features/weekly/weekly_game_popups.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/util/util_helper.h"
#include "game/data/game_data.h"
#include "game/features/weekly/weekly_challenge_action_implement.h"
#include "game/features/weekly/weekly_challenge_manager.h"
#include "game/gameplay/fx/sprite_manager.h"
#include "game/home/screen/weekly_home_port.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/screens.h"
#include "game/ui/screens/view_manager.h"

namespace WeeklyChallenge {
namespace {

using Hooks = WeeklyChallengeActionImplement;

// Connects a button to a method of the popup. A layout without that button is accepted and the
// handler is then not connected; the Ref keeps a late click from reaching a destroyed popup.
template <typename T>
void Wire(T* popup, const char* path, void (T::*handler)()) {
    auto* b = game::FindPart<engine::Button>(popup, path);
    if (!b) return;
    engine::Ref<T> self(popup);
    b->onClick.AddListener([self, handler] {
        if (self) (self.get()->*handler)();
    });
}

// Opens the weekly popup and clears `flag` when it closes; at once when it does not open.
void OpenWeeklyClearing(bool WeeklyHomePort::*flag) {
    // Subscribed before the popup is opened, so the close signal cannot be missed. The port is
    // looked up again when the signal arrives.
    Hooks::OnClickCloseWeeklyChallenge().Subscribe([flag] { WeeklyHomePort::Get().*flag = false; });
    WeeklyChallengeManager* m = WeeklyChallengeManager::instance();
    // A missing manager counts as not opened and takes the same way out as a refusal.
    const bool opened = m && m->OnOpenPopupWeeklyChallenge([] { Hooks::OnClickOnButtonWeeklyChallenge().Raise(); });
    if (!opened) {
        engine::Log::Warning("Weekly: the weekly popup did not open; the home queue goes on");
        // No close signal follows a popup that never opened, so the flag has to be dropped here.
        WeeklyHomePort::Get().*flag = false;
    }
}

// The season's picture; a season without one keeps the layout's and says so.
void ShowSeasonPicture(engine::Image* image, const std::vector<std::string>& sprites) {
    WeeklyChallengeManager* m = WeeklyChallengeManager::instance();
    if (!image || !m) return;
    const int i = m->ObjectIndex();
    // With the three default sprites, indexes 0 to 2 pass, while -1 or 3 is logged and leaves the
    // picture unchanged.
    if (i < 0 || static_cast<size_t>(i) >= sprites.size()) {
        engine::Log::Error("Weekly: no season picture for object index " + std::to_string(i));
        return;
    }
    image->sprite = game::SpriteManager::GetUICommon(sprites[static_cast<size_t>(i)]);
}

}  // namespace

// ---- new season ----

void PopupCollectObjectNewSeason::ReadLayout(engine::GameObject* go, const nlohmann::json& fields,
                                             game::LayoutContext& ctx) {
    game::ReadGamePopupFields(go->AddComponent<PopupCollectObjectNewSeason>(), fields, ctx);
}

void PopupCollectObjectNewSeason::Awake() {
    txtTimer = game::FindPart<engine::Text>(this, "Panel/Timer");
    img_season = game::FindPart<engine::Image>(this, "Panel/Season");
    Wire(this, "Panel/buttonConfirm", &PopupCollectObjectNewSeason::OnClick_Confirm);
    Wire(this, "Panel/buttonClose", &PopupCollectObjectNewSeason::OnClick_Close);
}

void PopupCollectObjectNewSeason::OnEnter(bool isAnim, bool) {
    // Reset on each entry: a true left from an earlier showing would make the exit callback skip
    // its clearing.
    confirmed_ = false;
    ShowSeasonPicture(img_season.get(), sprites_season);
    GamePopup::OnEnter(isAnim, false);
    WeeklyChallengeManager* m = WeeklyChallengeManager::instance();
    // No manager and no time left both end up as 0 seconds on the timer. Fractions are cut off, so
    // 59.9 seconds counts as 59.
    auto left = m ? m->GetTimeLeft() : std::nullopt;
    if (txtTimer)
        txtTimer->SetText(game::UtilHelper::ConvertTimer(left ? static_cast<int64_t>(left->TotalSeconds()) : 0, false));
    engine::Ref<PopupCollectObjectNewSeason> self(this);
    // Closed without confirming (the close button, a back key): the home queue must not wait on it.
    SetOnExitCallback([self] {
        // After a confirmation the flags belong to the next step, so only an unconfirmed exit
        // clears them.
        if (!self || self->confirmed_) return;
        WeeklyHomePort::Get().newSeasonOpening = false;
        WeeklyHomePort::Get().shoppingJourneyOpening = false;
    });
}

void PopupCollectObjectNewSeason::OnClick_Confirm() {
    // Must be set before ClosePopup, because the exit callback reads it and would otherwise clear
    // flags that the next step still needs.
    confirmed_ = true;
    if (auto* popups = game::PopupManager::I()) popups->ClosePopup(game::PopupID::PopupCollectObjectNewSeason, true);
    // On a first visit the new-season flag is done with, and the tutorial takes over under
    // shoppingJourneyOpening. Later visits keep newSeasonOpening set until the weekly popup
    // closes.
    if (game::GameData::IsFirstTimeEnterShoppingJourney() == 1) {
        WeeklyHomePort::Get().newSeasonOpening = false;
        PopupShoppingJourneyTutorial::AutoShowShoppingJourneyTutor();
        return;
    }
    OpenWeeklyClearing(&WeeklyHomePort::newSeasonOpening);
}

// Leaves the flags to the exit callback, which finds confirmed_ still false.
void PopupCollectObjectNewSeason::OnClick_Close() {
    if (auto* popups = game::PopupManager::I()) popups->ClosePopup(game::PopupID::PopupCollectObjectNewSeason, true);
}

// ---- tutorial ----

void PopupShoppingJourneyTutorial::ReadLayout(engine::GameObject* go, const nlohmann::json& fields,
                                              game::LayoutContext& ctx) {
    game::ReadGamePopupFields(go->AddComponent<PopupShoppingJourneyTutorial>(), fields, ctx);
}

void PopupShoppingJourneyTutorial::AutoShowShoppingJourneyTutor() {
    engine::Log::Info("--- AutoShowShoppingJourneyTutor");
    game::ViewManager* views = game::ViewManager::I();
    bool opened = false;
    // The tutorial is not opened over the game view. A missing view manager counts as not being in
    // it.
    if (!views || !views->IsInGameView())
        if (auto* popups = game::PopupManager::I())
            opened = popups->LoadPopup(game::PopupID::PopupShoppingJourneyTutorial);
    // Nothing will be closed later if the popup did not load, so the flag is released now.
    if (!opened) WeeklyHomePort::Get().shoppingJourneyOpening = false;
}

void PopupShoppingJourneyTutorial::Awake() {
    img_season = game::FindPart<engine::Image>(this, "Panel/Season");
    Wire(this, "Panel/buttonClose", &PopupShoppingJourneyTutorial::OnCloseClicked);
}

void PopupShoppingJourneyTutorial::OnEnter(bool isAnim, bool) {
    // The visit is recorded when the tutorial appears, not when it closes, so it counts however
    // the popup is left.
    game::GameData::SetFirstTimeEnterShoppingJourney();
    ShowSeasonPicture(img_season.get(), sprites_season);
    GamePopup::OnEnter(isAnim, false);
}

void PopupShoppingJourneyTutorial::OnCloseClicked() {
    if (auto* popups = game::PopupManager::I()) popups->ClosePopup(game::PopupID::PopupShoppingJourneyTutorial, true);
    auto& port = WeeklyHomePort::Get();
    // When play was requested, the flag stays set until the weekly popup closes; otherwise the
    // journey ends here and the flag drops at once.
    if (port.shoppingJourneyPlayOnHide)
        OpenWeeklyClearing(&WeeklyHomePort::shoppingJourneyOpening);
    else
        port.shoppingJourneyOpening = false;
    // The request holds for one closing only, so a later tutorial does not open the weekly popup
    // because of it.
    port.shoppingJourneyPlayOnHide = false;
}

// ---- not enough level ----

void PopupNotifyNotEnoughLevelWeeklyChallenge::ReadLayout(engine::GameObject* go, const nlohmann::json& fields,
                                                          game::LayoutContext& ctx) {
    game::ReadGamePopupFields(go->AddComponent<PopupNotifyNotEnoughLevelWeeklyChallenge>(), fields, ctx);
}

void PopupNotifyNotEnoughLevelWeeklyChallenge::Awake() {
    textNotEnoughLevel = game::FindPart<engine::Text>(this, "Panel/Text");
    Wire(this, "Panel/buttonConfirm", &PopupNotifyNotEnoughLevelWeeklyChallenge::OnClick_Confirm);
}

void PopupNotifyNotEnoughLevelWeeklyChallenge::OnEnter(bool isAnim, bool) {
    // Built from the unlock constant on each entry, so with 12 the label reads "Reach level 12 to
    // open".
    if (textNotEnoughLevel)
        textNotEnoughLevel->SetText("Reach level " + std::to_string(WeeklyChallengeManager::kUnlockDisplayLevel) +
                                    " to open");
    GamePopup::OnEnter(isAnim, false);
}

// Closing is enough, as this popup sets and clears no home flag.
void PopupNotifyNotEnoughLevelWeeklyChallenge::OnClick_Confirm() {
    if (auto* popups = game::PopupManager::I())
        popups->ClosePopup(game::PopupID::PopupNotifyNotEnoughLevelWeeklyChallenge, true);
}

}  // namespace WeeklyChallenge
