#pragma once
// The developer's sample scenes: each a name (`sandlow --sample NAME`) and a function that builds the scene on the
// real services (the social client on the project's back end, embedded or a server as services.json says).
//
// Contract:
// - `KnownSampleNames` is every name the switch accepts; a known name without a builder in this program is refused
//   with a clear message, never an empty scene.
// - The sample scene ("Sample") holds a camera, the managers object with the social client, then what the builder
//   adds; the builder runs once per load of the scene.
// - Samples are developer tools: the program refuses `--sample` outside a developer run (see apps/sandlow).
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game::samples {

// What a builder gets: the scene's managers object, on which the social client is already placed.
struct SampleContext {
    engine::GameObject* managers = nullptr;
};

using SampleBuilder = void (*)(SampleContext&);

struct SampleScene {
    const char* name;
    const char* about;  // one line for the usage text
    SampleBuilder build;
};

// The build index of the sample scene.
inline constexpr int kSampleSceneIndex = 11;

// Every name the switch accepts, built into this program or not.
const std::vector<std::string>& KnownSampleNames();
// The samples this program builds, in the table's order (sample_list.cpp).
const std::vector<SampleScene>& BuiltSamples();
// The built sample of that name, or null.
const SampleScene* FindSample(const std::string& name);
// Registers the scene "Sample" for the named sample; false with `error` set when the name is unknown or not built.
bool RegisterSampleScene(const std::string& name, std::string& error);

}  // namespace game::samples
