/*
 * Puts the pass's purchase offer on the continue screen. The banner checks about once a second
 * whether the pass can be bought and time is left, and switches its panel to match. A tap
 * instantiates a themed shop node under the root canvas and calls its OnShow, which loads the shop
 * panel, hooks up its close and buy callbacks, then opens and fills it. Closing the panel comes
 * back through onClosePopup to the node's OnHide, which fades the node out and destroys it.
 */
#include "game/features/missionpass/mission_pass_nodes.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/time.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tweens.h"
#include "game/features/missionpass/mission_pass_button.h"
#include "game/features/missionpass/mission_pass_facades.h"
#include "game/features/missionpass/mission_pass_game_event.h"
#include "game/features/missionpass/mission_pass_game_event_data_manager.h"
#include "game/features/missionpass/mission_pass_panels.h"
#include "game/level/screens/state_out_of_box.h"
#include "game/ui/screens/layout_builder.h"

namespace MissionPass {

namespace {

// "Theme{0}/<name>" of the running season's theme, instantiated under `parent`.
engine::GameObject* LoadThemed(const std::string& name, engine::Transform* parent) {
    // Without a config the theme index falls back to 0, so the shop node's name becomes
    // "Theme0/MissionPassShopNode". With no variant path the result is null, so callers have to
    // check it.
    const MissionPassEventConfig* config = MissionPassGameEventDataManager::EventConfig();
    const std::string themed = "Theme" + std::to_string(config ? config->GetThemeIndex() : 0) + "/" + name;
    auto path = MissionPassGameEventManager::GetVariantPrefabPath(themed);
    return path ? engine::InstantiatePrefab(*path, parent) : nullptr;
}

}  // namespace

// ---- banner ----

const game::GameEventInfo& MissionPassBannerNode::GameEventType() const {
    return game::GameEventConstant::MISSION_PASS;
}

// Only a successful cast is kept. A call made while Owner() is not yet a pass event returns null,
// and the next call tries again.
MissionPassGameEvent* MissionPassBannerNode::GetMissionPassGameEvent() {
    if (_missionPassGameEvent) return _missionPassGameEvent.get();
    _missionPassGameEvent = dynamic_cast<MissionPassGameEvent*>(Owner());
    return _missionPassGameEvent.get();
}

bool MissionPassBannerNode::AbleToBuyVip() {
    MissionPassGameEvent* event = GetMissionPassGameEvent();
    return event && event->AbleToBuyVip();
}

bool MissionPassBannerNode::OnShow() {
    SetActivePanel(AbleToBuyVip());
    _timerRunning = true;
    // Zero makes the first Update run UpdateState at once. That matters because the check in
    // OnShow does not look at the time left.
    _timer = 0;
    return GameEventNode::OnShow();
}

void MissionPassBannerNode::OnHide() {
    _timerRunning = false;
    GameEventNode::OnHide();
}

void MissionPassBannerNode::Update() {
    if (!_timerRunning) return;
    // Unscaled time keeps the check running while the game's time scale is zero. The timer is set
    // back to 1 rather than topped up, so one long frame leads to one check, not several.
    _timer -= engine::Time::unscaledDeltaTime;
    if (_timer > 0) return;
    _timer = 1;
    UpdateState();
}

void MissionPassBannerNode::UpdateState() {
    MissionPassGameEvent* event = GetMissionPassGameEvent();
    const bool timeLeft =
        event && event->missionPassButton && event->missionPassButton->GetTimeLeft().TotalSeconds() > 0;
    SetActivePanel(event && AbleToBuyVip() && timeLeft);
}

void MissionPassBannerNode::SetActivePanel(bool active) {
    // Acting only on a change keeps the once-a-second check from emitting a trace event each time.
    if (panelBanner && panelBanner->activeSelf() != active) {
        panelBanner->SetActive(active);
        engine::GameTrace::Emit("mission_pass_banner", {{"shown", active}});
    }
}

void MissionPassBannerNode::OnButtonActiveClicked() {
    if (!AbleToBuyVip()) return;
    LoadShopNode();
}

void MissionPassBannerNode::LoadShopNode() {
    engine::Log::Info("LoadShopNode");
    // Over everything on the banner's own canvas: the shop covers the continue screen while it is open.
    auto* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
    engine::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    engine::GameObject* go = LoadThemed("MissionPassShopNode", root ? root->transform() : nullptr);
    if (!go) return;
    if (auto* node = go->GetComponent<MissionPassShopNode>()) node->OnShow();
}

void MissionPassBannerNode::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* n = go->AddComponent<MissionPassBannerNode>();
    ctx.Part<engine::Button>(fields, "buttonActive", n, [n](engine::Button* b) {
        n->buttonActive = b;
        engine::Ref<MissionPassBannerNode> self(n);
        b->onClick.AddListener([self] {
            if (self) self->OnButtonActiveClicked();
        });
    });
    ctx.Part<engine::GameObject>(fields, "panelBanner", n, [n](engine::GameObject* g) {
        n->panelBanner = g;
        g->SetActive(false);
    });
}

// ---- shop node ----

const game::GameEventInfo& MissionPassShopNode::GameEventType() const { return game::GameEventConstant::MISSION_PASS; }

bool MissionPassShopNode::OnShow() {
    if (canvasGroup) {
        canvasGroup->alpha = 0;
        engine::DOFade(canvasGroup.get(), 1, 0.2f).SetEase(engine::Ease::OutQuad);
    }
    LoadPanelShop();
    return GameEventNode::OnShow();
}

void MissionPassShopNode::LoadPanelShop() {
    engine::Log::Info("LoadPanelShop - Theme/MissionPassPanelShop");
    engine::GameObject* go = LoadThemed("MissionPassPanelShop", shopParent ? shopParent.get() : transform());
    _shop = go ? go->GetComponent<MissionPassPanelShop>() : nullptr;
    if (!_shop) {
        engine::Log::Warning("MissionPassShopNode: no shop panel template, nothing shown");
        // Without a panel the player would have no close button to tap, so the node takes itself
        // down.
        OnHide();
        return;
    }
    go->transform()->SetLocalScale({1, 1, 1});
    engine::Ref<MissionPassShopNode> self(this);
    engine::Ref<MissionPassPanelShop> shop(_shop.get());
    // Set before OnEnter, so the first close of the opened panel already leads to this node's
    // OnHide.
    _shop->onClosePopup = [self] {
        if (self) self->OnHide();
    };
    _shop->BindBuy(true, [shop](bool granted) {
        if (!granted) return;
        // After a grant the panel stays for another half second. Its OnExit then runs
        // onClosePopup, which hides this node as well. A refused purchase leaves the shop open for
        // another try.
        engine::Tweens::DelayedCall(0.5f, [shop] {
            if (shop) shop->OnExit();
        });
        // The continue screen offers its free clear once the pass is bought there.
        if (game::StateOutOfBox* box = game::StateOutOfBox::instance()) box->SwitchToFreeClear();
    });
    _shop->OnEnter();
    _shop->Fill();
    engine::GameTrace::Emit("mission_pass_shop", {{"open", true}, {"from", "continue"}});
}

void MissionPassShopNode::OnHide() {
    // The panel's close is not the only way in, since OnHide is also a public override. The flag
    // lets the base hide and the destruction run once.
    if (_hiding) return;
    _hiding = true;
    GameEventNode::OnHide();
    engine::Ref<engine::GameObject> go(gameObject());
    auto done = [go] {
        if (go) engine::Destroy(go.get());
    };
    // The object has to outlive its 0.2 second fade, so destruction waits for the tween's end.
    // Without a canvas group there is nothing to fade and it goes at once.
    if (canvasGroup)
        engine::DOFade(canvasGroup.get(), 0, 0.2f).SetEase(engine::Ease::InQuad).OnComplete(done);
    else
        done();
}

void MissionPassShopNode::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* n = go->AddComponent<MissionPassShopNode>();
    n->canvasGroup = go->GetComponent<engine::CanvasGroup>();
    ctx.Part<engine::RectTransform>(fields, "shopParent", n, [n](engine::RectTransform* t) { n->shopParent = t; });
}

}  // namespace MissionPass
