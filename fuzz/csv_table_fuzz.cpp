// A CSV configuration table (the prop table, and the text setters of every field kind a table can hold).
#include "engine/io/json_record.h"
#include "fuzz_support.h"
#include "game/core/config/config_props.h"

namespace {

// A row of every kind a table cell can fill.
struct AllKinds {
    int i = 0;
    int64_t l = 0;
    uint32_t u = 0;
    float f = 0;
    double d = 0;
    bool b = false;
    std::string s;
    engine::DateTime when;
    engine::TimeSpan span;
    static const engine::RecordFields<AllKinds>& Fields() {
        static const engine::RecordFields<AllKinds> f{
            engine::Field("i", &AllKinds::i),      engine::Field("l", &AllKinds::l),
            engine::Field("u", &AllKinds::u),      engine::Field("f", &AllKinds::f),
            engine::Field("d", &AllKinds::d),      engine::Field("b", &AllKinds::b),
            engine::Field("s", &AllKinds::s),      engine::Field("when", &AllKinds::when),
            engine::Field("span", &AllKinds::span)};
        return f;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = fuzz::Text(data, size);
    game::ConfigProps props;
    props.LoadFromTextAsset(text);
    for (const auto& r : props.GetAllConfig()) {
        (void)r.PathID();
        (void)props.GetConfigByTheme(r.PackID);
        (void)game::ConfigPropsRecord::GetValue(r.ID);
    }
    game::ConfigDataTable<AllKinds> all;
    all.LoadFromTextAsset(text);
    for (const auto& r : all.Records()) (void)engine::Json::ToJson(r);
    return 0;
}
