#pragma once
// What the main scene wires onto the shell's views and bars after they are built: the coin counters (top bar and
// the in-level taskbar), the reward fly-in, the settings button, the avatar, mail and padding parts of the bars and
// the bars' slide-in on the home view.
//
// Contract: each function finds its parts by path in the shell's layouts; a part that is missing logs one line
// naming the layout and the path and leaves that field unset, so the rest still works.
namespace engine {
class GameObject;
}

namespace game {

struct MainShell;
class CoinDisplayController;
class ViewManager;

// A coin counter on a coin widget ("Icon", "Amount" below it): the fountain, the rising "+N" text and the tap that
// opens the shop. Null when `coin` is null.
CoinDisplayController* WireCoinWidget(engine::GameObject* coin);
// The top bar's coin counter, the reward fly-in's first coin target.
void WireCoinCounter(ViewManager* views, engine::GameObject* top);
// The bars' parts the view manager shows and hides: avatar, mail, the top bar's layout, the in-level taskbar.
void WireBars(const MainShell& shell);
// The top bar's settings button opens the settings popup through the home view.
void WireSettingsButton(const MainShell& shell);
// The reward fly-in of the main scene: its own canvas above the views and bars and below the popups; hearts fly
// into the lives counter, boosters into the home play button.
void PlaceRewardFlyIn(const MainShell& shell);
// The game's one tooltip, on its own canvas above the popups.
void PlaceToolTip();
// The burst of reward icons the social screens float (team gifts claimed, mail), above the popups.
void PlaceFloatingRewards();

}  // namespace game
