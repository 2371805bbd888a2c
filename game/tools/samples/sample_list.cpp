// The table of sample scenes. A new sample is one builder in a file of its own and one line here.
#include "game/tools/samples/pass_demo.h"
#include "game/tools/samples/sample_registry.h"

namespace game::samples {

const std::vector<std::string>& KnownSampleNames() {
    static const std::vector<std::string> names = {"chat",  "mail",      "team",    "leaderboard",
                                                   "shell", "pass-demo", "template"};
    return names;
}

const std::vector<SampleScene>& BuiltSamples() {
    static const std::vector<SampleScene> table = {
        {"pass-demo", "the mission pass demo host", &BuildPassDemoSample},
    };
    return table;
}

}  // namespace game::samples
