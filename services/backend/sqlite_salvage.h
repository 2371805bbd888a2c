#pragma once
// The embedded back end's database file under damage: checked before the store opens it, and salvaged the way the
// preference store is (what can be read is kept, the damaged file is set aside, never written over).
//
// Contract:
// - A pipe, device or folder in place of the file (or of its "-wal" or "-shm"), a file SQLite cannot open, or one
//   whose quick check fails is moved aside to "<file>.corrupt" (then ".corrupt1"...) with its log and shared-memory
//   files. Every document row SQLite can still read from it (stepping over damaged rows), then every row of the
//   table's shape found in its pages that SQLite could not reach, goes into a fresh file at the same path, logged as
//   "Backend: <name> is unreadable (<reason>), moved to <aside>; salvaged N document(s)".
// - An empty file (0 bytes, no log beside it) is a valid empty database: it is used, with a warning naming it.
// - Never throws. False only when the damaged file could not be moved aside (the caller must not open it then).
#include <string>

namespace services::backend {

// Checks and, when needed, salvages the SQLite document file at `path`; `name` is how the log names it.
bool PrepareSqliteDocumentFile(const std::string& path, const std::string& name);

}  // namespace services::backend
