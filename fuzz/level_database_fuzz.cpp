// A level database as a downloaded bundle or a file gives it: the record read, its checks and look-ups, and the
// round trip of what it writes.
#include "engine/io/json_record.h"
#include "fuzz_support.h"
#include "game/gameplay/level/level_database.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto db = engine::Json::FromJson<game::LevelDatabase>(fuzz::Text(data, size));
    if (!db) return 0;
    std::string why;
    db->IsValid(&why);
    (void)db->GetFirstLevelBomb();
    for (int id : {0, 1, 49, 50, 51, 1000}) {
        db->GetLevel(id);
        (void)db->GetLevelDifficulty(id);
    }
    // A saved database reads back to the same text: no value may change on the way (an infinity turned into null).
    std::string once = engine::Json::ToJson(*db);
    auto again = engine::Json::FromJson<game::LevelDatabase>(once);
    if (!again) fuzz::Broken("written database reads back", once);
    if (engine::Json::ToJson(*again) != once) fuzz::Broken("database round trip is stable", once);
    return 0;
}
