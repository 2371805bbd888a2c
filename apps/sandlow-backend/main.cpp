// sandlow-backend: the back end as a server process that several game instances share.
//   sandlow-backend [--data-dir DIR] [--bind 127.0.0.1] [--port 8787] [--port-file FILE]
//                   [--store sqlite|postgres] [--pg CONNINFO] [--max-seconds N] [--workers N]
//                   [--token-seconds N] [--min-level-seconds N] [--request-deadline-ms N] [--streams-per-account N]
//                   [--max-streams N] [--streams-per-address N] [--connections-per-address N] [--signups-per-address N]
//                   [--first-request-ms N] [--io-threads N] [--hash-workers N] [--hash-queue N]
//                   [--quota-documents N] [--quota-bytes N] [--key-file FILE] [--trusted-front ADDR]...
//                   [--tls-cert FILE --tls-key FILE] [--plain-http]
// With --tls-cert and --tls-key (PEM) it speaks HTTPS; beyond loopback it refuses to start without them, unless
// --plain-http says a front speaks TLS for it.
// The store is DIR/backend.db (SQLite, WAL) unless --store postgres; the signing key is DIR/secret_key; the sign-in
// providers' public keys (provider id -> key) are DIR/provider_keys.json (no file: provider sign-in is off). The
// public key of the store's receipt check, which signs purchase records, comes from SANDLOW_BACKEND_STORE_KEY (none:
// no records).
// Several servers of one deployment share one PostgreSQL and one key file (--key-file: {"secret": S, "active": ID,
// "keys": {ID: KEY, ...}}, each at least 32 bytes): every server verifies the others' tokens, and commits reach the
// other servers' live queries through PostgreSQL's notifications. SIGINT/SIGTERM stop it; --max-seconds stops it by
// itself (tests).
// The operator's commands run on the same store and exit (services/backend/README.md, "Operator tool"):
//   sandlow-backend admin import FILE | export PATH [--collection C]... | restore-seasonal HISTORY_ID BOARD_ID
//                   | turn-season BOARD_ID HISTORY_ID   [--dry-run] [--data-dir DIR] [--store ..] [--pg ..]
#include <libpq-fe.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "services/backend/admin_tool.h"
#include "services/backend/backend_client.h"
#include "services/backend/backend_core.h"
#include "services/backend/backend_server.h"

namespace {

services::backend::BackendServer* g_server = nullptr;

void OnSignal(int) {
    if (g_server) g_server->Stop();
}

int Usage(const std::string& why) {
    std::fprintf(stderr,
                 "sandlow-backend: %s\nusage: sandlow-backend [--data-dir DIR] [--bind ADDR] [--port N] "
                 "[--port-file FILE] [--store sqlite|postgres] [--pg CONNINFO] [--max-seconds N] [--workers N] "
                 "[--key-file FILE] "
                 "[--token-seconds N] [--min-level-seconds N] [--request-deadline-ms N] [--streams-per-account N] "
                 "[--max-streams N] [--streams-per-address N] [--connections-per-address N] [--signups-per-address N] "
                 "[--first-request-ms N] [--io-threads N] [--hash-workers N] [--hash-queue N] "
                 "[--quota-documents N] [--quota-bytes N] [--trusted-front ADDR]... "
                 "[--tls-cert FILE --tls-key FILE] [--plain-http]\n",
                 why.c_str());
    return 2;
}

std::unique_ptr<services::backend::IDocumentStore> OpenStore(const std::string& store, const std::string& dataDir,
                                                             const std::string& pg) {
    using namespace services::backend;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    return store == "postgres" ? OpenPostgresStore(pg)
           : store == "sqlite" ? OpenSqliteStore(dataDir + "/backend.db")
                               : nullptr;
}

// Request workers on PostgreSQL: each holds a reader and a writer connection, and commits wait on the database's
// flush, so more of them than cores keep it busy (concurrent commits share one flush). Two connections per worker
// out of a third of the database's free connections (the rest for other servers and tools, a few for the notifier
// and the lease thread), between 4 and 64; 4 when the database cannot say.
int PostgresWorkers(const std::string& conninfo) {
    PGconn* c = PQconnectdb(conninfo.c_str());
    int workers = 4;
    if (PQstatus(c) == CONNECTION_OK) {
        PGresult* r = PQexec(c,
                             "SELECT current_setting('max_connections')::int"
                             " - current_setting('superuser_reserved_connections')::int"
                             " - (SELECT count(*) FROM pg_stat_activity)::int");
        if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1) {
            const int free = std::atoi(PQgetvalue(r, 0, 0));
            const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
            workers = std::clamp(std::min(4 * cores, (free / 3 - 4) / 2), 4, 64);
        }
        PQclear(r);
    }
    PQfinish(c);
    return workers;
}

int64_t NowNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int AdminUsage(const std::string& why) {
    std::fprintf(
        stderr,
        "sandlow-backend admin: %s\nusage: sandlow-backend admin import FILE | export PATH [--collection C]... "
        "| restore-seasonal HISTORY_ID BOARD_ID | turn-season BOARD_ID HISTORY_ID | key-pair FILE  [--dry-run] "
        "[--data-dir DIR] [--store sqlite|postgres] [--pg CONNINFO]\n",
        why.c_str());
    return 2;
}

// The operator's commands: run on the store with the server's own access, print the outcome, exit 0 only on success.
int Admin(int argc, char** argv, std::string pg) {
    using namespace services::backend;
    std::string dataDir = ".", store = "sqlite";
    bool dryRun = false;
    std::vector<std::string> words, collections;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--dry-run")
            dryRun = true;
        else if (a == "--data-dir")
            dataDir = next();
        else if (a == "--store")
            store = next();
        else if (a == "--pg")
            pg = next();
        else if (a == "--collection")
            collections.push_back(next());
        else if (a.rfind("--", 0) == 0)
            return AdminUsage("unknown option " + a);
        else
            words.push_back(a);
    }
    if (words.empty()) return AdminUsage("no command");
    const std::string& cmd = words[0];
    if (cmd == "key-pair") {
        if (words.size() != 2) return AdminUsage("key-pair takes 1 argument(s)");
        AdminResult made = KeyPairFile(words[1]);
        std::printf("%s: %s\n", made.ok ? "ok" : "failed", made.message.c_str());
        return made.ok ? 0 : 1;
    }
    size_t want = cmd == "import" || cmd == "export" ? 2 : cmd == "restore-seasonal" || cmd == "turn-season" ? 3 : 0;
    if (want == 0) return AdminUsage("unknown command " + cmd);
    if (words.size() != want) return AdminUsage(cmd + " takes " + std::to_string(want - 1) + " argument(s)");
    auto documents = OpenStore(store, dataDir, pg);
    if (!documents) {
        std::fprintf(stderr, "sandlow-backend admin: cannot open the %s store\n", store.c_str());
        return 1;
    }
    AdminResult result;
    if (cmd == "import") {
        result = ImportFile(*documents, words[1], dryRun, NowNanos());
    } else if (cmd == "export") {
        std::string text;
        result = ExportText(*documents, collections, text);
        if (result.ok && !dryRun) {
            std::string tmp = words[1] + ".tmp";
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            out << text;
            out.close();
            std::error_code ec;
            if (!out || (std::filesystem::rename(tmp, words[1], ec), ec)) result = {false, "cannot write " + words[1]};
        }
    } else if (cmd == "restore-seasonal") {
        result = RestoreSeasonal(*documents, words[1], words[2], dryRun, NowNanos());
    } else {
        result = TurnSeason(*documents, words[1], words[2], dryRun, NowNanos());
    }
    std::printf("%s: %s\n", result.ok ? "ok" : "failed", result.message.c_str());
    return result.ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace services::backend;
    if (argc > 1 && std::string(argv[1]) == "admin")
        return Admin(argc, argv, std::getenv("SANDLOW_BACKEND_PG") ? std::getenv("SANDLOW_BACKEND_PG") : "");
    std::string dataDir = ".";
    std::string store = "sqlite";
    std::string pg = std::getenv("SANDLOW_BACKEND_PG") ? std::getenv("SANDLOW_BACKEND_PG") : "";
    std::string portFile;
    std::string keyFile;
    double maxSeconds = 0;
    int64_t tokenSeconds = 3600;
    int64_t minLevelSeconds = AuthSettings{}.minLevelSeconds;
    int64_t quotaDocuments = 0, quotaBytes = 0;  // 0: the core's own bounds
    ServerOptions options;
    bool plainHttp = false;  // beyond loopback: only behind a front that speaks TLS for it
    bool workersGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        try {
            if (a == "--data-dir")
                dataDir = next();
            else if (a == "--bind")
                options.bind = next();
            else if (a == "--port")
                options.port = std::stoi(next());
            else if (a == "--port-file")
                portFile = next();
            else if (a == "--store")
                store = next();
            else if (a == "--pg")
                pg = next();
            else if (a == "--max-seconds")
                maxSeconds = std::stod(next());
            else if (a == "--workers") {
                options.workers = std::max(1, std::stoi(next()));
                workersGiven = true;
            } else if (a == "--token-seconds")
                tokenSeconds = std::stoll(next());
            else if (a == "--min-level-seconds")
                minLevelSeconds = std::stoll(next());
            else if (a == "--trusted-front")
                options.trustedFronts.push_back(next());
            else if (a == "--request-deadline-ms")
                options.requestDeadline = std::chrono::milliseconds(std::stoll(next()));
            else if (a == "--streams-per-account")
                options.maxStreamsPerAccount = std::stoi(next());
            else if (a == "--max-streams")
                options.maxStreams = std::stoi(next());
            else if (a == "--streams-per-address")
                options.maxStreamsPerAddress = std::stoi(next());
            else if (a == "--connections-per-address")
                options.maxConnectionsPerAddress = std::stoi(next());
            else if (a == "--signups-per-address")
                options.signupsPerAddress = std::stoi(next());
            else if (a == "--hash-workers")
                options.hashWorkers = std::max(1, std::stoi(next()));
            else if (a == "--hash-queue")
                options.maxQueuedHashes = std::max(1, std::stoi(next()));
            else if (a == "--quota-documents")
                quotaDocuments = std::stoll(next());
            else if (a == "--quota-bytes")
                quotaBytes = std::stoll(next());
            else if (a == "--io-threads")
                options.ioThreads = std::max(1, std::stoi(next()));
            else if (a == "--first-request-ms")
                options.firstRequestTimeout = std::chrono::milliseconds(std::stoll(next()));
            else if (a == "--key-file")
                keyFile = next();
            else if (a == "--tls-cert")
                options.tlsCertificate = next();
            else if (a == "--tls-key")
                options.tlsKey = next();
            else if (a == "--plain-http")
                plainHttp = true;
            else
                return Usage("unknown option " + a);
        } catch (const std::exception&) {
            return Usage("bad value for " + a);
        }
    }
    const bool loopback = options.bind == "127.0.0.1" || options.bind == "localhost" || options.bind == "::1";
    const bool tls = !options.tlsCertificate.empty() || !options.tlsKey.empty();
    if (tls && (options.tlsCertificate.empty() || options.tlsKey.empty()))
        return Usage("--tls-cert and --tls-key go together");
    // Tokens, passwords and guest secrets cross this connection: beyond this machine only inside TLS.
    if (!loopback && !tls && !plainHttp) {
        engine::Log::Error("sandlow-backend: listening on " + options.bind +
                           " needs --tls-cert FILE and --tls-key FILE (or --plain-http behind a TLS front)");
        return 1;
    }
    // Every open stream is a socket: take all the descriptors the system allows.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    std::signal(SIGPIPE, SIG_IGN);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    AuthSettings auth;
    if (!keyFile.empty()) {
        if (!LoadKeySet(keyFile, auth)) return 1;
    } else {
        auto key = LoadOrCreateSecretKey(dataDir + "/secret_key", KeyDamage::Refuse);
        if (!key) return 1;
        auth.secretKey = *key;
    }
    std::unique_ptr<IDocumentStore> documents = OpenStore(store, dataDir, pg);
    if (!documents) {
        engine::Log::Error("sandlow-backend: cannot open the " + store + " store");
        return 1;
    }
    auth.providerKeys = LoadProviderKeys(dataDir + "/provider_keys.json");
    auth.idTokenSeconds = std::max<int64_t>(1, tokenSeconds);
    auth.minLevelSeconds = std::max<int64_t>(0, minLevelSeconds);
    if (const char* storeKey = std::getenv("SANDLOW_BACKEND_STORE_KEY")) auth.storeKey = storeKey;
    if (store == "postgres" && !workersGiven) {
        options.workers = PostgresWorkers(pg);
        engine::Log::Info("sandlow-backend: " + std::to_string(options.workers) +
                          " request workers, sized to the database's free connections");
    }
    auto core = std::make_shared<BackendCore>(std::move(documents), auth);
    // Answers of live queries are computed beside the requests, not inside the commit that caused them.
    core->SetNotifyOffThread(true);
    if (quotaDocuments > 0 && quotaBytes > 0) core->SetQuota(quotaDocuments, quotaBytes);
    // Reads beside commits, one connection per request that may run at once (the loop's own and the workers'). On
    // SQLite commits check their writes on one too.
    core->EnableReaders(store == "postgres" ? options.workers : 2 * options.workers);
    // Commits beside each other where the engine locks rows (PostgreSQL); SQLite keeps one writer.
    core->EnableWriters(options.workers);
    if (store == "postgres") {
        core->WatchOtherServers();
        core->ShareStreamBounds(true);
    }
    core->SweepExpired();
    core->LoadRanks();
    BackendServer server(core);
    int port = server.Bind(options);
    if (port < 0) {
        engine::Log::Error("sandlow-backend: cannot listen on " + options.bind + ":" + std::to_string(options.port));
        return 1;
    }
    if (!loopback)
        engine::Log::Warning("sandlow-backend: listening beyond this machine on " + options.bind +
                             (tls ? "" : " in plain HTTP, behind a TLS front"));
    if (!portFile.empty()) {
        std::string tmp = portFile + ".tmp";
        std::ofstream(tmp) << port << "\n";
        std::filesystem::rename(tmp, portFile, ec);
    }
    engine::Log::Info("sandlow-backend: serving on " + options.bind + ":" + std::to_string(port) + " (" + store +
                      (tls ? ", TLS)" : ")"));
    g_server = &server;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::thread maintenance([&] {
        // Expired documents go once a minute; the time limit of a test run ends the server.
        auto start = std::chrono::steady_clock::now();
        auto lastSweep = start;
        while (g_server) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            auto now = std::chrono::steady_clock::now();
            if (now - lastSweep > std::chrono::seconds(60)) {
                core->SweepExpired();
                lastSweep = now;
            }
            if (maxSeconds > 0 && now - start > std::chrono::duration<double>(maxSeconds)) {
                server.Stop();
                break;
            }
        }
    });
    server.Serve();
    g_server = nullptr;
    maintenance.join();
    core->ReleaseAllSharedStreams();
    engine::Log::Info("sandlow-backend: stopped");
    return 0;
}
