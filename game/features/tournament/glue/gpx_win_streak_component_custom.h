#pragma once
// The game's look of a multiplier cell's number: one font material while the cell is the current step, another
// otherwise. It sits on the cell and follows the cell's active and inactive events from wake to destruction.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {
class LayoutContext;
}  // namespace game

namespace Tournament {

class GPX_WinStreakComponentCustom : public engine::Component {
  public:
    std::string ActiveTextMat;
    std::string DeactiveTextMat;
    engine::Ref<engine::Text> amountTMP;

    void Awake() override;
    void OnDestroy() override;
    void OnUpdateTextMatActive();
    void OnUpdateTextMatDeactive();
    // The material the number is drawn with now ("" for the label's own).
    const std::string& Material() const { return _material; }
    // `text` inside one <material=...> wrap of `material` (none for ""); an earlier wrap is replaced.
    static std::string WithMaterial(const std::string& text, const std::string& material);
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    void Apply(const std::string& material);
    std::string _material;
};

}  // namespace Tournament
