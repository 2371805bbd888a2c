#pragma once
// The game's side of the social layer:
// - what happens once the premium pass is bought: the pass frame unlocked until the season ends (the golden name
//   reads that unlock), the player's team told with the pass's team gift, and the frame worn 1.1 s later when the
//   player wears none;
// - the team-gift rows' texts ("M_P" the pass's gift; "Bronze", "Silver", "Gold" the shop's team offers);
// - floating reward icons for a list of gifts (a team gift claimed, mail), on the game's reward effect.
//
// Contract:
// - Floating rewards: a life gift while the lives are full (unless claim-all) or a negative coin amount ends the
//   whole call with nothing shown; "OTime" becomes "OTime1".."OTime4" by the running weekly challenge's object, and
//   is left out without one; a name without an icon is logged and left out, the others still float.
// - A team gift claimed: the back end records the claim and mails the gift (one per teammate and message); the
//   adapter floats what the table names for that gift from the claim button. A failed claim shows nothing.
// - Trace: "social_floating_reward" {"names", "count"} for each burst started.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "game/data/plx_gift_info.h"
#include "game/ui/rewards/floating_reward_effect.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class QuorrelSocialAdapter {
  public:
    static constexpr const char* GoldenNameExpiredTime = "goldenNameExpiredTime";
    static constexpr const char* missionPassFrameCode = "FrameMP";
    static constexpr const char* TeamOfferKey = "M_P";

    // `seasonEndUnixSeconds` 0 (the season has no end) or already past: nothing happens.
    // `purchaseId`: the pass's store transaction, with which the back end grants the golden name.
    static void HandleActiveMissionPass(int64_t seasonEndUnixSeconds, int64_t nowUnixSeconds,
                                        const std::string& purchaseId = "");
    // The pass frame unlocked until the season's end, and the back end asked for the golden name of that purchase.
    static bool OnPushMoreInfoDataToSocial(int64_t seasonEndUnixSeconds, int64_t nowUnixSeconds,
                                           const std::string& purchaseId);
    // The player's team told with the pass's team gift (the back end posts it once for that purchase).
    static void SendTeamOfferToTeamMember(const std::string& purchaseId);
    // Registers the runner of the golden-name claims the store holds until it has the purchase's record.
    static void RegisterGoldenNameClaim();
    // A pass bought by an earlier build, whose profile holds no running pass frame yet: the golden name is asked
    // again (once a run and purchase), then `markFirstPremiumClaimed` records the pass item as claimed. Only for an
    // active pass whose first premium reward is the pass item.
    struct PassState {
        bool isActivePass = false, firstPremiumIsPass = false;
        int64_t seasonEnd = 0, now = 0;
        std::string purchaseId;
    };
    static void ReCheckGoldenNameBoughtPassFromPreviousVersion(const PassState& pass,
                                                               const std::function<void()>& markFirstPremiumClaimed);
    // True while the own profile holds "FrameMP" with an end not yet passed.
    static bool HasRunningPassFrame();

    // ---- the home screen after a sign-in and a sync ----
    // Subscribes `TriggerChangeToHomeView` to the sign-in answers (once a run).
    static void Install();
    // A successful sign-in from display level 2 on, on the home screen: the home is entered again once no social
    // pop-up and no popup shows.
    static void TriggerChangeToHomeView(bool isSuccess);
    static inline bool _isLoggedIn = false;
    // Waits until `condition` holds and the home screen is idle (entered at least once, play button usable, no home
    // animation queued), then syncs the cloud save, runs `callback` and refreshes the home screen from the synced
    // data. Started by the caller on its own component, so it ends with it.
    static engine::Routine StartSyncDataWithSocialServer(std::function<bool()> condition,
                                                         std::function<void()> callback = nullptr);
    // The home screen is idle: the wait of `StartSyncDataWithSocialServer`.
    static bool IsHomeIdle();

    // ---- team-gift rows ----
    struct TeamOfferText {
        std::string description;
        int rewardCount = 50;
    };
    // "teamOffer_Gold" -> "Gold"; a name without the prefix stays as it is.
    static std::string OfferNameOf(const std::string& typeChat);
    // The row's text for an offer; `ownWithoutClaim`: the player's own message with no claim button.
    static TeamOfferText TeamOfferTextOf(const std::string& offerName, bool ownWithoutClaim);
    struct TeamOfferRow {
        std::string senderName, content;
    };
    // The sender line and the content (`contentTemplate` with "{description}" and "{rewardCount}") of a row.
    static TeamOfferRow TeamOfferRowTexts(const std::string& offerName, bool isYourMessage, bool isActiveBtnClaim,
                                          const std::string& senderName, const std::string& contentTemplate);
    // The gift a claim of that offer brings ("coin" or "HeartMinutes"); none for an unknown offer.
    static std::vector<PlxGiftInfo> TeamOfferGifts(const std::string& offerName);
    // A claim answered: floats the offer's gift from `claimButton` on success; false when nothing was shown.
    static bool OnShowRewardFloatWhenClaimTeamOffer(const std::string& offerName, bool isSuccess,
                                                    engine::Transform* claimButton);

    // ---- floating rewards ----
    struct FloatState {
        int hearts = 0, maxHearts = 5;
        // The running weekly challenge's object index; none while no challenge runs.
        std::optional<int> weeklyObjectIndex;
    };
    // The entries a burst shows (empty: nothing is shown); sprites looked up by `spriteOf` (null: unknown name).
    static std::vector<FloatingRewardData> FloatingEntries(
        std::vector<PlxGiftInfo> gifts, bool isClaimAll, const FloatState& state,
        const std::function<engine::SpritePtr(const std::string&)>& spriteOf);
    static void PlayFloatingRewardAnim(const std::vector<PlxGiftInfo>& giftList, engine::Transform* positionTrans,
                                       bool isOverlayUI, bool isUseInfinityIcon, bool isClaimAll, int AnimStyle);
    // Filled by start-up: the weekly challenge's object index while one runs. Unfilled: none runs.
    static inline std::function<std::optional<int>()> WeeklyObjectIndex;
};

}  // namespace game
