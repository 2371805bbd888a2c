/*
 * Provides random ids that persist in data-folder files. Get returns the stored text if it passes
 * Valid, and otherwise sets it aside, then writes and returns an id from NewUuid.
 */
#include "services/core/stored_id.h"

#include <random>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"

namespace services {

namespace {

// Dash positions are not checked, but upper-case hex digits are refused.
bool Valid(const std::string& id) {
    if (id.size() < 8 || id.size() > 64) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '-')) return false;
    return true;
}

}  // namespace

std::string StoredId::NewUuid() {
    std::random_device rd;
    std::mt19937_64 gen((static_cast<uint64_t>(rd()) << 32) ^ rd());
    const char* hex = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 32; ++i) {
        int v = static_cast<int>(gen() & 15);
        if (i == 12) v = 4;
        // Keeps the two low random bits under a set 8, so the digit is 8, 9, a or b: 14 gives 8 |
        // 2 = 10, written "a".
        if (i == 16) v = 8 | (v & 3);
        if (i == 8 || i == 12 || i == 16 || i == 20) out += '-';
        out += hex[v];
    }
    return out;
}

std::string StoredId::Get(const std::string& file) {
    // Attribution and support look a player up by these ids: a damaged one is kept aside, never written over.
    engine::KeptFile kept = engine::DataFolder::ReadKept(file, 4096, "StoredId", "a new id is made");
    if (kept.Read()) {
        // Get writes a newline after the id, which Valid would refuse, so trailing line ends and
        // spaces go first.
        std::string id = kept.text;
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' ')) id.pop_back();
        if (Valid(id)) return id;
        engine::DataFolder::SetAside(file, "StoredId", "not an id", "a new id is made");
    }
    std::string id = NewUuid();
    engine::DataFolder::WriteText(file, id + "\n");
    return id;
}

}  // namespace services
