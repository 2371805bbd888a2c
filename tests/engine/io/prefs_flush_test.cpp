/*
 * Checks that losing focus, pausing and quitting each write pending Prefs changes to disk. Each
 * case sets a key, fires its event, then resets the engine and opens the same path again, so the
 * value read back can only come from the file.
 */
#include <filesystem>

#include "engine/io/prefs.h"
#include "temp_folder.h"
#include "test_engine.h"

namespace engine {
namespace {

class PrefsFlushTest : public TestEngine {};

TEST_F(PrefsFlushTest, FocusLossPauseAndQuitMakeWritesDurable) {
    testing_support::TempFolder dir;
    std::string path = dir.path() + "/prefs.sqlite";
    struct Case {
        const char* what;
        std::function<void()> event;
    };
    Case cases[] = {{"focus loss", [] { Engine::SetFocus(false); }},
                    {"pause", [] { Engine::SetPause(true); }},
                    {"quit", [] { Engine::Quit(); }}};
    int n = 0;
    for (auto& c : cases) {
        Prefs::Open(path);
        // The value goes 1, 2, 3 over the cases, so one left in the file by an earlier case cannot
        // pass for the new one.
        Prefs::SetInt("k", ++n);
        EXPECT_GT(Prefs::PendingCount(), 0u) << c.what;
        c.event();
        EXPECT_EQ(Prefs::PendingCount(), 0u) << c.what;
        Engine::Reset();  // drops unsaved state: only what was flushed survives
        Prefs::Open(path);
        EXPECT_EQ(Prefs::GetInt("k", 0), n) << c.what;
        Engine::Reset();
    }
}

}  // namespace
}  // namespace engine
