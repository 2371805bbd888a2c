#pragma once
// The key/value preference store: ints, floats and texts under text keys, kept in SQLite in the data folder.
//
// Contract:
// - Every read is answered from an in-memory cache that holds the whole store; every write changes the cache at once,
//   so a later read sees the last write whether or not `Save` ran.
// - Writes reach the file at `Save` (one transaction for everything pending, so deleting thousands of keys is one
//   commit) and at `Flush`, which the application's pause, focus-loss and quit hooks call. The file is SQLite in WAL
//   mode with full sync: killing the process at any moment leaves a valid store holding every value saved before.
// - Decided: a key holds one value of one kind. Setting it with another kind replaces the value; reading it with a
//   getter of another kind answers that getter's default (so a developer view can read any key as text, int and
//   float with sentinel defaults and see which one answers).
// - `DeleteAll` empties the store (account deletion); it is written at the next `Save` like any other change.
// - The store opens lazily on first use at `DefaultPath()` (data folder + "/prefs.sqlite") unless `Open` or
//   `UseMemory` chose another. A file that is corrupt or unreadable is moved aside to "<file>.corrupt" (then
//   ".corrupt1", ".corrupt2"... so nothing is ever deleted), logged as "Prefs: store " + file + " is unreadable (" +
//   reason + "), moved to " + new name, and a fresh store is started with every row the damaged file still holds
//   (SQLite's reading of the table, stepping over damaged rows, then its pages read directly), logged as
//   "Prefs: salvaged N key(s) from " + new name (or "Prefs: nothing could be salvaged from " + new name + ...). When no
//   file can be used at all, the store runs in memory and logs "Prefs: cannot open " + file + ", keeping values in
//   memory only".
// - A value of more than `kMaxValueBytes` in the file is never loaded: "Prefs: the value of " + key + ... is logged
//   and the key reads as unset. An empty file starts a new player with a warning naming it.
// - `UseMemory` gives the headless store: same semantics, nothing written.
// - Main thread only. The test reset drops the store without saving and leaves an in-memory store (tests that want
//   a file call `Open`, or use the temporary data folder of the test support).
#include <cstdint>
#include <string>

namespace engine {

class Prefs {
  public:
    // The largest value read back from the file; a longer one is logged and left unread.
    static constexpr uint64_t kMaxValueBytes = 8 * 1024 * 1024;
    // Integer value of `key`, or `defaultValue` when absent or of another kind.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    // Float value of `key`, or `defaultValue` when absent or of another kind.
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    // Text value of `key`, or `defaultValue` when absent or of another kind.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    // True when `key` holds a value of any kind.
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    // Removes every key.
    static void DeleteAll();
    // Writes every pending change in one transaction; false (changes kept pending) when the write failed.
    static bool Save();
    // Application hook (pause, focus loss, quit): the same as `Save`.
    static void Flush();

    // Opens the store file at `path` (saving and closing the one in use); false when it fell back to memory.
    static bool Open(const std::string& path);
    // Switches to an in-memory store (the one in use is saved and closed first).
    static void UseMemory();
    // Saves and closes the store; the next use opens the default store again.
    static void Close();
    // Data folder + "/prefs.sqlite".
    static std::string DefaultPath();
    // The file in use ("" for memory).
    static std::string FilePath();
    // Number of keys changed since the last successful save (DeleteAll counts as one).
    static size_t PendingCount();
    // Number of keys held.
    static size_t Count();
};

}  // namespace engine
