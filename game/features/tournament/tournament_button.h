#pragma once
// The tournament's home button: its countdown label, its rank badge (the player's placement, 30 without one, and
// only while joined), the lock face below the unlock level and the trophy's celebration.
#include "game/features/tournament/tour_screens_fwd.h"

namespace Tournament {

class TournamentButton : public engine::Component {
  public:
    engine::Ref<engine::GameObject> activePanel;
    engine::Ref<engine::Button> raceButton;
    engine::Ref<engine::GameObject> lockPanel;
    engine::Ref<engine::Button> buttonLock;
    engine::Ref<engine::Text> lockText;
    std::string prefixUnlockText = "Level ";
    engine::Ref<engine::GameObject> notificationImage;
    engine::Ref<engine::Text> notificationText;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::RectTransform> trophyRectTransform;
    float jumpUpDistance = 40;
    // The decorations below the button, found when it is built.
    std::vector<engine::Ref<TourElementAnimation>> elementAnimationsList;
    // The stars that fly into the button when a won level adds points (its "PlusEffect" child); none without one.
    engine::Ref<game::HomeButtonPlusEffect> plusEffect;

    void Awake() override;
    void Update() override;
    virtual void ShowButton(bool isUnlock);
    virtual void PlayCelebrateAnimation();
    void AddMethodToButtonPress(std::function<void()> action);
    void OnClickButton() { UpdateRankText(); }
    void UpdateRankText();
    void ForceUpdateRankText(int rankToUpdate);
    void ShowRankText(bool isShow);
    std::string RankText() const;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    std::string _timeValue;
    engine::Vector3 _trophyRest{};
    void CollectAnimations();
    bool _animationsCollected = false;
    // A countdown label of its own writes the time text.
    bool _labelShowsTime = false;
};

}  // namespace Tournament
