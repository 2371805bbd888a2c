#include "server_fixture.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace backend_test {

namespace fs = std::filesystem;

std::string BackendBin() {
    if (const char* bin = std::getenv("SANDLOW_BACKEND_BIN")) return bin;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    fs::path bin = self.parent_path().parent_path() / "apps" / "sandlow-backend";
    return !ec && fs::exists(bin) ? bin.string() : "";
}

namespace {

// The folders this run made (stores, logs, keys): removed after the last test when every test passed; a failed
// run keeps them for its servers' logs.
std::vector<std::string>& Made() {
    static std::vector<std::string> made;
    return made;
}

class RemoveMadeFolders : public ::testing::Environment {
  public:
    void TearDown() override {
        if (!::testing::UnitTest::GetInstance()->Passed()) return;
        std::error_code ec;
        for (const std::string& dir : Made()) fs::remove_all(dir, ec);
    }
};

[[maybe_unused]] ::testing::Environment* const kRemoveMadeFolders =
    ::testing::AddGlobalTestEnvironment(new RemoveMadeFolders);

}  // namespace

std::string TempDir(const std::string& name) {
    std::string dir =
        (fs::temp_directory_path() / ("sandlow_backend_" + name + "_" + std::to_string(getpid()))).string();
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (std::find(Made().begin(), Made().end(), dir) == Made().end()) Made().push_back(dir);
    return dir;
}

ServerProcess::ServerProcess(const std::string& dir, const std::string& pg, std::vector<std::string> extra,
                             std::vector<std::string> env)
    : dir_(dir) {
    std::string bin = BackendBin();
    if (bin.empty()) return;
    std::string portFile = dir + "/port";
    fs::remove(portFile);
    // Everything the child needs is made before fork: it only calls open, dup2 and execve.
    std::vector<std::string> args = {bin,      "--data-dir",    dir, "--port", "0", "--port-file",
                                     portFile, "--max-seconds", "60"};
    if (!pg.empty()) args.insert(args.end(), {"--store", "postgres", "--pg", pg});
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) envText.push_back(*e);
    envText.insert(envText.end(), env.begin(), env.end());
    std::vector<char*> envp;
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string logPath = dir + "/server.log";
    pid_ = fork();
    if (pid_ == 0) {
        int fd = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
        }
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    // A sanitized server on a busy machine can take a while to open its store and read its ranks.
    for (int i = 0; i < 3000 && port_ <= 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream(portFile) >> port_;
    }
}

int ServerProcess::Kill(int sig) {
    if (pid_ <= 0) return -1;
    kill(pid_, sig);
    // A server that does not stop within five seconds is killed.
    int status = -1;
    for (int i = 0; i < 500 && waitpid(pid_, &status, WNOHANG) == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (i == 499) {
            ADD_FAILURE() << "sandlow-backend did not stop";
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
    }
    pid_ = 0;
    return status;
}

std::string ServerProcess::Log() const {
    std::ifstream in(dir_ + "/server.log");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace backend_test
