#include "game/startup/shared_variables.h"

#include "engine/core/static_reset.h"

namespace game {
namespace {

struct State {
    std::shared_ptr<BoolVariable> stopLoad = std::make_shared<BoolVariable>();
    std::shared_ptr<FloatVariable> loadingPercent = std::make_shared<FloatVariable>();
};

State& S() {
    static State s;
    return s;
}

// Each test starts with fresh assets; the old ones stay valid for whoever still holds them.
engine::StaticReset g_reset([] { S() = State{}; });

}  // namespace

std::shared_ptr<BoolVariable> StartupVariables::StopLoad() { return S().stopLoad; }
std::shared_ptr<FloatVariable> StartupVariables::LoadingPercent() { return S().loadingPercent; }

}  // namespace game
