/*
 * Builds the home screen's one-time avatar tutorial and drives it from showing to hand-back. Place
 * creates the hidden overlay once; OnShowTutorial moves the avatar button under the dark shade and
 * keeps the caller's callback. A tap on the avatar goes through OnDoneTutorial, which stores the
 * finished flag, restores the top bar and leaves Update waiting for the opened pop-up to close
 * before Finish runs the callback. Leaving the home view takes the shorter path: Restore and
 * Finish in the same Update, with the finished flag untouched.
 */
#include "game/social/profile/profile_tutorial.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/data/game_data.h"
#include "game/gameplay/fx/sprite_manager.h"
#include "game/social/profile/gpx_profile_manager.h"
#include "game/social/profile/popups/social_pop_up.h"
#include "game/social/profile/profile_account.h"
#include "game/social/profile/profile_popups.h"
#include "game/ui/screens/view_manager.h"

namespace Plexa {

namespace {
// The single placed overlay: set as the last step of Place and cleared in OnDestroy.
GPX_ProfileTutorialCtrl* g_tutorial = nullptr;
constexpr int kSortingOrder = 8;  // above the top and bottom bars, below every popup
}  // namespace

GPX_ProfileTutorialCtrl* GPX_ProfileTutorialCtrl::instance() { return g_tutorial; }

GPX_ProfileTutorialCtrl* GPX_ProfileTutorialCtrl::Place(engine::GameObject* avatar) {
    // A second call returns the first overlay, which stays bound to the avatar it was built for;
    // the new argument is ignored.
    if (g_tutorial) return g_tutorial;
    if (!avatar) {
        engine::Log::Warning("GPX_ProfileTutorialCtrl: no home avatar; the profile tutorial is not placed");
        return nullptr;
    }
    engine::GameObject* root = engine::GameObject::Create("ProfileTutorial");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    root->AddComponent<engine::CanvasScaler>();
    root->AddComponent<engine::GraphicRaycaster>();
    auto* stage = root->AddComponent<engine::RectTransform>();
    engine::GameObject* dark = engine::GameObject::Create("BlackBg", stage);
    auto* darkRect = dark->AddComponent<engine::RectTransform>();
    darkRect->SetAnchorMin({0, 0});
    darkRect->SetAnchorMax({1, 1});
    darkRect->SetSizeDelta({0, 0});
    auto* shade = dark->AddComponent<engine::Image>();
    shade->color = engine::Color(0, 0, 0, 0.72f);  // blocks every touch but the avatar's
    engine::GameObject* hand = engine::GameObject::Create("Hand", stage);
    auto* handRect = hand->AddComponent<engine::RectTransform>();
    handRect->SetSizeDelta({150, 150});
    handRect->SetLocalScale(engine::Vector3{1, -1, 1});  // the downward hand turned to point up at the avatar
    auto* handImg = hand->AddComponent<engine::Image>();
    handImg->sprite = game::SpriteManager::GetUICommon(std::string("Tutorial_HandDown"));
    // The hand and the hint let touches through, so neither can swallow the tap meant for the
    // avatar.
    handImg->raycastTarget = false;
    engine::GameObject* hint = engine::GameObject::Create("Hint", stage);
    auto* hintRect = hint->AddComponent<engine::RectTransform>();
    hintRect->SetSizeDelta({900, 200});
    hintRect->SetAnchoredPosition({0, 300});
    auto* hintText = hint->AddComponent<engine::Text>();
    hintText->SetText("Tap your avatar to set up your profile!");
    hintText->SetFontSize(56);
    hintText->bold = true;
    hintText->alignment = engine::TextAnchor::MiddleCenter;
    hintText->raycastTarget = false;
    auto* ctrl = root->AddComponent<GPX_ProfileTutorialCtrl>();
    ctrl->homeAvatarBtn = avatar->transform();
    ctrl->blackBgImgTrans = darkRect;
    ctrl->handTutImg = handImg;
    // The bar may have no layout group; OnShowTutorial and Restore then skip switching it.
    if (engine::Transform* bar = avatar->transform()->parent())
        ctrl->topComponentHorLayout = bar->gameObject()->GetComponent<engine::LayoutGroup>();
    ctrl->parts_ = {dark, hand, hint};
    // Just the parts are hidden. The root stays active, so the controller on it keeps getting
    // Update.
    ctrl->ShowParts(false);
    g_tutorial = ctrl;
    return ctrl;
}

bool GPX_ProfileTutorialCtrl::OnShowTutorial(std::function<void()> done) {
    // On false the callback is not stored and will never run, so the caller has to carry on by
    // itself.
    if (game::GameData::IsFinishProfileTutorial() || !homeAvatarBtn || !blackBgImgTrans) return false;
    // A repeated call while the overlay is up answers true but keeps the first callback.
    if (showing_) return true;
    showing_ = true;
    done_ = std::move(done);
    ShowParts(true);
    // The bar keeps its places while the avatar is lifted out of it.
    if (topComponentHorLayout) topComponentHorLayout->SetEnabled(false);
    // The parent has to be read before the move below; afterwards it would be the shade, and
    // Restore would have no way back to the bar.
    home_ = homeAvatarBtn->parent();
    homeAvatarBtn->SetParent(blackBgImgTrans.get(), true);
    homeAvatarBtn->SetAsFirstSibling();
    if (handTutImg) {
        // Just below the avatar, pointing up at it.
        auto* hand = handTutImg->gameObject()->GetComponent<engine::RectTransform>();
        engine::Vector3 p = homeAvatarBtn->position();
        // The offset is in world units: an avatar at y 1800 puts the hand at y 1660.
        hand->SetPosition({p.x, p.y - 140, p.z});
        handTutImg->SetAlpha(0);
        // The tween may outlive this component, so its completion checks a Ref rather than a bare
        // pointer.
        engine::Ref<GPX_ProfileTutorialCtrl> self(this);
        fade_ = engine::DOFade(handTutImg.get(), 1, 1.0f).SetUpdate(true).OnComplete([self, hand] {
            if (!self || !self->showing_) return;
            engine::Vector2 at = hand->anchoredPosition();
            // Starts once the fade-in is complete and swings between the resting y and 30 above
            // it. With -1 loops it has no end of its own, so Restore must kill it.
            self->bob_ =
                engine::DOAnchorPosY(hand, at.y + 30, 0.5f).SetLoops(-1, engine::LoopType::Yoyo).SetUpdate(true);
        });
    }
    engine::GameTrace::Emit("profile_tutorial", {{"state", "shown"}});
    return true;
}

void GPX_ProfileTutorialCtrl::ShowParts(bool on) {
    for (auto& part : parts_)
        if (part) part->SetActive(on);
}

// Shared by both ways out. It leaves the finished flag and the callback alone; the callers decide
// about those.
void GPX_ProfileTutorialCtrl::Restore() {
    // Cleared before the tweens are killed, so a fade completion that still arrives does not start
    // the bobbing.
    showing_ = false;
    fade_.Kill();
    bob_.Kill();
    if (handTutImg) handTutImg->SetAlpha(0);
    if (homeAvatarBtn && home_) {
        // The avatar is back in first place before the layout is switched on again, so the bar
        // arranges its full set of children.
        homeAvatarBtn->SetParent(home_.get(), true);
        homeAvatarBtn->SetAsFirstSibling();
    }
    if (topComponentHorLayout) topComponentHorLayout->SetEnabled(true);
    ShowParts(false);
}

void GPX_ProfileTutorialCtrl::Finish() {
    // Cleared before the callback runs, so the waiting branch of Update is already over by then.
    waitingForPopUp_ = false;
    if (auto done = std::move(done_)) done();
    done_ = nullptr;
}

void GPX_ProfileTutorialCtrl::OnDoneTutorial() {
    // Later avatar taps, long after the tutorial, end here.
    if (game::GameData::IsFinishProfileTutorial() && !showing_) return;
    // Stored even when the overlay is not up: a player who taps the avatar before the tutorial's
    // turn will not be shown it, because OnShowTutorial then answers false.
    game::GameData::SetFinishProfileTutorial(true);
    if (!showing_) return;
    engine::GameTrace::Emit("profile_tutorial", {{"state", "done"}});
    Restore();
    // The home queue goes on once the pop-up the avatar opened is closed.
    waitingForPopUp_ = true;
    waitFrames_ = 0;
}

void GPX_ProfileTutorialCtrl::Update() {
    if (waitingForPopUp_) {
        SocialPopUpManager* kit = SocialPopUpManager::Instance();
        // The first two updates after the tap never finish, which gives the pop-up time to
        // register as showing; the third is the earliest that can. Without a pop-up manager there
        // is nothing to wait for and the callback runs at once.
        if (!kit || (++waitFrames_ > 2 && !kit->IsAnyPopUpShowing())) Finish();
        return;
    }
    if (!showing_) return;
    game::ViewManager* views = game::ViewManager::I();
    if (views && (views->IsInGameView() || !views->IsHome())) {
        engine::GameTrace::Emit("profile_tutorial", {{"state", "left"}});
        Restore();
        // The callback runs here too, otherwise whoever waits on the tutorial would be stuck after
        // the player left home.
        Finish();
    }
}

void GPX_ProfileTutorialCtrl::OnDestroy() {
    if (g_tutorial == this) g_tutorial = nullptr;
}

void GPX_ProfileHomeAvaCtrl::OnClickAvatarBtn() {
    if (ProfileAccount::NeedToSetProfile()) {
        ProfilePopups::OpenSetUpProfile();
    } else {
        GPX_ProfileManager::OpenPopupUserProfileUIOnExit = false;
        ProfilePopups::OpenUserProfile("");
    }
    // Comes after the pop-up has been requested, since OnDoneTutorial starts the wait for that
    // pop-up to close. The instance is null when no overlay was placed.
    if (GPX_ProfileTutorialCtrl* tutorial = GPX_ProfileTutorialCtrl::instance()) tutorial->OnDoneTutorial();
}

}  // namespace Plexa
