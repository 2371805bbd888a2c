/*
 * Makes the Ferrow offer ready for use: names its components for the layout builder, then builds a
 * manager object, the popup and two home buttons. PlaceFerrow is the entry point and registers the
 * names before it builds a layout, because the builder resolves components by those names. The
 * manager ends up holding references to the popup parts it needs, looked up by path, so the paths
 * here and the layout must change together. A missing layout or part is logged or left null, and
 * placement still returns a manager.
 */
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/offers/ferrow/ferrow_handlers.h"
#include "game/offers/ferrow/ferrow_manager.h"
#include "game/offers/ferrow/ferrow_popup_services.h"
#include "game/offers/ferrow/ferrow_skins.h"
#include "game/offers/ferrow/ferrow_slot_panels.h"
#include "game/offers/offer_fx.h"
#include "game/ui/screens/layout_builder.h"

namespace FerrowPlugin {

namespace {

// Gathers the three handles of one popup part. A wrong path is logged and gives an empty result,
// but a part without a RectTransform or CanvasGroup leaves just that handle null and logs nothing,
// so users test each handle.
UIRectCvgComponent Part(engine::GameObject* root, const char* path) {
    UIRectCvgComponent out;
    engine::GameObject* go = game::LayoutContext::FindIn<engine::GameObject>(root, path);
    if (!go) {
        engine::Log::Error(std::string("Ferrow: the popup has no part '") + path + "'");
        return out;
    }
    out.gameObject = go;
    out.rect = dynamic_cast<engine::RectTransform*>(go->transform());
    out.canvasGroup = go->GetComponent<engine::CanvasGroup>();
    return out;
}

}  // namespace

void RegisterFerrowLayouts() {
    OfferPlugins::RegisterOfferFxLayouts();
    OfferPlugins::RegisterFerrowSkinLayouts();
    // One name stands for the whole list below: once it is registered, the rest is taken as done.
    // The two calls above come before this check and run every time.
    if (game::LayoutBuilder::HasComponent("FerrowPackSlider")) return;
    game::RegisterLayoutComponent<PackSlider>("FerrowPackSlider");
    game::RegisterLayoutComponent<EndlessPackSlot>("FerrowPackSlot");
    game::RegisterLayoutComponent<FerrowHomeTimeCount>("FerrowHomeTimeCount");
    game::RegisterLayoutComponent<ChestInfoPopupManager>("FerrowChestInfoPopup");
    game::RegisterLayoutComponent<ChestInfoOutClickDetect>("FerrowChestInfoOutClick");
    game::RegisterLayoutComponent<BackgroundFxController>("FerrowBackgroundFx");
    game::RegisterLayoutComponent<ItemInChest>("FerrowItemInChest");
    game::RegisterLayoutComponent<SingleItemPnl>("FerrowSingleItemPnl");
    game::RegisterLayoutComponent<MultiItemPnl>("FerrowMultiItemPnl");
    game::RegisterLayoutComponent<ChestItemPnl>("FerrowChestItemPnl");
    game::RegisterLayoutComponent<LockerDropAnimation>("FerrowLockerDropAnimation");
    using namespace GPX::Module::Ferrow;
    game::RegisterLayoutComponent<FerrowCustomItemInChest>("FerrowCustomItemInChest");
    game::RegisterLayoutComponent<FerrowCustomMultiItemPnl>("FerrowCustomMultiItemPnl");
    game::RegisterLayoutComponent<FerrowCustomLockerDropAnimation>("FerrowCustomLockerDropAnimation");
    game::RegisterLayoutComponent<FerrowUnlockEffect>("FerrowUnlockEffect");
    // This component takes nothing from the layout's fields, so a plain function that adds it is
    // enough.
    game::LayoutBuilder::RegisterComponent("FerrowButtonClickObserver",
                                           [](engine::GameObject* go, const nlohmann::json&, game::LayoutContext&) {
                                               go->AddComponent<FerrowButtonClickObserver>();
                                           });
}

FerrowManager* PlaceFerrow(engine::Transform* homeButtonParent) {
    RegisterFerrowLayouts();
    // A second call returns the manager already in the scene and builds nothing; its
    // homeButtonParent is then ignored.
    if (FerrowManager* existing = engine::FindObjectOfType<FerrowManager>()) return existing;
    engine::GameObject* managerObject = engine::GameObject::Create("FerrowManager");
    auto* m = managerObject->AddComponent<FerrowManager>();
    engine::GameObject* popup = game::LayoutBuilder::Build("Layouts/FerrowPopup");
    if (!popup) {
        engine::Log::Error("Ferrow: Layouts/FerrowPopup builds nothing; the offer has no popup");
    } else {
        m->popupRoot = popup;
        m->sixPackSlider = game::LayoutContext::FindIn<PackSlider>(popup, "Frame/Background/SixSlider");
        m->threePackSlider = game::LayoutContext::FindIn<PackSlider>(popup, "Frame/Background/ThreeSlider");
        m->sixPackTopBg = game::LayoutContext::FindIn<engine::GameObject>(popup, "Frame/Background/SixTop");
        m->threePackTopBg = game::LayoutContext::FindIn<engine::GameObject>(popup, "Frame/Background/ThreeTop");
        m->blockTouchPnl = game::LayoutContext::FindIn<engine::GameObject>(popup, "BlockTouch");
        m->blackBackgroundImg = Part(popup, "Backdrop");
        m->backgroundComponent = Part(popup, "Frame/Background");
        m->notiWhenClickLockedBtn = Part(popup, "Notice");
        if (!m->sixPackSlider || !m->threePackSlider) engine::Log::Error("Ferrow: the popup lacks a slot chain");
        if (auto* close = game::LayoutContext::FindIn<engine::Button>(popup, "Frame/Background/buttonClose"))
            close->onClick.AddListener([] {
                // The manager is looked up at the tap instead of being captured, so the button
                // holds no pointer to it.
                if (FerrowManager* mm = FerrowManager::I()) mm->OnExitBtnClick();
            });
        // Hidden once the parts are wired; the popup handler's Show later activates the backdrop
        // and background, not this root.
        popup->SetActive(false);
    }
    for (const char* layout : {"Layouts/FerrowHomeButtonSix", "Layouts/FerrowHomeButtonThree"}) {
        engine::GameObject* b = game::LayoutBuilder::Build(layout, homeButtonParent);
        if (!b) engine::Log::Error(std::string("Ferrow: ") + layout + " builds nothing");
        if (b) b->SetActive(false);
        // A layout that failed still adds a null entry, so index 0 stays the six-slot button and
        // index 1 the three-slot one.
        m->_ferrowBtnList.emplace_back(b);
    }
    return m;
}

}  // namespace FerrowPlugin
