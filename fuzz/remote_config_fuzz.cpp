// Remote configuration values as the service (or remote_config.json) gives them: the typed conversions of a value
// text, and the structured keys read into their records (continue offers, bonus levels, difficulty, cups).
#include "engine/io/json_record.h"
#include "fuzz_support.h"
#include "game/data/remote_json_configs.h"
#include "services/remote_config/remote_config.h"

namespace {

template <typename T>
void ReadRecord(const engine::OrderedJson& node) {
    T value{};
    if (!engine::Json::FromValue(node, value)) return;
    (void)value.IsValid();
    std::string once = engine::Json::ToJson(value);
    T again{};
    if (!engine::Json::FromJsonOverwrite(once, again) || engine::Json::ToJson(again) != once)
        fuzz::Broken("remote record round trip is stable", once);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = fuzz::Text(data, size);
    services::ConfigValue value{text, services::ValueSource::RemoteValue};
    (void)value.TryBoolean();
    (void)value.TryLong();
    (void)value.TryDouble();
    if (auto condition = game::ContinueCondition::LoadFromJson(text)) (void)condition->IsValid();
    auto node = engine::Json::Parse(text);
    if (!node) return 0;
    ReadRecord<game::ContinueCondition>(*node);
    ReadRecord<game::BonusLevelConfig>(*node);
    ReadRecord<game::DifficultConfig>(*node);
    ReadRecord<game::CupAppearRatioConfig>(*node);
    if (game::DifficultConfig d; engine::Json::FromValue(*node, d)) (void)d.ToString();
    if (game::CupAppearRatioConfig c; engine::Json::FromValue(*node, c)) (void)c.ToString();
    return 0;
}
