/*
 * Turns a sample's name into a scene that can be loaded. The name is checked against the known
 * names, then looked up in the table, and its builder is wrapped in a callback registered with the
 * scene manager. Registration itself creates no objects; the callback does.
 */
#include "game/tools/samples/sample_registry.h"

#include <algorithm>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/scene/camera.h"
#include "game/social/client/client_managers.h"

namespace game::samples {

const SampleScene* FindSample(const std::string& name) {
    for (const SampleScene& s : BuiltSamples())
        if (name == s.name) return &s;
    return nullptr;
}

bool RegisterSampleScene(const std::string& name, std::string& error) {
    const auto& known = KnownSampleNames();
    if (std::find(known.begin(), known.end(), name) == known.end()) {
        std::string list;
        // The separator is skipped only while the list is empty, giving "chat|mail|team" with no
        // bar at either end.
        for (const std::string& n : known) list += (list.empty() ? "" : "|") + n;
        error = "unknown sample '" + name + "' (samples: " + list + ")";
        return false;
    }
    const SampleScene* sample = FindSample(name);
    if (!sample) {
        error = "the sample '" + name + "' is not built into this program";
        return false;
    }
    const SampleBuilder build = sample->build;
    const std::string sampleName = sample->name;
    engine::SceneManager::Register(kSampleSceneIndex, "Sample", [build, sampleName] {
        engine::GameObject* cameraGo = engine::GameObject::Create("Main Camera");
        cameraGo->tag = "MainCamera";
        cameraGo->AddComponent<engine::Camera>()->backgroundColor = engine::Color(0.12f, 0.14f, 0.2f);
        // The context lives only as long as this callback, so a builder must copy the managers
        // pointer instead of keeping the reference.
        SampleContext ctx;
        ctx.managers = engine::GameObject::Create("SampleManagers");
        Plexa::PlaceClientManagers(ctx.managers);
        engine::Log::Info("Sample: " + sampleName);
        build(ctx);
    });
    return true;
}

}  // namespace game::samples
