#include "game/social/profile/gpx_profile_manager.h"

#include "engine/core/static_reset.h"

namespace {
struct ProfileManagerState {
    engine::Event<> firstTryWin, threeStarsWin, winLevel;
};
ProfileManagerState& S() {
    static ProfileManagerState s;
    return s;
}
engine::StaticReset g_reset([] { S() = ProfileManagerState{}; });
}  // namespace

engine::Event<>& GPX_ProfileManager::FirstTryWinTrigger() { return S().firstTryWin; }
engine::Event<>& GPX_ProfileManager::OnThreeStarsWinTrigger() { return S().threeStarsWin; }
engine::Event<>& GPX_ProfileManager::OnWinLevelTrigger() { return S().winLevel; }
