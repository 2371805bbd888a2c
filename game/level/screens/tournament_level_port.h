#pragma once
// What the level screens read of the tournament and ask of it: the win popup's auto-join decision and the loss
// popups' multiplier warning. Start-up installs the tournament's answer; the default says "no tournament" and logs
// once.
#include <memory>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"

namespace engine {
class Transform;
}

namespace game {

class TournamentLevelPort {
  public:
    virtual ~TournamentLevelPort() = default;
    // The chosen season's unlock level; none while no season is chosen.
    virtual std::optional<int> LevelUnlock() {
        Warn();
        return std::nullopt;
    }
    virtual bool IsHasJoinRace() { return false; }
    // The current win-streak step (0 when none).
    virtual int GetWinStreakIndex() { return 0; }
    // Fills and shows the multiplier strip under `panel`; false when nothing shows.
    virtual bool ShowMultiplierLost(engine::Transform* /*panel*/) { return false; }

    static TournamentLevelPort& Get() {
        (void)&reset_;
        if (!installed_) installed_ = std::make_unique<TournamentLevelPort>();
        return *installed_;
    }
    // Replaces the port (null restores the default).
    static void Install(std::unique_ptr<TournamentLevelPort> port) { installed_ = std::move(port); }

  private:
    void Warn() {
        if (warned_) return;
        warned_ = true;
        engine::Log::Info("TournamentLevelPort: no tournament installed");
    }
    bool warned_ = false;
    static inline std::unique_ptr<TournamentLevelPort> installed_;
    static inline engine::StaticReset reset_{[] { installed_.reset(); }};
};

}  // namespace game
