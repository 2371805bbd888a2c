#include "game/startup/social_startup.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/core/config/popup_id.h"
#include "game/data/heart.h"
#include "game/features/weekly/weekly_challenge_manager.h"
#include "game/home/state_home.h"
#include "game/shop/popup_shop_confirm.h"
#include "game/social/chat/chat_controller.h"
#include "game/social/chat/chat_rows.h"
#include "game/social/chat/chat_team_bridge.h"
#include "game/social/client/chat_manager.h"
#include "game/social/client/client_managers.h"
#include "game/social/client/cloud_function_manager.h"
#include "game/social/client/firebase_manager.h"
#include "game/social/client/firestore_manager.h"
#include "game/social/client/guild_manager.h"
#include "game/social/client/leaderboard_manager.h"
#include "game/social/client/login_manager.h"
#include "game/social/client/mail_manager.h"
#include "game/social/client/provider_managers.h"
#include "game/social/client/share_manager.h"
#include "game/social/client/user_manager.h"
#include "game/social/mail/social_mail_manager.h"
#include "game/social/profile/account/social_account_data.h"
#include "game/social/profile/account/social_login.h"
#include "game/social/profile/account/state_setting_social.h"
#include "game/social/profile/fb_group_invite.h"
#include "game/social/profile/gpx_profile_manager.h"
#include "game/social/profile/popups/account_popups.h"
#include "game/social/profile/popups/social_pop_up.h"
#include "game/social/profile/profile_items.h"
#include "game/social/profile/profile_popups.h"
#include "game/social/profile/profile_tutorial.h"
#include "game/social/profile/profile_view_widgets.h"
#include "game/social/profile/widgets/social_widgets.h"
#include "game/social/teamchest/team_chest_manager.h"
#include "game/social/teamchest/team_chest_screens.h"
#include "game/social/teams/quorrel_social_adapter.h"
#include "game/social/teams/team_screens.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/view_manager.h"

namespace game {

void SocialStartup::OnEnable() {
    // A new mail reloads the box: the mailbox follows the signed-in player from the sign-in on.
    signedIn_ = Plexa::SocialListener::OnLoggedIn().Subscribe([](bool ok) {
        if (Plexa::MailManager* mail = Plexa::MailManager::instance(); ok && mail) mail->Listen(1);
    });
    // Teammates' new chat messages light the home's team-chat dot.
    chatDot_ = Plexa::GuildChatEvents::OnGetNewMessage().Subscribe([](int count) {
        if (StateHome* home = StateHome::instance()) home->UpdateTeamChatNotificationDot(count);
    });
    // A team gift claimed floats from its claim button (the back end mails the gift itself).
    teamOffer_ = Plexa::GuildChatEvents::OnReceiveTeamOffer().Subscribe(
        [](const std::string& type, bool ok, Plexa::ItemChatBase* row) {
            auto* offer = dynamic_cast<Plexa::ItemTeamOffer*>(row);
            engine::Transform* from = offer && offer->btn_Claim ? offer->btn_Claim->transform() : nullptr;
            if (QuorrelSocialAdapter::OnShowRewardFloatWhenClaimTeamOffer(type, ok, from))
                if (Heart* heart = Heart::I()) heart->UpdateHeartUI();
        });
    PopupShopConfirm::FbInviteDue = [] { return Plexa::StateFbGroupInvite::CheckConditionToShow(); };
    // The sync of a home entry or a link waits for the idle home on this long-lived component (a hidden settings
    // popup cannot run it).
    engine::Ref<SocialStartup> self(this);
    Plexa::SocialAccountData::SyncWhenHomeIdle = [self] {
        if (self) self->StartRoutine(QuorrelSocialAdapter::StartSyncDataWithSocialServer([] { return true; }));
    };
    QuorrelSocialAdapter::WeeklyObjectIndex = []() -> std::optional<int> {
        auto* weekly = WeeklyChallenge::WeeklyChallengeManager::I();
        if (!weekly || !weekly->IsInWeeklyChallenge()) return std::nullopt;
        return weekly->ObjectIndex();
    };
}

void SocialStartup::Start() {
    // The settings popup answers the social layer's questions: it exists from the scene's start, shown or not.
    if (PopupManager* popups = PopupManager::I()) popups->EnsureRegistered(PopupID::Settings);
}

void SocialStartup::OnDisable() {
    Plexa::SocialListener::OnLoggedIn().Unsubscribe(signedIn_);
    Plexa::GuildChatEvents::OnGetNewMessage().Unsubscribe(chatDot_);
    Plexa::GuildChatEvents::OnReceiveTeamOffer().Unsubscribe(teamOffer_);
    QuorrelSocialAdapter::WeeklyObjectIndex = nullptr;
    PopupShopConfirm::FbInviteDue = nullptr;
    Plexa::SocialAccountData::SyncWhenHomeIdle = nullptr;
}

void PlaceSocialManagers(engine::GameObject* managers) {
    if (!managers || managers->GetComponent<Plexa::FirebaseManager>()) return;
    Plexa::PlaceClientManagers(managers);
    managers->AddComponent<Plexa::SocialLoginButtonManager>();
    managers->AddComponent<Plexa::SocialMailManager>();
    managers->AddComponent<SocialStartup>();
    managers->AddComponent<Plexa::TeamChestManager>();
    Plexa::SocialAccountData::InstallGamePort();
    QuorrelSocialAdapter::Install();
    GPX_ProfileManager::Start();
    Plexa::TeamScreens::Install(managers);
    PlaceSocialPopUps();
}

void PlaceSocialPopUps() {
    Plexa::RegisterSocialPopUpKit();
    Plexa::RegisterSocialWidgets();
    Plexa::RegisterChatComponents();
    Plexa::InstallChatPorts();
    Plexa::RegisterAccountPopUps();
    Plexa::RegisterLoginButtons();
    Plexa::RegisterProfileItems();
    game::RegisterLayoutComponent<Plexa::StateSettingSocial>("StateSetting");
    Plexa::RegisterTeamChestScreens();
    if (Plexa::SocialPopUpManager::Instance()) return;
    engine::GameObject* go = engine::InstantiatePrefab("Social/SocialPopUpManager");
    Plexa::SocialPopUpManager* manager = go ? go->GetComponent<Plexa::SocialPopUpManager>() : nullptr;
    if (!manager) {
        engine::Log::Error("Social: the pop-up manager layout builds nothing; social pop-ups stay closed");
        return;
    }
    Plexa::AddAccountPopUps(*manager);
    Plexa::ProfilePopups::AddTo(*manager);
    Plexa::TeamScreens::AddTo(*manager);
    // The team chest: its screens, and its button in the home view's left column.
    {
        ViewManager* views = ViewManager::I();
        engine::Transform* column =
            views && views->homeView ? views->homeView->transform()->Find("Panel/LeftButtons") : nullptr;
        engine::Transform* header = nullptr;
        for (const DictIDView& v : views ? views->views : std::vector<DictIDView>{})
            if (v.key == ViewID::Guild && v.value) header = v.value->transform()->Find("Panel/InTeam/Header");
        Plexa::PlaceTeamChestScreens(*manager, column ? column->gameObject() : nullptr,
                                     header ? header->gameObject() : nullptr);
    }
    // The home avatar opens the player's profile card (the set-up first while the profile has no name).
    if (ViewManager* views = ViewManager::I(); views && views->avatarPartIcon) {
        engine::GameObject* avatar = views->avatarPartIcon.get();
        auto* button = avatar->GetComponent<engine::Button>();
        if (!button) button = avatar->AddComponent<engine::Button>();
        button->onClick.AddListener([] { Plexa::GPX_ProfileHomeAvaCtrl::OnClickAvatarBtn(); });
        // The player's own avatar picture in its frame, following his profile.
        if (!avatar->transform()->Find("Face")) {
            auto place = [avatar](const char* name, float size, bool picture) {
                engine::GameObject* go = engine::GameObject::Create(name, avatar->transform());
                auto* r = go->AddComponent<engine::RectTransform>();
                r->SetSizeDelta({size, size});
                if (picture) go->AddComponent<engine::Image>()->raycastTarget = false;
                return go;
            };
            engine::GameObject* face = place("Face", 104, true);
            face->AddComponent<Plexa::AvatarItem>()->image = face->GetComponent<engine::Image>();
            // The frame is a pooled decoration the item puts under itself.
            engine::GameObject* frame = place("Frame", 130, false);
            frame->AddComponent<Plexa::FrameItem>()->item = frame->transform();
            if (engine::Transform* initial = avatar->transform()->Find("Initial"))
                initial->gameObject()->SetActive(false);
        }
        // The one-time tutorial that points at it.
        Plexa::GPX_ProfileTutorialCtrl::Place(avatar);
        // While it shows it takes the spacer's width: the settings button after it stays on screen.
        if (engine::Transform* spacer =
                avatar->transform()->parent() ? avatar->transform()->parent()->Find("Spacer") : nullptr) {
            auto* slot = avatar->AddComponent<Plexa::ProfileAvatarSlot>();
            slot->spacer = spacer->gameObject();
            if (avatar->activeSelf()) spacer->gameObject()->SetActive(false);
        }
    }
}

}  // namespace game
