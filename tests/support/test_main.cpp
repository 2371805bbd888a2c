// Every test binary's main: the process gets a data home of its own, so a test that writes saves without a
// `TempDataFolder` can neither see another test process's files (CTest runs them side by side) nor touch the
// player's real saves.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    std::string home = (std::filesystem::temp_directory_path() / "sandlow-test-home-XXXXXX").string();
    if (!::mkdtemp(home.data())) {
        std::perror("test main: no temporary data home");
        return 1;
    }
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
    return result;
}
