/*
 * Builds the social client by adding its managers to one game object in a fixed order, with the
 * chat client made along the way and the start-up check at the end.
 */
#include "game/social/client/client_managers.h"

#include "engine/core/game_object.h"
#include "game/social/client/chat_manager.h"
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

namespace Plexa {

void PlaceClientManagers(engine::GameObject* managers) {
    // FirebaseManager marks a finished set because it is added last, so a second call on the same
    // object adds nothing.
    if (!managers || managers->GetComponent<FirebaseManager>()) return;
    managers->AddComponent<FirestoreManager>();
    managers->AddComponent<CloudFunctionManager>();
    managers->AddComponent<UserManager>();
    managers->AddComponent<FriendManager>();
    managers->AddComponent<LoginManager>();
    managers->AddComponent<AppleManager>();
    managers->AddComponent<FacebookManager>();
    managers->AddComponent<GameCenterManager>();
    managers->AddComponent<GoogleManager>();
    managers->AddComponent<ShareManager>();
    managers->AddComponent<MailManager>();
    managers->AddComponent<LeaderboardManager>();
    managers->AddComponent<GuildManager>();
    // Initialize can run before the back end is ready, since the default client's constructor only
    // subscribes to sign-in and sign-out events.
    managers->AddComponent<ChatManager>()->Initialize();
    // Last: its check starts the others' work once they all exist.
    managers->AddComponent<FirebaseManager>();
}

}  // namespace Plexa
