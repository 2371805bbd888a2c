#pragma once
// A sandlow-backend process for the server tests, and the frame pumping that waits for its answers.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/task.h"

namespace backend_test {

// The program: SANDLOW_BACKEND_BIN, else build/apps/sandlow-backend beside this test's build/tests folder.
std::string BackendBin();
std::string TempDir(const std::string& name);

// One sandlow-backend process on a free loopback port; it also stops by itself after a minute. Its log is
// `dir`/server.log; `extra` are more command-line options.
class ServerProcess {
  public:
    ServerProcess(const std::string& dir, const std::string& pg, std::vector<std::string> extra = {},
                  std::vector<std::string> env = {});
    ~ServerProcess() { Kill(15); }
    // Sends `sig` and waits for the end: the wait status (-1 when it was not running).
    int Kill(int sig);
    int port() const { return port_; }
    std::string Log() const;

  private:
    std::string dir_;
    pid_t pid_ = 0;
    int port_ = 0;
};

// Runs frames until the task completes (bounded: ten seconds).
template <typename T>
T Await(const engine::Task<T>& task) {
    for (int i = 0; i < 10000 && !task.IsCompleted(); ++i) {
        engine::Engine::Tick(0.016f);
        if (!task.IsCompleted()) usleep(1000);
    }
    EXPECT_TRUE(task.IsCompleted());
    return task.IsCompleted() ? task.Result() : T{};
}

template <typename F>
bool PumpUntil(F done, int millis = 10000) {
    for (int i = 0; i < millis / 2 && !done(); ++i) {
        engine::Engine::Tick(0.016f);
        usleep(2000);
    }
    return done();
}

}  // namespace backend_test
