#pragma once
// `SocialMailManager`: the mailbox's logic over the mail client. It follows the newest mail after sign-in, pages
// the list into the mail screen, keeps the unread count, claims one mail or all of them and hands their gifts to the
// game's grant (`OnReceiveMail`), counts the life gifts waiting and rewrites mails of the older format.
//
// Contract:
// - A mail is deleted before its gifts are granted: it is worth its gifts once. A failed delete grants nothing and
//   shows "Error!Please Try Again!"; the mail stays.
// - Claim-all deletes in batches of `kClaimBatch` one after another; when a batch fails the batches committed before
//   it are still granted (and animated), the rest stays in the box.
// - A broken document is never listed nor claimed (logged with its id and reason, trace "social_mail_broken").
// - Trace: "social_mail_claim" {"id", "gifts"}, "social_mail_claim_all" {"mails", "gifts", "failed"},
//   "social_mail_count" {"unread"}, "social_mail_shown" {"rows"} (the screen).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/social/mail/mail_records.h"
#include "game/social/profile/settings/plx_setting.h"

namespace Plexa {

class SocialMailLayer;

// The mailbox's notifications (the social hub's mail group).
struct MailEvents {
    // The unread count (0 after an account deletion and for an empty box).
    static engine::Event<int>& OnGetMailCount();
    // Donation mails claimed.
    static engine::Event<int>& OnReceiveHelp();
    // Gifts about to be granted (raised just before `OnReceiveMail`), to animate.
    static engine::Event<const std::vector<PlxGiftInfo>&>& OnGranting();
    // What a claim-all granted.
    static engine::Event<const std::vector<PlxGiftInfo>&>& OnClaimedAll();
    // A mail could not be claimed because lives are full.
    static engine::Event<>& OnLivesFull();
};

class SocialMailManager : public engine::Component {
  public:
    static constexpr const char* IS_READ_FIELD = "info.isRead";
    static constexpr int kClaimBatch = 400;
    static constexpr int LiveLimit = 10;

    static SocialMailManager* Instance();
    // The template of a mail type from the mail settings (`PlxMailSetting.ListPlxItemMailBoxData`); null when they
    // hold none (such mail is not shown).
    static const PlxItemMailBoxData* Template(const std::string& mailType);

    engine::Ref<SocialMailLayer> MailLayer;

    void ShowMail();
    void HideMail();
    void PlayFetchMail(int count);
    void GetMailCount();
    void ClaimMail(const MailMessageAdvance& mail, std::function<void(bool)> callback, bool isDelete);
    void ClaimDonateLive(std::function<void(bool)> callback);
    void SendMailKickMember(const std::string& memberId, const std::string& guildName);
    void GetMailCountByType(const std::string& mailType, std::function<void(bool, long long)> callback);
    void GetDonateLive(std::function<void(bool, long long)> callback);
    // Asks for every mail and claims what may be claimed now (the screen's claim-all button).
    void ClaimAll();

    // The sound mails of `docs` in order; older mails rewritten, untemplated and broken ones left out.
    std::vector<MailMessageAdvance> ConvertToMailMessageAdvance(
        const std::vector<services::backend::DocumentSnapshot>& docs);
    void UpdateInfoToOldMail(MailMessageAdvance& mail, bool isRead);
    // "Expires in: 30 days" from the ttl (unix seconds) against the server-anchored now.
    static std::string CalculateTimeToDisplay(int64_t endUnixSeconds, const std::string& prefixExpireIn,
                                              const std::string& expireTime);
    static std::string CalculateTimeToDisplay(int64_t endUnixSeconds, int64_t nowUnixSeconds,
                                              const std::string& prefixExpireIn, const std::string& expireTime);
    // Which mails of `mails` a claim-all takes with `lives` of `maxLives` (indices, in order).
    static std::vector<size_t> SelectForClaimAll(const std::vector<MailMessageAdvance>& mails, int lives, int maxLives,
                                                 const std::function<bool(const MailMessageAdvance&)>& canClaim,
                                                 int* donations = nullptr, int* skippedDonations = nullptr);

    int UnreadCount() const { return unread_; }
    bool IsFetching() const { return _isFetching; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void OnLoggedIn(bool success);
    void OnDeletedAccount(bool success);
    void OnReloadedMails(bool faulted, const std::vector<services::backend::DocumentSnapshot>& docs);
    void OnFetchedMails(bool faulted, const std::vector<services::backend::DocumentSnapshot>& docs);
    void OnGetMailCountAnswer(bool faulted, const engine::Value::Map& parameters, const engine::Value& result);
    void OnFetchedAll(bool faulted, const std::vector<services::backend::DocumentSnapshot>& docs);
    void CommitClaimAll(std::vector<MailMessageAdvance> taken, size_t from, int donations,
                        std::vector<MailMessageAdvance> granted);
    void FinishClaimAll(const std::vector<MailMessageAdvance>& granted, int donations, bool failed);
    void SetUnread(int count);
    void Track(const std::string& name, const engine::Value::Map* params = nullptr);
    void ClearCache();

    bool _isFetching = false;
    bool pendingFetch_ = false;
    int pendingCount_ = 0;
    bool claimingAll_ = false;
    long long _lastMailCountTimestamp = 0;
    int unread_ = 0;
    std::vector<engine::EventToken> tokens_;
};

}  // namespace Plexa
