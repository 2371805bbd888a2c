#pragma once
// The teams client's typed records of its documents: `GuildInfo` ("UserGuild"), `MemberInfo` (one of its
// "members"), `GuildApplication` ("GuildApplication" and "GuildInvitation"). Each maps a document through an explicit
// field table; `id` is the document id and is never written. A field of the wrong type keeps its default (logged).
#include <optional>
#include <string>
#include <vector>

#include "engine/io/value.h"
#include "game/social/client/object_serialize.h"
#include "services/backend/backend_client.h"

namespace Plexa::Guild {

// A map value with text keys (maps inside lists may come back keyed by any kind); nothing for another kind.
std::optional<engine::Value::Map> AsTextMap(const engine::Value& v);

class IGuildInfo {
  public:
    virtual ~IGuildInfo() = default;
    virtual const std::string& Id() const = 0;
    virtual void SetId(const std::string& value) = 0;
    virtual const std::string& Name() const = 0;
    virtual void SetName(const std::string& value) = 0;
    virtual const std::string& Description() const = 0;
    virtual void SetDescription(const std::string& value) = 0;
};

class IGuildMemberInfo {
  public:
    virtual ~IGuildMemberInfo() = default;
    virtual const std::string& Uid() const = 0;
    virtual void SetUid(const std::string& value) = 0;
    virtual const std::string& Role() const = 0;
    virtual void SetRole(const std::string& value) = 0;
    virtual const std::optional<engine::Timestamp>& JoinedAt() const = 0;
    virtual void SetJoinedAt(const std::optional<engine::Timestamp>& value) = 0;
};

struct MemberInfo : IGuildMemberInfo {
    std::string uid;
    std::string role;
    std::optional<engine::Timestamp> joinedAt;

    const std::string& Uid() const override { return uid; }
    void SetUid(const std::string& value) override { uid = value; }
    const std::string& Role() const override { return role; }
    void SetRole(const std::string& value) override { role = value; }
    const std::optional<engine::Timestamp>& JoinedAt() const override { return joinedAt; }
    void SetJoinedAt(const std::optional<engine::Timestamp>& value) override { joinedAt = value; }

    static const ValueFields<MemberInfo>& Fields();
    static MemberInfo FromMap(const engine::Value::Map& map);
    engine::Value::Map ToMap() const { return Fields().Write(*this); }
};

struct GuildInfo : IGuildInfo {
    std::string id;
    std::string name;
    std::string description;
    std::vector<MemberInfo> members;

    const std::string& Id() const override { return id; }
    void SetId(const std::string& value) override { id = value; }
    const std::string& Name() const override { return name; }
    void SetName(const std::string& value) override { name = value; }
    const std::string& Description() const override { return description; }
    void SetDescription(const std::string& value) override { description = value; }

    static const ValueFields<GuildInfo>& Fields();
    static GuildInfo FromSnapshot(const services::backend::DocumentSnapshot& snapshot);
    // The stored fields ("id" is the document's name, not a field).
    engine::Value::Map ToMap() const { return Fields().Write(*this); }
};

struct GuildApplication {
    std::string id;
    std::string guildId;
    std::string uid;
    std::string inviteBy;

    static const ValueFields<GuildApplication>& Fields();
    static GuildApplication FromSnapshot(const services::backend::DocumentSnapshot& snapshot);
    engine::Value::Map ToMap() const { return Fields().Write(*this); }
};

// The records of a list answer, in its order.
std::vector<GuildInfo> ToGuildInfos(const std::vector<services::backend::DocumentSnapshot>& snapshots);
std::vector<GuildApplication> ToGuildApplications(const std::vector<services::backend::DocumentSnapshot>& snapshots);

}  // namespace Plexa::Guild
