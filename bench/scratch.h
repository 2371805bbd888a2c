#pragma once
// A benchmark's scratch folder (its data folder, its databases): one per run, in the temporary folder, removed with
// what it holds when the program ends, so that runs leave nothing behind.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace bench {

inline const std::string& ScratchFolder() {
    struct Folder {
        std::string path;
        Folder() {
            std::error_code ec;
            std::string pattern = (std::filesystem::temp_directory_path(ec) / "sandlow-bench-XXXXXX").string();
            if (::mkdtemp(pattern.data())) {
                path = pattern;
                return;
            }
            // Without a fresh folder the run still needs one of its own.
            path =
                (std::filesystem::temp_directory_path(ec) / ("sandlow-bench-" + std::to_string(::getpid()))).string();
            std::fprintf(stderr, "bench: cannot make a fresh scratch folder, using %s\n", path.c_str());
            std::filesystem::create_directories(path, ec);
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    // Made before whatever keeps files in it is made, so it goes after that has closed them.
    static const Folder folder;
    return folder.path;
}

}  // namespace bench
