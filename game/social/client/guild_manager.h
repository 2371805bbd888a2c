#pragma once
// `GuildManager`: the teams client. It reads "UserGuild", "GuildApplication" and "GuildInvitation" (and the members'
// public "User" fields) and changes teams only through the back end's functions. Answers go to `GuildListener`
// (or a callback) as (isFaulted, error, result); reads are cached for a minute under keys that carry every value
// they depend on (filter values, the team id, the uid), and the cache is cleared at sign-out and on an account change.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/social/client/cloud_function_manager.h"
#include "game/social/client/firestore_manager.h"
#include "game/social/client/social_answer.h"

namespace Plexa {

class GuildListener {
  public:
    static SocialEvent& OnCreate();
    static SocialEvent& OnLoadList();
    static SocialEvent& OnLoadListWithPriority();
    static SocialEvent& OnLoadMembers();
    static SocialEvent& OnLoadApplications();
    static SocialEvent& OnSendApplication();
    static SocialEvent& OnAcceptApplication();
    static SocialEvent& OnDenyApplication();
    static SocialEvent& OnLoadInvitations();
    static SocialEvent& OnSendInvitation();
    static SocialEvent& OnAcceptInvitation();
    static SocialEvent& OnDenyInvitation();
    static SocialEvent& OnUpdateMemberRole();
    static SocialEvent& OnUpdateMemberInfo();
    static SocialEvent& OnUpdateInfo();
    static SocialEvent& OnUpdateSharedData();
    static SocialEvent& OnKickMember();
    static SocialEvent& OnLeave();
    static void RemoveAllListeners();
};

class GuildManager : public engine::Component {
  public:
    std::shared_ptr<CachingManager> Caching = std::make_shared<CachingManager>();

    static GuildManager* instance();
    void Awake() override;
    void OnDestroy() override;

    void HasGuild(std::function<void(bool)> callback);
    // Teams whose `field` starts with `value` (at most `limit`).
    void Search(const std::string& field, const std::string& value, int limit, SocialCallback callback);
    void Create(const engine::Value::Map& info);
    void LoadInfo(const std::string& guildId,
                  std::function<void(bool, const std::optional<services::backend::DocumentSnapshot>&)> callback);
    void LoadGuildList(int limit, const std::vector<FirestoreQueryParameter>& steps,
                       const std::optional<services::backend::DocumentSnapshot>& startAfter);
    void LoadMembers(const std::string& guildId, int limit);
    void LoadApplications();
    void SendApplication(const std::string& guildId, const std::optional<engine::Value::Map>& customFields);
    void ReplyApplication(const std::string& memberId, bool isAccept);
    void LoadInvitations();
    void SendInvitation(const std::string& uid, const std::optional<engine::Value::Map>& customFields);
    void ReplyInvitation(const std::string& guildId, bool isAccept,
                         const std::optional<engine::Value::Map>& customFields);
    void UpdateMemberRole(const std::string& memberId, const std::string& role);
    // Sends only the player's profile subset ("name", "moreInfo"); the back end keeps "level" and "help" itself.
    void UpdateMemberInfo(const engine::Value::Map& info);
    void UpdateInfo(const engine::Value::Map& info);
    void UpdateSharedData(const engine::Value::Map& data);
    // `sendMail`: the back end writes the removed member's notice mail.
    void KickMember(const std::string& memberId, bool addToBlackList, bool sendMail = true);
    void Leave();

  private:
    void Function(const char* name, engine::Value::Map payload, SocialEvent& event);
    void Query(const char* prefix, const engine::Value::Map& keyParameters, const std::string& collection,
               std::vector<FirestoreQueryParameter> steps, const char* failure, SocialEvent& event,
               SocialCallback callback = nullptr);
    std::map<std::string, std::vector<services::backend::DocumentSnapshot>> pages_;
    engine::EventToken loggedOut_ = 0, loggedIn_ = 0;
    std::string uid_;
};

}  // namespace Plexa
