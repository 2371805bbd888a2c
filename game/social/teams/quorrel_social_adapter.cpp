#include "game/social/teams/quorrel_social_adapter.h"

#include <string>

#include "engine/core/log.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/tweens.h"
#include "game/social/profile/social_profile_manager.h"
#include "game/social/teams/social_guild_manager.h"

namespace game {

void QuorrelSocialAdapter::HandleActiveMissionPass(int64_t seasonEnd, int64_t now) {
    if (seasonEnd <= 0 || seasonEnd <= now) {
        engine::Log::Warning("QuorrelSocialAdapter: the pass's season has no end ahead, no frame unlocked");
        return;
    }
    const double hours = static_cast<double>(seasonEnd - now) / 3600.0;
    Plexa::SocialProfileManager::UnlockFrame(missionPassFrameCode, hours, false);
    engine::GameTrace::Emit("mission_pass_frame", {{"code", missionPassFrameCode}, {GoldenNameExpiredTime, seasonEnd}});
    if (Plexa::SocialGuildManager* guild = Plexa::SocialGuildManager::instance())
        guild->SendTeamOfferMessage(TeamOfferKey);
    // A player who already wears another frame keeps it.
    if (Plexa::SocialProfileManager::GetFrameCode(Plexa::SocialProfileManager::Profile()) != "default") return;
    engine::Tweens::DelayedCall(1.1f, [] {
        Plexa::SocialProfileManager::UpdateProfile({{"frame", std::string(missionPassFrameCode)}}, [](bool ok) {
            engine::Log::Info(std::string("QuorrelSocialAdapter: pass frame ") + (ok ? "worn" : "not saved"));
        });
    });
}

}  // namespace game
