#pragma once
// Data asset of the older sound libraries: a list of sound names (authored; no code reads it).
#include <string>
#include <vector>

#include "engine/io/json_record.h"

namespace game {

struct SoundData {
    std::vector<std::string> list;  // sound names

    static const engine::RecordFields<SoundData>& Fields() {
        static const engine::RecordFields<SoundData> f{engine::Field("list", &SoundData::list)};
        return f;
    }
};

}  // namespace game
