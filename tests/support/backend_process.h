#pragma once
// A sandlow-backend process on a free loopback port for the game's client tests (SANDLOW_BACKEND_BIN, else
// build/apps/sandlow-backend beside the test binary's folder). It stops at destruction, or by itself after a minute.
#include <sys/types.h>

#include <string>

namespace testing_support {

class BackendProcess {
  public:
    explicit BackendProcess(const std::string& dataDir);
    ~BackendProcess();
    BackendProcess(const BackendProcess&) = delete;
    BackendProcess& operator=(const BackendProcess&) = delete;
    // The port it listens on; 0 when it is not running (no program found).
    int port() const { return port_; }
    static std::string Program();

  private:
    pid_t pid_ = 0;
    int port_ = 0;
};

}  // namespace testing_support
