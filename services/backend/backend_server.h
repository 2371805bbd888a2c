#pragma once
// The back end as an HTTP server (sandlow-backend): POST /v1/<operation> with a JSON request (the identity token in
// "Authorization: Bearer"), answered with BackendCore's JSON; GET /v1/listen?q=<query JSON> streams the live query
// as server-sent events ("data: <answer>" after every change, a ": keep-alive" comment every second).
// Bodies over 2 MiB are refused before they are read; bad JSON answers 400 with code "invalid-argument".
#include <memory>
#include <string>

namespace services::backend {

class BackendCore;

struct ServerOptions {
    std::string bind = "127.0.0.1";
    int port = 8787;  // 0: any free port
};

class BackendServer {
  public:
    explicit BackendServer(std::shared_ptr<BackendCore> core);
    ~BackendServer();
    // Binds; answers the port, or -1 when it cannot bind.
    int Bind(const ServerOptions& options);
    // Serves until `Stop` (blocks).
    void Serve();
    void Stop();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace services::backend
