/*
 * Shows a join banner on demand and wires a developer's panel that drives the same tournament.
 * ShowBanner tests the race's state, has LoadUIElement make the banner the first time and then
 * reveals it through OnShow. A press on the join button goes to the event's popup controller,
 * after which the banner hides itself. The developer's panel reaches the banner through the same
 * manager. Data manager and event are looked up afresh in each action, and the actions do nothing
 * when either is absent.
 */
#include "game/features/tournament/tournament_banner.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/tools/game_trace.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "game/features/tournament/tour_element_animation.h"
#include "game/features/tournament/tournament_data_manager.h"
#include "game/features/tournament/tournament_game_event.h"
#include "game/features/tournament/tournament_popup_controller.h"
#include "game/features/tournament/tournament_screens.h"
#include "game/liveevents/game_event_extensions.h"
#include "game/liveevents/game_event_manager.h"
#include "game/ui/screens/layout_builder.h"

namespace Tournament {

namespace {

TournamentDataManager* Manager() { return TournamentDataManager::I(); }

// Adds to the button's listeners without removing earlier ones, so two calls on one button run
// both actions at each press. A null button is skipped.
void Press(engine::Button* button, std::function<void()> action) {
    if (button) button->onClick.AddListener(std::move(action));
}

}  // namespace

// ---- node and banner ----

const game::GameEventInfo& TourGameEventNode::GameEventType() const { return game::GameEventConstant::TOURNAMENT; }

void TourGameEventNode::OnHide() {
    if (mainPanel) mainPanel->SetActive(false);
}

void TourGameEventNode::OnEnable() {
    // The panel goes dark whenever the node is enabled, so OnShow has to come after enabling for
    // the banner to be seen.
    if (mainPanel) mainPanel->SetActive(false);
}

bool TournamentBanner::OnShow() {
    SetUpJoinButton();
    if (mainPanel) mainPanel->SetActive(true);
    for (auto& a : elementAnimation)
        if (a) a->StartAnimation();
    engine::GameTrace::Emit("tournament_banner", {{"shown", true}});
    // The result is true on every path, and ShowBanner passes it on as its own.
    return true;
}

void TournamentBanner::OnHide() {
    for (auto& a : elementAnimation)
        if (a) a->StopAnimation();
    TourGameEventNode::OnHide();
}

void TournamentBanner::SetUpJoinButton() {
    // OnShow comes here at each showing; the flag keeps it from adding a second listener, which
    // would join twice on one press. It is set only once a button exists, so a call made before
    // joinButton is bound can be repeated later.
    if (_isHaveSetupButton || !joinButton) return;
    _isHaveSetupButton = true;
    // The click handler holds a Ref instead of the raw pointer and tests it on each press.
    engine::Ref<TournamentBanner> self(this);
    joinButton->onClick.AddListener([self] {
        TournamentDataManager* m = Manager();
        TournamentGameEvent* event = m ? m->GetGameEvent() : nullptr;
        if (!self || !event) return;
        // Offline, the press shows a message and returns before hiding, so the banner stays up for
        // another try.
        if (!TournamentGameEvent::HasInternet()) {
            game::GameEventExtensions::ShowLoadingPanel(event, "NO INTERNET", 2);
            return;
        }
        if (TournamentPopupController* flow = event->CurrentPopupController.get()) {
            // The join call comes first, so the popup is shown after the controller has handled
            // the press.
            flow->OnJoinButtonClick();
            flow->ShowPopup();
        }
        self->OnHide();
    });
}

void TournamentBanner::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* b = go->AddComponent<TournamentBanner>();
    ctx.Part<engine::GameObject>(fields, "mainPanel", b, [b](engine::GameObject* o) { b->mainPanel = o; });
    ctx.Part<engine::Button>(fields, "joinButton", b, [b](engine::Button* o) { b->joinButton = o; });
    // Part finds its target under a named key, so each path of the array is wrapped in a small
    // object: a list of "p1" and "p2" gives {"a": "p1"} and {"a": "p2"}, bound in turn.
    if (auto it = fields.find("elementAnimation"); it != fields.end() && it->is_array())
        for (const auto& path : *it)
            ctx.Part<TourElementAnimation>(nlohmann::json{{"a", path}}, "a", b,
                                           [b](TourElementAnimation* a) { b->elementAnimation.emplace_back(a); });
}

// ---- loaders ----

template <typename T>
bool TourSideElementManager::LoadUIElement(const std::string& name, T*& result) {
    // Cleared first, so a caller that gets false holds null and not an old pointer.
    result = nullptr;
    TournamentDataManager* m = Manager();
    TournamentGameEvent* event = m ? m->GetGameEvent() : nullptr;
    const std::string theme = event ? event->CurrentTheme : TournamentGameEvent::DefaultTheme;
    std::string path = "GameEvent/" + theme + "/" + name + "_Variant";
    // With the theme "Winter" and the name "TournamentBanner",
    // "GameEvent/Winter/TournamentBanner_Variant" is tried first and
    // "GameEvent/Default/TournamentBanner_Variant" second.
    if (!engine::Prefabs::Has(path)) path = "GameEvent/Default/" + name + "_Variant";
    if (!engine::Prefabs::Has(path)) return false;
    engine::GameObject* go = engine::InstantiatePrefab(path, spawnPosition ? spawnPosition.get() : transform());
    result = go ? go->GetComponent<T>() : nullptr;
    // An instance whose root has no T is destroyed here, or it would stay in the scene under the
    // spawn position with nobody holding it.
    if (!result && go) engine::Destroy(go);
    return result != nullptr;
}

bool TournamentBannerManager::ShowBanner() {
    TournamentDataManager* m = Manager();
    TournamentGameEvent* event = m ? m->GetGameEvent() : nullptr;
    if (!m || !event || m->IsHasJoinRace() || m->PopupData().TournamentStatus != RaceStatus::Open ||
        !event->CurrentPopupController)
        return false;
    // A failed load leaves the reference null, so the next call tries again; after a success later
    // calls go straight to OnShow.
    if (!_tournamentBanner) {
        TournamentBanner* banner = nullptr;
        if (!LoadUIElement("TournamentBanner", banner)) {
            engine::Log::Warning("TournamentBannerManager: the banner template builds nothing");
            return false;
        }
        _tournamentBanner = banner;
    }
    return _tournamentBanner->OnShow();
}

bool TournamentBannerManager::HideBanner() {
    // False means that there is no banner to hide; one that is already hidden still gives true.
    if (!_tournamentBanner) return false;
    _tournamentBanner->OnHide();
    return true;
}

void TournamentBannerManager::ReadLayout(engine::GameObject* go, const nlohmann::json& fields,
                                         game::LayoutContext& ctx) {
    auto* b = go->AddComponent<TournamentBannerManager>();
    ctx.Part<engine::Transform>(fields, "spawnPosition", b, [b](engine::Transform* t) { b->spawnPosition = t; });
}

// ---- developer panel ----

void TournamentCheat::IncreaseScoreCheat() {
    if (!inputField) return;
    try {
        size_t used = 0;
        const std::string& text = inputField->text();
        // stoi stops at the first character that is not a digit, and used tells how far it got:
        // "12ab" gives 12 with used 2 against a size of 4, and is dropped. An empty field, plain
        // letters or a number too large for int throw and reach the catch.
        const int stars = std::stoi(text, &used);
        if (used != text.size()) return;
        game::GameEventManager::OnAddProgress("star", stars);
        engine::GameTrace::Emit("tournament_cheat", {{"stars", stars}});
    } catch (...) {
        engine::Log::Warning("TournamentCheat: \"" + inputField->text() + "\" is not a whole number");
    }
}

void TournamentCheat::LoseLevel() {
    TournamentDataManager* m = Manager();
    if (TournamentGameEvent* event = m ? m->GetGameEvent() : nullptr) event->LevelFail();
}

void TournamentCheat::CallShowBanner() {
    // When the layout bound no manager, one is searched for in the scene and kept for later
    // presses.
    if (!_tournamentBanner) _tournamentBanner = engine::FindObjectOfType<TournamentBannerManager>();
    const bool shown = _tournamentBanner && _tournamentBanner->ShowBanner();
    engine::Log::Info(std::string("TournamentCheat: banner ") + (shown ? "shown" : "not shown"));
}

void TournamentCheat::CallShowMultiplierLost() {
    // Without a bound position the warning appears at the panel's own transform.
    TourMultiplierLostManager::ShowMultiplierLost(multiplierLostPosition ? multiplierLostPosition.get() : transform());
}

void TournamentCheat::CallOnShowHide(bool isOnShow) {
    engine::Log::Info(isOnShow ? "Call show game event" : "Call hide game event");
}

void TournamentCheat::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* c = go->AddComponent<TournamentCheat>();
    ctx.Part<engine::InputField>(fields, "inputField", c, [c](engine::InputField* o) { c->inputField = o; });
    ctx.Part<TournamentBannerManager>(fields, "bannerManager", c,
                                      [c](TournamentBannerManager* o) { c->_tournamentBanner = o; });
    ctx.Part<engine::Transform>(fields, "multiplierLostPosition", c,
                                [c](engine::Transform* o) { c->multiplierLostPosition = o; });
    // The handlers below stay on the buttons after this function returns, so each holds a Ref and
    // tests it before calling the panel.
    engine::Ref<TournamentCheat> self(c);
    ctx.Part<engine::Button>(fields, "addStarsButton", c, [self](engine::Button* b) {
        Press(b, [self] {
            if (self) self->IncreaseScoreCheat();
        });
    });
    ctx.Part<engine::Button>(fields, "loseButton", c, [self](engine::Button* b) {
        Press(b, [self] {
            if (self) self->LoseLevel();
        });
    });
    ctx.Part<engine::Button>(fields, "bannerButton", c, [self](engine::Button* b) {
        Press(b, [self] {
            if (self) self->CallShowBanner();
        });
    });
    ctx.Part<engine::Button>(fields, "multiplierLostButton", c, [self](engine::Button* b) {
        Press(b, [self] {
            if (self) self->CallShowMultiplierLost();
        });
    });
}

// Has to run before a layout that names one of these components is built.
void RegisterTournamentSideElements() {
    game::RegisterLayoutComponent<TournamentBanner>("TournamentBanner");
    game::RegisterLayoutComponent<TournamentBannerManager>("TournamentBannerManager");
    game::RegisterLayoutComponent<TournamentCheat>("TournamentCheat");
}

}  // namespace Tournament
