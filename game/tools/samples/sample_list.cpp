// The table of sample scenes. A new sample is one builder in a file of its own and one line here.
#include "game/tools/samples/pass_demo.h"
#include "game/tools/samples/sample_registry.h"
#include "game/tools/samples/template_pages.h"

namespace game::samples {

// These builders are declared here instead of in a header, so each declaration must match its
// definition by hand. A definition with another parameter list would be a different overload and
// leave this one unresolved at link time.
void BuildChatSample(SampleContext&);         // social_samples.cpp
void BuildMailSample(SampleContext&);         // social_samples.cpp
void BuildTeamSample(SampleContext&);         // social_samples.cpp
void BuildLeaderboardSample(SampleContext&);  // social_samples.cpp
void BuildShellSample(SampleContext&);        // social_samples.cpp
void BuildLevelJsonSample(SampleContext&);    // level_json_sample.cpp

// RegisterSampleScene tests this list before it looks at the table, so a sample needs its name
// here as well as a row in BuiltSamples, spelled the same in both. A row alone is refused as
// unknown.
const std::vector<std::string>& KnownSampleNames() {
    static const std::vector<std::string> names = {"chat",  "mail",      "team",     "leaderboard",
                                                   "shell", "pass-demo", "template", "level-json"};
    return names;
}

// The table is built on the first call and never changes, so the pointers FindSample hands out
// stay valid.
const std::vector<SampleScene>& BuiltSamples() {
    static const std::vector<SampleScene> table = {
        {"chat", "the team chat over the document database, with help requests", &BuildChatSample},
        {"mail", "the mailbox", &BuildMailSample},
        {"team", "teams: create, list, apply, members", &BuildTeamSample},
        {"leaderboard", "scores, ranks and seasons", &BuildLeaderboardSample},
        {"shell", "the sign-in window and tabs over every social sample", &BuildShellSample},
        {"pass-demo", "the mission pass demo host", &BuildPassDemoSample},
        {"template", "the template's game-over page, scale animation and upgrade buttons", &BuildTemplateSample},
        {"level-json", "the level-design tool's check of a level's exchange form", &BuildLevelJsonSample},
    };
    return table;
}

}  // namespace game::samples
