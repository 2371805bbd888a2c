#pragma once
// The back end as an HTTP server (sandlow-backend): POST /v1/<operation> with a JSON request (the identity token in
// "Authorization: Bearer"), answered with BackendCore's JSON; GET /v1/listen?q=<query JSON> streams the live query
// as server-sent events ("data: <answer>" after every change, a ": keep-alive" comment every second). With a
// certificate and key in its options it speaks HTTPS (TLS 1.2 or later) instead.
//
// Contract:
// - One event loop (on `ioThreads` threads) serves every connection; a live query's stream moves to a loop of its
//   own (as many threads) so that a crowd's sends never delay a request's answer (over TLS it stays). Requests run
//   on the loop's threads (`workers` more than `ioThreads`: the thread that read a request runs it while fewer than
//   `workers` do) or, past that, in the queue of as many workers, so a slow client, a stream or a password check
//   (on a pool of its own) never holds another request. Sockets set TCP_NODELAY; connections stay open
//   between requests (keep-alive).
// - A request must arrive whole (header and body) within `requestDeadline` of its first byte, or the connection is
//   closed; an idle connection is closed after `idleTimeout`. Bodies over 2 MiB answer 413 unread; bad JSON answers
//   400 with code "invalid-argument". Every answer carries a "Date" header (IMF-fixdate).
// - Connections are bounded per address (past it a new one is closed at once) and overall; a connection that sends
//   nothing is closed after `firstRequestTimeout`. When the process runs out of descriptors the accept loop pauses
//   (100 ms) instead of spinning. Sign-ups are bounded per address (429, code "too-many-requests", "Retry-After").
// - Streams are bounded per account (signed-out callers per address), per address and overall; a stream over a
//   bound is refused with 429 and code "resource-exhausted". A stream whose identity token expires ends with an
//   "unauthenticated" event; a stream whose reader falls behind is closed (the client reconnects and reads the current
//   answer).
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace services::backend {

class BackendCore;

struct ServerOptions {
    std::string bind = "127.0.0.1";
    int port = 8787;  // 0: any free port
    int workers = 4;
    int ioThreads = 2;  // threads of the event loop (each connection keeps to one at a time)
    // Password checks and hashes (Argon2id, tens of milliseconds) run on a pool of their own; past `maxQueuedHashes`
    // waiting ones a new one is refused (429, "too-many-requests"), so a storm of sign-ins waits on itself.
    int hashWorkers = 2;
    int maxQueuedHashes = 64;
    int maxConnections = 20000;
    int maxConnectionsPerAddress = 4096;
    int maxStreams = 10000;
    int maxStreamsPerAccount = 16;
    int maxStreamsPerAddress = 2500;
    // New accounts (anonymous or e-mail) one address may make: a burst of this many, then as many a minute.
    int signupsPerAddress = 30;
    std::chrono::milliseconds requestDeadline{10000};
    std::chrono::milliseconds idleTimeout{60000};
    std::chrono::milliseconds firstRequestTimeout{10000};  // a connection that has sent nothing yet
    std::chrono::milliseconds keepAlivePing{1000};
    // The fronts (proxies) whose "X-Forwarded-For" names the client: from these peers a request's address is the
    // header's last entry (the one the front added); from any other peer the header is ignored.
    std::vector<std::string> trustedFronts;
    // TLS: the certificate chain and private key (PEM files); both empty: plain HTTP. sandlow-backend requires them
    // when it listens beyond loopback.
    std::string tlsCertificate;
    std::string tlsKey;
};

class BackendServer {
  public:
    explicit BackendServer(std::shared_ptr<BackendCore> core);
    ~BackendServer();
    // Binds; answers the port, or -1 when it cannot bind.
    int Bind(const ServerOptions& options);
    // Serves until `Stop` (blocks).
    void Serve();
    // Safe from any thread and from a signal handler: it only sets a flag that the loop looks at every 50 ms.
    void Stop();

    struct Impl;  // the loop's state, shared with its connections

  private:
    std::unique_ptr<Impl> impl_;
};

// "Sun, 06 Nov 1994 08:49:37 GMT" for a Unix time in seconds.
std::string HttpDate(int64_t unixSeconds);

}  // namespace services::backend
