#include "game/social/mail/social_mail_manager.h"

#include <algorithm>

#include "engine/core/static_reset.h"
#include "engine/io/cache_repull.h"
#include "engine/tools/game_trace.h"
#include "game/core/config/social_logger.h"
#include "game/data/plexa_data.h"
#include "game/social/client/login_manager.h"
#include "game/social/client/plexa_utils.h"
#include "game/social/client/sign_in_const.h"
#include "game/social/mail/social_mail_layer.h"
#include "game/social/profile/account/gift_grant.h"
#include "game/social/profile/account/state_setting_social.h"
#include "game/social/profile/popups/social_pop_up.h"
#include "game/social/profile/settings/plx_setting.h"

namespace Plexa {
namespace {

const char* const kTryAgain = "Error!Please Try Again!";

struct State {
    engine::Ref<SocialMailManager> instance;
    engine::Event<int> count, help;
    engine::Event<const std::vector<PlxGiftInfo>&> claimedAll, granting;
    engine::Event<> livesFull;
};
State& S() {
    static State s;
    return s;
}
engine::StaticReset s_reset{[] { S() = State{}; }};

nlohmann::json GiftsValue(const std::vector<PlxGiftInfo>& gifts) {
    nlohmann::json m = nlohmann::json::object();
    for (const PlxGiftInfo& g : gifts) m[g.nameGift] = g.countGift;
    return m;
}

void Notice() {
    if (SocialPopUpManager* popups = SocialPopUpManager::Instance())
        popups->ShowPopUp(SocialPopUpType::Notice, std::string(kTryAgain));
}

void HideLoading() {
    if (SocialPopUpManager* popups = SocialPopUpManager::Instance()) popups->HideLoadingInstant();
}

bool CanClaim(const MailMessageAdvance& mail) {
    IPlexaConstant* game = IPlexaData::Delegate;
    return !game || game->CanClaimMail(mail.Gifts);
}

bool CarriesLife(const MailMessageAdvance& mail) {
    return std::any_of(mail.Gifts.begin(), mail.Gifts.end(),
                       [](const PlxGiftInfo& g) { return GiftGrant::Classify(g.nameGift) == GiftTarget::Heart; });
}

}  // namespace

engine::Event<int>& MailEvents::OnGetMailCount() { return S().count; }
engine::Event<int>& MailEvents::OnReceiveHelp() { return S().help; }
engine::Event<const std::vector<PlxGiftInfo>&>& MailEvents::OnClaimedAll() { return S().claimedAll; }
engine::Event<const std::vector<PlxGiftInfo>&>& MailEvents::OnGranting() { return S().granting; }
engine::Event<>& MailEvents::OnLivesFull() { return S().livesFull; }

SocialMailManager* SocialMailManager::Instance() { return S().instance.get(); }

const PlxItemMailBoxData* SocialMailManager::Template(const std::string& mailType) {
    return PlxSetting::I().MailSetting.FindItemMailBox(mailType);
}

void SocialMailManager::Awake() {
    if (!S().instance) S().instance = engine::Ref<SocialMailManager>(this);
}

void SocialMailManager::OnDestroy() {
    if (S().instance.get() == this) S().instance = {};
}

void SocialMailManager::OnEnable() {
    tokens_ = {
        SocialListener::OnLoggedIn().Subscribe([this](bool ok) { OnLoggedIn(ok); }),
        SocialListener::OnDeletedAccount().Subscribe([this](bool ok) { OnDeletedAccount(ok); }),
        MailListener::OnReloaded().Subscribe(
            [this](bool f, const auto&, const auto&, const SocialResult& r) { OnReloadedMails(f, r.documents); }),
        MailListener::OnFetched().Subscribe(
            [this](bool f, const auto&, const auto&, const SocialResult& r) { OnFetchedMails(f, r.documents); }),
        MailListener::OnGetMailCount().Subscribe(
            [this](bool f, const auto&, const engine::Value::Map& p, const SocialResult& r) {
                OnGetMailCountAnswer(f, p, r.value);
            }),
        MailListener::OnFetchedAll().Subscribe(
            [this](bool f, const auto&, const auto&, const SocialResult& r) { OnFetchedAll(f, r.documents); }),
    };
}

void SocialMailManager::OnDisable() {
    SocialListener::OnLoggedIn().Unsubscribe(tokens_[0]);
    SocialListener::OnDeletedAccount().Unsubscribe(tokens_[1]);
    MailListener::OnReloaded().Unsubscribe(tokens_[2]);
    MailListener::OnFetched().Unsubscribe(tokens_[3]);
    MailListener::OnGetMailCount().Unsubscribe(tokens_[4]);
    MailListener::OnFetchedAll().Unsubscribe(tokens_[5]);
    tokens_.clear();
    _isFetching = false;
}

void SocialMailManager::Track(const std::string& name, const engine::Value::Map* params) {
    if (IPlexaConstant* game = IPlexaData::Delegate) game->TrackEvent(name, params);
}

void SocialMailManager::ClearCache() {
    if (MailManager* mail = MailManager::instance()) mail->Caching->Clear();
}

void SocialMailManager::SetUnread(int count) {
    unread_ = std::max(0, count);
    engine::GameTrace::Emit("social_mail_count", {{"unread", unread_}});
    if (MailLayer)
        MailLayer->SetMailsCount(unread_);
    else
        MailEvents::OnGetMailCount().Raise(unread_);
}

void SocialMailManager::ShowMail() {
    if (!MailLayer) return;
    MailLayer->Show();
    PlayFetchMail(PlxSetting::I().MailSetting.LimitListen);
    Track("social_mail_view");
}

void SocialMailManager::HideMail() {
    if (MailLayer) MailLayer->Hide();
}

void SocialMailManager::PlayFetchMail(int count) {
    if (_isFetching) return;
    _isFetching = true;
    if (!LoginManager::IsLoggedIn()) {
        // Waits for the sign-in.
        pendingFetch_ = true;
        pendingCount_ = count;
        return;
    }
    pendingFetch_ = false;
    if (MailManager* mail = MailManager::instance())
        mail->Fetch(count, std::nullopt);
    else
        _isFetching = false;
}

void SocialMailManager::OnLoggedIn(bool success) {
    if (!success) return;
    // After a damaged or reset data folder the unread count is the back end's at once, not at the next mail.
    if (engine::CacheRepull::Pending(engine::CacheRepull::kMail)) GetMailCount();
    if (pendingFetch_) {
        _isFetching = false;
        PlayFetchMail(pendingCount_);
    }
}

void SocialMailManager::OnDeletedAccount(bool success) {
    if (!success) return;
    ClearCache();
    if (MailLayer) MailLayer->OnDeleteAccount();
    SetUnread(0);
    PlayFetchMail(PlxSetting::I().MailSetting.LimitListen);
}

void SocialMailManager::GetMailCount() {
    if (MailManager* mail = MailManager::instance()) mail->GetMailCount(IS_READ_FIELD);
}

void SocialMailManager::OnReloadedMails(bool faulted, const std::vector<services::backend::DocumentSnapshot>& docs) {
    if (faulted) {
        Logger::Log("SocialMailManager: the newest-mail report failed");
        return;
    }
    ClearCache();
    if (docs.empty()) {
        if (MailLayer) MailLayer->OnReloadMail(nullptr, true, false);
        SetUnread(0);
        return;
    }
    GetMailCount();
    std::vector<MailMessageAdvance> mails = ConvertToMailMessageAdvance(docs);
    if (MailLayer) MailLayer->OnReloadMail(&mails, true, true);
}

void SocialMailManager::OnFetchedMails(bool faulted, const std::vector<services::backend::DocumentSnapshot>& docs) {
    _isFetching = false;
    HideLoading();
    if (faulted) return;
    std::vector<MailMessageAdvance> mails = ConvertToMailMessageAdvance(docs);
    if (MailLayer) {
        if (!docs.empty())
            MailLayer->LastData = docs.back();
        else
            MailLayer->CheckStopLoadMore();
        MailLayer->OnReloadMail(&mails, false, false);
    }
}

void SocialMailManager::OnGetMailCountAnswer(bool faulted, const engine::Value::Map& parameters,
                                             const engine::Value& result) {
    if (faulted) return;
    if (engine::CacheRepull::Pending(engine::CacheRepull::kMail)) engine::CacheRepull::Done(engine::CacheRepull::kMail);
    long long at = 0;
    if (auto it = parameters.find("responseTimestamp"); it != parameters.end()) {
        int64_t v = 0;
        if (it->second.TryGetInt64(v)) at = v;
    }
    // An answer from a cache carries the time of its request: only answers at least as new count.
    if (at < _lastMailCountTimestamp) return;
    _lastMailCountTimestamp = at;
    const engine::Value* unread = result.Find("unread");
    int64_t n = 0;
    if (!unread || !unread->TryGetInt64(n)) return;
    SetUnread(static_cast<int>(std::clamp<int64_t>(n, 0, 1'000'000)));
}

std::vector<MailMessageAdvance> SocialMailManager::ConvertToMailMessageAdvance(
    const std::vector<services::backend::DocumentSnapshot>& docs) {
    std::vector<MailMessageAdvance> out;
    out.reserve(docs.size());
    for (const auto& doc : docs) {
        MailMessageAdvance mail = MailMessageAdvance::FromSnapshot(doc);
        if (!mail.broken.empty()) {
            engine::Log::Warning("Mail " + doc.id + " left out of the mailbox: " + mail.broken);
            engine::GameTrace::Emit("social_mail_broken", {{"id", doc.id}, {"why", mail.broken}});
            continue;
        }
        if (mail.Info && !Template(mail.Info->mailType)) {
            engine::Log::Warning("Mail " + doc.id + " left out of the mailbox: unknown mail type '" +
                                 mail.Info->mailType + "'");
            continue;
        }
        if (!mail.Info) UpdateInfoToOldMail(mail, false);
        out.push_back(std::move(mail));
    }
    return out;
}

void SocialMailManager::UpdateInfoToOldMail(MailMessageAdvance& mail, bool isRead) {
    const std::string coin = PlxSetting::I().GuildSetting.CoinDonateID;
    std::string kind = !mail.Gifts.empty() && mail.Gifts.front().nameGift == coin ? SocialMailType::DONATE_COIN
                                                                                  : SocialMailType::DONATE_LIVE;
    const PlxItemMailBoxData* t = Template(kind);
    // What the store holds of "info.isRead" stays: an older mail once opened is not unread again.
    bool stored = false;
    if (const engine::Value::Map* info = mail.info.AsMap())
        if (auto it = info->find("isRead"); it != info->end()) it->second.TryGet(stored);
    MailInfo info;
    info.senderName = mail.oldName;
    info.mailType = kind;
    if (t) {
        info.description = t->DefaultDescription;
        info.title = t->DefaultTitle;
        info.content = t->DefaultContent;
    }
    info.isRead = isRead || stored;
    bool changed = !mail.Info || mail.Info->isRead != info.isRead;
    mail.Info = info;
    if (!changed || mail.id.empty()) return;
    if (MailManager* client = MailManager::instance()) {
        std::string id = mail.id;
        client->UpdateMail(id, {{"info", engine::Value(info.ToDictionary())}}, [id](const FirestoreQueryResult& r) {
            Logger::Log("SocialMailManager: older mail " + id + (r.Success ? " rewritten" : " not rewritten"));
        });
    }
}

void SocialMailManager::ClaimMail(const MailMessageAdvance& mail, std::function<void(bool)> callback, bool isDelete) {
    auto done = [callback](bool ok) {
        if (callback) callback(ok);
    };
    if (!isDelete && !CanClaim(mail)) {
        if (CarriesLife(mail)) MailEvents::OnLivesFull().Raise();
        return done(false);
    }
    MailManager* client = MailManager::instance();
    if (!client) return done(false);
    engine::Ref<SocialMailManager> self(this);
    client->Delete(mail.id, [self, mail, isDelete, done](const FirestoreQueryResult& r) {
        if (!r.Success) {
            Notice();
            return done(false);
        }
        if (isDelete) {
            if (self) self->Track("social_mail_delete");
            engine::GameTrace::Emit("social_mail_delete", {{"id", mail.id}});
            return done(true);
        }
        if (mail.HasGifts()) {
            MailEvents::OnGranting().Raise(mail.Gifts);
            Plexa::OnReceiveMail().Raise(mail.Gifts);
        }
        if (mail.HasGifts() && mail.IsDonation()) MailEvents::OnReceiveHelp().Raise(1);
        engine::Value::Map params;
        if (!mail.Info && mail.HasGifts())
            params["type"] = mail.Gifts.front().nameGift;
        else
            for (const PlxGiftInfo& g : mail.Gifts) params[g.nameGift] = g.countGift;
        if (self) self->Track("social_mail_claim", &params);
        // The mail's kind and sender say where the gift came from (a teammate's donation, the system).
        engine::GameTrace::Emit("social_mail_claim", {{"id", mail.id},
                                                      {"gifts", GiftsValue(mail.Gifts)},
                                                      {"type", mail.Info ? mail.Info->mailType : std::string()},
                                                      {"sender", mail.sender}});
        done(true);
    });
}

void SocialMailManager::ClaimDonateLive(std::function<void(bool)> callback) {
    MailManager* client = MailManager::instance();
    if (!client) {
        if (callback) callback(false);
        return;
    }
    engine::Ref<SocialMailManager> self(this);
    client->Fetch(1, {{"info.mailType", SocialMailType::DONATE_LIVE}},
                  [self, callback](bool faulted, const auto&, const auto&, const SocialResult& r) {
                      std::vector<MailMessageAdvance> mails;
                      if (!faulted && self) mails = self->ConvertToMailMessageAdvance(r.documents);
                      if (mails.empty()) {
                          if (callback) callback(false);
                          return;
                      }
                      self->ClaimMail(mails.front(), callback, false);
                  });
}

void SocialMailManager::SendMailKickMember(const std::string& memberId, const std::string& guildName) {
    // Mail is made by the back end's functions: the team's kick function writes this notice with the removal.
    Logger::Log("SocialMailManager: the removed-from-team notice for " + memberId + " (" + guildName +
                ") is the back end's to send");
}

void SocialMailManager::GetMailCountByType(const std::string& mailType, std::function<void(bool, long long)> callback) {
    MailManager* client = MailManager::instance();
    if (!client) {
        if (callback) callback(false, 0);
        return;
    }
    client->GetMailCount({{"info.mailType", mailType}},
                         [callback](bool faulted, const auto&, const auto&, const SocialResult& r) {
                             int64_t n = 0;
                             if (faulted || !r.value.TryGetInt64(n)) {
                                 if (callback) callback(false, 0);
                                 return;
                             }
                             if (callback) callback(true, n);
                         });
}

void SocialMailManager::GetDonateLive(std::function<void(bool, long long)> callback) {
    GetMailCountByType(SocialMailType::DONATE_LIVE, std::move(callback));
}

void SocialMailManager::ClaimAll() {
    if (claimingAll_) return;
    MailManager* client = MailManager::instance();
    if (!client) return;
    if (SocialPopUpManager* popups = SocialPopUpManager::Instance()) popups->ShowLoading("Loading...", 35);
    claimingAll_ = true;
    client->FetchAll();
}

std::vector<size_t> SocialMailManager::SelectForClaimAll(const std::vector<MailMessageAdvance>& mails, int lives,
                                                         int maxLives,
                                                         const std::function<bool(const MailMessageAdvance&)>& canClaim,
                                                         int* donations, int* skippedDonations) {
    std::vector<size_t> taken;
    int counter = 0, skipped = 0;
    for (size_t i = 0; i < mails.size(); ++i) {
        const MailMessageAdvance& m = mails[i];
        if (!m.HasGifts()) continue;
        if (m.IsDonation()) {
            // Room for lives is judged by the counter; the gifts must still be ones the game grants.
            if (std::any_of(m.Gifts.begin(), m.Gifts.end(), [](const PlxGiftInfo& g) {
                    return GiftGrant::Classify(g.nameGift) == GiftTarget::Unknown;
                }))
                continue;
            if (lives + counter + 1 > maxLives) {
                ++skipped;
                continue;
            }
            ++counter;
        } else if (canClaim && !canClaim(m)) {
            // A gift the game cannot grant now (a life while lives are full, an unknown name) stays in the box.
            continue;
        }
        taken.push_back(i);
    }
    if (donations) *donations = counter;
    if (skippedDonations) *skippedDonations = skipped;
    return taken;
}

void SocialMailManager::OnFetchedAll(bool faulted, const std::vector<services::backend::DocumentSnapshot>& docs) {
    // The game's own mail popup also listens to this answer; only a claim-all this manager started is claimed.
    if (!claimingAll_) return;
    if (faulted) {
        claimingAll_ = false;
        HideLoading();
        return;
    }
    std::vector<MailMessageAdvance> mails = ConvertToMailMessageAdvance(docs);
    IPlexaConstant* game = IPlexaData::Delegate;
    int lives = game ? game->UserLive() : 0;
    int max = game ? game->MaxDonate() : 0;
    int donations = 0, skipped = 0;
    auto check = [](const MailMessageAdvance& m) {
        IPlexaConstant* g = IPlexaData::Delegate;
        return !g || g->CanClaimMail(m.Gifts);
    };
    std::vector<size_t> picked = SelectForClaimAll(mails, lives, max, check, &donations, &skipped);
    for (int i = 0; i < skipped; ++i) MailEvents::OnLivesFull().Raise();
    if (picked.empty()) {
        claimingAll_ = false;
        HideLoading();
        engine::GameTrace::Emit("social_mail_claim_all", {{"mails", 0}, {"gifts", nlohmann::json::object()}});
        return;
    }
    std::vector<MailMessageAdvance> taken;
    taken.reserve(picked.size());
    for (size_t i : picked) taken.push_back(std::move(mails[i]));
    CommitClaimAll(std::move(taken), 0, donations, {});
}

void SocialMailManager::CommitClaimAll(std::vector<MailMessageAdvance> taken, size_t from, int donations,
                                       std::vector<MailMessageAdvance> granted) {
    MailManager* client = MailManager::instance();
    if (from >= taken.size() || !client) return FinishClaimAll(granted, donations, from < taken.size());
    size_t to = std::min(taken.size(), from + kClaimBatch);
    std::vector<std::string> ids;
    for (size_t i = from; i < to; ++i) ids.push_back(taken[i].id);
    engine::Ref<SocialMailManager> self(this);
    auto shared = std::make_shared<std::vector<MailMessageAdvance>>(std::move(taken));
    auto sofar = std::make_shared<std::vector<MailMessageAdvance>>(std::move(granted));
    client->MultipleDelete(ids, [self, shared, sofar, from, to, donations](const FirestoreQueryResult& r) {
        if (!self) return;
        if (!r.Success) return self->FinishClaimAll(*sofar, donations, true);
        for (size_t i = from; i < to; ++i) sofar->push_back((*shared)[i]);
        self->CommitClaimAll(std::move(*shared), to, donations, std::move(*sofar));
    });
}

void SocialMailManager::FinishClaimAll(const std::vector<MailMessageAdvance>& granted, int donations, bool failed) {
    claimingAll_ = false;
    std::vector<std::vector<PlxGiftInfo>> lists;
    int helps = 0;
    for (const MailMessageAdvance& m : granted) {
        lists.push_back(m.Gifts);
        if (m.IsDonation()) ++helps;
    }
    (void)donations;
    std::vector<PlxGiftInfo> merged = MergeGifts(lists);
    engine::GameTrace::Emit(
        "social_mail_claim_all",
        {{"mails", static_cast<int>(granted.size())}, {"gifts", GiftsValue(merged)}, {"failed", failed}});
    if (failed) {
        HideLoading();
        Notice();
    }
    if (granted.empty()) return;
    // Before anyone hears of it: the counts read next (the popup's life gifts) must not come from the cache.
    ClearCache();
    MailEvents::OnGranting().Raise(merged);
    Plexa::OnReceiveMail().Raise(merged);
    if (helps > 0) MailEvents::OnReceiveHelp().Raise(helps);
    MailEvents::OnClaimedAll().Raise(merged);
    engine::Value::Map params = {{"count", static_cast<int>(granted.size())}};
    Track("social_mail_claim_all", &params);
    if (MailLayer) MailLayer->ClearAll();
    ClearCache();
    _isFetching = false;
    PlayFetchMail(PlxSetting::I().MailSetting.LimitListen);
    GetMailCount();
}

}  // namespace Plexa
