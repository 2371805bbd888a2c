/*
 * Turns a bought pass, a claimed team gift or a list of gifts into social-layer calls and
 * on-screen rewards. A pass purchase unlocks the frame first, then hands the store two claims that
 * wait for the purchase's record; the golden-name claim comes back through the runner registered
 * here and goes on to a cloud function. Team-gift rows take their wording and amounts from tables
 * keyed by offer name. Claimed gifts pass through FloatingEntries, which filters and renames them
 * and finds their icons, before the reward effect plays them.
 */
#include "game/social/teams/quorrel_social_adapter.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/tweens.h"
#include "engine/ui/sprite.h"
#include "game/core/services/local_resource_manager.h"
#include "game/data/heart.h"
#include "game/shop/iap_manager.h"
#include "game/social/client/cloud_function_manager.h"
#include "game/social/profile/social_profile_manager.h"
#include "game/social/teams/social_guild_manager.h"

namespace game {

void QuorrelSocialAdapter::HandleActiveMissionPass(int64_t seasonEnd, int64_t now, const std::string& purchaseId) {
    // False means the season's end does not lie ahead, and then the team gift and the worn frame
    // are skipped along with the unlock.
    if (!OnPushMoreInfoDataToSocial(seasonEnd, now, purchaseId)) return;
    SendTeamOfferToTeamMember(purchaseId);
    // A player who already wears another frame keeps it.
    if (Plexa::SocialProfileManager::GetFrameCode(Plexa::SocialProfileManager::Profile()) != "default") return;
    engine::Tweens::DelayedCall(1.1f, [] {
        Plexa::SocialProfileManager::UpdateProfile({{"frame", std::string(missionPassFrameCode)}}, [](bool ok) {
            engine::Log::Info(std::string("QuorrelSocialAdapter: pass frame ") + (ok ? "worn" : "not saved"));
        });
    });
}

namespace {
// Keys look like "tx1|1700000000", the purchase id and the season's end, so the same purchase may
// ask again for another season.
std::set<std::string>& GoldenNamesAsked() {
    static std::set<std::string> asked;
    return asked;
}
engine::StaticReset resetGoldenNamesAsked{[] { GoldenNamesAsked().clear(); }};
}  // namespace

bool QuorrelSocialAdapter::OnPushMoreInfoDataToSocial(int64_t seasonEnd, int64_t now, const std::string& purchaseId) {
    if (seasonEnd <= 0 || seasonEnd <= now) {
        engine::Log::Warning("QuorrelSocialAdapter: the pass's season has no end ahead, no frame unlocked");
        return false;
    }
    // Dividing as double keeps part hours: 5400 seconds left give 1.5, where whole-number division
    // would unlock the frame for just 1 hour.
    const double hours = static_cast<double>(seasonEnd - now) / 3600.0;
    Plexa::SocialProfileManager::UnlockFrame(missionPassFrameCode, hours, false);
    // The golden name others see is the back end's: it grants the frame for the recorded pass purchase. Asked once
    // a run per purchase and season: the purchase and the pass button's re-check both come here, and a second call
    // within a second is refused as too fast.
    if (!purchaseId.empty() && GoldenNamesAsked().insert(purchaseId + "|" + std::to_string(seasonEnd)).second)
        TamselLibs::IAPManager::WhenRecorded(purchaseId, TamselLibs::IAPManager::kGoldenNameClaim,
                                             std::to_string(seasonEnd));
    engine::GameTrace::Emit("mission_pass_frame", {{"code", missionPassFrameCode}, {GoldenNameExpiredTime, seasonEnd}});
    return true;
}

// Nothing is asked for without a purchase id or while no guild manager exists. Unlike the golden
// name, repeated calls are not filtered here; posting once per purchase is left to the back end.
void QuorrelSocialAdapter::SendTeamOfferToTeamMember(const std::string& purchaseId) {
    // The back end posts the pass's team gift for the purchase it recorded: asked for once it holds the record.
    if (!purchaseId.empty() && Plexa::SocialGuildManager::instance())
        TamselLibs::IAPManager::WhenRecorded(purchaseId, TamselLibs::IAPManager::kTeamOfferClaim, TeamOfferKey);
}

// The args parsed here are the text OnPushMoreInfoDataToSocial hands to WhenRecorded, so the two
// must change together.
void QuorrelSocialAdapter::RegisterGoldenNameClaim() {
    TamselLibs::IAPManager::RegisterRecordedClaim(
        TamselLibs::IAPManager::kGoldenNameClaim,
        [](const std::string& purchaseId, const std::string& args, std::function<void(bool)> done) {
            Plexa::CloudFunctionManager* functions = Plexa::CloudFunctionManager::instance();
            // Without a function manager nothing can be sent, so the claim is answered false and
            // not reported as settled.
            if (!functions) return done(false);
            char* end = nullptr;
            const long long until = std::strtoll(args.c_str(), &end, 10);
            // strtoll stops at the first character it cannot use, so the whole text was a number
            // only if end rests on the terminator: "1700000000" passes, "17x" does not. Empty text
            // needs its own test, since end rests on the terminator there too.
            if (args.empty() || *end != '\0' || until <= 0) {
                engine::Log::Warning("QuorrelSocialAdapter: a golden-name claim without its end, dropped");
                // Answered true to finish the claim: the same text would fail the same way at each
                // new try.
                return done(true);
            }
            functions->Call("claimGoldenName",
                            engine::Value::Map{{"purchaseId", purchaseId}, {"until", static_cast<int64_t>(until)}},
                            nullptr, [done](const Plexa::CloudFunctionCallback& r) {
                                if (!r.Success)
                                    engine::Log::Warning("QuorrelSocialAdapter: the back end granted no golden name");
                                done(r.Success);
                            });
        });
}

// ---- team-gift rows ----

std::string QuorrelSocialAdapter::OfferNameOf(const std::string& typeChat) {
    // rfind with position 0 can match only at the very start, so this is a starts-with test that
    // does not search the rest of the string.
    static const std::string prefix = "teamOffer_";
    return typeChat.rfind(prefix, 0) == 0 ? typeChat.substr(prefix.size()) : typeChat;
}

QuorrelSocialAdapter::TeamOfferText QuorrelSocialAdapter::TeamOfferTextOf(const std::string& offerName,
                                                                          bool ownWithoutClaim) {
    struct Entry {
        const char* name;
        int count;
        const char* text;
        const char* ownText;
    };
    // The counts equal those in TeamOfferGifts (50, 15, 30 and 60). Change both together, or a row
    // promises another amount than the claim floats.
    static const Entry kTable[] = {{"M_P", 50, "got a Rizi Zezi!", "have activated a Rizi Zezi!"},
                                   {"Bronze", 15, "got a Bronze Team Gift!", "got a Bronze Team Gift!"},
                                   {"Silver", 30, "got a Silver Team Gift!", "got a Silver Team Gift!"},
                                   {"Gold", 60, "got a Gold Team Gift!", "got a Gold Team Gift!"}};
    for (const Entry& e : kTable)
        if (offerName == e.name) return {ownWithoutClaim ? e.ownText : e.text, e.count};
    // An unknown offer gets the pass gift's wording and count, so its row still reads as a
    // sentence, although TeamOfferGifts names no gift for it.
    return {ownWithoutClaim ? "have activated a Rizi Zezi!" : "got a Rizi Zezi!", 50};
}

QuorrelSocialAdapter::TeamOfferRow QuorrelSocialAdapter::TeamOfferRowTexts(const std::string& offerName,
                                                                           bool isYourMessage, bool isActiveBtnClaim,
                                                                           const std::string& senderName,
                                                                           const std::string& contentTemplate) {
    TeamOfferRow row;
    row.senderName = isYourMessage ? "You" : senderName;
    if (row.senderName.empty()) row.senderName = "Your teammate";
    // The player's own message switches to the own wording only once it has no claim button; with
    // the button active it reads like a teammate's.
    TeamOfferText t = TeamOfferTextOf(offerName, isYourMessage && !isActiveBtnClaim);
    // Placeholders are filled in the template only, never inside what was put in.
    std::string out;
    // The loop header has no step because each branch moves i itself: by 13, the length of either
    // placeholder, or by one copied character. With "Gold", "Take {rewardCount}" becomes "Take
    // 60". Near the end compare sees fewer than 13 characters and simply does not match.
    for (size_t i = 0; i < contentTemplate.size();) {
        if (contentTemplate.compare(i, 13, "{description}") == 0) {
            out += t.description;
            i += 13;
        } else if (contentTemplate.compare(i, 13, "{rewardCount}") == 0) {
            out += std::to_string(t.rewardCount);
            i += 13;
        } else {
            out += contentTemplate[i++];
        }
    }
    row.content = std::move(out);
    return row;
}

// The names returned must also be keys in RewardSprite's table, or FloatingEntries drops the gift
// and no burst plays.
std::vector<PlxGiftInfo> QuorrelSocialAdapter::TeamOfferGifts(const std::string& offerName) {
    if (offerName == "M_P") return {{"coin", 50}};
    if (offerName == "Bronze") return {{"HeartMinutes", 15}};
    if (offerName == "Silver") return {{"HeartMinutes", 30}};
    if (offerName == "Gold") return {{"HeartMinutes", 60}};
    return {};
}

bool QuorrelSocialAdapter::OnShowRewardFloatWhenClaimTeamOffer(const std::string& offerName, bool isSuccess,
                                                               engine::Transform* claimButton) {
    if (!isSuccess) return false;
    // The prefix is stripped here, so both "teamOffer_Gold" and "Gold" find the same gift.
    std::vector<PlxGiftInfo> gifts = TeamOfferGifts(OfferNameOf(offerName));
    if (gifts.empty()) return false;
    engine::GameTrace::Emit(
        "team_offer_claimed",
        {{"offer", OfferNameOf(offerName)}, {"gift", gifts[0].nameGift}, {"count", gifts[0].countGift}});
    // Claim-all is false, yet full lives do not stop a team gift: the rule in FloatingEntries
    // looks for "live" and "Heart", not "HeartMinutes".
    PlayFloatingRewardAnim(gifts, claimButton, false, false, false, 0);
    return true;
}

// ---- floating rewards ----

std::vector<FloatingRewardData> QuorrelSocialAdapter::FloatingEntries(
    std::vector<PlxGiftInfo> gifts, bool isClaimAll, const FloatState& state,
    const std::function<engine::SpritePtr(const std::string&)>& spriteOf) {
    std::vector<FloatingRewardData> out;
    for (PlxGiftInfo& gift : gifts) {
        // Returning an empty list also throws away entries collected so far: coins followed by a
        // "Heart" at 5 of 5 lives float nothing, not even the coins.
        if ((gift.nameGift == "live" || gift.nameGift == "Heart") && !isClaimAll && state.hearts >= state.maxHearts)
            return {};
        // Only a negative amount ends the call; a coin gift of 0 still floats.
        if ((gift.nameGift == "Coin" || gift.nameGift == "coin") && gift.countGift < 0) return {};
        if (gift.nameGift == "OTime") {
            if (!state.weeklyObjectIndex) continue;
            // The index counts from 0 and the names from 1, so 0 gives "OTime1" and 3 gives
            // "OTime4"; the clamp turns 7 into "OTime4" as well. The rename changes this
            // function's own copy of the list and must come before the icon lookup, which knows
            // only the numbered names.
            gift.nameGift = "OTime" + std::to_string(std::clamp(*state.weeklyObjectIndex + 1, 1, 4));
        }
        engine::SpritePtr sprite = spriteOf ? spriteOf(gift.nameGift) : nullptr;
        if (!sprite) {
            engine::Log::Error("Unknown reward: " + gift.nameGift + "!! Need Check!");
            continue;
        }
        // Both flags are read from the name after the rename and the match is case-sensitive:
        // "HeartMinutes" sets the first through "Minute", "OTime2" sets both, "coin" neither.
        out.push_back(
            {sprite, gift.countGift,
             gift.nameGift.find("Time") != std::string::npos || gift.nameGift.find("Minute") != std::string::npos,
             gift.nameGift.find("OTime") != std::string::npos, gift.nameGift});
    }
    return out;
}

namespace {

// The icon of each reward name the social layer hands out.
engine::SpritePtr RewardSprite(const std::string& name) {
    // Lookup is case-sensitive, which is why "coin" and "Coin" each need an entry. A new reward
    // name must be added here before it can float.
    static const std::map<std::string, std::string> kIcons = {{"coin", "Icon_Coin"},
                                                              {"Coin", "Icon_Coin"},
                                                              {"live", "Icon_Heart"},
                                                              {"Heart", "Icon_Heart"},
                                                              {"HeartMinutes", "Icon_Heart"},
                                                              {"heartTime", "Icon_Heart"},
                                                              {"magnet", "Booster_Magnet"},
                                                              {"Magnet", "Booster_Magnet"},
                                                              {"freeze", "Booster_Freeze"},
                                                              {"Freeze", "Booster_Freeze"},
                                                              {"extraTime", "Booster_ExtraTime"},
                                                              {"ExtraTime", "Booster_ExtraTime"},
                                                              {"ExtraTimeMinute", "Booster_ExtraTime"},
                                                              {"lightning", "Booster_Lightning"},
                                                              {"Lightning", "Booster_Lightning"},
                                                              {"LightningMinute", "Booster_Lightning"},
                                                              {"growth", "Booster_Growth"},
                                                              {"Growth", "Booster_Growth"},
                                                              {"compass", "Booster_Compass"},
                                                              {"Compass", "Booster_Compass"},
                                                              {"OTime1", "Icon_Star"},
                                                              {"OTime2", "Icon_Star"},
                                                              {"OTime3", "Icon_Star"},
                                                              {"OTime4", "Icon_Star"},
                                                              {"FrameGold", "Icon_Star"},
                                                              {"FrameSilver", "Icon_Star"},
                                                              {"FrameBronze", "Icon_Star"}};
    auto it = kIcons.find(name);
    // Null marks an unknown name and makes FloatingEntries leave the gift out. A known name whose
    // picture is missing gets an empty sprite below instead, which passes that check.
    if (it == kIcons.end()) return nullptr;
    engine::SpritePtr sprite = LocalResourceManager::GetSprite("uicommon", it->second);
    // An icon missing from the atlas still floats its amount on the template's picture.
    return sprite ? sprite : std::make_shared<engine::Sprite>();
}

}  // namespace

// The lives and the weekly challenge are read here and passed in as a FloatState, so
// FloatingEntries depends on its arguments alone.
void QuorrelSocialAdapter::PlayFloatingRewardAnim(const std::vector<PlxGiftInfo>& giftList,
                                                  engine::Transform* positionTrans, bool isOverlayUI,
                                                  bool isUseInfinityIcon, bool isClaimAll, int AnimStyle) {
    FloatState state;
    state.hearts = Heart::GetHeart();
    state.maxHearts = Heart::GetMaxHeartBaseOnMissionPassActivated();
    // Calling an empty std::function throws, hence the test; left unfilled, the index stays unset
    // and "OTime" gifts are skipped.
    if (WeeklyObjectIndex) state.weeklyObjectIndex = WeeklyObjectIndex();
    std::vector<FloatingRewardData> entries = FloatingEntries(giftList, isClaimAll, state, RewardSprite);
    if (entries.empty()) return;
    std::string names;
    // The names come from the filtered entries, so the trace shows them as floated, for example
    // "coin,OTime2".
    for (const auto& e : entries) names += (names.empty() ? "" : ",") + e.nameGift;
    engine::GameTrace::Emit("social_floating_reward", {{"names", names}, {"count", static_cast<int>(entries.size())}});
    if (auto* fly = FloatingRewardEffectController::I())
        fly->PlayAnimation(entries, positionTrans, isOverlayUI, isUseInfinityIcon, nullptr, 0, AnimStyle, 1);
    else
        engine::Log::Warning("QuorrelSocialAdapter: no reward effect in the scene; the burst is not drawn");
}

}  // namespace game
