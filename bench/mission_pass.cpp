// The mission pass's rules, headless: checking a 100-check-point ladder, building its model and running the progress
// rules on it (a fresh season's progress, pending wins moved through the ladder, the records written, the claim
// questions) at most 2 ms together (BM_LadderAndRules100); BM_LadderRead100 is the reading part alone.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "bench_report.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/prefs.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/features/missionpass/mission_pass_button.h"
#include "game/features/missionpass/mission_pass_facades.h"
#include "game/features/missionpass/mission_pass_game_event_data_manager.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/home/home_screens.h"
#include "game/home/state_home.h"
#include "game/startup/mission_pass_startup.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/screens.h"
#include "game/ui/widgets/widget_layouts.h"

using namespace MissionPass;

namespace {

// The built-in catalogue, as the adapter installs it.
class Catalogue : public IRewardTypeManager {
  public:
    RewardTypeManager m{RewardTypeManager::BuiltInList()};
    std::optional<std::string> GetRewardTypeString(const std::string& a) override { return m.GetRewardTypeString(a); }
    std::optional<RewardType> GetRewardType(const std::string& a) override { return m.GetRewardType(a); }
    std::optional<std::map<std::string, std::string>> GetRewardTypes() override { return m.GetRewardTypes(); }
    std::optional<std::string> GetSign(const std::string& a) override { return m.GetSign(a); }
};

std::string Ladder(int count) {
    nlohmann::json cps = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
        cps.push_back({{"checkpoint",
                        {{"missions", {"L," + std::to_string(i % 7 + 1)}},
                         {"free", {"C," + std::to_string(50 + i), "F,1"}},
                         {"vip", {"C," + std::to_string(100 + i)}}}}});
    return nlohmann::json{{"enable", true},
                          {"startDate", "2024-01-01"},
                          {"loop", {{"type", "month"}, {"value", 1}, {"delay", 0}}},
                          {"levelRequired", 5},
                          {"checkpoints", cps}}
        .dump();
}

const std::string& Text() {
    static const std::string text = Ladder(100);
    return text;
}

void BM_LadderRead100(benchmark::State& state) {
    MissionPassConfig::RewardListType = MissionPassEnums::RewardListType::Both;
    const MissionPassConfigData data;
    for (auto _ : state) {
        const bool ok = MissionPassConfig::VerifyConfig(Text());
        MissionPassCheckPointManager model(nlohmann::json::parse(Text()), data);
        benchmark::DoNotOptimize(ok && model.IsInitialized);
    }
}
BENCHMARK(BM_LadderRead100)->Unit(benchmark::kMillisecond);

void BM_LadderAndRules100(benchmark::State& state) {
    const MissionPassConfigData data;
    MissionPassEventConfig config;
    config.FromJson(nlohmann::json::parse(Text()));
    config.configData = Text();
    config.remoteConfigKey = "MissionPass";
    for (auto _ : state) {
        MissionPassGameEventDataManager::Reset();
        MissionPassGameEventDataManager::SetEventConfig(config);
        const bool ok = MissionPassConfig::VerifyConfig(Text());
        MissionPassGameEventDataManager::SetCheckPointManager(
            std::make_unique<MissionPassCheckPointManager>(nlohmann::json::parse(Text()), data));
        MissionPassCheckPointManager* model = MissionPassGameEventDataManager::CheckPointManager();
        model->InitDataCheckPoint(Text());
        MissionPassUserProgress* p = MissionPassGameEventDataManager::UserProgress();
        p->CountTempData(MissionType::Level, 200, "");
        int current = p->currentCheckPoint;
        model->GetTargetIndex(current);
        model->CheckAndSaveCheckPointsList();
        benchmark::DoNotOptimize(ok && MissionPassCheckPointManager::AnyClaimableReward(p, data) &&
                                 model->HasRewardToClaim());
    }
}
BENCHMARK(BM_LadderAndRules100)->Unit(benchmark::kMillisecond);

// The home idle frame (budget 1 ms) with the pass's button skin animating: light turning, red dot wobbling,
// badge bobbing.
void BM_HomeIdleFrameWithPass(benchmark::State& state) {
    using namespace engine;
    Engine::Reset();
    Log::SetStderr(false);
    game::RegisterScreenFramework();
    game::RegisterWidgetLayouts();
    game::RegisterHomeScreens();
    game::MissionPassStartup::RegisterScreens();
    game::GamePlayStateManager::ChangeGamePlayStateWithoutNotify(game::GamePlayState::Null);
    Prefs::SetInt("level", 4);
    game::LayoutBuilder::Build("Layouts/ScreenShield");
    GameObject* managers = GameObject::Create("Managers");
    managers->AddComponent<game::PopupManager>()->openLoadingOnStart = false;
    managers->AddComponent<game::StateManager>();
    GameObject* views = game::LayoutBuilder::Build("Layouts/MainViews");
    auto* home = game::LayoutContext::FindIn<game::StateHome>(views, "Views/HomeView");
    if (!home) {
        state.SkipWithError("no home view");
        return;
    }
    home->Init();
    home->SetVisible(true);
    home->OnEnter(true, false);
    GameObject* button = game::LayoutBuilder::Build("Layouts/MP_HomeButton", home->leftBtnsParentRect.get());
    GameObject* skin =
        game::LayoutBuilder::Build("Layouts/MP_ButtonReplaceable", button ? button->transform() : nullptr);
    if (!button || !skin) {
        state.SkipWithError("no pass button");
        return;
    }
    button->SetActive(true);
    auto* parts = skin->GetComponent<MissionPassButtonReplaceable>();
    StartLightTurn(parts->lightEffect.get());
    parts->rtRedDotButtonMissionPass->gameObject()->SetActive(true);
    PlayRedDotWobble(parts->rtRedDotButtonMissionPass.get());
    for (int i = 0; i < 600; ++i) Engine::Tick(1.0f / 60.0f);  // the home queue plays out
    for (auto _ : state) {
        Engine::Tick(1.0f / 60.0f);
        ui::UpdateCanvases();
    }
    Engine::Reset();
}
BENCHMARK(BM_HomeIdleFrameWithPass)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    std::string t = (std::filesystem::temp_directory_path() / "sandlow-bench-XXXXXX").string();
    engine::DataFolder::SetRoot(::mkdtemp(t.data()));
    static Catalogue catalogue;
    MissionPassRewardTypeManager::Init(&catalogue);
    return bench::RunAndReport(argc, argv, [](const bench::TimesReporter& r) {
        if (r.Has("BM_LadderAndRules100"))
            std::printf("mission pass, 100 check points: ladder read, model and progress rules %.3f ms (budget 2 ms)\n",
                        r.cpu.at("BM_LadderAndRules100"));
        if (r.Has("BM_HomeIdleFrameWithPass"))
            std::printf("home idle frame with the pass button animating %.3f ms (budget 1 ms)\n",
                        r.cpu.at("BM_HomeIdleFrameWithPass"));
    });
}
