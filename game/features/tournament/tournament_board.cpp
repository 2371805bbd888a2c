/*
 * Runs the pieces around the tournament's list: an overlay that opens and closes, a reward badge,
 * a picture tutorial and a fit to the screen's shape. Overlay and tutorial animate on unscaled
 * time, and their callbacks hold a Ref that they test first, since they can fire later. The
 * overlay also keeps the popup data's IsOpeningUI up to date, while its own _open decides whether
 * a pending close may still finish. The badge shows either a single reward or a gift box and
 * switches the other's parts off. Each ReadLayout creates its component and binds its parts from
 * JSON.
 */
#include "game/features/tournament/tournament_board.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/features/tournament/tour_element_animation.h"
#include "game/features/tournament/tournament_config.h"
#include "game/features/tournament/tournament_data_manager.h"
#include "game/ui/screens/layout_builder.h"

namespace Tournament {

namespace {

// Takes null, so parts that a layout left out need no test by the caller.
void Shown(engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

}  // namespace

// ---- overlay ----

void TourOverlay::OnEnable() {
    // An overlay that is enabled again while open keeps its background; one that has not been
    // opened starts without it.
    if (!_open && background) background->SetActive(false);
}

void TourOverlay::OnOpen(float delayCall, std::function<void()> callback) {
    engine::Ref<TourOverlay> self(this);
    // One closure serves both the delayed and the immediate path below. After a delay the overlay
    // may be gone, hence the test of self before anything else.
    auto open = [self, callback = std::move(callback)] {
        if (!self) return;
        TournamentDataManager* m = TournamentDataManager::I();
        // Set when the opening really begins, not while the delay runs. OnCloseWithButton clears
        // it; OnCloseTransition leaves it as it is.
        if (m) m->PopupData().IsOpeningUI = true;
        self->_open = true;
        if (self->movablePanel) {
            // Opening can interrupt a close that has shrunk the panel to, say, 0.93. The old tween
            // is killed and the scale put back to 1 first, because a punch swings around the scale
            // it starts from and returns to it.
            engine::Tweens::Kill(self->movablePanel.get());
            self->movablePanel->SetLocalScale(1.0f);
            engine::DOPunchScale(self->movablePanel.get(), engine::Vector3(0.02f, 0.02f, 0.02f), self->durationIn, 10,
                                 1)
                .SetUpdate(true);
        }
        if (self->canvasGroup) {
            engine::Tweens::Kill(self->canvasGroup.get());
            engine::DOFade(self->canvasGroup.get(), 1, self->durationIn).SetUpdate(true);
        }
        if (self->background) self->background->SetActive(true);
        self->PlayElementAnimation();
        // The popup's own show raises the open event; the overlay only brings the panel in.
        if (callback) callback();
    };
    if (delayCall > 0)
        engine::Tweens::DelayedCall(delayCall, open, true);
    else
        open();
}

void TourOverlay::Close(std::function<void()> done) {
    // Cleared at the start of the close, so IsOpen is already false while the panel is still
    // fading out.
    _open = false;
    engine::Ref<TourOverlay> self(this);
    auto finish = [self, done = std::move(done)] {
        // If the overlay was opened again in the meantime, this late finish must not take the
        // background away, and done is not called either.
        if (!self || self->_open) return;
        if (self->background) self->background->SetActive(false);
        self->StopElementAnimation();
        if (done) done();
    };
    if (canvasGroup) {
        engine::Tweens::Kill(canvasGroup.get());
        engine::DOFade(canvasGroup.get(), 0, durationOut).SetUpdate(true);
    }
    // With no panel to scale, or no time to do it in, there is no tween whose end could be
    // awaited, so the close finishes at once.
    if (!movablePanel || durationOut <= 0) {
        finish();
        return;
    }
    engine::Tweens::Kill(movablePanel.get());
    // The finish hangs on this scale tween and not on the fade; both take durationOut, so the
    // background goes as the fade ends.
    engine::DOScale(movablePanel.get(), 0.9f, durationOut).SetUpdate(true).OnComplete(finish);
}

void TourOverlay::OnCloseTransition() { Close(nullptr); }

void TourOverlay::OnCloseWithButton(std::function<void()> callback) {
    // The flag falls at once, while OnCloseUIEvent waits for the closing animation and is raised
    // just before the callback. The manager is looked up again then instead of being kept across
    // the wait.
    if (TournamentDataManager* m = TournamentDataManager::I()) m->PopupData().IsOpeningUI = false;
    Close([callback = std::move(callback)] {
        if (TournamentDataManager* m = TournamentDataManager::I()) m->PopupData().OnCloseUIEvent.Raise();
        if (callback) callback();
    });
}

void TourOverlay::StopElementAnimation() {
    for (auto& a : elementAnimationList)
        if (a) a->StopAnimation();
}

void TourOverlay::PlayElementAnimation() {
    for (auto& a : elementAnimationList)
        if (a) a->StartAnimation();
}

void TourOverlay::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* o = go->AddComponent<TourOverlay>();
    ctx.Read(fields, "durationIn", o->durationIn);
    ctx.Read(fields, "durationOut", o->durationOut);
    ctx.Part<engine::RectTransform>(fields, "movablePanel", o, [o](engine::RectTransform* p) { o->movablePanel = p; });
    ctx.Part<engine::GameObject>(fields, "background", o, [o](engine::GameObject* p) { o->background = p; });
    ctx.Part<engine::CanvasGroup>(fields, "canvasGroup", o, [o](engine::CanvasGroup* p) { o->canvasGroup = p; });
    if (auto it = fields.find("elementAnimationList"); it != fields.end() && it->is_array())
        for (const auto& path : *it)
            ctx.Part<TourElementAnimation>(nlohmann::json{{"a", path}}, "a", o,
                                           [o](TourElementAnimation* a) { o->elementAnimationList.emplace_back(a); });
}

// ---- reward badge ----

std::string TourRewardItem::AmountText(const Reward& reward, const std::string& amountPrefix,
                                       const std::string& timePrefix) {
    // Minutes are split into hours and a remainder: 45 stays below 60 and gives "45m"; 90 gives 90
    // / 60 = 1 and 90 % 60 = 30, so "1h30m"; 120 has no remainder and gives "2h". The prefix goes
    // in front once.
    if (!reward.IsMinutes) return amountPrefix + std::to_string(reward.Amount);
    if (reward.Amount < 60) return timePrefix + std::to_string(reward.Amount) + "m";
    std::string text = timePrefix + std::to_string(reward.Amount / 60) + "h";
    if (reward.Amount % 60) text += std::to_string(reward.Amount % 60) + "m";
    return text;
}

void TourRewardItem::ShowSingle(bool shown) {
    Shown(singleReward.get(), shown);
    Shown(singleText.get(), shown);
}

bool TourRewardItem::ShowsGiftBox() const { return giftBoxImage && giftBoxImage->gameObject()->activeSelf(); }

void TourRewardItem::InitRewardUI(const RewardPack* rewardPack, engine::SpritePtr giftBoxSprite,
                                  std::function<void()> callbackForButton) {
    // No pack blanks the whole badge and stops the gift button from taking presses.
    if (!rewardPack) {
        Shown(giftBoxImage.get(), false);
        if (giftBoxButton) giftBoxButton->SetInteractable(false);
        ShowSingle(false);
        Shown(doubleReward.get(), false);
        Shown(infinite.get(), false);
        return;
    }
    if (rewardPack->RewardsList.empty()) return;
    // The gift box is for two rewards or more; a pack of one is shown directly as its reward.
    if (rewardPack->RewardsList.size() == 1) {
        InitSingleReward(rewardPack->RewardsList.front());
        return;
    }
    if (giftBoxImage) giftBoxImage->sprite = std::move(giftBoxSprite);
    if (giftBoxButton && callbackForButton) {
        // A badge can be filled more than once, and without this a press would also run the
        // callbacks of earlier fills. It clears the button's other listeners too, so code that
        // adds its own to this button loses them here.
        giftBoxButton->onClick.RemoveAllListeners();
        giftBoxButton->onClick.AddListener(std::move(callbackForButton));
    }
    Shown(giftBoxImage.get(), true);
    if (giftBoxButton) giftBoxButton->SetInteractable(true);
    // The same badge may have shown a single reward before, so the parts of that view are switched
    // off.
    ShowSingle(false);
    Shown(doubleReward.get(), false);
    Shown(infinite.get(), false);
}

void TourRewardItem::InitSingleReward(const Reward& reward) {
    // A reward without an icon shows its amount only, never an empty frame.
    if (singleReward) singleReward->sprite = reward.Icon;
    Shown(singleReward.get(), reward.Icon != nullptr);
    Shown(singleText.get(), true);
    if (singleText)
        singleText->SetText(AmountText(reward, prefixCharacterForAmountReward, prefixCharacterForTimeReward));
    // Both marks are written for each reward, on or off, so a badge that is filled again keeps
    // none from the reward before.
    Shown(infinite.get(), reward.IsMinutes);
    Shown(doubleReward.get(), reward.IsDouble);
    Shown(giftBoxImage.get(), false);
    // The button is disabled along with the hidden box, since a single reward has no pack to open.
    if (giftBoxButton) giftBoxButton->SetInteractable(false);
}

void TourRewardItem::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* r = go->AddComponent<TourRewardItem>();
    ctx.Read(fields, "prefixCharacterForAmountReward", r->prefixCharacterForAmountReward);
    ctx.Read(fields, "prefixCharacterForTimeReward", r->prefixCharacterForTimeReward);
    ctx.Part<engine::Image>(fields, "singleReward", r, [r](engine::Image* p) { r->singleReward = p; });
    ctx.Part<engine::Text>(fields, "singleText", r, [r](engine::Text* p) { r->singleText = p; });
    ctx.Part<engine::Button>(fields, "giftBoxButton", r, [r](engine::Button* p) { r->giftBoxButton = p; });
    ctx.Part<engine::Image>(fields, "giftBoxImage", r, [r](engine::Image* p) { r->giftBoxImage = p; });
    ctx.Part<engine::Image>(fields, "doubleReward", r, [r](engine::Image* p) { r->doubleReward = p; });
    ctx.Part<engine::Image>(fields, "infinite", r, [r](engine::Image* p) { r->infinite = p; });
}

// ---- tutorial ----

void TourTutorial::Awake() {
    if (closeButton) {
        engine::Ref<TourTutorial> self(this);
        closeButton->onClick.AddListener([self] {
            if (self) self->OnExit();
        });
    }
    // Leaves the tutorial hidden and transparent until OnEnter is called.
    Init();
}

void TourTutorial::Init() {
    SetAlpha(imageOverlay.get(), 0);
    SetActiveOverlay(false);
}

// Stays true during the fade-out, because OnExit switches the overlay off when its fade completes.
bool TourTutorial::IsShowing() const { return imageOverlay && imageOverlay->gameObject()->activeSelf(); }

void TourTutorial::OnEnter() {
    // IsShowing turns true here, before the first picture starts to grow.
    SetActiveOverlay(true);
    PlayAnimation();
}

void TourTutorial::PlayAnimation() {
    if (tutorialGroup) tutorialGroup->alpha = 1;
    if (imageOverlay) {
        SetAlpha(imageOverlay.get(), 0);
        engine::DOFade(imageOverlay.get(), BlackScreenOpacity, AnimationDuration).SetUpdate(true);
    }
    for (size_t i = 0; i < graphics.size(); ++i) {
        engine::Graphic* g = graphics[i].get();
        if (!g) continue;
        // OnExit fades the pictures to transparent, so colour and scale are reset here; otherwise
        // a second visit would grow invisible pictures.
        g->color = engine::Color(1, 1, 1, 1);
        g->transform()->SetLocalScale(0.0f);
        engine::Ref<TourTutorial> self(this);
        const int index = static_cast<int>(i);
        // With the default AnimationDuration of 0.2, picture 0 starts after 0.2 * 1 * 1.5 = 0.3
        // seconds, picture 1 after 0.6 and picture 2 after 0.9. Each takes 0.4 seconds to grow, so
        // a picture begins 0.1 seconds before the one ahead of it is done.
        engine::DOScale(g->transform(), 1.0f, AnimationScaleTime)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(StartDelay(index))
            .SetUpdate(true)
            .OnStart([self, index] {
                // The loop sets up all pictures in one go, so the sounds are tied to the start of
                // each tween to match what is seen. Pictures from index 2 on have no sound.
                if (!self || !self->playSound) return;
                if (index == 0 && !self->introTutorialSoundName.empty())
                    self->playSound(self->introTutorialSoundName, false);
                if (index == 1 && !self->fullTutorialSoundName.empty())
                    self->playSound(self->fullTutorialSoundName, false);
            });
    }
}

void TourTutorial::StopAnimation() {
    // This also drops tweens still waiting for their delay, so that no picture begins to grow, or
    // starts its sound, during the fade-out.
    for (auto& g : graphics)
        if (g) engine::Tweens::Kill(g->transform());
    if (playSound && !fullTutorialSoundName.empty()) playSound(fullTutorialSoundName, true);
}

void TourTutorial::OnExit() {
    // Comes before the fades below, so the pictures stop growing as they start to vanish.
    StopAnimation();
    for (auto& g : graphics)
        if (g) engine::DOFade(g.get(), 0, AnimationDuration).SetUpdate(true);
    if (tutorialGroup) engine::DOFade(tutorialGroup.get(), 0, AnimationDuration).SetUpdate(true);
    engine::Ref<TourTutorial> self(this);
    auto done = [self] {
        if (!self) return;
        self->SetActiveOverlay(false);
        if (self->tutorialGroup) self->tutorialGroup->alpha = 1;
    };
    // Without an overlay there is no fade to wait for, so the closing steps run immediately.
    if (!imageOverlay) {
        done();
        return;
    }
    // The delay lets the pictures go first: at the default 0.2 they are gone after 0.2 seconds,
    // the dark overlay after 0.4, and then done runs.
    engine::DOFade(imageOverlay.get(), 0, AnimationDuration)
        .SetDelay(AnimationDuration)
        .SetUpdate(true)
        .OnComplete(done);
}

void TourTutorial::SetActiveOverlay(bool active) { Shown(imageOverlay.get(), active); }

void TourTutorial::SetAlpha(engine::Graphic* image, float alpha) {
    if (image) image->SetAlpha(alpha);
}

void TourTutorial::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* t = go->AddComponent<TourTutorial>();
    ctx.Read(fields, "AnimationDuration", t->AnimationDuration);
    ctx.Read(fields, "AnimationScaleTime", t->AnimationScaleTime);
    ctx.Read(fields, "BlackScreenOpacity", t->BlackScreenOpacity);
    ctx.Part<engine::Image>(fields, "imageOverlay", t, [t](engine::Image* p) { t->imageOverlay = p; });
    ctx.Part<engine::CanvasGroup>(fields, "tutorialGroup", t, [t](engine::CanvasGroup* p) { t->tutorialGroup = p; });
    ctx.Part<engine::Button>(fields, "closeButton", t, [t](engine::Button* p) { t->closeButton = p; });
    if (auto it = fields.find("graphics"); it != fields.end() && it->is_array()) {
        // The slots are made first and filled by index, so the pictures keep the order of the JSON
        // list, which sets their delays. An entry that is not bound leaves an empty slot, and the
        // loops over graphics skip it.
        t->graphics.resize(it->size());
        for (size_t i = 0; i < it->size(); ++i)
            ctx.Part<engine::Graphic>(nlohmann::json{{"g", (*it)[i]}}, "g", t,
                                      [t, i](engine::Graphic* g) { t->graphics[i] = g; });
    }
}

// ---- tall screens ----

int TournamentScaleHelper::RatioBand(float ratio) {
    // The comparisons are strict and two limits lie just below 7/3 and 16/9. A 1080 by 1920 screen
    // gives 1.77778 and falls in band 3; so does a ratio of exactly 2, while exactly 2.5 falls in
    // band 1.
    if (ratio > 2.5f) return 0;
    if (ratio > 2.33333f) return 1;
    if (ratio > 2.0f) return 2;
    if (ratio > 1.77777f) return 3;
    return 4;
}

void TournamentScaleHelper::SetBottomScale(float bottomScale) {
    // A list of offsets replaces offsetPositionY; the single value counts when the list is empty.
    // The test also keeps size() - 1 below from wrapping around.
    if (!offsetPositionYForRatio.empty()) {
        // A width of 0 is raised to 1 to keep the division defined.
        const float w = static_cast<float>(std::max(1, engine::Screen::width()));
        const float ratio = static_cast<float>(engine::Screen::height()) / w;
        // Shapes beyond the end of a short list take its last offset: band 4 with three offsets
        // uses index 2.
        const size_t band = std::min<size_t>(static_cast<size_t>(RatioBand(ratio)), offsetPositionYForRatio.size() - 1);
        offsetPositionY = offsetPositionYForRatio[band];
    }
    // The value is how far the top edge is pushed down. An offset of 20, a full panel 1920 high
    // (+640) and an anchor object at y -100 with height 80 (+100 + 40) add up to 800, which is
    // negated for the top offset below.
    float value = offsetPositionY;
    if (fullScenePanelForSize) value += fullScenePanelForSize->height() / 3;
    if (anchorObject) value += -anchorObject->anchoredPosition().y + 0.5f * anchorObject->height();
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    // A transform that is not a rectangle has no offsets to set, so its layout is left alone.
    if (!rect) return;
    const float left = rect->offsetMin().x;
    rect->SetOffsetMin({left, bottomScale});
    rect->SetOffsetMax({left, -value});
}

void TournamentScaleHelper::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* h = go->AddComponent<TournamentScaleHelper>();
    ctx.Read(fields, "offsetPositionY", h->offsetPositionY);
    if (auto it = fields.find("offsetPositionYForRatio"); it != fields.end() && it->is_array())
        for (const auto& v : *it)
            if (v.is_number()) h->offsetPositionYForRatio.push_back(v.get<float>());
    ctx.Part<engine::RectTransform>(fields, "anchorObject", h, [h](engine::RectTransform* p) { h->anchorObject = p; });
    ctx.Part<engine::RectTransform>(fields, "fullScenePanelForSize", h,
                                    [h](engine::RectTransform* p) { h->fullScenePanelForSize = p; });
}

void TourDisconnectPopup::Start() {
    // A bottom of 0 puts the panel's lower edge on its anchor, so this call fits just the top to
    // the screen's shape.
    if (scaleHelper) scaleHelper->SetBottomScale(0);
}

void TourDisconnectPopup::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* d = go->AddComponent<TourDisconnectPopup>();
    ctx.Part<TournamentScaleHelper>(fields, "scaleHelper", d, [d](TournamentScaleHelper* p) { d->scaleHelper = p; });
}

// Has to run before the tournament popup's layout is built, so that the builder can find these
// components by name.
void RegisterTournamentBoardParts() {
    game::RegisterLayoutComponent<TourOverlay>("TourOverlay");
    game::RegisterLayoutComponent<TourRewardItem>("TourRewardItem");
    game::RegisterLayoutComponent<TourTutorial>("TourTutorial");
    game::RegisterLayoutComponent<TournamentScaleHelper>("TournamentScaleHelper");
    game::RegisterLayoutComponent<TourDisconnectPopup>("TourDisconnectPopup");
}

}  // namespace Tournament
