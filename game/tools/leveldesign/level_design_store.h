#pragma once
// The designer's levels on the back end: documents of "LevelDesign" {uid, level, data, updatedAt}, one per
// designer and level name. Pushing a name again updates that document; the back end's rules let a designer write
// and delete only their own (the reader and the deletion check the owner too). Answers arrive on the main thread;
// a failed request answers a failure, never nothing, so a screen waiting on it always stops waiting.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/backend/backend_client.h"

namespace game::leveldesign {

struct LevelDesignData {
    std::string uid;
    std::string level;
    std::string data;
    int64_t updatedAtMs = 0;
    // The document's id, from a read; never a stored field.
    std::string docId;
};

struct StoreAnswer {
    bool ok = false;
    std::string message;  // "success!", "fail!" or the failure
};

// Pages of the signed-in designer's levels, newest first.
class FirestoreLevelReader {
  public:
    FirestoreLevelReader(std::shared_ptr<services::backend::BackendClient> client, int pageSize);
    using OnPage = std::function<void(bool ok, std::vector<LevelDesignData> levels, std::string error)>;
    void LoadFirstPage(OnPage onResult);
    void LoadNextPage(OnPage onResult);
    void LoadPreviousPage(OnPage onResult);
    int CurrentPageIndex() const { return static_cast<int>(pageStack_.size()); }
    void DeleteLevel(const std::string& documentId, std::function<void(bool)> onComplete);

  private:
    void LoadPage(std::optional<services::backend::DocumentSnapshot> afterDoc, OnPage onResult);
    std::shared_ptr<services::backend::BackendClient> client_;
    int pageSize_;
    std::vector<services::backend::DocumentSnapshot> pageStack_;
    std::optional<services::backend::DocumentSnapshot> currentLastDoc_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

struct FirestoreLevelUploader {
    // Adds the designer's level under `level`, or overwrites the designer's document of that name.
    static void UploadLevelData(std::shared_ptr<services::backend::BackendClient> client, const std::string& uid,
                                const std::string& level, const std::string& jsonData,
                                std::function<void(StoreAnswer)> callback);
};

struct LevelScreenShot {
    static constexpr int Width = 480;
    static constexpr int Height = 800;
    static constexpr size_t MaxNameLength = 64;
    // The picture's file for a typed level name: letters, digits, space, "-" and "_" only, at most MaxNameLength,
    // and the resolved path inside `root`/LevelScreenShot; none for any other name.
    static std::optional<std::string> PathFor(const std::string& root, const std::string& levelName);
};

}  // namespace game::leveldesign
