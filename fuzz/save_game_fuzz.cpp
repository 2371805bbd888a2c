// A save-game entry as the record store reads it back: the stored text over a record, then the round trip of what the
// store would write next (a value that changes on the way is lost data).
#include "engine/io/json_record.h"
#include "fuzz_support.h"
#include "game/core/services/user_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Yondo::BasicUserData record;
    if (!engine::Json::FromJsonOverwrite(fuzz::Text(data, size), record)) return 0;
    std::string once = engine::Json::ToJson(record);
    Yondo::BasicUserData again;
    if (!engine::Json::FromJsonOverwrite(once, again)) fuzz::Broken("saved entry reads back", once);
    if (engine::Json::ToJson(again) != once) fuzz::Broken("saved entry round trip is stable", once);
    return 0;
}
