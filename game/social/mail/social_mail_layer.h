#pragma once
// The mailbox's screens: `SocialMailLayer` (the recycled list of `ItemMailDonate` rows, paged newest first, with its
// empty, loading and no-internet panels and the claim-all button), `SocialPopupMailContent` (one mail in full) and
// the game's popup `StateMail` that hosts them; `ButtonMail` is the home button with the unread badge.
//
// Contract:
// - Rows are unique by mail id from `Show` to `Hide` (both clear the list); a new mail reported while the list is
//   open goes on top, a page below.
// - Sender names and mail texts are user text: a '<' in them cannot open a tag when they meet the rich-text
//   templates (drawn as written), and placeholders are filled in the template only.
// - An empty mailbox shows its empty panel, and the join panel while the player has no team.
// - Opening an unread mail marks it read once ("social_mail_read"); collecting it afterwards does not lower the
//   unread count again.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "game/social/mail/mail_records.h"
#include "game/ui/screens/game_view.h"
#include "game/ui/widgets/infinite_scroll_rect.h"

namespace Plexa {

class ItemMailDonate;

struct ItemMailData {
    MailMessageAdvance MailData;
    std::function<void(ItemMailDonate*)> OnClickToCollect;
    std::function<void(ItemMailDonate*)> OnClickToReadMail;
};

// One mail's texts as the row and the pop-up draw them.
struct MailTexts {
    std::string icon, title, shortDetail, content, reward, expireIn;
    bool hasGifts = false;
};
// The expanded texts of `mail` (templates, escaped names, moreInfo keys, gift line, expiry).
MailTexts BuildMailTexts(const MailMessageAdvance& mail, const std::string& prefixExpireIn,
                         const std::string& expiredText);

// The gifts as the rows show them: each gift's icon and count (rich text), unknown gifts left out.
std::string MailGiftLine(const std::vector<PlxGiftInfo>& gifts);

// The gift line in two layers: `reward` draws the icons with the characters hidden, `subReward` over it the counts
// with the icons hidden, so a count stands on its icon. None of either without gifts.
struct MailRewardLayers {
    std::string reward, subReward;
};
MailRewardLayers MailRewardText(const std::string& giftLine);
// The copy of `reward` stretched over it that carries the counts (made once, found again in a copied row).
engine::Text* MailSubRewardText(engine::Text* reward);

class ItemMailDonate : public engine::Cloneable<ItemMailDonate>, public InfinityScrollview::IInfiniteScrollItem {
  public:
    ItemMailDonate() = default;
    // A copy finds its own parts when it wakes.
    ItemMailDonate(const ItemMailDonate& o)
        : Cloneable(o), DefaultExpireTime(o.DefaultExpireTime), prefixExpireIn(o.prefixExpireIn) {}
    std::string DefaultExpireTime = "Expire Soon";
    std::string prefixExpireIn = "Expires in: ";

    engine::Ref<engine::Text> title, shortDetail, txtReward, txtSubReward, expireIn;
    engine::Ref<engine::GameObject> panelCollect, btnDelete, imgIsRead, icon;
    std::shared_ptr<ItemMailData> Data;

    void Hide() override;
    void UpdateItemData(const InfinityScrollview::ItemData& data) override;
    void UpdateUI(const std::shared_ptr<ItemMailData>& data);
    void SetRead(bool read);
    void OnClick();
    void OnClickToReadMail();
    // The row's buttons take no tap for a second after a claim or a delete (no second claim on a double tap).
    void LockButtons();
    bool ButtonsLocked() const { return locked_; }
    void Awake() override;
    void OnEnable() override;

  private:
    void SetButtonsInteractable(bool on);
    bool locked_ = false;
    int lockGeneration_ = 0;
};

class SocialPopupMailContent : public engine::Component {
  public:
    struct SocialPopupMailContentData {
        MailMessageAdvance mail;
        engine::Ref<ItemMailDonate> row;
        std::function<void(ItemMailDonate*, bool isDelete)> OnClickCollect;
    };
    std::string prefixSendTime = "Send time:";
    std::string prefixExpireIn = "Expire in: ";
    std::string DefaultExpireTime = "Expire Soon";

    engine::Ref<engine::GameObject> mainPanel, btnCollect, btnDelete, panelRewards;
    engine::Ref<engine::Text> txtTitle, txtSendTime, txtExpireIn, txtContent, txtReward, txtSubReward;
    std::optional<SocialPopupMailContentData> Data;

    void OnEnter(SocialPopupMailContentData data);
    void UpdateRead();
    void FadeOut();
    void OnClickCollect();
    void OnClickDelete();
    void OnClickClose();
    bool IsShown() const;
    void Awake() override;
};

class SocialMailLayer : public engine::Component {
  public:
    engine::Ref<InfinityScrollview::InfiniteScrollRect> infiniteScroll;
    engine::Ref<engine::GameObject> giftPanel, noGiftPanel, loadingPanel, noInternetPanel, loadingMore, claimAllBtn;
    // With the empty mailbox of a player without a team: the invitation to join one.
    engine::Ref<engine::GameObject> joinPanel;
    // What the list's buttons do beside hiding it (the popup that hosts the list sets them): open the team screen,
    // on its chat for a request.
    std::function<void()> OnHideForTeam;
    // Set by the teams at start-up: the team screen opens next on its default tab, the chat (a request for lives).
    static std::function<void()>& OpenTeamAtChat();
    // A mail was claimed and deleted (the popup's life counter reads the mailbox again).
    std::function<void()> OnMailClaimed;
    engine::Ref<engine::GameObject> rowTemplate;
    engine::Ref<SocialPopupMailContent> socialPopupMailContent;

    std::vector<MailMessageAdvance> Data;
    bool hasData = false;
    std::vector<std::shared_ptr<ItemMailData>> listMail;
    int MailsCount = 0;
    bool isLoading = false;
    bool stopLoadMore = false;
    std::optional<services::backend::DocumentSnapshot> LastData;
    bool shown = false;

    void Show();
    void Hide();
    void CheckInternetConnection();
    // Claim All is lit only online with a mail to claim.
    void UpdateClaimAll();
    void OnReloadMail(const std::vector<MailMessageAdvance>* data, bool skipLoadMore, bool getNewMessage);
    void ClearAll();
    void CheckStopLoadMore();
    void SetMailsCount(int count);
    void DecreaseMailCount();
    void ReadMail(ItemMailDonate* row);
    void OnClickUse(ItemMailDonate* row);
    void OnClickUseOnPopup(ItemMailDonate* row, bool isDelete);
    void OnClickCollectAll();
    // Hides the list and opens the team screen (the empty mailbox's join panel).
    void OnClickJoin();
    // Hides the list and opens the team screen on its chat (to ask for lives).
    void OnClickRequest();
    void OnDeleteAccount();
    void LoadMore();
    void OnChangeValueScrollRect(float position);
    // The row data of the mail with that id, or null.
    std::shared_ptr<ItemMailData> Find(const std::string& mailId) const;

    void Awake() override;
    void Update() override;

  private:
    void CheckPanelReload(bool getNewMessage);
    void RefreshGiftPanel(bool isNewMessage);
    void RemoveRow(const std::string& mailId);
    void Claim(const MailMessageAdvance& mail, bool isDelete);
    std::unordered_set<std::string> listedIds_;
    float connectionTimer_ = 0;
    bool inited_ = false;
};

// On the no-internet panel: the list's rows are hidden while it shows.
class QO_MailLayerNoInternet : public engine::Component {
  public:
    engine::Ref<engine::GameObject> viewPortItems;
    // Where the rows are, from the panel's parent (the layout's "viewPortItems").
    std::string viewPortPath;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

// The game's mail popup: the list, the life gifts waiting ("7/10"), the claim-all animation.
class StateMail : public game::GamePopup {
  public:
    engine::Ref<SocialMailLayer> mailLayer;
    engine::Ref<engine::Text> totalFreeLiveCountTMP, textFullLives;

    void OnEnter(bool isAnim, bool isSlide) override;
    void OnExit(bool isAnim, bool isSlide) override;
    void GetDonateLive();
    // The gifts about to be granted fly into their counters (the game's reward fly-in).
    static void PlayFloatingReward(const std::vector<PlxGiftInfo>& gifts);
    void Awake() override;
    void OnDestroy() override;

  private:
    std::vector<engine::EventToken> tokens_;
    float fullTextTimer_ = 0;
    void Update() override;
};

// The home mail button: opens the mail popup; its badge shows while mail is unread.
class ButtonMail : public engine::Component {
  public:
    engine::Ref<engine::GameObject> badge;
    engine::Ref<engine::Text> badgeText;
    void Awake() override;
    void OnDestroy() override;
    void SetCount(int unread);

  private:
    engine::EventToken token_ = 0;
};

struct MailScreens {
    // Layout component types, the popup template; once, before the main views are built.
    static void Register();
};

}  // namespace Plexa
