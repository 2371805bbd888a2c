#pragma once
// Test double of the remote configuration's reader: remote values and built-in defaults by key, held as the JSON
// text the remote side would send (text that does not parse answers none, as a broken remote value does).
#include <map>
#include <optional>
#include <string>

#include "engine/io/json_record.h"
#include "game/core/config/remote_config_utils.h"

class FakeRemote : public Yondo::IRemoteConfigReader {
  public:
    std::map<std::string, std::string> remote, defaults;

    std::optional<engine::OrderedJson> GetValue(const std::string& key) override { return From(remote, key); }
    std::optional<engine::OrderedJson> GetValueDefault(const std::string& key) override { return From(defaults, key); }

  private:
    static std::optional<engine::OrderedJson> From(const std::map<std::string, std::string>& m, const std::string& k) {
        auto it = m.find(k);
        if (it == m.end()) return std::nullopt;
        return engine::Json::Parse(it->second);
    }
};
