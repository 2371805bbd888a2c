/*
 * Exercises three visual parts of a level: the pooled floating texts, the particle effect around a
 * prop, and the in-level page with its joystick, banner and blind overlay. The fixtures build
 * small object trees by hand, then move time on with Step or AdvanceSeconds and look at active
 * flags, scales, positions and colours. The effect follows pause and resume events, while the page
 * follows play state changes, so those tests drive the game through the same static channels.
 */
#include <gtest/gtest.h>

#include "engine/template/ads_facade.h"
#include "engine/ui/canvas.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"
#include "game/gameplay/fx/floating_text_controller_custom_pool.h"
#include "game/gameplay/fx/prop_surround_fx.h"
#include "game/gameplay/fx/ui_persistent.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/level/game_ref_manager.h"
#include "test_engine.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

// Builds a controller with a hidden template text. The template's scale of 2 is the default that
// spawned texts multiply or fall back to, and its times, 1 s of life and 0.2 s of scaling, set the
// waits in the tests.
class FloatingTextsTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        TestEngine::SetUp();
        GameObject* templ = GameObject::Create("Text");
        templ->SetActive(false);
        templ->transform()->SetLocalScale({2, 2, 2});
        auto* t = templ->AddComponent<FloatingTextBehaviourNoCanvas>();
        t->time = 1;
        t->scaleTime = 0.2f;
        GameObject* go = GameObject::Create("Texts");
        // The controller is added while its object is inactive, so that the prefab is in place
        // before activation fills the pool.
        go->SetActive(false);
        controller = go->AddComponent<FloatingTextControllerCustomPool>();
        controller->floatingTextPrefab = t;
        go->SetActive(true);
    }
    FloatingTextControllerCustomPool* controller = nullptr;
};

// The pool holds 30 texts. When all are busy, a further request is served by an extra object,
// which is counted apart and leaves the pool's size alone.
TEST_F(FloatingTextsTest, ThirtyPooledTextsAndA31stOnAnExtraThatNeverJoinsThePool) {
    ASSERT_EQ(FloatingTextControllerCustomPool::floatingTextController(), controller);
    ASSERT_EQ(controller->floatingTextPool.size(), 30u);
    for (auto& t : controller->floatingTextPool) EXPECT_FALSE(t->gameObject()->activeSelf());
    // Uses up the whole pool: nothing advances time in this loop, so no text is freed between the
    // calls.
    for (int i = 0; i < 30; ++i)
        ASSERT_NE(FloatingTextControllerCustomPool::SpawnFloatingText("+5", {0, 0, 0}, {}, 1, false), nullptr);
    auto* extra = FloatingTextControllerCustomPool::SpawnFloatingText("+7", {1, 0, 0}, {}, 1, true);
    ASSERT_NE(extra, nullptr);
    EXPECT_TRUE(extra->gameObject()->activeSelf());
    EXPECT_EQ(extra->shownText(), "+7");
    EXPECT_EQ(extra->bitmapStyle, 3);  // goal style
    EXPECT_EQ(controller->floatingTextPool.size(), 30u);
    EXPECT_EQ(controller->extraCount(), 1);

    // 1.1 s is just past the template's time of 1 s.
    AdvanceSeconds(1.1f);  // every rise ends: the texts free themselves
    for (auto& t : controller->floatingTextPool) EXPECT_FALSE(t->gameObject()->activeSelf());
    // With the pool free again, the first pooled text is reused and the count of extras stays at
    // 1.
    auto* again = FloatingTextControllerCustomPool::SpawnFloatingText("+1", {0, 0, 0}, {}, 1, false);
    EXPECT_EQ(again, controller->floatingTextPool[0].get());
    EXPECT_EQ(controller->extraCount(), 1);
}

TEST_F(FloatingTextsTest, TextsPopToTheirScaleAndRiseByTheOffsetSpecialOnesAtDefaultScale) {
    auto* t = FloatingTextControllerCustomPool::SpawnFloatingText("+5", {0, 1, 0}, {}, 1.5f, false);
    // A new text starts at zero scale and grows from there.
    EXPECT_EQ(t->transform()->localScale(), Vector3::zero());
    EXPECT_EQ(t->originalText, "+5");
    EXPECT_EQ(t->bitmapStyle, 1);
    // 0.3 s is beyond the 0.2 s of scaling but still within the rise.
    AdvanceSeconds(0.3f);
    EXPECT_NEAR(t->transform()->localScale().x, 3, 1e-4f);  // default 2 x 1.5
    // Brings the total to 1.05 s, so the rise is over: the start height of 1 plus 1.5 gives 2.5.
    AdvanceSeconds(0.75f);
    EXPECT_NEAR(t->transform()->position().y, 2.5f, 1e-4f);  // offset (0, 1.5, 0)

    // The scale argument of 2 would give 4 if it multiplied the default as above; the special text
    // ends at 2 instead.
    auto* s = FloatingTextControllerCustomPool::SpawnSpecialFloatingText("+10", {0, 1, 0}, {}, 2);
    EXPECT_EQ(s->bitmapStyle, 2);
    AdvanceSeconds(0.3f);
    EXPECT_NEAR(s->transform()->localScale().x, 2, 1e-4f);  // scale 2 asked, default scale shown
}

TEST_F(FloatingTextsTest, WithoutAControllerNothingIsSpawned) {
    // Destroys the controller at once, so the static spawn calls below find none and return null.
    engine::DestroyImmediate(controller->gameObject());
    EXPECT_EQ(FloatingTextControllerCustomPool::SpawnFloatingText("+5", {}, {}, 1, false), nullptr);
    EXPECT_EQ(FloatingTextControllerCustomPool::SpawnSpecialFloatingText("+5", {}, {}, 1), nullptr);
}

using SurroundFxTest = engine::TestEngine;

// Follows one effect instance through the booster's life: made on enable at the booster's position
// and with the configured scale, paused and resumed by the gameplay events, destroyed on disable
// and made afresh on the next enable.
TEST_F(SurroundFxTest, DisablingDestroysTheInstanceEnablingMakesANewOnePausedWithTheLevel) {
    GameObject* effect = GameObject::Create("Sparkles");
    effect->SetActive(false);
    effect->AddComponent<ParticleSystem>();
    GameObject* booster = GameObject::Create("Booster");
    // The booster stays inactive until its effect and scale are set, because enabling it is what
    // creates the instance.
    booster->SetActive(false);
    booster->transform()->SetPosition({3, 0, 1});
    auto* fx = booster->AddComponent<PropSurroundFX>();
    fx->effect = effect;
    fx->_scaleObject = {2, 2, 2};
    booster->SetActive(true);
    // A Ref turns false once its object is destroyed, which the check after disabling depends on;
    // a raw pointer could not show that.
    engine::Ref<GameObject> first = fx->_effect;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->transform()->position(), (Vector3{3, 0, 1}));
    EXPECT_EQ(first->transform()->localScale(), (Vector3{2, 2, 2}));
    EXPECT_TRUE(fx->_partSystem->isPlaying());
    GameRefManager::OnPauseGameplay().Raise();
    EXPECT_TRUE(fx->_partSystem->isPaused());
    GameRefManager::OnResumeGameplay().Raise();
    EXPECT_TRUE(fx->_partSystem->isPlaying());

    booster->SetActive(false);
    Step();
    EXPECT_FALSE(first);
    booster->SetActive(true);
    ASSERT_TRUE(fx->_effect);
    EXPECT_NE(fx->_effect.get(), first.get());

    // This object is active when the component is added, so it comes up with no effect set and
    // logs an error.
    GameObject* bare = GameObject::Create("Bare");
    bare->AddComponent<PropSurroundFX>();
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "missing effect"));
}

// Puts a page with joystick, overlay and banner holder under a canvas. The references are assigned
// before Initialise, and the page is then shown, since a hidden page doesn't react to state
// changes. The banner flag is static, so it is set for each test.
class InLevelPageTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        TestEngine::SetUp();
        // Silent, so the page starts from a known Play state without a notification.
        GamePlayStateManager::ChangeGamePlayStateWithoutNotify(GamePlayState::Play);
        GameObject* canvasGo = GameObject::Create("Canvas");
        canvasGo->AddComponent<engine::Canvas>();
        GameObject* pageGo = GameObject::Create("Persistent", canvasGo->transform());
        page = pageGo->AddComponent<UIPersistent>();
        GameObject* stickGo = GameObject::Create("Joystick", pageGo->transform());
        stickGo->AddComponent<engine::RectTransform>();
        page->joystick = stickGo->AddComponent<JoystickAdapter>();
        GameObject* overlay = GameObject::Create("Blind", pageGo->transform());
        page->blindOverlay = overlay->AddComponent<engine::Image>();
        GameObject* banner = GameObject::Create("Banner", pageGo->transform());
        page->BannerHolder = banner->AddComponent<engine::RectTransform>();
        page->Initialise();
        page->PlayShowAnimation();
        FirebaseRemoteConfigMgr::enableBanner = true;
    }
    bool BannerFrame() const { return page->BannerHolder->gameObject()->activeSelf(); }
    UIPersistent* page = nullptr;
};

TEST_F(InLevelPageTest, PauseHidesJoystickAndBannerResumeShowsThemNullHidesTheBanner) {
    EXPECT_FALSE(page->blindOverlay->gameObject()->activeSelf());
    page->ShowInGameBanner();
    EXPECT_TRUE(BannerFrame());
    EXPECT_TRUE(engine::AdsFacade::IsBannerShown());
    // Pause hides the frame and joystick; going back to Play restores both without a new
    // ShowInGameBanner call.
    GamePlayStateManager::ChangeGamePlayState(GamePlayState::Pause);
    EXPECT_FALSE(BannerFrame());
    EXPECT_FALSE(page->joystick->gameObject()->activeSelf());
    GamePlayStateManager::ChangeGamePlayState(GamePlayState::Play);
    EXPECT_TRUE(BannerFrame());
    EXPECT_TRUE(page->joystick->gameObject()->activeSelf());
    // Null takes down the ad itself as well as the frame.
    GamePlayStateManager::ChangeGamePlayState(GamePlayState::Null);
    EXPECT_FALSE(BannerFrame());
    EXPECT_FALSE(engine::AdsFacade::IsBannerShown());

    page->PlayHideAnimation();  // hidden pages hear nothing
    // Sets up the Pause to Play change that brought the banner back earlier; as the page is
    // hidden, the frame must now stay off.
    GamePlayStateManager::ChangeGamePlayStateWithoutNotify(GamePlayState::Pause);
    GamePlayStateManager::ChangeGamePlayState(GamePlayState::Play);
    EXPECT_FALSE(BannerFrame());
}

// Breaks one condition at a time, restoring the previous one first, so a failure points to a
// single condition. Removing ads comes last because nothing in this test reverses it.
TEST_F(InLevelPageTest, TheBannerFrameNeedsTheRemoteFlagForcedAdsAndNoAdRemoval) {
    FirebaseRemoteConfigMgr::enableBanner = false;
    page->ShowInGameBanner();
    EXPECT_FALSE(BannerFrame());
    EXPECT_FALSE(engine::AdsFacade::IsBannerShown());  // the page's banner condition
    FirebaseRemoteConfigMgr::enableBanner = true;
    engine::AdsFacade::SetForcedAdsEnabled(false);
    page->ShowInGameBanner();
    EXPECT_FALSE(BannerFrame());
    engine::AdsFacade::SetForcedAdsEnabled(true);
    GameData::OnRemoveAds();
    page->ShowInGameBanner();
    EXPECT_FALSE(BannerFrame());
}

TEST_F(InLevelPageTest, BlindOverlayFadesInAndOutThenHides) {
    page->ShowBlindOverlay();
    EXPECT_TRUE(page->blindOverlay->gameObject()->activeSelf());
    // Just over one second is enough for the fade to reach full opacity.
    AdvanceSeconds(1.05f);
    EXPECT_FLOAT_EQ(page->blindOverlay->color.a, 1);
    page->HideBlindOverlay();
    // Halfway through the fade-out the overlay must still be visible and active; it is switched
    // off once the fade has ended, checked 1.1 s after the call.
    AdvanceSeconds(0.5f);
    EXPECT_GT(page->blindOverlay->color.a, 0.05f);
    EXPECT_TRUE(page->blindOverlay->gameObject()->activeSelf());
    AdvanceSeconds(0.6f);
    EXPECT_FALSE(page->blindOverlay->gameObject()->activeSelf());
}

}  // namespace
}  // namespace game
