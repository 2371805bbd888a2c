#pragma once
// `MailManager`: the signed-in player's mailbox ("UserMail" documents whose "uid" is the player): a live query,
// pages, counts, updates and deletes. Mail is made by the back end's functions (help donations, team offers, the
// operator's system mail); `Send` asks its "sendMail" function (a mail without gifts to a teammate) and reports its
// refusal as a failure.
//
// Contract:
// - The live query follows the signed-in user: it stops at sign-out and whenever the signed-in uid changes, so no
//   account sees another's mail. The trace gets "social_mail_listen" {"limit"} and "social_mail_stop" {}.
// - Answers that have no callback go to `MailListener`; event then callback where both exist.
// - `UpdateMail(message)` writes only the record's stored fields (never "id" or computed values).
// - An update answers success only when the document read back holds what was written: the back end keeps of a
//   mail only its read flag ("info.isRead"), so a new "info" beyond it is reported as a failure.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/social/client/cloud_function_manager.h"
#include "game/social/client/firestore_manager.h"
#include "game/social/client/object_serialize.h"
#include "game/social/client/social_answer.h"

namespace Plexa {

// One mail; the game derives its own record and field table from it.
struct MailMessage {
    std::string id;  // the document id, never stored
    std::string uid;
    std::string sender;
    engine::Value createdAt;
    std::optional<engine::Timestamp> ttl;
    engine::Value GiftMails;
    engine::Value info;

    // createdAt's whole seconds, or the device's now while the server has not filled it in.
    int64_t CreatedAtLong() const;
    static const ValueFields<MailMessage>& Fields();
    static MailMessage FromSnapshot(const services::backend::DocumentSnapshot& doc);
    // The stored fields (no "id", no computed properties).
    engine::Value::Map ToDictionary() const { return Fields().Write(*this); }
};

class MailListener {
  public:
    static SocialEvent& OnListening();
    static SocialEvent& OnStopListening();
    static SocialEvent& OnReloaded();
    static SocialEvent& OnFetched();
    static SocialEvent& OnFetchedAll();
    static SocialEvent& OnGetMailCount();
    static SocialEvent& OnGetMailCountWithParameters();
    static void RemoveAllListeners();
};

class MailManager : public engine::Component {
  public:
    std::shared_ptr<CachingManager> Caching = std::make_shared<CachingManager>();

    static MailManager* instance();
    void Awake() override;
    void OnDestroy() override;

    bool IsInitialized() const;
    void Listen(int limit);
    void StopListening();
    bool IsListening() const { return registration_ != 0; }
    void Fetch(int limit, const std::optional<services::backend::DocumentSnapshot>& startAfter);
    void Fetch(int limit, const engine::Value::Map& parameters, SocialCallback callback);
    void FetchAll();
    void GetMailCount(const std::string& isReadField);
    void GetMailCount(const engine::Value::Map& parameters, SocialCallback callback);
    void Send(MailMessage& message, double expireTime, FirestoreCallback callback);
    void UpdateMail(const MailMessage& message, FirestoreCallback callback);
    void UpdateMail(const std::string& messageId, const engine::Value::Map& data, FirestoreCallback callback);
    void Delete(const std::string& messageId, FirestoreCallback callback);
    void MultipleDelete(const std::vector<std::string>& messageIds, FirestoreCallback callback);

  private:
    std::vector<FirestoreQueryParameter> Mine() const;
    int registration_ = 0;
    // The documents of cached pages, by cache key (the cache itself holds their count).
    std::map<std::string, std::vector<services::backend::DocumentSnapshot>> cachedDocs_;
    std::string listeningUid_;
    engine::EventToken loggedOut_ = 0, loggedIn_ = 0;
};

}  // namespace Plexa
