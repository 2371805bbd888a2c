// The "level-json" sample: the level-design tool's check of the exchange form (`E2DTest`) on the first level of the
// built-in level database, when the scene starts.
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "game/gameplay/level/level_database.h"
#include "game/tools/leveldesign/e2d_components.h"
#include "game/tools/samples/sample_registry.h"

namespace game::samples {

void BuildLevelJsonSample(SampleContext&) {
    auto db = engine::Resources::Load<LevelDatabase>("GameAssets/LevelDatabase");
    engine::GameObject* go = engine::GameObject::Create("E2DTest");
    go->SetActive(false);
    auto* check = go->AddComponent<leveldesign::E2DTest>();
    if (db && !db->levels.empty())
        check->levelSample = db->levels.front();
    else
        engine::Log::Warning("level-json sample: no built-in level; the check runs on an empty level");
    go->SetActive(true);
}

}  // namespace game::samples
