#pragma once
// A benchmark's scratch folder (its data folder, its databases): a folder in the program's own data home, which is
// removed with what it holds when the program ends, so that runs leave nothing behind.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "tests/support/private_data_home.h"

namespace bench {

inline const std::string& ScratchFolder() {
    static const std::string path = [] {
        std::error_code ec;
        const std::string& home = testing_support::PrivateDataHome();
        std::string dir =
            home.empty()
                ? (std::filesystem::temp_directory_path(ec) / ("sandlow-bench-" + std::to_string(::getpid()))).string()
                : home + "/bench";
        if (home.empty()) std::fprintf(stderr, "bench: no data home of its own, scratch files go to %s\n", dir.c_str());
        std::filesystem::create_directories(dir, ec);
        return dir;
    }();
    return path;
}

}  // namespace bench
