/*
 * Runs a popup that holds tutorial pages and shows one of them at a time. Open picks the page by
 * its number, keeps the caller's callback on the popup and asks the popup manager to load it; the
 * popup's OnEnter then starts the page, whose parts grow from scale 0 in turn. A click on the
 * page's button goes through OnCloseClicked and OnClick_Close to the manager, and the callback
 * runs in the popup's OnExit. Pages and Open reach the live popup through g_tutorial, so its Awake
 * must have run first.
 */
#include "game/social/profile/tutorial_full_screen.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/selectable.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/screens.h"

namespace Plexa {

namespace {
StateTutorialFullScreen* g_tutorial = nullptr;
constexpr float kPopIn = 0.2f;

// A missing key or a value that is no array gives an empty list. Entries that are not strings are
// dropped, which moves the later ones up: ["A", 5, "B"] gives "A" at 0 and "B" at 1.
std::vector<std::string> Names(const nlohmann::json& f, const char* key) {
    std::vector<std::string> out;
    if (auto it = f.find(key); it != f.end() && it->is_array())
        for (const auto& n : *it)
            if (n.is_string()) out.push_back(n.get<std::string>());
    return out;
}
}  // namespace

// ---- page ----

void TutorialFullScreen::Awake() {
    listScale.clear();
    // Names without a matching part are skipped, so this list can be shorter than listScaleNames.
    for (const auto& name : listScaleNames)
        if (auto* t = game::FindPart<engine::Transform>(this, name)) listScale.emplace_back(t);
    engine::Ref<TutorialFullScreen> self(this);
    if (auto* b = game::FindPart<engine::Button>(this, "GotIt"))
        b->onClick.AddListener([self] {
            if (self) self->OnCloseClicked();
        });
}

void TutorialFullScreen::OnEnter(std::function<void()> done) {
    isOpening = true;
    // Scaled to 0 before the page is activated, so that no part shows at full size ahead of its
    // tween.
    for (auto& t : listScale)
        if (t) t->SetLocalScale(0);
    gameObject()->SetActive(true);
    PlayFx();
    onComplete = std::move(done);
}

void TutorialFullScreen::PlayFx() {
    // The old sequence is killed first; otherwise two of them would drive the same scales.
    ResetFx();
    sequence_ = engine::Sequence::Create();
    for (auto& t : listScale) {
        if (!t) continue;
        t->SetLocalScale(0);
        sequence_.Append(engine::DOScale(t.get(), 1.0f, kPopIn));
        // The pause follows each 0.2 s tween, so part k starts at 0.4 * k seconds: three parts
        // start at 0, 0.4 and 0.8.
        sequence_.AppendInterval(kPopIn);
    }
    sequence_.SetUpdate(true);
}

void TutorialFullScreen::ResetFx() { sequence_.Kill(); }

void TutorialFullScreen::OnExit() {
    ResetFx();
    // The flag is static, shared by all pages: an exit of any page clears it.
    isOpening = false;
    gameObject()->SetActive(false);
}

void TutorialFullScreen::OnCloseClicked() {
    // An empty callback is allowed and skipped. The page's own callback runs before the popup is
    // told to close.
    if (auto done = std::move(onComplete)) done();
    onComplete = nullptr;
    if (StateTutorialFullScreen* popup = StateTutorialFullScreen::instance())
        popup->OnClick_Close();
    else
        OnExit();
}

// ---- popup ----

StateTutorialFullScreen* StateTutorialFullScreen::instance() { return g_tutorial; }

bool StateTutorialFullScreen::Open(TutorialType type, std::function<void()> done) {
    game::PopupManager* popups = game::PopupManager::I();
    if (!popups) {
        engine::Log::Warning("StateTutorialFullScreen: no popup manager; the tutorial is not shown");
        return false;
    }
    popups->EnsureRegistered(game::PopupID::TutorialFullScreen);
    // Read only after EnsureRegistered, since instance() stays null until a popup's Awake has run.
    StateTutorialFullScreen* self = instance();
    const int page = static_cast<int>(type);
    if (!self || page < 0 || page >= static_cast<int>(self->tutorialFullScreen.size()) ||
        !self->tutorialFullScreen[page]) {
        engine::Log::Warning("StateTutorialFullScreen: no page " + std::to_string(page));
        return false;
    }
    self->tutorialTypeCurrent = type;
    // Stored only once the page is known to exist, so a refused call leaves the earlier callback
    // and type in place.
    self->onComplete = std::move(done);
    for (auto& p : self->tutorialFullScreen)
        if (p) p->gameObject()->SetActive(false);
    self->tutorialFullScreen[page]->gameObject()->SetActive(true);
    return popups->LoadPopup(game::PopupID::TutorialFullScreen);
}

void StateTutorialFullScreen::Awake() {
    // The first live popup keeps the slot; a second one does not replace it, and its OnDestroy
    // leaves the slot alone.
    if (!g_tutorial) g_tutorial = this;
    tutorialFullScreen.clear();
    // A page that is not found stays in the list as null, because the index has to equal the
    // TutorialType value.
    for (const auto& name : pageNames) tutorialFullScreen.emplace_back(game::FindPart<TutorialFullScreen>(this, name));
}

void StateTutorialFullScreen::OnDestroy() {
    if (g_tutorial == this) g_tutorial = nullptr;
}

void StateTutorialFullScreen::OnEnter(bool isAnim, bool isSlide) {
    GamePopup::OnEnter(isAnim, isSlide);
    const int page = static_cast<int>(tutorialTypeCurrent);
    if (page < static_cast<int>(tutorialFullScreen.size()) && tutorialFullScreen[page])
        tutorialFullScreen[page]->OnEnter(nullptr);
    engine::GameTrace::Emit("tutorial_full_screen", {{"type", page}});
}

void StateTutorialFullScreen::OnExit(bool isAnim, bool isSlide) {
    GamePopup::OnExit(isAnim, isSlide);
    // Every page is exited, not just the current one, which stops any running tween. The callback
    // comes last, when the pages are already hidden.
    for (auto& p : tutorialFullScreen)
        if (p) p->OnExit();
    if (auto done = std::move(onComplete)) done();
    // A moved-from std::function has no guaranteed content, so the member is emptied explicitly.
    onComplete = nullptr;
}

void StateTutorialFullScreen::OnClick_Close() {
    if (auto* popups = game::PopupManager::I()) popups->ClosePopup(game::PopupID::TutorialFullScreen);
}

void StateTutorialFullScreen::Register() {
    using game::LayoutBuilder;
    using game::LayoutContext;
    LayoutBuilder::RegisterComponent("TutorialFullScreen",
                                     [](engine::GameObject* go, const nlohmann::json& f, LayoutContext&) {
                                         go->AddComponent<TutorialFullScreen>()->listScaleNames = Names(f, "listScale");
                                     });
    LayoutBuilder::RegisterComponent("StateTutorialFullScreen",
                                     [](engine::GameObject* go, const nlohmann::json& f, LayoutContext& ctx) {
                                         auto* popup = go->AddComponent<StateTutorialFullScreen>();
                                         game::ReadGamePopupFields(popup, f, ctx);
                                         // The order of "pages" in the layout decides which
                                         // TutorialType opens which page.
                                         popup->pageNames = Names(f, "pages");
                                     });
    LayoutBuilder::RegisterTemplate("Popups/TutorialFullScreen", "Layouts/TutorialFullScreen");
}

}  // namespace Plexa
