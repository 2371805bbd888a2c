/*
 * Shows the collection pack that is being unlocked and lets the player close it with a tap after a
 * short delay. `OnEnter` has `OnShowPopup` look up and present the pack; when there is nothing to
 * show, the popup closes itself a frame later. Both ways out clear the flag on the win screen that
 * asks for this popup, so it is cleared whether or not a pack was shown.
 */
#include "game/home/rewards/state_unlock_collection.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/audio/audio_system.h"
#include "game/gameplay/fx/sprite_manager.h"
#include "game/home/rewards/collection_manager.h"
#include "game/level/screens/state_compliment.h"
#include "game/ui/effects/small_ui_effects.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/screens.h"
#include "game/ui/screens/state_manager.h"

namespace game {
namespace {

void SetShown(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}
void SetText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

void StateUnlockCollection::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    ReadGamePopupFields(go->AddComponent<StateUnlockCollection>(), fields, ctx);
}

void StateUnlockCollection::Awake() {
    _btnTapToClose = FindPart<engine::Button>(this, "Panel/btnTapToClose");
    _imgIconCollection = FindPart<engine::Image>(this, "Panel/IconAnim/Icon");
    _txtCollection = FindPart<engine::Text>(this, "Panel/Title/Name");
    _txtCollectionShadow = FindPart<engine::Text>(this, "Panel/Title/NameShadow");
    _title = FindPart<engine::GameObject>(this, "Panel/Title");
    // The animation component is added here and not read from the layout, so it gets its icon by
    // hand; without an icon image it receives null.
    if (auto* anim = FindPart<engine::GameObject>(this, "Panel/IconAnim")) {
        _anim = anim->AddComponent<AnimShinyIcon>();
        _anim->_icon = _imgIconCollection ? _imgIconCollection->transform() : nullptr;
    }
    engine::Ref<StateUnlockCollection> self(this);
    if (_btnTapToClose)
        _btnTapToClose->onClick.AddListener([self] {
            if (self) self->OnClickButtonTapToClose();
        });
}

void StateUnlockCollection::OnEnter(bool isAnim, bool isSlide) {
    // The content is filled in before the base class starts the entry, so the popup does not come
    // in with the previous pack's name and icon.
    const bool shown = OnShowPopup();
    GamePopup::OnEnter(isAnim, isSlide);
    if (!shown) {
        ClearWinPopupFlag();
        // The closing waits for the next frame, so the popup is not closed from inside its own
        // entry.
        StartRoutine(C_CloseNextFrame());
    }
}

// Returns false when no pack is being unlocked or its id has no art; the log tells the two apart
// by naming the id. By then the title is shown and the button hidden, but no sound, animation or
// routine has started.
bool StateUnlockCollection::OnShowPopup() {
    SetShown(_title.get(), true);
    if (_btnTapToClose) _btnTapToClose->gameObject()->SetActive(false);
    int levelUnlock = 0;
    const auto pack = CollectionManager::GetUnlockingCollectionPack(levelUnlock);
    const CollectionPackItemData* art = pack ? CollectionManager::GetCollectionPackById(pack->id) : nullptr;
    if (!art) {
        engine::Log::Warning(std::string("StateUnlockCollection: no collection pack is being unlocked") +
                             (pack ? " (no art for " + pack->id + ")" : "") + ", nothing to show");
        return false;
    }
    if (_imgIconCollection) _imgIconCollection->sprite = SpriteManager::GetUICommon(art->icon);
    const std::string title = art->name + " Pack";
    SetText(_txtCollection.get(), title);
    SetText(_txtCollectionShadow.get(), title);
    AudioSystem::PlaySFX("Unlock_Collection", 0.7f);
    if (_anim) {
        _anim->gameObject()->SetActive(true);
        _anim->PlayAnim();
    }
    // An earlier entry's delay may still be running and would bring the button up too soon for
    // this one.
    StopRoutine(showRoutine_);
    showRoutine_ = StartRoutine(C_ShowTapToClose());
    return true;
}

engine::Routine StateUnlockCollection::C_ShowTapToClose() {
    co_await engine::Wait::Seconds(kTapToCloseDelay);
    if (_btnTapToClose) {
        _btnTapToClose->gameObject()->SetActive(true);
        // Needed on every entry after the first, because the closing tap switches the button off.
        _btnTapToClose->SetInteractable(true);
    }
}

engine::Routine StateUnlockCollection::C_CloseNextFrame() {
    co_await engine::Wait::NextFrame();
    if (PopupManager* popups = PopupManager::instance()) popups->ClosePopup(PopupID::UnlockCollection);
}

// Undoes what the entry showed, then clears the flag and closes. A tap on a button that is already
// switched off is ignored.
void StateUnlockCollection::OnClickButtonTapToClose() {
    if (!_btnTapToClose || !_btnTapToClose->interactable()) return;
    _btnTapToClose->SetInteractable(false);  // one close per entry
    if (_anim) {
        _anim->HideAnim();
        _anim->gameObject()->SetActive(false);
    }
    SetShown(_title.get(), false);
    ClearWinPopupFlag();
    if (PopupManager* popups = PopupManager::instance()) popups->ClosePopup(PopupID::UnlockCollection);
}

// Does nothing when the win screen is not registered, so the popup can also be closed without it.
void StateUnlockCollection::ClearWinPopupFlag() {
    StateManager* registry = StateManager::I();
    if (registry && registry->StateCompliment) registry->StateCompliment->CanShowPopupCollection = false;
}

}  // namespace game
