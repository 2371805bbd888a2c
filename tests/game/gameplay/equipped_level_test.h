#pragma once
// A fixture with a real level (index 2) built and equipped as the program's `--level 3` builds it, stepped until the
// level has started.
#include <gtest/gtest.h>

#include "game/level/gameplay_scene.h"
#include "game/level/hole_equipment.h"
#include "test_engine.h"

namespace game {

class EquippedLevelTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        TestEngine::SetUp();
        scene = BuildGameplayScene(2);
        equipment = HoleEquipment::EquipScene(scene);
        for (int i = 0; i < 200 && !scene->started() && !scene->failed(); ++i) Step();
        Step();
    }
    GameplayScene* scene = nullptr;
    HoleEquipment* equipment = nullptr;
};

}  // namespace game
