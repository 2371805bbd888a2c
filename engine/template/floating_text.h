#pragma once
// The template's floating texts: short world-space texts ("+5") that rise, fade and go back to their kind's pool.
//
// Contract:
// - Kinds are found by the hash of their name (`GetHash`, FNV-1a, stable across runs): "Income", "BonusIncome"...
//   A kind needs no registration; its texts are plain objects carrying a `FloatingText` (the program draws them).
// - `Show` reuses an idle text of the kind (or makes one) and plays it: it rises `riseHeight` over `lifetime`
//   scaled seconds while its alpha falls from 1 to 0, then deactivates and is idle again.
// - `PreLoad(hash, n)` makes idle texts up to n for the kind so that showing them later creates nothing.
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"

namespace engine {

class FloatingText : public Cloneable<FloatingText> {
  public:
    std::string text;
    std::string icon;  // sprite name, empty for none
    bool isGoal = false;
    float alpha = 1;
    float lifetime = 1.0f;
    float riseHeight = 1.5f;
    int kind = 0;

    // Starts the rise from the object's current position.
    void Play();
    bool playing() const { return playing_; }
    void Update() override;

  private:
    float elapsed_ = 0;
    float startY_ = 0;
    bool playing_ = false;
};

class FloatingTextController : public Component {
  public:
    // Stable hash of a kind name.
    static int GetHash(const std::string& kindName);
    // The scene's controller, or null.
    static FloatingTextController* instance();

    void Awake() override;
    void OnDestroy() override;
    // Once at start-up (the game controller calls it); nothing to prepare beyond the pools.
    void Initialise() {}
    // Makes idle texts of the kind until it holds `count`.
    void PreLoad(int kindHash, int count);
    // Shows a text of the kind; answers its component.
    FloatingText* Show(int kindHash, const std::string& text, Vector3 position, Quaternion rotation, float scale,
                       const std::string& icon = "", bool isGoal = false);
    // Texts of the kind now playing.
    int PlayingCount(int kindHash) const;
    // Texts shown since the start (all kinds).
    int shownCount() const { return shown_; }

  private:
    FloatingText* Make(int kindHash);
    std::map<int, std::vector<Ref<FloatingText>>> texts_;
    int shown_ = 0;
};

}  // namespace engine
