#pragma once
// Leaderboard ranks in O(log n): each board's entries ("UserLeaderboard" documents) kept in memory in order of
// (value, id), overall and per country, in trees that count their nodes, so a rank and the entries around it are
// found without scanning the board.
//
// Contract:
// - A board is read from the store in pages on its first look (or after `Clear`) and kept from then on by the ids
//   that commits mark (`MarkChanged`, cheap, from any thread): the next look re-reads those documents first. The
//   store is only read inside `Position` and `Range`, on the caller's connection.
// - The order is the store's: value then id, both descending on a "desc" board; a position is 0-based from the top.
//   A rank is the number of entries with a better value, so tied entries share theirs.
//   Only numeric values rank (the store's comparisons skip the others); a country tree holds entries whose
//   "filterValue" is a text.
// - `Expire(now)` drops the entries whose "ttl" passed, as the store's sweep deletes them.
// - All members are safe to call from several threads.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "services/backend/document_store.h"

namespace services::backend {

// A set of (value, id) keys that answers "how many keys are smaller" and "which key is at position p" in
// O(log n) (a treap whose nodes count their subtree). The ids are not copied: each must outlive its key.
class RankTree {
  public:
    struct Key {
        double value = 0;
        const std::string* id = nullptr;
    };
    RankTree();
    void Insert(Key key);
    bool Erase(Key key);
    // Keys smaller than `key`.
    int64_t CountBelow(Key key) const;
    // Keys whose value is below `value` (or at most `value` when `inclusive`).
    int64_t CountValuesBelow(double value, bool inclusive) const;
    // The key at ascending position `pos` (0 <= pos < size()).
    Key At(int64_t pos) const;
    int64_t size() const;
    void clear();

  private:
    struct Node {
        Key key;
        uint32_t priority = 0;
        uint32_t count = 1;
        int32_t left = -1, right = -1;
    };
    static bool Less(const Key& a, const Key& b);
    uint32_t Count(int32_t n) const { return n < 0 ? 0 : nodes_[n].count; }
    void Update(int32_t n);
    // Splits `n` into keys < key and keys >= key.
    void Split(int32_t n, const Key& key, int32_t& left, int32_t& right);
    int32_t Merge(int32_t a, int32_t b);
    std::vector<Node> nodes_;
    std::vector<int32_t> free_;
    int32_t root_ = -1;
    uint32_t seed_;
};

class RankIndex {
  public:
    static constexpr char kCollection[] = "UserLeaderboard";
    // A board's entries are read in pages of this many documents.
    static constexpr int kPage = 5000;
    // Past this many marked ids the boards are read afresh instead.
    static constexpr size_t kMaxMarked = 100000;

    // Marks entries that commits wrote (only ids of kCollection matter); an empty id: any of them.
    void MarkChanged(const std::string& collection, const std::string& id);
    // Forgets every board (after a gap in what other servers committed).
    void Clear();
    void Expire(int64_t nowNanos);

    struct Place {
        int64_t position = 0;  // 0-based from the top
        int64_t rank = 0;      // entries with a better value
        int64_t size = 0;      // entries in the ranking (the board's, or its country's)
    };
    // The place of entry `id` of `board` (within its country when `country` is set); none when it does not rank.
    std::optional<Place> Position(IDocumentStore& store, const std::string& board, const std::string& id,
                                  bool descending, const std::optional<std::string>& country);
    // The ids and ranks of up to `count` entries from `position` on, in order from the top.
    std::vector<std::pair<std::string, int64_t>> Range(IDocumentStore& store, const std::string& board,
                                                       int64_t position, int count, bool descending,
                                                       const std::optional<std::string>& country);

  private:
    struct Entry {
        std::string board;
        double value = 0;
        std::optional<std::string> country;
        std::optional<int64_t> expires;
    };
    struct Board {
        RankTree all;
        std::map<std::string, RankTree> byCountry;
    };
    using Entries = std::unordered_map<std::string, Entry>;

    // Reads the marked entries, and `board` when it is not kept yet. Holds `mutex_`.
    Board& Fresh(IDocumentStore& store, const std::string& board);
    void Load(IDocumentStore& store, const std::string& board);
    // Puts the stored form of entry `id` (none: deleted) in place.
    void Apply(const std::string& id, const std::optional<StoredDocument>& doc);
    void Remove(Entries::iterator it);
    void Add(const std::string& id, const Json& data);
    const RankTree* Tree(const Board& b, const std::optional<std::string>& country) const;
    static int64_t RankOf(const RankTree& tree, double value, bool descending);

    std::mutex mutex_;
    std::map<std::string, Board> boards_;
    Entries entries_;
    std::multimap<int64_t, std::string> expiries_;

    std::mutex markMutex_;
    std::set<std::string> marked_;
    bool cleared_ = false;
};

}  // namespace services::backend
