/*
 * Runs the win popup from opening to leaving. Awake caches the parts and their resting places;
 * OnEnter resets them, books the win with the meta features and starts one routine for the stars
 * and one for the clock. When the stars are done, their routine sets off the basket, the theme bar
 * and the flying coins. SetUpCollectionProgress must come first, because it stores the progress
 * numbers that the bar animation and the Continue lock depend on. Continue leads through
 * OnHomeClicked to ChangeState, and OnExit stops the star routine and removes coins still in
 * flight.
 */
#include "game/level/screens/state_compliment.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "engine/template/ads_facade.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/audio/audio_system.h"
#include "game/audio/vibrate_manager.h"
#include "game/core/config/constant.h"
#include "game/core/services/connectivity_manager.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"
#include "game/data/level_difficulty_reward_ctrl.h"
#include "game/gameplay/fx/sprite_manager.h"
#include "game/level/game_ref_manager.h"
#include "game/level/level_meta_port.h"
#include "game/level/screens/mission_pass_level_port.h"
#include "game/level/screens/screen_parts.h"
#include "game/level/screens/state_prebooster.h"
#include "game/level/screens/tournament_level_port.h"
#include "game/level/shopping_basket_complete_level.h"
#include "game/level/state_game.h"
#include "game/level/tutorial_manager.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/screens.h"
#include "game/ui/screens/state_manager.h"
#include "game/ui/screens/view_manager.h"

namespace game {

using namespace level_screens;

namespace {
// The won display level that may ask for a rating.
constexpr int kRatingLevel = 14;
// Wins from the display level after this one fill the piggy bank.
constexpr int kPiggyBankFromLevel = 7;
// Canvas units the star and time holders rise (and Continue sinks) to make room for the theme panel.
constexpr float kThemeLift = 40;
// At most this many coin icons fly into the coin pill, whatever the level's coins.
constexpr int kFlyingCoins = 8;
}  // namespace

// Both heights go straight into the component just added. OnEnter resizes the panel only when both
// are above 0, so giving just one in the layout has no effect.
void StateCompliment::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    auto* win = go->AddComponent<StateCompliment>();
    ReadGamePopupFields(win, fields, ctx);
    ctx.Read(fields, "panelHeight", win->panelHeight_);
    ctx.Read(fields, "panelBasketHeight", win->panelBasketHeight_);
}

std::string StateCompliment::MinutesSeconds(int seconds) {
    // Without this floor, -5 would give a negative remainder and come out as "0:0-5".
    if (seconds < 0) seconds = 0;
    int s = seconds % 60;
    // The extra zero pads seconds below 10: 65 gives 1 and 5, so "1:05", while 75 gives "1:15".
    // Minutes never roll over into hours; 3600 reads "60:00".
    return std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

// For 12 seconds the values are 5, 10 and 12, so the texts are "0:05", "0:10", "0:12". Zero or a
// negative time gives an empty list, and the "0:00" written by OnEnter stays.
std::vector<std::string> StateCompliment::TimeCounterSteps(float remaining) {
    std::vector<std::string> steps;
    float target = std::max(0.0f, remaining);
    float value = 0;
    while (value < target) {
        // The clamp makes the last step land exactly on the target, which is what ends the loop.
        // Fractions are cut only in the text: a target of 12.7 ends on "0:12".
        value = std::clamp(value + kTimeStep, 0.0f, target);
        steps.push_back(MinutesSeconds(static_cast<int>(value)));
    }
    return steps;
}

// The resting positions have to be taken here, before SetUpCollectionProgress first shifts the
// holders; read later, they could already include the lift.
void StateCompliment::Awake() {
    engine::Ref<StateCompliment> self(this);
    // The callback keeps a Ref and tests it before each use, instead of relying on a raw pointer
    // to the popup.
    buttonContinue_ = BindButton(this, "Panel/buttonContinue", [self] {
        if (self) self->OnHomeClicked();
    });
    time_ = FindPart<engine::Text>(this, "Panel/TimeLeft/time");
    for (int i = 0; i < 3; ++i) {
        stars_[i] = FindPart<engine::RectTransform>(this, "Panel/Stars/Star" + std::to_string(i));
        glows_[i] = LayoutContext::FindIn<engine::GameObject>(gameObject(), "Panel/Stars/Glow" + std::to_string(i));
    }
    shoppingBasket_ = LayoutContext::FindIn<ShoppingBasketCompleteLevel>(gameObject(), "Panel/ShoppingBasket");
    panel_ = FindPart<engine::RectTransform>(this, "Panel");
    starHolder_ = FindPart<engine::RectTransform>(this, "Panel/Stars");
    timeHolder_ = FindPart<engine::RectTransform>(this, "Panel/TimeLeft");
    // A missing part yields a zero vector. It is never applied, because the code that moves a part
    // checks that the part exists.
    auto anchored = [](engine::RectTransform* rect) {
        return rect ? engine::Vector3{rect->anchoredPosition().x, rect->anchoredPosition().y, 0} : engine::Vector3{};
    };
    _defaultPosStarHolder = anchored(starHolder_.get());
    _defaultPosTimeHolder = anchored(timeHolder_.get());
    continueRect_ = FindPart<engine::RectTransform>(this, "Panel/buttonContinue");
    _defaultPosContinueBtn = anchored(continueRect_.get());
    if (shoppingBasket_)
        if (auto* basket = dynamic_cast<engine::RectTransform*>(shoppingBasket_->transform()))
            defaultPosBasket_ = basket->anchoredPosition();
    _collectionPackUnlockProgress = LayoutContext::FindIn<engine::GameObject>(gameObject(), "Panel/CollectionProgress");
    _imgCollectionTheme = FindPart<engine::Image>(this, "Panel/CollectionProgress/Icon");
    _imgLockCollectionTheme = FindPart<engine::Image>(this, "Panel/CollectionProgress/Icon/Lock");
    _sliderThemeUnlockProgress = FindPart<engine::Image>(this, "Panel/CollectionProgress/Bar/Fill");
    _txtLevellock = FindPart<engine::Text>(this, "Panel/CollectionProgress/Bar/Text");
    coinsRow_ = LayoutContext::FindIn<engine::GameObject>(gameObject(), "Panel/TimeLeft/Coins");
    coinsIcon_ = LayoutContext::FindIn<engine::RectTransform>(gameObject(), "Panel/TimeLeft/Coins/Icon");
    coinsText_ = LayoutContext::FindIn<engine::Text>(gameObject(), "Panel/TimeLeft/Coins/Amount");
    // The unlock effect is added to the icon's own object at run time instead of being looked up
    // in the layout. With no icon there is no effect, and AnimateThemeProgress skips it.
    if (_imgCollectionTheme)
        _particleUnlockTheme = _imgCollectionTheme->gameObject()->AddComponent<engine::UIParticleSystem>();
    // Publishes the popup in the shared registry, the same one through which FlyLevelCoins finds
    // the game screen.
    if (StateManager* registry = StateManager::I()) registry->StateCompliment = this;
}

void StateCompliment::OnEnter(bool isAnim, bool isSlide) {
    (void)isSlide;  // entered without slide
    GameRefManager* flow = GameRefManager::I();
    int savedLevel = GameData::GetCurrentLevel();  // L: the won level's display number
    // Cleared on every opening, so a flag left over from an earlier win cannot keep Continue
    // locked.
    CanShowPopupCollection = false;
    // The call must stand on the left of &&, because it sets the two numbers compared on the
    // right. With a pack of 5 levels and 4 done, themeTo_ is 5 and the lock is on. It is set now,
    // not when the bar fills, so an early press on Continue cannot skip the unlock.
    if (SetUpCollectionProgress(savedLevel) && themeTo_ == themeLevels_) CanShowPopupCollection = true;
    for (int i = 0; i < 3; ++i) {
        SetShown(glows_[i].get(), false);
        if (stars_[i]) {
            // Tweens go before the scale is zeroed; one still running would write its own scale
            // over it.
            engine::Tweens::Kill(stars_[i].get());
            stars_[i]->SetLocalScale({0, 0, 0});
        }
    }
    SetText(time_.get(), "0:00");
    // The coins were granted at the level's end; the pill only shows them arriving.
    levelCoins_ = flow->CurrentLevelCoinCollected;
    SetShown(coinsRow_.get(), levelCoins_ > 0);
    SetText(coinsText_.get(), "0");
    // The accepted press that closed the popup last time left Continue disabled, so each opening
    // has to enable it again.
    SetInteractable(buttonContinue_.get(), true);
    SetOpacity(this, 1);
    GamePopup::OnEnter(isAnim, false);

    LevelMetaPort& meta = LevelMetaPort::Get();
    int stars = flow->NumOfStar;
    if (stars == 3) meta.OnThreeStarsWin();
    // Only the live events depend on the connection. An offline win still adds to the star chest
    // and the home stars, but its event progress is not kept here for later.
    if (savedLevel != 1) {
        GameData::IncreaseStarChestProgress(stars);
        ConnectivityManager* net = ConnectivityManager::Instance();
        if (net && net->isConnected) {
            // Three stars with a multiplier of 2 report 6; with a multiplier of 0 or 1 they report
            // 3.
            int starProgress = LiveEventStars(stars, LevelDifficultyRewardCtrl::WinHardLevelReward);
            meta.AddLiveEventProgress("star", starProgress);
            meta.AddLiveEventProgress("level", 1);
            engine::GameTrace::Emit("live_event_progress", {{"star", starProgress}, {"level", 1}});
        }
        meta.AddHomeStars(stars);
    }
    if (shoppingBasket_) {
        const bool basket = ShoppingBasketCompleteLevel::Shows();
        shoppingBasket_->gameObject()->SetActive(basket);
        if (panel_ && panelHeight_ > 0 && panelBasketHeight_ > 0)
            panel_->SetSizeDelta({panel_->sizeDelta().x, basket ? panelBasketHeight_ : panelHeight_});
        shoppingBasket_->SetupData(true);
    }
    // The handle is kept because OnExit has to stop this routine: its last steps start the theme
    // bar and the coins, which must not begin on a popup that has left.
    starRoutine_ = StartRoutine(C_AnimateStars(stars));
    StartRoutine(CAnimateTime());
    // The first-try mark has to be read before ResetFirstTry below clears it.
    if (GameData::GetFirstTryCurrentLevel() == 1) meta.OnFirstTryWin();
    RecordWin(savedLevel, stars);
    GameData::ResetFirstTry();
    if (meta.ShowDoublePackBannerIn(this))
        if (ViewManager* views = ViewManager::instance()) views->ShowTaskBarCompOverlap(TaskBarComp::Coin);
}

// Books the win under the display level. The multipliers are saved first, since the weekly
// challenge and the mission pass below work with the values read back from GameData.
void StateCompliment::RecordWin(int savedLevel, int stars) {
    (void)stars;
    // The saved level already names the next one in its own count, so the display level is one
    // higher: a saved level of 7 gives 8.
    int display = savedLevel + 1;  // D
    // SaveMultiplierTagEffect
    GameData::SaveMultiplierTagEffectAtLevel(display, LevelDifficultyRewardCtrl::WinHardLevelReward);
    GameData::SaveMultiplierTagEffectAtLevel_TagDifficulty(display,
                                                           LevelDifficultyRewardCtrl::WinHardLevelReward_TagDifficulty);
    int multiplier = GameData::GetMultiplierTagEffectAtLevel(display);
    LevelMetaPort& meta = LevelMetaPort::Get();
    // CheckWeeklyChallenge
    meta.OnWeeklyLevelWon(multiplier, GameData::GetMultiplierTagEffectAtLevel_TagDifficulty(display));
    // The test is strict: display level 7 adds nothing, 8 is the first win that does.
    if (display > kPiggyBankFromLevel) meta.FillPiggyBank();
    // CheckCloudQuest: the personal win streak.
    if (savedLevel >= Constant::Level::LEVEL_CLOUD_QUEST_START && meta.WinStreakCountsWin())
        GameData::IncreaseCloudQuestProgressTemp(1);
    // CheckBearPass: the mission pass.
    if (const auto required = MissionPassLevelPort::Get().LevelRequired(); required && savedLevel >= *required)
        GameData::IncreaseMissionPassProgressTemp(multiplier < 2 ? 1 : multiplier);
    // CheckTournament
    // The same boundary as the home screen and the event: the display level has reached the unlock level.
    {
        TournamentLevelPort& tournament = TournamentLevelPort::Get();
        std::optional<int> unlock = tournament.LevelUnlock();
        // Here the display level counts: with an unlock level of 20, the win with saved level 19
        // already passes. Without an unlock level or a home screen nothing is set.
        if (unlock && display >= *unlock && meta.HasHome()) meta.SetHomeTournamentAfterWin(tournament.IsHasJoinRace());
    }
}

// Stars start 0.4 s apart after a 0.2 s lead-in, so with three of them the steps after the loop
// begin at about 1.4 s.
engine::Routine StateCompliment::C_AnimateStars(int stars) {
    // Even a result of 0 stars plays one star, and the upper limit keeps the index inside the
    // three-element arrays.
    int n = std::clamp(stars, 1, 3);
    engine::Ref<StateCompliment> self(this);
    for (int i = 0; i < n; ++i) {
        if (i == 0) {
            co_await engine::Wait::Seconds(0.2f);
            AudioSystem::PlaySFX("Shine_Diamond", 0.7f);
        }
        // A star missing from the layout loses its tween, glow and sound, but the wait below still
        // runs, so the rhythm of the others does not change.
        if (engine::RectTransform* star = stars_[i].get()) {
            // The sequence takes 0.028 + 0.25 + 0.15 = 0.428 s, slightly more than the 0.4 s wait,
            // so the next star starts just before this one settles.
            engine::Sequence::Create()
                .Append(engine::DOScale(star, 1.3f, 0.028f))
                .AppendCallback([self, i] {
                    if (self) SetShown(self->glows_[i].get(), true);
                })
                .Append(engine::DOScale(star, 2.3f, 0.25f))
                .Append(engine::DOScale(star, 1.0f, 0.15f))
                .SetEase(engine::Ease::Linear)
                .OnComplete([i] {
                    // The index picks the sound, so the stars play "Videogame Achievement 1", then
                    // 2, then 3.
                    AudioSystem::PlaySFX("Videogame Achievement " + std::to_string(i + 1), 0.5f);
                    VibrateManager::I()->Haptic(engine::HapticTypes::HeavyImpact);
                });
        }
        co_await engine::Wait::Seconds(0.4f);
    }
    // These follow the last star's wait, so the basket, the bar and the coins do not compete with
    // the stars. The bar and the coins then run side by side.
    if (shoppingBasket_) shoppingBasket_->OnPlayAnimation(true);
    AnimateThemeProgress();
    FlyLevelCoins();
}

// Coins still in the air when the popup leaves would wait, stale, for its next opening.
void StateCompliment::DropFlyingCoins() {
    for (engine::Ref<engine::GameObject>& coin : flyingCoins_)
        if (coin) {
            // The tweens are killed before the object goes, so none is left moving a destroyed
            // transform. Coins that have landed were destroyed on arrival, which is why each Ref
            // is tested first.
            engine::Tweens::Kill(coin->transform());
            engine::Destroy(coin.get());
        }
    flyingCoins_.clear();
}

// Clears leftovers, chooses a start point and launches one sequence per coin. The number in the
// pill is driven only by landings, not by a timer.
void StateCompliment::FlyLevelCoins() {
    DropFlyingCoins();
    if (levelCoins_ < 1 || !coinsIcon_ || !panel_) return;
    // From the in-level counter the player watched fill up; from the stars when it is not showing.
    engine::Vector3 from = starHolder_ ? starHolder_->position() : panel_->position();
    // The in-level counter serves as the start only while it is shown; its icon is preferred, and
    // the counter's own position stands in when it has no icon.
    if (StateManager* registry = StateManager::I(); registry && registry->StateGame)
        if (InGameCollectedUI* hud = registry->StateGame->InGameCoinCollectedUI(); hud && hud->shown())
            from = hud->objIcon ? hud->objIcon->transform()->position() : hud->transform()->position();
    const engine::Vector3 to = coinsIcon_->position();
    const int n = std::min(levelCoins_, kFlyingCoins);
    // The landing callbacks carry copies of both numbers, so they do not read levelCoins_ again
    // after launch.
    const int total = levelCoins_;
    engine::Ref<StateCompliment> self(this);
    // All the landing callbacks share this one count. It lives on the heap because they run long
    // after this method has returned.
    auto landed = std::make_shared<int>(0);
    for (int i = 0; i < n; ++i) {
        // Each flying coin is a copy of the pill's icon placed under the panel, so it moves
        // without disturbing the icon in the pill. It starts at scale 0 and stays unseen until its
        // turn.
        engine::GameObject* coin = engine::Instantiate(coinsIcon_->gameObject(), panel_.get(), false);
        engine::Transform* t = coin->transform();
        t->SetPosition(from);
        t->SetLocalScale({0, 0, 0});
        // Each coin bows out to its own side before it dives into the pill.
        const float side = (i % 2 == 0 ? 1.0f : -1.0f) * (120.0f + 25.0f * static_cast<float>(i));
        // The middle point of the path lies halfway between start and pill, pushed sideways by
        // that amount.
        const engine::Vector3 bend{(from.x + to.x) / 2 + side, (from.y + to.y) / 2, to.z};
        engine::Ref<engine::GameObject> flying(coin);
        flyingCoins_.push_back(flying);
        // Each coin waits 0.07 s longer than the one before, then needs 0.15 + 0.55 s. With eight
        // coins the last lands after 0.49 + 0.7 = 1.19 s.
        engine::Sequence::Create()
            .AppendInterval(0.07f * static_cast<float>(i))
            .Append(engine::DOScale(t, 1.0f, 0.15f).SetEase(engine::Ease::OutBack))
            .Append(
                engine::DOPath(t, {from, bend, to}, 0.55f, engine::PathType::CatmullRom).SetEase(engine::Ease::InQuad))
            .SetTarget(t)
            .OnComplete([self, flying, landed, n, total] {
                // The coin is removed before the popup is checked, so it does not stay behind when
                // the popup is gone.
                if (flying) engine::Destroy(flying.get());
                if (!self) return;
                const int count = ++*landed;
                AudioSystem::PlaySFX("Grab Coins", 0.6f);
                // The division is in whole numbers: 20 coins shown by 8 icons count 2, 5, 7, 10,
                // 12, 15, 17, and the last landing writes the exact 20.
                SetText(self->coinsText_.get(), std::to_string(count == n ? total : total * count / n));
                if (engine::RectTransform* icon = self->coinsIcon_.get()) {
                    // Coins land 0.07 s apart but a punch lasts 0.18 s. Finishing the old one and
                    // restoring scale 1 keeps overlapping punches from building up in the icon's
                    // size.
                    engine::Tweens::Complete(icon);
                    icon->SetLocalScale({1, 1, 1});
                    engine::DOPunchScale(icon, {0.35f, 0.35f, 0.35f}, 0.18f, 8, 1);
                }
                // Emitted once per flight, by the last coin to land.
                if (count == n) engine::GameTrace::Emit("win_coins_landed", {{"coins", total}});
            });
    }
}

namespace {
std::string ProgressText(int done, int of) { return std::to_string(done) + "/" + std::to_string(of); }
}  // namespace

std::string StateCompliment::ThemeProgressText() const {
    if (!_collectionPackUnlockProgress || !_collectionPackUnlockProgress->activeSelf() || !_txtLevellock) return "";
    return _txtLevellock->text();
}

// Puts the theme panel back to its locked look before looking for a pack, so an unlock shown
// earlier does not carry over. With a pack it leaves the three progress numbers ready for
// AnimateThemeProgress; without one it only sets themeLevels_ to 0, which is the value others
// test.
bool StateCompliment::SetUpCollectionProgress(int savedLevel) {
    if (_imgLockCollectionTheme) _imgLockCollectionTheme->gameObject()->SetActive(true);
    if (_imgCollectionTheme) {
        engine::Tweens::Kill(_imgCollectionTheme->rectTransform());
        _imgCollectionTheme->color = _colorLockTheme;
        _imgCollectionTheme->rectTransform()->SetLocalScale({1, 1, 1});
    }
    LevelMetaPort& meta = LevelMetaPort::Get();
    std::optional<LevelMetaPort::CollectionUnlock> pack = meta.UnlockingCollection();
    const int runningSum = pack ? pack->levelUnlock : 0;
    // A pack asking for 0 levels or fewer is treated as no pack, which also keeps the divisions by
    // themeLevels_ away from zero.
    themeLevels_ = pack && pack->levelRequest > 0 ? pack->levelRequest : 0;
    // Positions are always built from the stored defaults, not from where the part is now, so
    // opening the popup twice does not lift a holder by 80 instead of 40.
    auto place = [](engine::RectTransform* rect, engine::Vector3 at, float scale) {
        if (!rect) return;
        rect->SetAnchoredPosition({at.x, at.y});
        rect->SetLocalScale({scale, scale, 1});
    };
    engine::RectTransform* cont = continueRect_.get();
    // An earlier win may have shifted the parts, so each is put back explicitly when there is no
    // pack.
    if (!themeLevels_) {
        place(starHolder_.get(), _defaultPosStarHolder, 1);
        place(timeHolder_.get(), _defaultPosTimeHolder, 1);
        if (shoppingBasket_)
            if (auto* basket = dynamic_cast<engine::RectTransform*>(shoppingBasket_->transform()))
                basket->SetAnchoredPosition(defaultPosBasket_);
        if (cont) cont->SetAnchoredPosition({_defaultPosContinueBtn.x, _defaultPosContinueBtn.y});
        SetShown(_collectionPackUnlockProgress.get(), false);
        return false;
    }
    // The holders make room for the theme panel.
    place(starHolder_.get(), _defaultPosStarHolder + engine::Vector3{0, kThemeLift, 0}, 0.85f);
    place(timeHolder_.get(), _defaultPosTimeHolder + engine::Vector3{0, kThemeLift, 0}, 0.75f);
    if (shoppingBasket_)  // the harvest-basket result rises with them
        if (auto* basket = dynamic_cast<engine::RectTransform*>(shoppingBasket_->transform()))
            basket->SetAnchoredPosition(defaultPosBasket_ + engine::Vector2{0, kThemeLift});
    if (cont) cont->SetAnchoredPosition({_defaultPosContinueBtn.x, _defaultPosContinueBtn.y - kThemeLift});
    SetShown(_collectionPackUnlockProgress.get(), true);
    if (const std::optional<std::string> icon = meta.CollectionIcon(pack->id); icon && _imgCollectionTheme)
        _imgCollectionTheme->sprite = SpriteManager::GetUICommon(*icon);
    // With a saved level of 23, a pack of 10 levels and a running sum of 30, the progress before
    // is 23 + 10 - 30 = 3 and this win makes it 4. Progress reaches 10 at saved level 29, that is
    // display level 30.
    themeFrom_ = CollectionProgressBefore(savedLevel, themeLevels_, runningSum);
    themeTo_ = themeFrom_ + 1;
    SetText(_txtLevellock.get(), ProgressText(themeFrom_, themeLevels_));
    if (_sliderThemeUnlockProgress)
        _sliderThemeUnlockProgress->SetFillAmount(
            std::clamp(static_cast<float>(themeFrom_) / static_cast<float>(themeLevels_), 0.0f, 1.0f));
    return true;
}

// Moves the bar from the old share to the new one, say 0.3 to 0.4, over half a second. The text
// changes only at the end, and only a full pack goes on to the unlock steps.
void StateCompliment::AnimateThemeProgress() {
    if (!themeLevels_) return;
    engine::Ref<StateCompliment> self(this);
    const float r = static_cast<float>(themeLevels_);
    engine::Tweens::Float(static_cast<float>(themeFrom_) / r, static_cast<float>(themeTo_) / r, 0.5f,
                          [self](float v) {
                              if (self && self->_sliderThemeUnlockProgress)
                                  self->_sliderThemeUnlockProgress->SetFillAmount(std::clamp(v, 0.0f, 1.0f));
                          })
        .SetTarget(this)
        .OnComplete([self] {
            if (!self) return;
            SetText(self->_txtLevellock.get(), ProgressText(self->themeTo_, self->themeLevels_));
            if (self->themeTo_ != self->themeLevels_) return;
            if (self->_imgLockCollectionTheme) self->_imgLockCollectionTheme->gameObject()->SetActive(false);
            if (self->_particleUnlockTheme) self->_particleUnlockTheme->Play();
            engine::Image* icon = self->_imgCollectionTheme.get();
            // With no icon there is no bounce to wait for. The popup must still be opened from
            // here, since Continue is locked at this point.
            if (!icon) {
                self->OpenCollectionUnlock();
                return;
            }
            icon->color = self->_colorUnLockTheme;
            // Two yoyo loops take the icon up to 1.5 and back in 0.6 s; with the 0.3 s pause the
            // popup opens 0.9 s after the bar has filled.
            engine::DOScale(icon->rectTransform(), 1.5f, 0.3f).SetLoops(2, engine::LoopType::Yoyo).OnComplete([self] {
                engine::Tweens::DelayedCall(0.3f, [self] {
                    if (self) self->OpenCollectionUnlock();
                });
            });
        });
}

void StateCompliment::OpenCollectionUnlock() {
    PopupManager* popups = PopupManager::instance();
    // On success the flag stays set, so Continue remains locked while the popup is up.
    if (popups && popups->LoadPopup(PopupID::UnlockCollection)) return;
    // Nothing can show the theme: Continue must not wait for it.
    engine::Log::Warning("StateCompliment: the collection-unlock popup could not open; Continue is free");
    CanShowPopupCollection = false;
}

engine::Routine StateCompliment::CAnimateTime() {
    co_await engine::Wait::Seconds(0.35f);
    // The clock is read after the opening wait, so it must still hold the won level's remaining
    // time then. 83 seconds make 17 steps, 5 to 80 and then 83.
    for (const std::string& text : TimeCounterSteps(GameRefManager::I()->clockController.RemainTime())) {
        SetText(time_.get(), text);
        co_await engine::Wait::Seconds(0.01f);
    }
}

void StateCompliment::OnHomeClicked() {
    // Checked before AcceptPress, so a press ignored during the unlock does not use up the button.
    if (CanShowPopupCollection) return;
    if (!AcceptPress(buttonContinue_.get())) return;
    // The usual case; ChangeState turns it off again after the very first level.
    LevelMetaPort::Get().SetHomeSpawnsEatenProps(true);
    ChangeState();
}

void StateCompliment::ChangeState() {
    for (auto& glow : glows_) SetShown(glow.get(), false);
    GameRefManager* flow = GameRefManager::I();
    PopupManager* popups = PopupManager::instance();
    LevelMetaPort& meta = LevelMetaPort::Get();
    if (GameData::GetCurrentLevel() == 1) {
        meta.SetHomeSpawnsEatenProps(false);
        if (TutorialManager* tutorials = TutorialManager::instance()) tutorials->CompleteTutLv1();
        flow->OnChangeGameState(GamePlayState::Null);
        flow->OnGameToHome();
        if (StatePrebooster* start = StatePrebooster::Get())
            start->OnPlayClicked(LevelStartPlacement::Next, true);
        else
            engine::Log::Error("StateCompliment: no pre-level popup to start the next level");
        // Closes only this popup. CloseAllPopups at this point, after the start call, would also
        // take down anything that call had opened.
        if (popups) popups->ClosePopup(PopupID::Compliment);
        return;
    }
    meta.SetHomePlaysWinAnimations();
    flow->OnChangeGameState(GamePlayState::Null);
    // Must come before the prompts below are loaded, or it would close them as well.
    if (popups) popups->CloseAllPopups();
    // Captures nothing from the popup, so it can run from a prompt or an ad callback after the
    // popup has closed.
    auto goHome = [] {
        GameRefManager::I()->OnGameToHome();
        if (ViewManager* views = ViewManager::instance()) views->ChangeToHomeView(true, false);
    };
    // The chain gives a win at most one of rating, no-ads suggestion and interstitial, with a due
    // rating first. Both prompts take goHome as their closing step, so the method returns once one
    // has loaded.
    if (flow->CurrentLevel == kRatingLevel && meta.IsRatingDue()) {
        meta.OnRatingAsked();
        // The rating popup takes the player home when it closes.
        if (popups && popups->LoadPopup(PopupID::Rating, goHome)) return;
    } else if (GameData::GetCurrentLevel() == FirebaseRemoteConfigMgr::LevelStartShowInter &&
               !GameData::IsShowNoAdsInGameSuggest() && engine::AdsFacade::IsForcedAdsEnabled()) {
        GameData::SetShowNoAdsInGameSuggest();
        if (popups && popups->LoadPopup(PopupID::SuggestNoAdsInGame, goHome)) return;
    } else {
        // Going home is left to the ad's callback; without the return below, the call at the end
        // would do it a second time.
        ShowInterstitial("iv_complete_level", goHome);
        return;
    }
    // The prompt could not open (not in this build): home at once.
    goHome();
}

void StateCompliment::OnExit(bool isAnim, bool isSlide) {
    // The base class is told not to animate, whatever the caller asked for; FadeOut below takes
    // care of the leaving.
    GamePopup::OnExit(false, isSlide);
    (void)isAnim;
    if (shoppingBasket_) shoppingBasket_->OnResetShoppingBasketAnim();
    FadeOut(this);
    // The routine is stopped before the coins are dropped. In the other order it could still reach
    // FlyLevelCoins and launch new ones.
    if (starRoutine_.IsRunning()) StopRoutine(starRoutine_);
    DropFlyingCoins();
}

}  // namespace game
