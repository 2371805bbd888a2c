/*
 * Turns a developer's button presses into flipped switches in the preference store, clock steps
 * and one-off test actions. `ReadLayout` builds the panel from its layout fields and ties buttons
 * to handlers; a switch handler flips the stored 0 or 1 and repaints, so the store holds the state
 * and the component only shows it. Enabling the panel repaints the switches and the clock label,
 * which picks up changes made while it was off. The super-cheat button is wired apart from the
 * others, on enabling, and unwired on disabling.
 */
#include "game/tools/cheat_panel.h"

#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/io/prefs.h"
#include "engine/template/ads_facade.h"
#include "engine/tools/game_trace.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/config/cheat_keys.h"
#include "game/core/config/dev_setting.h"
#include "game/data/game_data.h"
#include "game/features/missionpass/mission_pass_button.h"
#include "game/gameplay/props/prop_behavior.h"
#include "game/home/state_home.h"
#include "game/social/profile/social_leaderboard_manager.h"
#include "game/social/profile/state_leaderboard.h"
#include "game/social/teams/social_guild_manager.h"
#include "game/tools/debug_tests.h"
#include "game/tools/fps_display.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/state_manager.h"

namespace game {
namespace {
// Accepts a null button, because a layout may leave a field unbound; callers can therefore pass
// `.get()` unchecked. Only an `Image` on the button's own object is tinted.
void Paint(engine::Button* button, bool on) {
    if (!button) return;
    if (auto* image = button->gameObject()->GetComponent<engine::Image>())
        image->color = on ? engine::Color{1, 1, 1, 1} : engine::Color{1, 0, 0, 1};
}

// A function static rather than a panel field: the handle outlives the panel that made the label,
// so a panel built later can still find it and remove it.
engine::Ref<engine::GameObject>& FpsLabelObject() {
    static engine::Ref<engine::GameObject> object;
    return object;
}
}  // namespace

bool CheatPanel::IsFpsLabelShown() { return static_cast<bool>(FpsLabelObject()); }

void CheatPanel::OnClick_FpsLabel() {
    engine::Ref<engine::GameObject>& object = FpsLabelObject();
    if (object) {
        engine::Destroy(object.get());
        // `IsFpsLabelShown` tests this handle, so emptying it here turns the button red in the
        // same press, whenever `Destroy` takes effect.
        object = engine::Ref<engine::GameObject>();
    } else {
        engine::GameObject* go = engine::GameObject::Create("FPSDisplay");
        // Without this a scene change would take the label away.
        engine::DontDestroyOnLoad(go);
        go->AddComponent<FPSDisplay>();
        object = go;
    }
    Paint(buttonFpsLabel.get(), IsFpsLabelShown());
}

void CheatPanel::OnClick_RayTest() {
    PropBehavior* prop = engine::FindObjectOfType<PropBehavior>();
    if (!prop) {
        engine::Log::Info("CheatPanel: no prop to test rays from (start a level first)");
        return;
    }
    // A short-lived object carrying the test, named like the prop so the prop's own mesh counts as itself.
    engine::GameObject* go = engine::GameObject::Create(prop->gameObject()->name);
    // The object stays off until `target` is set, so it is never active with a test that has
    // nothing to aim at.
    go->SetActive(false);
    go->AddComponent<Test>()->target = prop->transform();
    go->SetActive(true);
    engine::Destroy(go);
}

void CheatPanel::OnClick_TeamOffer(const std::string& bundleName) {
    if (Plexa::SocialGuildManager* teams = Plexa::SocialGuildManager::instance())
        teams->SendTeamOfferMessage(bundleName);
    else
        engine::Log::Info("CheatPanel: no team manager, no team offer sent");
}

void CheatPanel::OnClick_CupTest() {
    engine::GameObject* go = engine::GameObject::Create("CupBundleTest");
    go->AddComponent<tets>();
}

bool CheatPanel::IsCheatTestSSL() { return CheatKeys::IsOn("CheatTestSSL"); }

void CheatPanel::Awake() {
    if (!CheatKeys::IsDeveloperRun()) engine::Destroy(gameObject());
}

void CheatPanel::OnEnable() {
    // `Awake` only asks for the object's removal. This second test keeps the panel unwired and
    // unpainted should enabling still follow.
    if (!CheatKeys::IsDeveloperRun()) return;
    if (buttonSuperCheat) {
        engine::Ref<CheatPanel> self(this);
        // Added on each enabling and removed on each disabling; without that pairing, one press
        // would run the handler once for every time the panel had been opened.
        buttonSuperCheat->onClick.AddListener([self] {
            if (self) self->OnSuperCheatClicked();
        });
    }
    Recolour();
    UpdateLabel();
}

void CheatPanel::OnDisable() {
    // This clears every listener on the button, whoever added it, so a listener added once in
    // `ReadLayout` would be lost at the first closing. The other buttons are not cleared and keep
    // theirs.
    if (buttonSuperCheat) buttonSuperCheat->onClick.RemoveAllListeners();
}

// The first press makes the panel and later ones reuse it. Both early returns leave
// `superCheatPanel` empty, so a press that failed for want of a home view or template is tried
// afresh next time.
void CheatPanel::ShowSuperCheatPanel() {
    if (!superCheatPanel) {
        StateManager* states = StateManager::IsInstanceValid() ? StateManager::I() : nullptr;
        engine::Transform* parent = states && states->StateHome ? states->StateHome->transform() : nullptr;
        if (!parent) {
            engine::Log::Warning("CheatPanel: no home view to hold the super-cheat panel");
            return;
        }
        superCheatPanel = engine::InstantiatePrefab(superCheatPanelPrefab, parent);
        if (!superCheatPanel) {
            engine::Log::Warning("CheatPanel: no template \"" + superCheatPanelPrefab + "\"");
            return;
        }
    }
    // Repeated on each opening, not just at creation, because the home view may have gained
    // children since the panel was made.
    superCheatPanel->transform()->SetAsLastSibling();
    superCheatPanel->SetActive(true);
    engine::GameTrace::Emit("cheat_super_panel", {{"shown", true}});
}

// A key never stored reads as 0, so its first press stores 1 and its second 0. Callers can paint
// from the returned value without reading the store back.
int CheatPanel::Toggle(const std::string& key) {
    const int value = engine::Prefs::GetInt(key, 0) == 1 ? 0 : 1;
    engine::Prefs::SetInt(key, value);
    return value;
}

void CheatPanel::OnClick_DevSwitch(int index) {
    // The index is a position in the layout's list. A path listed beyond `kSwitchCount` still gets
    // a listener, but its press ends here with nothing stored.
    if (index < 0 || static_cast<size_t>(index) >= DevSetting::kSwitchCount) return;
    const char* key = DevSetting::StoreKeys()[static_cast<size_t>(index)];
    const int value = Toggle(key);
    engine::Log::Info(std::string("CheatPanel: ") + key + " " + std::to_string(value) + " (from the next start)");
    Recolour();
}

// The double bound lets the layout list fewer or more buttons than there are switches. The colour
// of a developer switch shows the stored value, which may differ from what the running scene has
// read. The label button goes by the live object, since that state is not stored.
void CheatPanel::Recolour() {
    for (size_t i = 0; i < buttonDevSwitches.size() && i < DevSetting::kSwitchCount; ++i)
        Paint(buttonDevSwitches[i].get(), CheatKeys::IsOn(DevSetting::StoreKeys()[i]));
    Paint(buttonLocalTime.get(), CheatKeys::IsOn("CheatLocalTime"));
    Paint(buttonDonateMultiTime.get(), CheatKeys::IsOn("CheatDonateMultiTime"));
    Paint(buttonNoAds.get(), CheatKeys::IsOn("CheatNoAds"));
    Paint(buttonTestSSL.get(), CheatKeys::IsOn("CheatTestSSL"));
    Paint(buttonFpsLabel.get(), IsFpsLabelShown());
}

// Runs on enabling, when the text is bound, and after a clock step or reset. The passing of time
// alone does not call it.
void CheatPanel::UpdateLabel() {
    if (textCheatDay) textCheatDay->SetText(CheatKeys::ClockLabel());
}

// One pass settles every sub-panel. With panel 1 of three showing, index 2 turns 0 and 1 off and 2
// on; index 2 again finds it active and leaves all three hidden. An index that matches no entry
// hides them all, and empty slots are skipped.
void CheatPanel::OnClickCheatButton(int index) {
    for (size_t i = 0; i < cheatPanels.size(); ++i)
        if (engine::GameObject* panel = cheatPanels[i].get())
            panel->SetActive(static_cast<int>(i) == index ? !panel->activeSelf() : false);
}

void CheatPanel::OnClick_LocalTimeCheat() { Paint(buttonLocalTime.get(), Toggle("CheatLocalTime") == 1); }

void CheatPanel::OnClick_NoAds() {
    const int value = Toggle("CheatNoAds");
    Paint(buttonNoAds.get(), value == 1);
    engine::AdsFacade::SetForcedAdsEnabled(value != 1);
}

void CheatPanel::OnClick_TestSSL() { Paint(buttonTestSSL.get(), Toggle("CheatTestSSL") == 1); }

void CheatPanel::OnClick_DonateMultiTime() { Paint(buttonDonateMultiTime.get(), Toggle("CheatDonateMultiTime") == 1); }

void CheatPanel::OnClick_Leaderboard(int score) {
    const std::string& id = Plexa::StateLeaderboard::LeaderboardSeasonalID;
    if (id.empty()) {
        engine::Log::Warning("CheatPanel: no seasonal board runs");
        return;
    }
    // The score is added before the push, so the boards go out with it counted in.
    Plexa::SocialLeaderboardManager::IncreaseSeasonalScore(id, score);
    Plexa::SocialLeaderboardManager::PushAllLeaderboard(false);
}

void CheatPanel::OnClick_SeasonalNewSeason() { GameData::SetSeasonalNewSeason(true); }

void CheatPanel::OnClick_MissionPass10() {
    auto* button = engine::FindObjectOfType<MissionPass::MissionPassButton>();
    if (!button) {
        engine::Log::Warning("CheatPanel: no mission pass button on home");
        return;
    }
    for (int i = 0; i < 10; ++i) button->IncreaseProgress();
}

// These three forwards give the header's inline handlers a `void(int)` function to point at
// without the header including `cheat_keys.h`.
void CheatPanel::CheatKeysStepDay(int delta) { CheatKeys::StepDay(delta); }
void CheatPanel::CheatKeysStepHour(int delta) { CheatKeys::StepHour(delta); }
void CheatPanel::CheatKeysStepMinute(int delta) { CheatKeys::StepMinute(delta); }

// Shared by the six clock buttons: "hour backward" passes the hour forward function and -1. The
// step comes first, so the label is written from the moved clock.
void CheatPanel::Step(void (*step)(int), int delta) {
    step(delta);
    UpdateLabel();
}

void CheatPanel::ResetLocalTimeCheat() {
    CheatKeys::ResetClock();
    UpdateLabel();
}

// The press listeners hold a `Ref` to the panel and test it, so a press that arrives after the
// panel has gone does nothing.
void CheatPanel::ReadLayout(engine::GameObject* go, const nlohmann::json& f, LayoutContext& ctx) {
    auto* panel = go->AddComponent<CheatPanel>();
    engine::Ref<CheatPanel> self(panel);
    // A list field of paths: each bound like a single part field.
    auto eachPath = [&](const char* name, auto bind) {
        auto it = f.find(name);
        // An absent list is allowed and binds nothing; only a value that is not an array is
        // reported.
        if (it == f.end()) return;
        if (!it->is_array()) {
            ctx.FieldError(name, "a list of paths");
            return;
        }
        // `Part` looks a path up by field name, so each entry is wrapped in a small object: "A/B"
        // at position 2 is bound as {"path": "A/B"} with index 2.
        for (size_t i = 0; i < it->size(); ++i) bind(nlohmann::json{{"path", (*it)[i]}}, static_cast<int>(i));
    };
    eachPath("cheatPanels", [&](const nlohmann::json& one, int i) {
        // The slot is made before the binding is asked for, so it exists when the callback writes
        // to it. A slot not yet filled stays empty and the later ones keep their index.
        if (static_cast<size_t>(i) >= panel->cheatPanels.size()) panel->cheatPanels.resize(static_cast<size_t>(i) + 1);
        ctx.Part<engine::GameObject>(one, "path", panel, [self, i](engine::GameObject* sub) {
            if (self) self->cheatPanels[static_cast<size_t>(i)] = sub;
        });
    });
    // Tab buttons are not stored; the position alone links them to `cheatPanels`, so the two lists
    // must keep the same order.
    eachPath("tabButtons", [&](const nlohmann::json& one, int i) {
        ctx.Part<engine::Button>(one, "path", panel, [self, i](engine::Button* b) {
            b->onClick.AddListener([self, i] {
                if (self) self->OnClickCheatButton(i);
            });
        });
    });
    // Position i picks entry i of `StoreKeys`, so reordering this list in the layout makes a
    // button flip a different switch.
    eachPath("buttonDevSwitches", [&](const nlohmann::json& one, int i) {
        if (static_cast<size_t>(i) >= panel->buttonDevSwitches.size())
            panel->buttonDevSwitches.resize(static_cast<size_t>(i) + 1);
        ctx.Part<engine::Button>(one, "path", panel, [self, i](engine::Button* b) {
            if (!self) return;
            self->buttonDevSwitches[static_cast<size_t>(i)] = b;
            b->onClick.AddListener([self, i] {
                if (self) self->OnClick_DevSwitch(i);
            });
        });
    });
    // Binds one button to a handler without arguments, which is why fixed amounts have their own
    // methods, such as `OnClick_Leaderboard_10`. `field` is null for buttons that are never
    // repainted and so need not be kept.
    auto button = [&](const char* name, engine::Ref<engine::Button>* field, void (CheatPanel::*handler)()) {
        ctx.Part<engine::Button>(f, name, panel, [self, field, handler](engine::Button* b) {
            if (field) *field = b;
            b->onClick.AddListener([self, handler] {
                if (self) ((*self).*handler)();
            });
        });
    };
    button("buttonLocalTime", &panel->buttonLocalTime, &CheatPanel::OnClick_LocalTimeCheat);
    button("buttonNoAds", &panel->buttonNoAds, &CheatPanel::OnClick_NoAds);
    button("buttonTestSSL", &panel->buttonTestSSL, &CheatPanel::OnClick_TestSSL);
    button("buttonDonateMultiTime", &panel->buttonDonateMultiTime, &CheatPanel::OnClick_DonateMultiTime);
    button("buttonFpsLabel", &panel->buttonFpsLabel, &CheatPanel::OnClick_FpsLabel);
    button("buttonRayTest", nullptr, &CheatPanel::OnClick_RayTest);
    button("buttonCupTest", nullptr, &CheatPanel::OnClick_CupTest);
    ctx.Read(f, "teamOfferKey", panel->teamOfferKey);
    // Bound by hand because the handler takes an argument. The key is read at the press, not
    // captured here.
    ctx.Part<engine::Button>(f, "buttonTeamOffer", panel, [self](engine::Button* b) {
        b->onClick.AddListener([self] {
            if (self) self->OnClick_TeamOffer(self->teamOfferKey);
        });
    });
    button("buttonLeaderboard1", nullptr, &CheatPanel::OnClick_Leaderboard_1);
    button("buttonLeaderboard10", nullptr, &CheatPanel::OnClick_Leaderboard_10);
    button("buttonSeasonalNewSeason", nullptr, &CheatPanel::OnClick_SeasonalNewSeason);
    button("buttonMissionPass10", nullptr, &CheatPanel::OnClick_MissionPass10);
    button("buttonDayForward", nullptr, &CheatPanel::OnClick_CheatDay_Forward);
    button("buttonDayBackward", nullptr, &CheatPanel::OnClick_CheatDay_Backward);
    button("buttonHourForward", nullptr, &CheatPanel::OnClick_CheatHour_Forward);
    button("buttonHourBackward", nullptr, &CheatPanel::OnClick_CheatHour_Backward);
    button("buttonMinuteForward", nullptr, &CheatPanel::OnClick_CheatMinute_Forward);
    button("buttonMinuteBackward", nullptr, &CheatPanel::OnClick_CheatMinute_Backward);
    button("buttonResetClock", nullptr, &CheatPanel::ResetLocalTimeCheat);
    // Stored without a listener: `OnEnable` adds it, so the button answers after the first
    // enabling that finds this field set.
    ctx.Part<engine::Button>(f, "buttonSuperCheat", panel, [self](engine::Button* b) {
        if (self) self->buttonSuperCheat = b;
    });
    ctx.Read(f, "superCheatPanelPrefab", panel->superCheatPanelPrefab);
    ctx.Part<engine::Text>(f, "textCheatDay", panel, [self](engine::Text* t) {
        if (!self) return;
        self->textCheatDay = t;
        // The text may be bound after `OnEnable` has run and found no label to write, so it is
        // filled here too.
        self->UpdateLabel();
    });
}

void SuperCheatPanel::ReadLayout(engine::GameObject* go, const nlohmann::json& f, LayoutContext& ctx) {
    auto* panel = go->AddComponent<SuperCheatPanel>();
    ctx.Part<engine::GameObject>(f, "content", panel, [panel](engine::GameObject* g) { panel->content = g; });
    // The root object is held rather than the component, since closing switches the whole panel
    // off.
    engine::Ref<engine::GameObject> root(go);
    ctx.Part<engine::Button>(f, "buttonClose", panel, [root](engine::Button* b) {
        b->onClick.AddListener([root] {
            if (root) root->SetActive(false);
        });
    });
}

}  // namespace game
