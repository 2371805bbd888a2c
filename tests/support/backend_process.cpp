/*
 * Starts the backend as a child process and learns its port through a file in the data directory.
 * The constructor blocks until a port appears or about five seconds pass, and the destructor ends
 * the child that pid_ names.
 */
#include "backend_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace testing_support {

namespace fs = std::filesystem;

std::string BackendProcess::Program() {
    if (const char* bin = std::getenv("SANDLOW_BACKEND_BIN")) return bin;
    std::error_code ec;
    // A test binary at /b/tests/t gives /b/apps/sandlow-backend.
    fs::path bin = fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "apps" / "sandlow-backend";
    return !ec && fs::exists(bin) ? bin.string() : "";
}

BackendProcess::BackendProcess(const std::string& dataDir) {
    std::string bin = Program();
    if (bin.empty()) return;
    std::string portFile = dataDir + "/port";
    // A port left by an earlier run would end the wait below at once, with the wrong number.
    fs::remove(portFile);
    std::vector<std::string> args = {bin, "--data-dir", dataDir, "--port", "0", "--port-file", portFile,
                                     "--max-seconds", "60",
                                     // The client tests win levels back to back; the pacing has its own tests.
                                     "--min-level-seconds", "0"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        execv(argv[0], argv.data());
        // Reached only if execv fails; _exit skips the exit handlers copied from the parent.
        _exit(127);
    }
    for (int i = 0; i < 500 && port_ <= 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream(portFile) >> port_;
    }
}

BackendProcess::~BackendProcess() {
    // kill with 0 or -1 would signal a whole group of processes.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    for (int i = 0; i < 500 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, WNOHANG);
}

}  // namespace testing_support
