#pragma once
// Loads the game's clips from "Sounds/" into `AudioSystem::allMusic` once, when it first starts: the priority list
// first (the loading screen waits for it), then the rest, one clip at a time.
//
// Contract: `isLoadedPriority` and `isLoadedAll` start false and turn true once, in that order. A clip that is not
// found is skipped; a failure inside the chain ends it and leaves the remaining flags false. With the developer
// switch `isUse_No_Load_Sound` nothing is loaded and both flags are set at once.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/task.h"

namespace game {

class AudioLoadHelper : public engine::Component {
  public:
    static inline AudioLoadHelper* instance = nullptr;
    static inline bool isLoadedPriority = false;
    static inline bool isLoadedAll = false;

    std::vector<std::string> listPriority;  // clip names loaded first (scene data)
    std::vector<std::string> list;          // the other clip names (scene data)

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    engine::Task<> LoadAllAudio();
    engine::Task<> LoadPriority();
    engine::Task<> LoadAll();
    engine::Task<> LoadAudio(std::string str);

  private:
    engine::Task<> Run();
};

}  // namespace game
