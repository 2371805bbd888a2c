#pragma once
// Runs a drawing test inside a virtual X display: the test re-runs itself under `xvfb-run -a` and passes when that
// run passes. Inside the display (SANDLOW_IN_XVFB set) the test body draws for real.
//
//   TEST(Screenshot, X) { SANDLOW_DRAW_IN_XVFB(); ...draw and check... }
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

// Where a drawing test stands.
enum class XvfbRun { Inside, Ran, Skipped };

// Inside the virtual display: Inside. Otherwise runs the current test there (failing this test when that run
// fails) and answers Ran, or Skipped with the reason in `why`.
inline XvfbRun RunInXvfb(std::string& why) {
    if (std::getenv("SANDLOW_IN_XVFB")) return XvfbRun::Inside;
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        why = "xvfb-run is not installed";
        return XvfbRun::Skipped;
    }
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string filter = std::string(info->test_suite_name()) + "." + info->name();
    char self[4096] = {};
    ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (n <= 0) {
        ADD_FAILURE() << "cannot find the test program";
        return XvfbRun::Ran;
    }
    std::string log = ::testing::TempDir() + "xvfb-" + filter + ".log";
    std::string cmd = "SANDLOW_IN_XVFB=1 xvfb-run -a -s '-screen 0 1280x1024x24' '" + std::string(self) +
                      "' --gtest_filter=" + filter + " >'" + log + "' 2>&1";
    int rc = std::system(cmd.c_str());
    std::stringstream text;
    {
        std::ifstream in(log);
        text << in.rdbuf();
    }
    // What the run printed goes into the failure's message; the file itself is not kept.
    std::remove(log.c_str());
    EXPECT_EQ(rc, 0) << text.str();
    if (rc == 0 && text.str().find("[  SKIPPED ]") != std::string::npos) {
        why = text.str();
        return XvfbRun::Skipped;
    }
    return XvfbRun::Ran;
}

}  // namespace testing_support

// First line of a drawing test: outside the virtual display it runs the test there and returns.
#define SANDLOW_DRAW_IN_XVFB()                            \
    do {                                                  \
        std::string xvfbWhy_;                             \
        switch (::testing_support::RunInXvfb(xvfbWhy_)) { \
            case ::testing_support::XvfbRun::Inside:      \
                break;                                    \
            case ::testing_support::XvfbRun::Skipped:     \
                GTEST_SKIP() << xvfbWhy_;                 \
            case ::testing_support::XvfbRun::Ran:         \
                return;                                   \
        }                                                 \
    } while (0)
