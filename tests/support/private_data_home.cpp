// Linked into every test and benchmark program: the process gets a data home of its own before main, so the saves
// and logs a test or benchmark writes (without a `TempDataFolder`) neither reach the player's real data folder nor
// meet another program's run beside it (CTest runs them side by side). The process that made it removes it at exit;
// a child forked by a test leaves it to its parent.
#include "private_data_home.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct PrivateDataHome {
    std::string path = (std::filesystem::temp_directory_path() / "sandlow-data-home-XXXXXX").string();
    pid_t owner = ::getpid();
    PrivateDataHome() {
        if (::mkdtemp(path.data())) {
            ::setenv("XDG_DATA_HOME", path.c_str(), 1);
        } else {
            std::perror("no temporary data home");
            path.clear();
        }
    }
    ~PrivateDataHome() {
        std::error_code ec;
        if (!path.empty() && ::getpid() == owner) std::filesystem::remove_all(path, ec);
    }
};

const PrivateDataHome home;

}  // namespace

const std::string& testing_support::PrivateDataHome() { return home.path; }
