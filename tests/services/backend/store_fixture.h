#pragma once
// Opens a fresh store of either engine: SQLite in memory, or PostgreSQL in a schema of its own on the cluster named
// by SANDLOW_PG_CONNINFO (the CTest fixture starts one; without it the PostgreSQL cases are skipped).
#include <memory>
#include <string>

#include "services/backend/document_store.h"

namespace backend_test {

// The PostgreSQL connection string for a new empty schema, or "" when no cluster is configured.
std::string FreshPostgresConninfo();
// A fresh store of `engine` ("sqlite" or "postgres"); null when that engine is not available.
std::unique_ptr<services::backend::IDocumentStore> OpenFreshStore(const std::string& engine);

}  // namespace backend_test
