// Linked into every benchmark: the process gets a data home of its own before main, so the game's saves and logs a
// benchmark writes neither reach the player's real data folder nor meet another benchmark's run beside it (CTest
// runs some side by side); it is removed at exit.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct PrivateDataHome {
    std::string path = (std::filesystem::temp_directory_path() / "sandlow-bench-home-XXXXXX").string();
    PrivateDataHome() {
        if (::mkdtemp(path.data())) {
            ::setenv("XDG_DATA_HOME", path.c_str(), 1);
        } else {
            std::perror("benchmark: no temporary data home");
            path.clear();
        }
    }
    ~PrivateDataHome() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

const PrivateDataHome home;

}  // namespace
