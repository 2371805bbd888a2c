/*
 * Runs the opening of a ready chest from the first shake to the claim, and fills the details popup
 * for a chest that is not ready. `OnEnter` starts `C_Open`, which shows the contents of a stored
 * or fresh roll and then the buttons. Either button leads to `RewardUser`, which grants and saves,
 * and then to `ProceedClaimAnimations`, which closes the popup after a delay and runs the
 * completion. Statics carry the completion into the popup and remember the touch block a level
 * chest's claim raises until the star chest takes over. `IsStarChest` must be set before entry,
 * since the roll, the grant and the flags all follow it.
 */
#include "game/home/rewards/state_open_chest.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/static_reset.h"
#include "engine/io/prefs.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/analytics/resource_change_tracking.h"
#include "game/analytics/tracking_manager.h"
#include "game/audio/audio_system.h"
#include "game/core/config/animate_resource.h"
#include "game/core/config/constant.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"
#include "game/data/heart.h"
#include "game/data/minute_booster_data.h"
#include "game/data/remote_json_configs.h"
#include "game/gameplay/fx/sprite_manager.h"
#include "game/home/rewards/chest_button.h"
#include "game/home/state_home.h"
#include "game/level/booster_info.h"
#include "game/level/game_ref_manager.h"
#include "game/ui/resources_animation_controller.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/screen_overlays.h"
#include "game/ui/screens/screen_shield.h"
#include "game/ui/screens/screens.h"
#include "game/ui/screens/state_manager.h"
#include "services/ads/ads_manager.h"

namespace game {
namespace {

// Completion on its way from `OnOpenReward` to the popup's `OnEnter`, which has no parameter for
// it. A function-local static is built on first use, so start-up order does not matter.
std::function<void()>& PendingCallback() {
    static std::function<void()> f;
    return f;
}
// The object the touch block was raised for. `ReleaseBlock` hands the same one back to the shield,
// so it has to be stored whenever a block is raised.
engine::Ref<engine::GameObject>& BlockOwner() {
    static engine::Ref<engine::GameObject> owner;
    return owner;
}
// Kept apart from the owner, so that a held block is still known as held if the owner reference
// has become empty.
bool& BlockHeld() {
    static bool held = false;
    return held;
}
// Puts the hand-over statics and the chest selectors of both popups back to their starting values.
// A static added to this file needs its own line here, or its value carries over a reset.
engine::StaticReset reset{[] {
    PendingCallback() = nullptr;
    BlockOwner() = nullptr;
    BlockHeld() = false;
    StateOpenChest::IsStarChest = false;
    StateOpenChest::isAnimOpenChest = false;
    StateChestDetails::isLevelChest = false;
}};

// Seconds from the claim until the popup closes and the completion runs. The coin count below
// starts 0.1 s later, when the popup has already been told to close.
constexpr float kClaimToCallback = 1.5f;
constexpr float kCoinCountDelay = 1.6f;

// Divisor for the timings of the opening. Without a manager, or with a speed of 0 or less, it
// falls back to 1, so that `0.65f / s` stays finite and positive.
float Speed() {
    auto* ref = GameRefManager::I();
    return ref && ref->speed > 0 ? ref->speed : 1;
}

// One key per chest kind: a star and a level chest can be ready together, and neither roll may
// overwrite the other.
std::string RollKey(bool isStar) { return isStar ? "StarChestRoll" : "LevelChestRoll"; }

// Accepts null, so a layout that lacks a part loses only that part and the opening goes on.
void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
// Switches the button's whole object, so a hidden button is not merely disabled but gone from
// view.
void SetActive(engine::Button* b, bool on) {
    if (b) b->gameObject()->SetActive(on);
}

}  // namespace

// Draws coins first and then a single number R that decides both extras. Because they share R, the
// third reward's range lies inside the second's: at a high enough level R = 20 qualifies for both,
// R = 40 for the second only and R = 70 for coins alone. Nothing is granted or stored here, and
// `unlocked` and the level come in as arguments, so the result depends only on them and the random
// source.
ChestReward StateOpenChest::Roll(bool isStar, int savedLevel, const std::function<bool(BoosterType)>& unlocked) {
    ChestReward out;
    const int r = engine::Random::Range(1, 4);
    // With r = 2 a star chest starts at 73 and gives 73 to 86 coins; with r = 3 a level chest
    // starts at 126 and gives 126 to 139.
    const int base = r == 1 ? 60 : r == 2 ? (isStar ? 73 : 93) : (isStar ? 86 : 126);
    out.coins = engine::Random::Range(base, base + 14);
    const float R = engine::Random::Range(0.0f, 100.0f);
    if (R <= 50) {
        // Only unlocked kinds enter the list and the draw is even among them. With just compass
        // and shield unlocked, each has half of the draws that reach this point.
        std::vector<ChestReward::Second> candidates;
        if (unlocked(BoosterType::Compass)) candidates.push_back(ChestReward::Second::Compass);
        if (unlocked(BoosterType::Energy)) candidates.push_back(ChestReward::Second::Lightning);
        if (unlocked(BoosterType::Growth)) candidates.push_back(ChestReward::Second::Growth);
        if (unlocked(BoosterType::Shield)) candidates.push_back(ChestReward::Second::Shield);
        // No unlocked candidate: the second reward is skipped and the opening goes on.
        if (!candidates.empty()) out.second = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
    }
    if (R <= 25 && savedLevel >= Constant::LEVEL_UNLOCK_CHEST_CASE3) {
        std::vector<ChestReward::Third> candidates;
        if (unlocked(BoosterType::ExtraTime)) candidates.push_back(ChestReward::Third::ExtraTimeMinutes);
        if (unlocked(BoosterType::Freeze)) candidates.push_back(ChestReward::Third::Freeze);
        // Added without an unlock check, so the list is never empty here and the draw below needs
        // no guard of its own.
        candidates.push_back(ChestReward::Third::UnlimitedHeart);
        if (unlocked(BoosterType::Magnet)) candidates.push_back(ChestReward::Third::Magnet);
        if (unlocked(BoosterType::Energy)) candidates.push_back(ChestReward::Third::LightningMinutes);
        out.third = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
    }
    return out;
}

// Reads back what `StoreRoll` wrote as "coins,second,third". "73,2,0" gives 73 coins, a Lightning
// and no third item. The caller answers an empty result with a new roll, so damaged text costs the
// player the kept contents but never blocks the opening.
std::optional<ChestReward> StateOpenChest::StoredRoll(bool isStar) {
    const std::string text = engine::Prefs::GetString(RollKey(isStar));
    if (text.empty()) return std::nullopt;
    int coins = 0, second = 0, third = 0;
    char tail = 0;
    // The trailing `%c` catches leftovers: "73,2,0" converts three values and passes, "73,2,0x"
    // converts four and is refused, and "73,2" stops at two.
    const bool read = std::sscanf(text.c_str(), "%d,%d,%d%c", &coins, &second, &third, &tail) == 3;
    // The numbers are cast to enums below, so they are checked against the last enumerator of
    // each. An enumerator appended after `Shield` or `LightningMinutes` has to replace it here, or
    // its stored rolls are refused.
    if (!read || coins <= 0 || second < 0 || second > static_cast<int>(ChestReward::Second::Shield) || third < 0 ||
        third > static_cast<int>(ChestReward::Third::LightningMinutes)) {
        engine::Log::Warning("StateOpenChest: unreadable stored chest roll '" + text + "'; rolling again");
        return std::nullopt;
    }
    return ChestReward{.coins = coins,
                       .second = static_cast<ChestReward::Second>(second),
                       .third = static_cast<ChestReward::Third>(third)};
}

// Writes the enums as plain numbers, so reordering `Second` or `Third` would change what an
// already stored roll means. It only sets the value; `C_Open` calls `Save` afterwards.
void StateOpenChest::StoreRoll(bool isStar, const ChestReward& r) {
    engine::Prefs::SetString(RollKey(isStar), std::to_string(r.coins) + "," +
                                                  std::to_string(static_cast<int>(r.second)) + "," +
                                                  std::to_string(static_cast<int>(r.third)));
}

bool StateOpenChest::HoldsBlock() { return BlockHeld(); }

// Does nothing unless a block is held, so several places may call it without lowering the shield
// for someone else. The flag drops before the shield is called, which makes a nested call return
// at once.
void StateOpenChest::ReleaseBlock() {
    if (!BlockHeld()) return;
    BlockHeld() = false;
    if (auto* shield = ScreenShield::I()) shield->DisableShield(BlockOwner().get());
    BlockOwner() = nullptr;
}

bool StateOpenChest::OnOpenReward(bool /*isAnim*/, std::function<void()> callback) {
    auto* popups = PopupManager::I();
    // Stored before the popup loads, because its `OnEnter` is what picks the completion up.
    PendingCallback() = std::move(callback);
    if (!popups || !popups->LoadPopup(PopupID::OpenChest)) {
        // Dropped on failure, otherwise a later opening by hand would run a completion that was
        // meant for this one.
        PendingCallback() = nullptr;
        engine::Log::Warning("StateOpenChest: the chest-opening popup did not open");
        return false;
    }
    return true;
}

void StateOpenChest::ForceKillSoundShine() { AudioSystem::RemoveEffect("Shine_Diamond"); }

std::string StateOpenChest::SecondText(ChestReward::Second) { return "x1"; }

// The minutes shown here are repeated as numbers in `RewardUser` (10 for the boosters, 15 for
// hearts); change both together or the popup promises something other than the grant.
std::string StateOpenChest::ThirdText(ChestReward::Third t) {
    switch (t) {
        case ChestReward::Third::ExtraTimeMinutes:
        case ChestReward::Third::LightningMinutes:
            return "10m";
        case ChestReward::Third::UnlimitedHeart:
            return "15m";
        default:
            return "x1";
    }
}

void StateOpenChest::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    auto* p = go->AddComponent<StateOpenChest>();
    ReadGamePopupFields(p, fields, ctx);
}

void StateOpenChest::Awake() {
    title = FindPart<engine::Text>(this, "Panel/Title");
    coinCell = FindPart<engine::GameObject>(this, "Panel/Rewards/Coin");
    secondCell = FindPart<engine::GameObject>(this, "Panel/Rewards/Second");
    thirdCell = FindPart<engine::GameObject>(this, "Panel/Rewards/Third");
    coinText = FindPart<engine::Text>(this, "Panel/Rewards/Coin/Amount");
    secondText = FindPart<engine::Text>(this, "Panel/Rewards/Second/Amount");
    thirdText = FindPart<engine::Text>(this, "Panel/Rewards/Third/Amount");
    buttonClaim = FindPart<engine::Button>(this, "Panel/Buttons/buttonClaim");
    bonusRewardsBtn = FindPart<engine::Button>(this, "Panel/Buttons/bonusRewardsBtn");
    chestImage = LayoutContext::FindIn<engine::Image>(gameObject(), "Panel/Chest");
    chestLight = LayoutContext::FindIn<engine::Image>(gameObject(), "Panel/ChestLight");
    // The listeners hold a `Ref` and test it on each click, so a click that arrives after the
    // popup is gone does nothing.
    engine::Ref<StateOpenChest> self(this);
    if (buttonClaim)
        buttonClaim->onClick.AddListener([self] {
            if (self) self->OnClaimClick();
        });
    if (bonusRewardsBtn)
        bonusRewardsBtn->onClick.AddListener([self] {
            if (self) self->OnBonusRewardsClick();
        });
    // The first instance registers itself; a later one leaves an existing entry alone.
    if (auto* states = StateManager::I())
        if (!states->StateOpenChest) states->StateOpenChest = this;
}

void StateOpenChest::OnEnter(bool isAnim, bool isSlide) {
    GamePopup::OnEnter(isAnim, isSlide);
    // Takes over the completion for this entry. When the popup was opened without `OnOpenReward`
    // it is empty, which also replaces anything left from an earlier entry.
    callback_ = std::move(PendingCallback());
    // A moved-from `std::function` has no specified content, so it is emptied explicitly.
    PendingCallback() = nullptr;
    // A second entry must not leave two openings running, as both would switch the cells and
    // buttons.
    StopRoutine(opening_);
    opening_ = StartRoutine(C_Open());
}

// Also covers a popup closed in the middle of its opening: the routine stops before it can show
// buttons, and the endless turning of the light is ended.
void StateOpenChest::OnExit(bool isAnim, bool isSlide) {
    GamePopup::OnExit(isAnim, isSlide);
    StopRoutine(opening_);
    StopChestLook();
    isAnimOpenChest = false;
}

// Starts from a clean pose and the closed sprite, since the same popup object may still show the
// open chest of its last entry. If the sprite is not found, the present one stays.
void StateOpenChest::ShakeChest(float seconds) {
    StopChestLook();
    if (chestLight) chestLight->gameObject()->SetActive(false);
    if (!chestImage) return;
    if (auto closed = SpriteManager::GetUICommon("Icon_Chest")) chestImage->sprite = closed;
    engine::DOPunchRotation(chestImage->transform(), {0, 0, 9}, seconds, 14, 0.4f);
}

// Ends the shake first, so that its rotation does not run on under the open chest.
void StateOpenChest::ThrowChestOpen() {
    StopChestLook();
    if (chestImage) {
        if (auto open = SpriteManager::GetUICommon("Chest_Open")) chestImage->sprite = open;
        engine::DOPunchScale(chestImage->transform(), {0.3f, 0.3f, 0}, 0.45f, 6, 0.6f);
    }
    if (!chestLight) return;
    engine::Transform* light = chestLight->transform();
    chestLight->gameObject()->SetActive(true);
    light->SetLocalScale({0.2f, 0.2f, 1});
    engine::DOScale(light, 1.0f, 0.35f).SetEase(engine::Ease::OutBack);
    // Loops without end, one full turn in 9 s at even speed; only the kill in `StopChestLook`
    // stops it.
    engine::DORotate(light, {0, 0, -360}, 9, engine::RotateMode::FastBeyond360)
        .SetLoops(-1, engine::LoopType::Incremental)
        .SetEase(engine::Ease::Linear);
}

// Kills the tweens first and then resets the pose: a punch stopped halfway would leave the chest
// tilted or stretched, and the next punch would start from there.
void StateOpenChest::StopChestLook() {
    for (engine::Image* part : {chestImage.get(), chestLight.get()}) {
        if (!part) continue;
        engine::Tweens::Kill(part->transform());
        part->transform()->SetLocalRotation(engine::Quaternion::identity());
        part->transform()->SetLocalScale({1, 1, 1});
    }
}

// The opening as one timeline: reset, shake, throw open, settle the contents, show them, then
// offer the buttons. The roll is saved before any cell is shown, so whatever the player has seen
// survives a restart. `claimed` is cleared here, which makes a new claim possible on each entry.
engine::Routine StateOpenChest::C_Open() {
    isAnimOpenChest = true;
    claimed = false;
    currentMultiplier = 1;
    for (auto* cell : {coinCell.get(), secondCell.get(), thirdCell.get()}) SetActive(cell, false);
    SetActive(buttonClaim.get(), false);
    SetActive(bonusRewardsBtn.get(), false);
    if (title) title->SetText(IsStarChest ? "Star Chest" : "Level Chest");
    AudioSystem::PlaySFX("Chest_Impact", 0.9f);
    const float s = Speed();
    ShakeChest(0.7f + 0.65f / s);
    // Same length as the shake above: 1.35 s at speed 1, 1.025 s at speed 2. Changing one without
    // the other would cut the shake short or leave a pause.
    co_await engine::Wait::RealSeconds(0.7f + 0.65f / s);  // the flight and the bounce open
    ThrowChestOpen();
    AudioSystem::PlaySFX("Open Chest 1", 0.7f);
    AudioSystem::PlaySFX("Open Chest 2", 0.7f);
    AudioSystem::PlaySFX("win game level 116", 0.7f);
    AudioSystem::PlaySFX("Shine_Diamond", 0.7f);
    AudioSystem::PlaySFX("Chest Open with Treasure", 1);
    // A level chest's claim may have blocked touches until this opening. It has to be lifted
    // before the buttons appear, or the player could not claim.
    ReleaseBlock();
    // A stored roll wins over a new one, so closing and reopening the chest cannot be used to draw
    // better contents.
    if (auto stored = StoredRoll(IsStarChest)) {
        reward = *stored;
    } else {
        reward = Roll(IsStarChest, GameData::GetCurrentLevel(),
                      [](BoosterType t) { return BoosterInfoExtensions::MeetLevelRequire(BoosterCatalogue::Find(t)); });
        StoreRoll(IsStarChest, reward);
        engine::Prefs::Save();
    }
    engine::GameTrace::Emit("chest_rolled", {{"star", IsStarChest},
                                             {"coins", reward.coins},
                                             {"second", static_cast<int>(reward.second)},
                                             {"third", static_cast<int>(reward.third)}});
    ShowCells();
    co_await engine::Wait::RealSeconds(0.55f + 0.6f / s);
    if (!FirebaseRemoteConfigMgr::DoubleChestReward) {
        SetActive(buttonClaim.get(), true);
    } else {
        SetActive(bonusRewardsBtn.get(), true);
        // With the video offer on, the plain claim follows one second after the bonus button;
        // without it, the claim button comes straight away.
        co_await engine::Wait::RealSeconds(1);
        SetActive(buttonClaim.get(), true);
    }
}

// Texts are set for hidden cells too. `SecondText` gives "x1" even for `None`, so it is the cell's
// visibility that tells whether there is a reward.
void StateOpenChest::ShowCells() {
    SetActive(coinCell.get(), true);
    if (coinText) coinText->SetText(std::to_string(reward.coins));
    SetActive(secondCell.get(), reward.second != ChestReward::Second::None);
    if (secondText) secondText->SetText(SecondText(reward.second));
    SetActive(thirdCell.get(), reward.third != ChestReward::Third::None);
    if (thirdText) thirdText->SetText(ThirdText(reward.third));
}

void StateOpenChest::OnClaimClick() {
    if (claimed) return;
    // Set before the grant, so a repeated click, or a video that ends later, finds the chest
    // already claimed.
    claimed = true;
    currentMultiplier = 1;
    RewardUser(1, false);
    ProceedClaimAnimations(1);
}

// Does not set `claimed` when the video starts: if it is unavailable or broken off, the player can
// still claim normally or try again.
void StateOpenChest::OnBonusRewardsClick() {
    if (claimed) return;
    engine::Ref<StateOpenChest> self(this);
    services::AdsManager::ShowRewardedVideo(
        IsStarChest ? "rv_double_star_chest_reward" : "rv_double_level_chest_reward", [self](bool rewarded) {
            if (!self) return;
            if (!rewarded) {
                FloatingMessage::Show("Ads not available. Please try again later");
                return;
            }
            // Checked a second time because the result comes later, and the plain claim may have
            // been pressed in the meantime.
            if (self->claimed) return;
            self->claimed = true;
            self->currentMultiplier = 2;
            self->RewardUser(2, true);
            self->ProceedClaimAnimations(2);
        });
}

// Grants the roll m times, ends the chest's ready state and saves. Coins are multiplied in one
// call while the extras are granted in a loop: 80 coins with an unlimited heart and m = 2 give 160
// coins and twice 15 minutes. It does not check `claimed` itself, so a caller must have set that
// flag first.
void StateOpenChest::RewardUser(int m, bool fromAds) {
    const auto source = IsStarChest ? EventTracking::ItemIDSource::ChestStar : EventTracking::ItemIDSource::ChestLevel;
    GameData::IncreaseCoin(m * reward.coins);
    for (int i = 0; i < m; ++i) {
        AnimateResource one;
        switch (reward.second) {
            case ChestReward::Second::Compass:
                GameData::ModifyCompass(1);
                one.Compass = 1;
                break;
            case ChestReward::Second::Lightning:
                GameData::IncreaseLightning(1);
                one.Lightning = 1;
                break;
            case ChestReward::Second::Growth:
                GameData::ModifyGrowth(1);
                one.Growth = 1;
                break;
            case ChestReward::Second::Shield:
                GameData::ModifyShield(1);
                one.Shield = 1;
                break;
            case ChestReward::Second::None:
                break;
        }
        AnimateResource three;
        switch (reward.third) {
            case ChestReward::Third::ExtraTimeMinutes:
                MinuteBoosterData::IncreaseBoosterMinute("extraTimeMinute", 10);
                three.ExtraTimeMinute = 10;
                break;
            case ChestReward::Third::LightningMinutes:
                MinuteBoosterData::IncreaseBoosterMinute("lightningMinute", 10);
                three.LightningMinute = 10;
                break;
            case ChestReward::Third::Freeze:
                GameData::ModifyFreeze(1);
                three.Freeze = 1;
                break;
            case ChestReward::Third::Magnet:
                GameData::ModifyMagnet(1);
                three.Magnet = 1;
                break;
            case ChestReward::Third::UnlimitedHeart:
                // Granted with the claim, in its commit: the counter's animation only shows it.
                Heart::IncreaseUnlimitHeartTime(engine::TimeSpan::FromMinutes(15));
                three.HeartMinute = 15;
                break;
            case ChestReward::Third::None:
                break;
        }
        // `None` leaves the record at its defaults, and no event is sent for it. With m = 2 each
        // extra is reported twice, one grant per event.
        if (!one.IsDefault()) EventTracking::ResourceChangeTracking::TrackSourceClaim(one, source);
        if (!three.IsDefault()) EventTracking::ResourceChangeTracking::TrackSourceClaim(three, source);
    }
    auto* home = StateHome::instance();
    // The ready flag is cleared before the home button hears of the claim. Without a home screen
    // the flag still changes and only the button's update is left out.
    if (IsStarChest) {
        GameData::SetStarChestAvailable(false);
        if (home && home->starChest) home->starChest->OnClaim();
    } else {
        GameData::SetLevelChestAvailable(false);
        if (home && home->levelChest) home->levelChest->OnClaim();
    }
    // The roll belongs to this one chest; if it stayed, the next chest of the same kind would show
    // the same contents again.
    engine::Prefs::DeleteKey(RollKey(IsStarChest));
    engine::Prefs::Save();  // the rewards, the claimed chest and its spent roll together
    TrackingManager::TrackEvent(IsStarChest ? "ClaimStarChest" : "ClaimLevelChest");
    AnimateResource coins;
    coins.Coin = m * reward.coins;
    if (fromAds)
        EventTracking::ResourceChangeTracking::TrackSourceAds(coins, source);
    else
        EventTracking::ResourceChangeTracking::TrackSourceClaim(coins, source);
    engine::GameTrace::Emit("chest_claimed",
                            {{"star", IsStarChest},
                             {"multiplier", m},
                             {"coins", m * reward.coins},
                             {"heartMinutes", reward.third == ChestReward::Third::UnlimitedHeart ? 15 * m : 0}});
}

// Plays what follows a grant; the rewards are already saved, so an interruption from here on loses
// only the show. Both buttons go first, then the coin count and the closing are scheduled.
void StateOpenChest::ProceedClaimAnimations(int /*m*/) {
    SetActive(buttonClaim.get(), false);
    SetActive(bonusRewardsBtn.get(), false);
    ForceKillSoundShine();
    const int coins = reward.coins;
    if (coins > 0)
        engine::Tweens::DelayedCall(
            kCoinCountDelay,
            [coins] {
                // Works on a copy of the amount and not on the popup, which has normally been
                // closed by then.
                if (auto* fly = ResourcesAnimationController::Instance()) fly->AnimChangeCoinNumber(coins, 1, nullptr);
            },
            true);
    const bool wasLevelChest = !IsStarChest;
    engine::Ref<StateOpenChest> self(this);
    if (wasLevelChest) {
        auto* home = StateHome::instance();
        // The block is released by the star chest's plus animation when that chest is not ready, else by the star
        // chest's opening; a ready star chest that no queued opening follows (a chest pressed by hand) would keep
        // every touch blocked, so no block is raised then.
        const bool starOpeningFollows = home && home->isPlaying_StarChestOpenReward;
        // A star chest that is not ready gives a block; a ready one gives it only when its queued
        // opening is due, and that opening lifts it in `C_Open`.
        const bool block = home && home->starChest && (!GameData::GetStarChestAvailability() || starOpeningFollows);
        if (block) {
            // There is a single owner slot. Overwriting it while a block is up would lose the
            // older owner, and its shield request could no longer be withdrawn.
            ReleaseBlock();  // one block at a time
            if (auto* shield = ScreenShield::I()) shield->EnableShield(gameObject());
            BlockOwner() = gameObject();
            BlockHeld() = true;
        }
        // Started after the block is up, because this animation may be what releases it.
        if (home && home->starChest) home->starChest->Animate();
    }
    // Moved out of the member, so it runs once at most and survives inside the delayed call even
    // if the popup is destroyed first.
    auto callback = std::move(callback_);
    callback_ = nullptr;
    engine::Tweens::DelayedCall(
        kClaimToCallback,
        [self, callback] {
            if (self)
                if (auto* popups = PopupManager::I()) popups->ClosePopup(PopupID::OpenChest, true);
            // Cleared before the completion runs: that may start the next opening, whose own flag
            // must not be overwritten afterwards.
            isAnimOpenChest = false;
            if (callback) callback();
        },
        true);
}

// ---- chest details ----

void StateChestDetails::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    ReadGamePopupFields(go->AddComponent<StateChestDetails>(), fields, ctx);
}

void StateChestDetails::Awake() {
    title = FindPart<engine::Text>(this, "Panel/Title");
    levelDes = FindPart<engine::Text>(this, "Panel/LevelDes");
    starDes = FindPart<engine::GameObject>(this, "Panel/StarDes");
    progress = FindPart<engine::GameObject>(this, "Panel/Progress");
    progressFill = FindPart<engine::Image>(this, "Panel/Progress/Fill");
    progressTxt = FindPart<engine::Text>(this, "Panel/Progress/Text");
    engine::Ref<StateChestDetails> self(this);
    if (auto* close = FindPart<engine::Button>(this, "Panel/buttonClose"))
        close->onClick.AddListener([self] {
            if (self) self->OnCloseClicked();
        });
    if (auto* go = FindPart<engine::Button>(this, "Panel/Buttons/Continue"))
        go->onClick.AddListener([self] {
            if (self) self->OnContinueClicked();
        });
}

void StateChestDetails::OnEnter(bool isAnim, bool /*isSlide*/) {
    GamePopup::OnEnter(isAnim, false);
    Check();
}

// Shows one of two layouts by `isLevelChest`, which the opener must set before entry. A level
// chest names the level to reach, its next reward number times the levels per chest; a star chest
// shows a bar and a count.
void StateChestDetails::Check() {
    if (title) title->SetText(isLevelChest ? "Level Chest" : "Star Chest");
    if (levelDes) levelDes->gameObject()->SetActive(isLevelChest);
    if (starDes) starDes->SetActive(!isLevelChest);
    if (progress) progress->SetActive(!isLevelChest);
    if (isLevelChest) {
        if (levelDes)
            levelDes->SetText("Reach <color=#FF6B6B>Level " +
                              std::to_string(GameData::GetLevelChestRewardNext() * ChestTuning::kLevelsPerChest) +
                              "</color>\nto open!");
        return;
    }
    const int S = GameData::GetStarChestProgress();
    // Maps progress onto part of the bar: no stars fill 0.061, half the stars 0.5 and all of them
    // 0.939. The cast comes before the division, as whole numbers would give 0 until the chest is
    // full.
    SetFillAmount(static_cast<float>(S) / ChestTuning::kStarsPerChest * 0.878f + 0.061f);
    if (progressTxt) progressTxt->SetText(std::to_string(S) + "/" + std::to_string(ChestTuning::kStarsPerChest));
}

void StateChestDetails::SetFillAmount(float fillAmount) {
    if (progressFill) progressFill->SetFillAmount(fillAmount);
}

void StateChestDetails::OnCloseClicked() {
    if (auto* popups = PopupManager::I()) popups->ClosePopup(id);
}

// Closes the details and goes on towards play. Without a heart and without unlimited time the
// lives popup comes next; otherwise the bonus level's welcome when enough levels have been counted
// for it, else the booster choice.
void StateChestDetails::OnContinueClicked() {
    auto* popups = PopupManager::I();
    if (!popups) return;
    popups->ClosePopup(id);
    PopupID next = PopupID::Lives;
    if (Heart::GetHeart() > 0 || Heart::isUnlimitHeartTime())
        next = BonusLevelConfig::Enabled() && GameData::GetBonusLevelIndices() >= BonusLevelConfig::MasterPerBonus()
                   ? PopupID::BonusLevelWelcome
                   : PopupID::PreBooster;
    popups->LoadPopup(next);
}

}  // namespace game
