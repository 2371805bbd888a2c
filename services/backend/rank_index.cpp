/*
 * Answers rank lookups from memory and catches up with the store lazily. Commits and resyncs
 * merely leave marks under `markMutex_`; `Position` and `Range` take `mutex_`, let `Fresh` apply
 * those marks and load the board if needed, then walk the trees. `Add` and `Remove` keep three
 * structures in step: `entries_` owns the ids and values, the board and country trees point at
 * those ids, and `expiries_` orders them by expiry time.
 */
#include "services/backend/rank_index.h"

#include <algorithm>

#include "engine/core/log.h"

namespace services::backend {

// The seed must not be zero: xorshift turns zero into zero, so all priorities would be equal and
// the tree could grow into a chain.
RankTree::RankTree() : seed_(0x9E3779B9u) {}

bool RankTree::Less(const Key& a, const Key& b) {
    if (a.value != b.value) return a.value < b.value;
    // The id breaks ties, so entries with equal values are still distinct keys and `Erase` finds
    // exactly the right one.
    return *a.id < *b.id;
}

void RankTree::Update(int32_t n) { nodes_[n].count = 1 + Count(nodes_[n].left) + Count(nodes_[n].right); }

// Descends one side only. With keys 1, 3, 5 and a split at 3, `left` gets 1 and `right` gets 3 and
// 5. Counts are refreshed on the way back up, after the child link has changed.
void RankTree::Split(int32_t n, const Key& key, int32_t& left, int32_t& right) {
    if (n < 0) {
        left = right = -1;
        return;
    }
    if (Less(nodes_[n].key, key)) {
        int32_t l = -1, r = -1;
        Split(nodes_[n].right, key, l, r);
        nodes_[n].right = l;
        Update(n);
        left = n;
        right = r;
    } else {
        int32_t l = -1, r = -1;
        Split(nodes_[n].left, key, l, r);
        nodes_[n].left = r;
        Update(n);
        left = l;
        right = n;
    }
}

// Every key in `a` must be below every key in `b`, since only priorities are compared here. The
// higher priority becomes the root, which keeps the expected depth logarithmic.
int32_t RankTree::Merge(int32_t a, int32_t b) {
    if (a < 0) return b;
    if (b < 0) return a;
    if (nodes_[a].priority > nodes_[b].priority) {
        nodes_[a].right = Merge(nodes_[a].right, b);
        Update(a);
        return a;
    }
    nodes_[b].left = Merge(a, nodes_[b].left);
    Update(b);
    return b;
}

void RankTree::Insert(Key key) {
    // xorshift: priorities need only be spread, not secret.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    int32_t n;
    if (!free_.empty()) {
        n = free_.back();
        free_.pop_back();
        // A reused slot still holds its old child links and count, so it is reset to a single
        // leaf.
        nodes_[n] = Node{};
    } else {
        n = static_cast<int32_t>(nodes_.size());
        nodes_.emplace_back();
    }
    nodes_[n].key = key;
    nodes_[n].priority = seed_;
    int32_t left = -1, right = -1;
    // The new node goes between the smaller and larger keys. An equal key would not be replaced
    // but held twice; `RankIndex::Add` prevents that by refusing an id already in `entries_`.
    Split(root_, key, left, right);
    root_ = Merge(Merge(left, n), right);
}

bool RankTree::Erase(Key key) {
    // Walks down to the key, keeping the link that points at it.
    int32_t* link = &root_;
    std::vector<int32_t> path;
    while (*link >= 0) {
        Node& node = nodes_[*link];
        if (Less(key, node.key)) {
            path.push_back(*link);
            link = &node.left;
        } else if (Less(node.key, key)) {
            path.push_back(*link);
            link = &node.right;
        } else {
            int32_t gone = *link;
            *link = Merge(node.left, node.right);
            free_.push_back(gone);
            // Deepest ancestor first, as each count is computed from its children's. `path` leaves
            // out the removed node, and a failed search changes no count.
            for (auto it = path.rbegin(); it != path.rend(); ++it) Update(*it);
            return true;
        }
    }
    return false;
}

int64_t RankTree::CountBelow(Key key) const {
    int64_t below = 0;
    int32_t n = root_;
    while (n >= 0) {
        if (Less(nodes_[n].key, key)) {
            // A node below `key` has its whole left subtree below it too, so both are counted
            // without a visit. The key itself need not be in the tree.
            below += 1 + Count(nodes_[n].left);
            n = nodes_[n].right;
        } else {
            n = nodes_[n].left;
        }
    }
    return below;
}

// Ignores ids, so tied entries count together: for values 10, 20, 20, 30 and `value` 20 the result
// is 1, or 3 when `inclusive`.
int64_t RankTree::CountValuesBelow(double value, bool inclusive) const {
    int64_t below = 0;
    int32_t n = root_;
    while (n >= 0) {
        const double v = nodes_[n].key.value;
        if (v < value || (inclusive && v == value)) {
            below += 1 + Count(nodes_[n].left);
            n = nodes_[n].right;
        } else {
            n = nodes_[n].left;
        }
    }
    return below;
}

RankTree::Key RankTree::At(int64_t pos) const {
    int32_t n = root_;
    while (n >= 0) {
        int64_t left = Count(nodes_[n].left);
        if (pos < left) {
            n = nodes_[n].left;
        } else if (pos == left) {
            return nodes_[n].key;
        } else {
            // The position becomes relative to the right subtree: position 5 with 3 keys on the
            // left turns into 1.
            pos -= left + 1;
            n = nodes_[n].right;
        }
    }
    // Reached when `pos` is past the end or the tree is empty; the key's `id` is null, so callers
    // must stay within `size()`.
    return {};
}

int64_t RankTree::size() const { return Count(root_); }

void RankTree::clear() {
    nodes_.clear();
    free_.clear();
    root_ = -1;
}

// Takes only `markMutex_`, so a commit does not wait for a board being read under `mutex_`.
void RankIndex::MarkChanged(const std::string& collection, const std::string& id) {
    if (collection != kCollection) return;
    std::lock_guard lock(markMutex_);
    if (id.empty() || marked_.size() >= kMaxMarked) {
        cleared_ = true;
        marked_.clear();
        return;
    }
    // While a full reread is pending, single ids add nothing to it.
    if (!cleared_) marked_.insert(id);
}

// Only raises the flag; the next `Fresh` drops the data. It must not take `mutex_`, because
// `Fresh` calls it with that lock held.
void RankIndex::Clear() {
    std::lock_guard lock(markMutex_);
    cleared_ = true;
    marked_.clear();
}

void RankIndex::Expire(int64_t nowNanos) {
    std::lock_guard lock(mutex_);
    while (!expiries_.empty() && expiries_.begin()->first < nowNanos) {
        auto it = entries_.find(expiries_.begin()->second);
        // `Remove` also erases the entry's expiry row, which is what moves the loop on. An entry
        // expiring exactly at `nowNanos` stays.
        if (it != entries_.end())
            Remove(it);
        else
            expiries_.erase(expiries_.begin());
    }
}

void RankIndex::Remove(Entries::iterator it) {
    const std::string& id = it->first;
    Entry& e = it->second;
    auto board = boards_.find(e.board);
    if (board != boards_.end()) {
        // The trees compare through pointers to ids owned by `entries_`, so the keys must leave
        // the trees before the map entry is erased at the end.
        board->second.all.Erase({e.value, &id});
        if (e.country) {
            auto tree = board->second.byCountry.find(*e.country);
            if (tree != board->second.byCountry.end()) {
                tree->second.Erase({e.value, &id});
                if (tree->second.size() == 0) board->second.byCountry.erase(tree);
            }
        }
    }
    if (e.expires) {
        auto [from, to] = expiries_.equal_range(*e.expires);
        // Several entries can share one expiry time, so the row is matched by id.
        for (auto x = from; x != to; ++x)
            if (x->second == id) {
                expiries_.erase(x);
                break;
            }
    }
    entries_.erase(it);
}

void RankIndex::Add(const std::string& id, const Json& data) {
    auto board = data.find("leaderboardId");
    auto value = data.find("value");
    if (board == data.end() || !board->is_string() || value == data.end() || !value->is_number()) return;
    auto kept = boards_.find(board->get<std::string>());
    // Entries of boards not loaded yet are skipped; `Load` reads them on that board's first look.
    if (kept == boards_.end()) return;
    Entry e;
    e.board = kept->first;
    e.value = value->get<double>();
    auto country = data.find("filterValue");
    if (country != data.end() && country->is_string()) e.country = country->get<std::string>();
    e.expires = ExpiryOf(data);
    auto [it, added] = entries_.emplace(id, std::move(e));
    if (!added) return;
    // An `unordered_map` keeps its elements' addresses when it rehashes, so this pointer holds
    // until the entry is erased.
    const std::string* key = &it->first;
    kept->second.all.Insert({it->second.value, key});
    if (it->second.country) kept->second.byCountry[*it->second.country].Insert({it->second.value, key});
    if (it->second.expires) expiries_.emplace(*it->second.expires, it->first);
}

void RankIndex::Apply(const std::string& id, const std::optional<StoredDocument>& doc) {
    // The old form goes first, found by its stored value and board, so a changed value or a move
    // between boards leaves no stale key.
    if (auto it = entries_.find(id); it != entries_.end()) Remove(it);
    if (doc) Add(id, doc->data);
}

void RankIndex::Load(IDocumentStore& store, const std::string& board) {
    // Created before reading, because `Add` ignores boards missing from `boards_`.
    Board& kept = boards_[board];
    StoreQuery q{kCollection, {{"leaderboardId", FilterOp::Equal, board}}};
    q.limit = kPage;
    size_t read = 0;
    for (;;) {
        auto page = store.Query(q);
        for (const auto& d : page) {
            // The id may still be held under another board it has since left; `Add` would then
            // keep the old entry.
            if (auto it = entries_.find(d.id); it != entries_.end()) Remove(it);
            Add(d.id, d.data);
        }
        read += page.size();
        // A short page is the last. With exactly 10000 entries a third, empty page ends the loop,
        // so `page.back()` below is never called on an empty page.
        if (page.size() < static_cast<size_t>(kPage)) break;
        q.startAfter = StoredDocument{kCollection, page.back().id, Json::object(), 0};
    }
    engine::Log::Info("Backend: ranks of board \"" + board + "\" read from " + std::to_string(read) + " entries (" +
                      std::to_string(kept.all.size()) + " ranked)");
}

RankIndex::Board& RankIndex::Fresh(IDocumentStore& store, const std::string& board) {
    std::set<std::string> marked;
    bool cleared = false;
    {
        std::lock_guard lock(markMutex_);
        // Marks are taken out in one short step, and those arriving later wait for the next look.
        // Since they are gone from `marked_`, a failure below has to call `Clear` or these changes
        // would be lost.
        marked.swap(marked_);
        std::swap(cleared, cleared_);
    }
    if (cleared) {
        boards_.clear();
        entries_.clear();
        expiries_.clear();
    }
    try {
        // The board's pages first: ids marked meanwhile are read again after them.
        if (!boards_.count(board)) Load(store, board);
        for (const auto& id : marked) Apply(id, store.Get(kCollection, id));
    } catch (...) {
        // A store that failed halfway leaves nothing half read: everything is read again on the next look.
        Clear();
        throw;
    }
    return boards_[board];
}

// Null means no entry of that country ranks. The pointer is good only while `mutex_` is held.
const RankTree* RankIndex::Tree(const Board& b, const std::optional<std::string>& country) const {
    if (!country) return &b.all;
    auto it = b.byCountry.find(*country);
    return it == b.byCountry.end() ? nullptr : &it->second;
}

std::optional<RankIndex::Place> RankIndex::Position(IDocumentStore& store, const std::string& board,
                                                    const std::string& id, bool descending,
                                                    const std::optional<std::string>& country) {
    std::lock_guard lock(mutex_);
    Board& b = Fresh(store, board);
    auto it = entries_.find(id);
    if (it == entries_.end() || it->second.board != board) return std::nullopt;
    if (country && it->second.country != country) return std::nullopt;
    const RankTree* tree = Tree(b, country);
    if (!tree) return std::nullopt;
    int64_t below = tree->CountBelow({it->second.value, &it->first});
    Place p;
    p.size = tree->size();
    // With 5 entries and 3 keys below, the position is 5 - 1 - 3 = 1 descending and 3 ascending.
    p.position = descending ? p.size - 1 - below : below;
    p.rank = RankOf(*tree, it->second.value, descending);
    return p;
}

// For values 10, 20, 20, 30 descending, both 20s get 4 - 3 = 1 and the 10 gets 4 - 1 = 3.
int64_t RankIndex::RankOf(const RankTree& tree, double value, bool descending) {
    return descending ? tree.size() - tree.CountValuesBelow(value, true) : tree.CountValuesBelow(value, false);
}

std::vector<std::pair<std::string, int64_t>> RankIndex::Range(IDocumentStore& store, const std::string& board,
                                                              int64_t position, int count, bool descending,
                                                              const std::optional<std::string>& country) {
    std::lock_guard lock(mutex_);
    const RankTree* tree = Tree(Fresh(store, board), country);
    std::vector<std::pair<std::string, int64_t>> out;
    if (!tree) return out;
    // A negative position starts at the top. A count of 0 returns nothing but has already loaded
    // the board, which `LoadRanks` relies on.
    for (int64_t p = std::max<int64_t>(position, 0); p < tree->size() && static_cast<int>(out.size()) < count; ++p) {
        RankTree::Key k = tree->At(descending ? tree->size() - 1 - p : p);
        // The id is copied, as the entry behind `k.id` may be erased once the lock is released.
        out.emplace_back(*k.id, RankOf(*tree, k.value, descending));
    }
    return out;
}

}  // namespace services::backend
