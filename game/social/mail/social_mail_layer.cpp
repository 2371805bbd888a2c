/*
 * Draws the mailbox: a popup with a scrolling list of mails, a pop-up for one opened mail, and the
 * home button's unread badge. The mailbox manager hands pages to the list layer, which keeps one
 * record per mail id and feeds the recycled rows; taps on a row travel back through callbacks
 * stored in its record. Claims go out through the manager, and a row leaves the list only after a
 * successful answer. The unread count lives in the layer and reaches the badge as an event.
 * Showing must come before a reload, since a hidden layer builds no rows.
 */
#include "game/social/mail/social_mail_layer.h"

#include <ctime>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/net/reachability.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/selectable.h"
#include "game/core/config/popup_id.h"
#include "game/core/config/view_id.h"
#include "game/data/game_data.h"
#include "game/data/plexa_data.h"
#include "game/social/client/plexa_utils.h"
#include "game/social/mail/social_mail_manager.h"
#include "game/social/profile/account/gift_grant.h"
#include "game/social/profile/account/social_account_data.h"
#include "game/social/profile/leaderboard_rows.h"
#include "game/social/profile/popups/social_pop_up.h"
#include "game/social/profile/profile_account.h"
#include "game/social/profile/settings/plx_setting.h"
#include "game/social/profile/widgets/social_widgets.h"
#include "game/ui/resources_animation_controller.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/screens.h"
#include "game/ui/screens/view_manager.h"

namespace Plexa {
namespace {

// Seconds of unscaled time between two connection checks while the mailbox is shown.
constexpr float kConnectionCheck = 2.0f;
// Seconds the full-lives notice stays visible after the event that raises it.
constexpr float kFullLivesText = 2.6f;

// Looks up a layout child by path and gives null when there is none. The helpers below accept that
// null, so a renamed or missing child turns its feature off silently instead of failing.
engine::GameObject* Child(engine::Component* c, const std::string& path) {
    engine::Transform* t = c->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}
engine::Text* ChildText(engine::Component* c, const std::string& path) {
    engine::GameObject* go = Child(c, path);
    return go ? go->GetComponent<engine::Text>() : nullptr;
}
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->SetText(s);
}
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
void SetRewardLayers(const engine::Ref<engine::Text>& reward, engine::Ref<engine::Text>& sub,
                     const std::string& giftLine);
// Adds a listener and never removes one, so calling it twice for the same path makes one tap run
// both. A path without a button is skipped.
template <typename F>
void OnTap(engine::Component* c, const std::string& path, F f) {
    if (engine::GameObject* go = Child(c, path))
        if (auto* b = go->GetComponent<engine::Button>()) b->onClick.AddListener(std::move(f));
}

// Turns braces in a filled-in value into parentheses, so a sender called "{displayName}" is drawn
// as "(displayName)" and does not look like a placeholder nobody filled.
std::string NoBraces(std::string s) {
    for (char& c : s)
        if (c == '{')
            c = '(';
        else if (c == '}')
            c = ')';
    return s;
}

// A '<' that cannot open a tag: an empty bold pair right after it, which changes nothing ("<b>" is drawn as written,
// no look-alike quote the font has no glyph for).
std::string EscapeTags(const std::string& text) {
    std::string out;
    // Enough for a text without '<'; each '<' adds seven more characters, so "a<" grows from 2 to
    // 9 and the string may reallocate.
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '<') out += "<b></b>";
    }
    return out;
}

// Placeholders filled in the template only: what they bring is escaped and never read for placeholders again.
std::string Expand(const std::string& tpl, const std::vector<std::pair<std::string, std::string>>& values) {
    std::string out;
    // Walks the template once. With "Hi {senderName}!" three characters are copied, the
    // 12-character key matches at index 3, the value is appended, i jumps to 15 and the "!" is
    // copied.
    for (size_t i = 0; i < tpl.size();) {
        bool hit = false;
        if (tpl[i] == '{')
            for (const auto& [key, value] : values)
                if (tpl.compare(i, key.size(), key) == 0) {
                    out += EscapeTags(NoBraces(value));
                    i += key.size();
                    hit = true;
                    // The first matching pair wins, so the order of the values decides between
                    // equal keys.
                    break;
                }
        // Without a match the brace is copied like an ordinary character, so an unknown "{foo}" is
        // drawn as written.
        if (!hit) out += tpl[i++];
    }
    return out;
}

}  // namespace

// The gift line of the gift settings: per gift its icon and its count; unknown gifts are left out. The rows' own
// templates: two spaces between gifts; the count's "x" comes from the gift's prefix.
std::string MailGiftLine(const std::vector<PlxGiftInfo>& gifts) {
    const PlxGiftSetting& setting = PlxSetting::I().GiftSetting;
    std::string line = setting.GetGiftMessage(gifts, "  ", "<sprite name=\"{replace}\"/>");
    // The sprite tags name the gifts; the pictures are the gifts' icons.
    for (const PlxGiftData& d : setting.GiftDatas) {
        // The search text ends with the closing quote, so a gift named "coin" does not match
        // inside a tag for "coin2".
        const std::string from = "<sprite name=\"" + d.NameGift + "\"", to = "<sprite name=\"" + d.IconGift + "\"";
        // Searching resumes behind the inserted text. Starting again at the same place would never
        // end for a gift whose name and icon are equal.
        for (size_t at = line.find(from); at != std::string::npos; at = line.find(from, at + to.size()))
            line.replace(at, from.size(), to);
    }
    return line;
}

// Splits one gift line into two texts of the same length on screen, meant to lie over each other:
// the first opens with a zero-alpha tag, the second keeps its letters and gives each sprite a
// fully transparent color. Both keep the whole line so that icons and counts stay aligned. An
// empty line gives two empty texts.
MailRewardLayers MailRewardText(const std::string& giftLine) {
    if (giftLine.empty()) return {};
    MailRewardLayers out{"<alpha=#00>" + giftLine, giftLine};
    const std::string from = "<sprite ", to = "<sprite color=#00000000 ";
    // The replacement itself starts with the searched text, so the next search must begin behind
    // it; otherwise the loop would find its own output again.
    for (size_t at = out.subReward.find(from); at != std::string::npos; at = out.subReward.find(from, at + to.size()))
        out.subReward.replace(at, from.size(), to);
    return out;
}

engine::Text* MailSubRewardText(engine::Text* reward) { return Plexa::TextLayerOver(reward, "SubReward"); }

namespace {

// Formats a unix time in the device's time zone. The day comes zero-padded, so "05 Mar 2024" loses
// its first character and becomes "5 Mar 2024", while "15 Mar 2024" is left alone.
std::string ShortDate(int64_t unix) {
    std::time_t t = static_cast<std::time_t>(unix);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%d %b %Y", &tm);
    std::string s = buf;
    if (!s.empty() && s[0] == '0') s.erase(0, 1);
    return s;
}

void SetRewardLayers(const engine::Ref<engine::Text>& reward, engine::Ref<engine::Text>& sub,
                     const std::string& giftLine) {
    if (!reward) return;
    // The second text is fetched on first use and kept in the caller's field, as the parameter is
    // a reference; later refreshes of the same row or pop-up reuse it.
    if (!sub) sub = engine::Ref<engine::Text>(MailSubRewardText(reward.get()));
    MailRewardLayers layers = MailRewardText(giftLine);
    // Both layers are written even for an empty gift line, which wipes what a reused row showed
    // for its previous mail.
    reward->SetText(layers.reward);
    SetText(sub, layers.subReward);
}

}  // namespace

// Composes the texts that a row and the pop-up share, so both show the same words. Each text is
// the mail's own one when it is not empty, else the default of the template for its type; with no
// template either, it stays empty. Placeholders are filled in both cases.
MailTexts BuildMailTexts(const MailMessageAdvance& mail, const std::string& prefixExpireIn,
                         const std::string& expiredText) {
    MailTexts t;
    // A mail of the older format carries no type and is treated as a life donation, with its
    // sender taken from the raw document's name.
    std::string type = mail.Info ? mail.Info->mailType : std::string(SocialMailType::DONATE_LIVE);
    const PlxItemMailBoxData* tpl = SocialMailManager::Template(type);
    std::string sender = mail.Info ? mail.Info->senderName : mail.oldName;
    // These two pairs stand first, and the first match wins, so an entry in the mail's extra map
    // with the same key cannot replace the sender or the player's name.
    std::vector<std::pair<std::string, std::string>> values = {
        {"{senderName}", sender.empty() ? "Sandlow" : sender},
        {"{displayName}", ProfileAccount::DisplayName().empty() ? "Player" : ProfileAccount::DisplayName()}};
    // Each extra entry becomes a placeholder of its own: a key "level" with the value 12 fills
    // "{level}" with "12".
    if (mail.Info)
        for (const auto& [k, v] : mail.Info->moreInfo) values.push_back({"{" + k + "}", v.KeyText()});
    auto pick = [](const std::string& own, const std::string& fallback) { return own.empty() ? fallback : own; };
    t.icon = tpl ? tpl->Icon : "";
    t.title = Expand(pick(mail.Info ? mail.Info->title : "", tpl ? tpl->DefaultTitle : ""), values);
    t.shortDetail = Expand(pick(mail.Info ? mail.Info->description : "", tpl ? tpl->DefaultDescription : ""), values);
    t.content = Expand(pick(mail.Info ? mail.Info->content : "", tpl ? tpl->DefaultContent : ""), values);
    t.reward = MailGiftLine(mail.Gifts);
    t.hasGifts = mail.HasGifts();
    // Asked for without a prefix, so that the result can be compared with the expired text; the
    // prefix is then added to a remaining time only, and an expired mail shows the bare text.
    t.expireIn = SocialMailManager::CalculateTimeToDisplay(mail.TtlSeconds(), "", expiredText);
    if (t.expireIn != expiredText) t.expireIn = prefixExpireIn + t.expireIn;
    return t;
}

std::string SocialMailManager::CalculateTimeToDisplay(int64_t end, const std::string& prefix,
                                                      const std::string& expired) {
    return CalculateTimeToDisplay(end, TimeServer::CurrentUnixSeconds(), prefix, expired);
}

// Turns an end time into a rough remaining time in its largest fitting unit. Five seconds are
// taken off first, then the division is raised by one: an end 5405 seconds ahead leaves 5400, and
// 5400 / 3600 + 1 gives "2 hours". Under a minute counts as expired, so 64 seconds ahead leaves 59
// and gives the expired text. An end of 0, which a mail without a ttl has, gives it too.
std::string SocialMailManager::CalculateTimeToDisplay(int64_t end, int64_t now, const std::string& prefix,
                                                      const std::string& expired) {
    int64_t remaining = end - now - 5;
    if (remaining <= 0) return expired;
    if (remaining >= 86400) return prefix + std::to_string(remaining / 86400 + 1) + " days";
    if (remaining >= 3600) return prefix + std::to_string(remaining / 3600 + 1) + " hours";
    if (remaining >= 60) return prefix + std::to_string(remaining / 60 + 1) + " minutes";
    return expired;
}

// ---- row ----

void ItemMailDonate::Awake() {
    title = ChildText(this, "Title");
    shortDetail = ChildText(this, "Detail");
    txtReward = ChildText(this, "Reward");
    expireIn = ChildText(this, "Expire");
    panelCollect = Child(this, "Claim");
    btnDelete = Child(this, "Delete");
    imgIsRead = Child(this, "Unread");
    icon = Child(this, "Icons");
    // The callbacks hold a checked reference instead of the bare pointer, because a tap or timer
    // may come after the row is destroyed.
    engine::Ref<ItemMailDonate> self(this);
    OnTap(this, "Claim", [self] {
        if (!self || self->locked_) return;
        self->LockButtons();
        self->OnClick();
    });
    // This button does not delete by itself: it opens the mail, and the delete button of the
    // pop-up sends the request.
    OnTap(this, "Delete", [self] {
        if (!self || self->locked_) return;
        self->LockButtons();
        self->OnClickToReadMail();
    });
    OnTap(this, "Open", [self] {
        if (self) self->OnClickToReadMail();
    });
}

void ItemMailDonate::Hide() { gameObject()->SetActive(false); }

void ItemMailDonate::SetButtonsInteractable(bool on) {
    for (const char* path : {"Claim", "Delete", "Open"})
        if (engine::GameObject* go = Child(this, path))
            if (auto* b = go->GetComponent<engine::Button>()) b->SetInteractable(on);
}

// Blocks the row's buttons for one second, so a double tap does not send the same claim twice in a
// row. The flag guards the handlers, and the interactable state also covers the open button, whose
// handler does not look at the flag.
void ItemMailDonate::LockButtons() {
    locked_ = true;
    SetButtonsInteractable(false);
    // The timer remembers the number of its own lock. If lock 5 is pending and the row is reused,
    // the number becomes 6 on enabling, and the old timer finds 5 != 6 and leaves the new mail's
    // buttons alone.
    int shown = ++lockGeneration_;
    engine::Ref<ItemMailDonate> self(this);
    Invoke(
        [self, shown] {
            if (!self || shown != self->lockGeneration_) return;
            self->locked_ = false;
            self->SetButtonsInteractable(true);
        },
        1.0f, "unlock");
}

void ItemMailDonate::OnEnable() {
    // A recycled row starts with its buttons free.
    ++lockGeneration_;
    locked_ = false;
    SetButtonsInteractable(true);
}

// The cast is unchecked, so the scroll list may hold nothing but mail records; the layer's refresh
// adds only those.
void ItemMailDonate::UpdateItemData(const InfinityScrollview::ItemData& data) {
    UpdateUI(std::static_pointer_cast<ItemMailData>(data));
}

// Fills the row for a mail. Rows are recycled, so each part is set in both directions, shown or
// hidden; a part switched on only would stay visible for the next mail.
void ItemMailDonate::UpdateUI(const std::shared_ptr<ItemMailData>& data) {
    Data = data;
    if (!Data) return;
    const MailMessageAdvance& mail = Data->MailData;
    MailTexts t = BuildMailTexts(mail, prefixExpireIn, DefaultExpireTime);
    SetText(title, t.title);
    SetText(shortDetail, t.shortDetail);
    SetText(expireIn, t.expireIn);
    SetRewardLayers(txtReward, txtSubReward, t.reward);
    if (txtReward) txtReward->gameObject()->SetActive(t.hasGifts);
    // Collect and delete exclude each other: a mail with gifts can be claimed, one without can
    // only be removed.
    SetActive(panelCollect, t.hasGifts);
    SetActive(btnDelete, !t.hasGifts);
    SetRead(mail.Info && mail.Info->isRead);
    // Switches on the one icon whose name the template gives and the other three off; an unknown
    // or empty name leaves none of them visible.
    if (icon)
        for (const char* name : {"Icon_Heart", "Icon_Coin", "Icon_Team", "Icon_Chest"})
            if (engine::Transform* i = icon->transform()->Find(name)) i->gameObject()->SetActive(t.icon == name);
}

// The image is the unread mark, hence the negation.
void ItemMailDonate::SetRead(bool read) { SetActive(imgIsRead, !read); }

// The action lives in the record, not in the row, so a recycled row acts for the mail it shows
// now.
void ItemMailDonate::OnClick() {
    if (Data && Data->OnClickToCollect) Data->OnClickToCollect(this);
}

void ItemMailDonate::OnClickToReadMail() {
    if (Data && Data->OnClickToReadMail) Data->OnClickToReadMail(this);
}

// ---- the mail pop-up ----

void SocialPopupMailContent::Awake() {
    mainPanel = gameObject();
    txtTitle = ChildText(this, "Window/Title");
    txtSendTime = ChildText(this, "Window/SendTime");
    txtExpireIn = ChildText(this, "Window/Expire");
    txtContent = ChildText(this, "Window/Content");
    txtReward = ChildText(this, "Window/Reward");
    btnCollect = Child(this, "Window/Collect");
    btnDelete = Child(this, "Window/DeleteMail");
    panelRewards = Child(this, "Window/Reward");
    engine::Ref<SocialPopupMailContent> self(this);
    OnTap(this, "Window/Collect", [self] {
        if (self) self->OnClickCollect();
    });
    OnTap(this, "Window/DeleteMail", [self] {
        if (self) self->OnClickDelete();
    });
    OnTap(this, "Window/Back", [self] {
        if (self) self->OnClickClose();
    });
}

bool SocialPopupMailContent::IsShown() const { return mainPanel && mainPanel->activeSelf(); }

// Takes over its own record of the mail, independent of the row it was opened from, since that row
// may scroll away and be filled with another mail while the window is open.
void SocialPopupMailContent::OnEnter(SocialPopupMailContentData data) {
    Data = std::move(data);
    SetActive(mainPanel, true);
    MailMessageAdvance& mail = Data->mail;
    MailTexts t = BuildMailTexts(mail, prefixExpireIn, DefaultExpireTime);
    SetText(txtTitle, t.title);
    SetText(txtContent, t.content);
    SetText(txtSendTime, prefixSendTime + " " + ShortDate(mail.CreatedAtLong()));
    SetText(txtExpireIn, t.expireIn);
    SetRewardLayers(txtReward, txtSubReward, t.reward);
    SetActive(btnCollect, t.hasGifts);
    SetActive(panelRewards, t.hasGifts);
    SetActive(btnDelete, !t.hasGifts);
    UpdateRead();
    // The window pops in: at scale 0, whole after 0.03 s, then a small punch.
    if (engine::GameObject* window = Child(this, "Window")) {
        engine::Transform* t = window->transform();
        // A punch still running from an earlier opening would go on changing the scale that is set
        // to 0 next.
        engine::Tweens::Kill(t);
        t->SetLocalScale(0.0f);
        engine::Ref<engine::Transform> ref(t);
        Invoke(
            [ref] {
                if (!ref) return;
                ref->SetLocalScale(1.0f);
                engine::DOPunchScale(ref.get(), {0.03f, 0.03f, 0.03f}, 0.4f, 10, 1);
            },
            0.03f, "pop");
    }
    engine::GameTrace::Emit("social_mail_opened", {{"id", mail.id}});
}

// Marks the mail read, here and at the back end. A mail already read, or one of the older format,
// which has no flag to write, leaves early without touching the unread count.
void SocialPopupMailContent::UpdateRead() {
    if (!Data || !Data->mail.Info || Data->mail.Info->isRead) return;
    // Set before the answer arrives, so a claim from this window already sees a read mail and does
    // not lower the unread count a second time.
    Data->mail.Info->isRead = true;
    MailManager* client = MailManager::instance();
    if (!client) return;
    std::string id = Data->mail.id;
    // The answer may come after the window is gone, so the callback keeps only the id and looks up
    // the managers again.
    client->UpdateMail(id, {{"info", engine::Value::Map{{"isRead", true}}}}, [id](const FirestoreQueryResult& r) {
        if (!r.Success) return;
        // Cached results were fetched before this write and still carry the old flag.
        if (MailManager* c = MailManager::instance()) c->Caching->Clear();
        SocialMailManager* manager = SocialMailManager::Instance();
        if (manager && manager->MailLayer) manager->MailLayer->DecreaseMailCount();
        if (IPlexaConstant* game = IPlexaData::Delegate) game->TrackEvent("social_mail_read", nullptr);
        engine::GameTrace::Emit("social_mail_read", {{"id", id}});
    });
}

void SocialPopupMailContent::FadeOut() { SetActive(mainPanel, false); }

// Hiding the window leaves its record in place, which the layer still needs to know which mail to
// claim. Delete takes the same route and differs only in the flag.
void SocialPopupMailContent::OnClickCollect() {
    FadeOut();
    if (Data && Data->OnClickCollect) Data->OnClickCollect(Data->row.get(), false);
}

void SocialPopupMailContent::OnClickDelete() {
    FadeOut();
    if (Data && Data->OnClickCollect) Data->OnClickCollect(Data->row.get(), true);
}

void SocialPopupMailContent::OnClickClose() { FadeOut(); }

// ---- the list ----

void SocialMailLayer::Awake() {
    // The popup calls this method directly, so it can run more than once; a second pass would add
    // the listeners again and make each tap count twice.
    if (inited_) return;
    inited_ = true;
    if (engine::GameObject* list = Child(this, "Panel/List"))
        infiniteScroll = list->GetComponent<InfinityScrollview::InfiniteScrollRect>();
    giftPanel = Child(this, "Panel/List");
    noGiftPanel = Child(this, "Panel/NoGift");
    joinPanel = Child(this, "Panel/JoinPanel");
    loadingPanel = Child(this, "Panel/LoadingPanel");
    noInternetPanel = Child(this, "Panel/NoInternet");
    loadingMore = Child(this, "Panel/LoadingMore");
    claimAllBtn = Child(this, "Panel/ClaimAll");
    rowTemplate = Child(this, "Panel/RowTemplate");
    if (engine::GameObject* content = Child(this, "Panel/MailContent")) {
        socialPopupMailContent = content->AddComponent<SocialPopupMailContent>();
        content->SetActive(false);
    }
    // The template gets its row component before the scroll list is initialised with it, so that
    // the rows made from it have one.
    if (rowTemplate && !rowTemplate->GetComponent<ItemMailDonate>()) rowTemplate->AddComponent<ItemMailDonate>();
    if (infiniteScroll && rowTemplate) infiniteScroll->Init({rowTemplate->GetComponent<engine::RectTransform>()});
    if (infiniteScroll) {
        engine::Ref<SocialMailLayer> self(this);
        infiniteScroll->onValueChanged.AddListener([self](engine::Vector2 p) {
            if (self) self->OnChangeValueScrollRect(p.y);
        });
    }
    engine::Ref<SocialMailLayer> self(this);
    OnTap(this, "Panel/ClaimAll", [self] {
        if (self) self->OnClickCollectAll();
    });
    OnTap(this, "Panel/JoinPanel/Join", [self] {
        if (self) self->OnClickJoin();
    });
}

void SocialMailLayer::OnClickJoin() {
    Hide();
    engine::GameTrace::Emit("social_mail_join", {});
    if (OnHideForTeam) OnHideForTeam();
}

// A slot that another part of the game fills with the action opening the team's chat. It is empty
// until then, so callers test it before calling.
std::function<void()>& SocialMailLayer::OpenTeamAtChat() {
    static std::function<void()> open;
    return open;
}

// The chat hook runs before the callback that closes the popup and switches to the team view. With
// an empty hook only the switch happens.
void SocialMailLayer::OnClickRequest() {
    Hide();
    if (OpenTeamAtChat()) OpenTeamAtChat()();
    if (OnHideForTeam) OnHideForTeam();
}

// Starts an empty list in the loading state; the mails arrive later through the reload. Clearing
// also drops the paging position, so loading begins again at the first page.
void SocialMailLayer::Show() {
    ClearAll();
    shown = true;
    SetActive(loadingPanel, true);
    SetActive(noGiftPanel, false);
    SetActive(joinPanel, false);
    CheckInternetConnection();
}

void SocialMailLayer::Hide() {
    ClearAll();
    // An answer that arrives after this is still stored, but builds no rows.
    shown = false;
    if (socialPopupMailContent) socialPopupMailContent->FadeOut();
}

// Compares the panels with the current connection. Going offline also closes an open mail, because
// collecting, deleting and marking read need the back end.
void SocialMailLayer::CheckInternetConnection() {
    bool online = engine::Reachability::IsReachable();
    SetActive(noInternetPanel, !online);
    UpdateClaimAll();
    if (!online && socialPopupMailContent) socialPopupMailContent->FadeOut();
}

// Must run after each change of the list, as the button depends on whether a row is left as well
// as on the connection.
void SocialMailLayer::UpdateClaimAll() {
    SetActive(claimAllBtn, engine::Reachability::IsReachable() && !listMail.empty());
}

void SocialMailLayer::Update() {
    if (!shown) return;
    // Unscaled time keeps the check running while the game's time scale is 0.
    connectionTimer_ += engine::Time::unscaledDeltaTime;
    if (connectionTimer_ < kConnectionCheck) return;
    connectionTimer_ = 0;
    CheckInternetConnection();
}

// Receives a page from the mailbox. A null pointer means there is no data and empties the list,
// whereas an empty page leaves the rows already shown.
void SocialMailLayer::OnReloadMail(const std::vector<MailMessageAdvance>* data, bool skipLoadMore, bool getNewMessage) {
    hasData = data != nullptr;
    Data = data ? *data : std::vector<MailMessageAdvance>{};
    // Once the last page is reached, a reload refreshes the panels only when the caller passes
    // skipLoadMore.
    if (skipLoadMore || !stopLoadMore) CheckPanelReload(getNewMessage);
    isLoading = false;
    SetActive(loadingMore, false);
}

void SocialMailLayer::CheckPanelReload(bool getNewMessage) {
    if (!shown) return;
    SetActive(loadingPanel, false);
    if (hasData)
        RefreshGiftPanel(getNewMessage);
    else
        ClearAll();
    bool any = !listMail.empty();
    SetActive(noGiftPanel, !any);
    SetActive(giftPanel, any);
    // Joining a team is offered only with an empty mailbox and to a player without a guild.
    SetActive(joinPanel, !any && !SocialAccountData::HasGuild());
    UpdateClaimAll();
    engine::GameTrace::Emit("social_mail_shown", {{"rows", static_cast<int>(listMail.size())}});
}

void SocialMailLayer::RefreshGiftPanel(bool isNewMessage) {
    engine::Ref<SocialMailLayer> self(this);
    for (const MailMessageAdvance& mail : Data) {
        // The set tells in one step whether the id is new: with a and b listed, a page of b and c
        // adds only c. Claimed ids stay in the set until the list is cleared, so a late page
        // cannot bring a claimed mail back as a row.
        if (!listedIds_.insert(mail.id).second) continue;
        auto row = std::make_shared<ItemMailData>();
        row->MailData = mail;
        row->OnClickToCollect = [self](ItemMailDonate* r) {
            if (self) self->OnClickUse(r);
        };
        row->OnClickToReadMail = [self](ItemMailDonate* r) {
            if (self) self->ReadMail(r);
        };
        if (isNewMessage) {
            // New mails go to the top and further pages to the end. The record list and the scroll
            // list get the same change, since a removal later has to find the same record in both.
            listMail.insert(listMail.begin(), row);
            if (infiniteScroll) infiniteScroll->InsertItemData(0, row, 0, 0);
        } else {
            listMail.push_back(row);
            if (infiniteScroll) infiniteScroll->AddItemData(row, 0, 0);
        }
    }
}

std::shared_ptr<ItemMailData> SocialMailLayer::Find(const std::string& mailId) const {
    for (const auto& r : listMail)
        if (r->MailData.id == mailId) return r;
    return nullptr;
}

// Resets rows, known ids, paging position and loading flags together. Keeping the ids would make
// the next load skip those mails as already listed.
void SocialMailLayer::ClearAll() {
    listMail.clear();
    listedIds_.clear();
    if (infiniteScroll) infiniteScroll->DeactiveAllItem();
    UpdateClaimAll();
    LastData.reset();
    isLoading = false;
    stopLoadMore = false;
}

// Called when there are no more pages: it ends the running load and blocks further ones until the
// list is cleared. With an empty list it does nothing.
void SocialMailLayer::CheckStopLoadMore() {
    if (listMail.empty()) return;
    isLoading = false;
    SetActive(loadingMore, false);
    stopLoadMore = true;
}

// Changes of the count go through here, so that the badge hears of them.
void SocialMailLayer::SetMailsCount(int count) {
    MailsCount = count;
    MailEvents::OnGetMailCount().Raise(count);
}

// Stops at 0, so a count that is already lower than the number of handled mails does not turn
// negative.
void SocialMailLayer::DecreaseMailCount() { SetMailsCount(std::max(0, MailsCount - 1)); }

// Asks for the next page once the scroll position is 0.1 or less. Scrolling reports many positions
// in a row, so the loading flag is raised first and stays up until a reload, the end of the pages
// or a clear lowers it; otherwise each report would send another fetch.
void SocialMailLayer::OnChangeValueScrollRect(float position) {
    if (stopLoadMore || position > 0.1f || listMail.empty() || isLoading) return;
    isLoading = true;
    LoadMore();
}

void SocialMailLayer::LoadMore() {
    SetActive(loadingMore, true);
    if (MailManager* client = MailManager::instance()) client->Fetch(PlxSetting::I().MailSetting.LimitListen, LastData);
}

void SocialMailLayer::ReadMail(ItemMailDonate* row) {
    if (!row || !row->Data) return;
    // Holds the record itself, so it stays valid even if the row is given another one meanwhile.
    std::shared_ptr<ItemMailData> data = row->Data;
    bool wasUnread = data->MailData.Info && !data->MailData.Info->isRead;
    if (socialPopupMailContent) {
        engine::Ref<SocialMailLayer> self(this);
        socialPopupMailContent->OnEnter(
            {data->MailData, engine::Ref<ItemMailDonate>(row), [self](ItemMailDonate* r, bool isDelete) {
                 if (self) self->OnClickUseOnPopup(r, isDelete);
             }});
    }
    // The pop-up marked its own record; the row's record is set too, or the unread mark would
    // return when the mail scrolls back into view.
    if (wasUnread) data->MailData.Info->isRead = true;
    row->SetRead(true);
}

void SocialMailLayer::RemoveRow(const std::string& mailId) {
    for (size_t i = 0; i < listMail.size(); ++i)
        if (listMail[i]->MailData.id == mailId) {
            // The scroll list finds its item by the record, so this comes before the record is
            // erased from the list.
            if (infiniteScroll) infiniteScroll->RemoveItemByData(listMail[i]);
            listMail.erase(listMail.begin() + static_cast<long>(i));
            break;
        }
    if (listMail.empty()) {
        SetActive(noGiftPanel, true);
        SetActive(giftPanel, false);
    }
    UpdateClaimAll();
}

// Claims or deletes one mail through the manager. Row, cache and count change only after a
// successful answer; a failure leaves the mail listed for another try.
void SocialMailLayer::Claim(const MailMessageAdvance& mail, bool isDelete) {
    SocialMailManager* manager = SocialMailManager::Instance();
    if (!manager) return;
    // A mail opened in the pop-up was marked read then: the count already dropped.
    bool unread = !mail.Info || !mail.Info->isRead;
    engine::Ref<SocialMailLayer> self(this);
    manager->ClaimMail(
        mail,
        [self, id = mail.id, unread](bool ok) {
            if (!ok || !self) return;
            self->RemoveRow(id);
            if (MailManager* c = MailManager::instance()) c->Caching->Clear();
            if (unread) self->DecreaseMailCount();
            if (self->OnMailClaimed) self->OnMailClaimed();
        },
        isDelete);
}

void SocialMailLayer::OnClickUse(ItemMailDonate* row) {
    if (row && row->Data) Claim(row->Data->MailData, false);
}

// The row is ignored on purpose: it may show a different mail by now, while the pop-up's record is
// still the one the player read.
void SocialMailLayer::OnClickUseOnPopup(ItemMailDonate* /*row*/, bool isDelete) {
    if (socialPopupMailContent && socialPopupMailContent->Data) Claim(socialPopupMailContent->Data->mail, isDelete);
}

void SocialMailLayer::OnClickCollectAll() {
    if (SocialMailManager* manager = SocialMailManager::Instance()) manager->ClaimAll();
}

// Empties the stored page as well as the rows and leaves the plain empty panel, without the offer
// to join a team.
void SocialMailLayer::OnDeleteAccount() {
    Data.clear();
    hasData = false;
    ClearAll();
    SetActive(loadingPanel, false);
    SetActive(giftPanel, false);
    SetActive(joinPanel, false);
    SetActive(noGiftPanel, true);
}

// ---- the game's mail popup ----

void StateMail::Awake() {
    game::GamePopup::Awake();
    mailLayer = gameObject()->AddComponent<SocialMailLayer>();
    mailLayer->Awake();

    totalFreeLiveCountTMP = ChildText(this, "Panel/LivesCount");
    textFullLives = ChildText(this, "Panel/FullLives");
    if (textFullLives) textFullLives->gameObject()->SetActive(false);
    engine::Ref<StateMail> self(this);
    OnTap(this, "Panel/buttonClose", [self] {
        if (self && game::PopupManager::I()) game::PopupManager::I()->ClosePopup(self->id);
    });
    // The list's join and request buttons close the popup and switch to the team view.
    mailLayer->OnHideForTeam = [self] {
        if (!self) return;
        if (game::PopupManager::I()) game::PopupManager::I()->ClosePopup(self->id);
        if (game::ViewManager* views = game::ViewManager::I()) views->ChangeToView(game::ViewID::Guild, 0.66f);
    };
    mailLayer->OnMailClaimed = [self] {
        if (self) self->GetDonateLive();
    };
    // The button checks the mailbox's life gifts first, then presses this target.
    OnTap(this, "Panel/RequestLives/Request", [self] {
        if (self && self->mailLayer) self->mailLayer->OnClickRequest();
    });
    // The order matters: destruction unsubscribes these tokens by their position, so a new
    // subscription needs its own place there and a new expected size.
    tokens_ = {
        MailEvents::OnLivesFull().Subscribe([self] {
            if (!self || !self->textFullLives) return;
            self->textFullLives->gameObject()->SetActive(true);
            self->fullTextTimer_ = kFullLivesText;
        }),
        MailEvents::OnClaimedAll().Subscribe([self](const std::vector<PlxGiftInfo>&) {
            if (self) self->GetDonateLive();
        }),
        // Only what a claim grants flies in, counted from the balances before the grant.
        MailEvents::OnGranting().Subscribe([](const std::vector<PlxGiftInfo>& gifts) { PlayFloatingReward(gifts); })};
}

// Leaves early when no animation controller exists or nothing was granted.
void StateMail::PlayFloatingReward(const std::vector<PlxGiftInfo>& gifts) {
    auto* fly = ResourcesAnimationController::Instance();
    if (!fly || gifts.empty()) return;
    // What the gifts are worth, lives uncapped: the fly-in shows the gift, the grant caps it.
    GiftGrant::Result r = GiftGrant::Build(gifts, 0, std::numeric_limits<int>::max());
    fly->SetResourceToAnimateAccordingToCurrentState(r.resource);
    fly->StartAnimation();
    engine::GameTrace::Emit("social_mail_fly", {{"gifts", static_cast<int>(gifts.size())}});
}

void StateMail::OnDestroy() {
    // The tokens exist only after the setup ran, so the size is tested before they are indexed.
    if (tokens_.size() == 3) {
        MailEvents::OnLivesFull().Unsubscribe(tokens_[0]);
        MailEvents::OnClaimedAll().Unsubscribe(tokens_[1]);
        MailEvents::OnGranting().Unsubscribe(tokens_[2]);
    }
    SocialMailManager* manager = SocialMailManager::Instance();
    // The manager may already point to the layer of a newer popup; only this popup's own layer is
    // taken away from it.
    if (manager && manager->MailLayer.get() == mailLayer.get()) manager->MailLayer = {};
    game::GamePopup::OnDestroy();
}

// Counts the full-lives notice down and hides it once, on the frame the timer passes 0. A new
// event sets the timer back to its full length.
void StateMail::Update() {
    if (fullTextTimer_ <= 0) return;
    fullTextTimer_ -= engine::Time::unscaledDeltaTime;
    if (fullTextTimer_ <= 0 && textFullLives) textFullLives->gameObject()->SetActive(false);
}

void StateMail::OnEnter(bool isAnim, bool isSlide) {
    game::GamePopup::OnEnter(isAnim, isSlide);
    // Asking the team for lives is offered once teams are open to the player.
    if (engine::GameObject* ask = Child(this, "Panel/RequestLives"))
        ask->SetActive(game::GameData::GetCurrentDisplayLevel() >= PlxSetting::I().GuildSetting.LevelToShowGuild);
    SocialMailManager* manager = SocialMailManager::Instance();
    if (manager) {
        // The layer is handed over before the manager is asked to show the mails, so that it works
        // on this popup's list.
        manager->MailLayer = mailLayer;
        manager->ShowMail();
    }
    GetDonateLive();
}

void StateMail::OnExit(bool isAnim, bool isSlide) {
    game::GamePopup::OnExit(isAnim, isSlide);
    if (mailLayer) mailLayer->Hide();
}

// Refreshes the counter of donated lives, on opening and after claims. With a count of 3 and a
// limit of 5 it reads "3/5"; a failed answer or a missing manager shows 0 instead of keeping the
// old number.
void StateMail::GetDonateLive() {
    SocialMailManager* manager = SocialMailManager::Instance();
    engine::Ref<StateMail> self(this);
    auto show = [self](bool ok, long long count) {
        if (!self || !self->totalFreeLiveCountTMP) return;
        self->totalFreeLiveCountTMP->SetText(std::to_string(ok ? count : 0) + "/" +
                                             std::to_string(SocialMailManager::LiveLimit));
    };
    if (!manager) return show(false, 0);
    manager->GetDonateLive(show);
}

// ---- the home button ----

void ButtonMail::Awake() {
    badge = Child(this, "Badge");
    badgeText = ChildText(this, "Badge/Count");
    // A count announced before this button existed would be missed, so the current one is read
    // before subscribing.
    SetCount(SocialMailManager::Instance() ? SocialMailManager::Instance()->UnreadCount() : 0);
    engine::Ref<ButtonMail> self(this);
    token_ = MailEvents::OnGetMailCount().Subscribe([self](int n) {
        if (self) self->SetCount(n);
    });
    if (auto* b = gameObject()->GetComponent<engine::Button>())
        b->onClick.AddListener([] {
            if (game::PopupManager* popups = game::PopupManager::I()) popups->LoadPopup(game::PopupID::Mail);
        });
}

void ButtonMail::OnDestroy() { MailEvents::OnGetMailCount().Unsubscribe(token_); }

void ButtonMail::SetCount(int unread) {
    // At 0 the badge is hidden; above 99 the number is cut, so 99 reads "99" and 100 reads "99+".
    SetActive(badge, unread > 0);
    SetText(badgeText, unread > 99 ? "99+" : std::to_string(unread));
    if (unread > 0) engine::GameTrace::Emit("social_mail_badge", {{"unread", unread}});
}

// ---- the no-internet panel ----

void QO_MailLayerNoInternet::Awake() {
    engine::Transform* parent = transform()->parent();
    if (viewPortItems || viewPortPath.empty() || !parent) return;
    // The path is resolved from the parent, because the content lies beside this panel and not
    // under it. A target that is already set is kept.
    if (engine::Transform* t = parent->Find(viewPortPath)) viewPortItems = t->gameObject();
}

void QO_MailLayerNoInternet::OnEnable() {
    if (viewPortItems) viewPortItems->SetActive(false);
}

void QO_MailLayerNoInternet::OnDisable() {
    if (viewPortItems) viewPortItems->SetActive(true);
}

// ---- registration ----

void MailScreens::Register() {
    game::LayoutBuilder::RegisterComponent(
        "StateMail", [](engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
            game::ReadGamePopupFields(go->AddComponent<StateMail>(), f, ctx);
        });
    game::LayoutBuilder::RegisterComponent("ButtonMail", [](engine::GameObject* go, const nlohmann::json&,
                                                            game::LayoutContext&) { go->AddComponent<ButtonMail>(); });
    game::LayoutBuilder::RegisterComponent(
        "QO_MailLayerNoInternet", [](engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
            auto* n = go->AddComponent<QO_MailLayerNoInternet>();
            // The layout's field holds a path, not an object; it is stored as text and looked up
            // by the panel itself.
            ctx.Read(f, "viewPortItems", n->viewPortPath);
        });
    game::LayoutBuilder::RegisterTemplate("Popups/StateMail", "Layouts/StateMail");
}

}  // namespace Plexa
