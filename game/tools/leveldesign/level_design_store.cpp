/*
 * Moves designers' levels to and from one document collection: reading them page by page, deleting
 * one, uploading one, and naming the picture file for a level. Requests are asynchronous, and
 * their results arrive through the caller's callback. The reader pages with cursors: a finished
 * query leaves its last document in `currentLastDoc_`, and `pageStack_` holds the cursors that led
 * to the pages after the first. Start with LoadFirstPage, which resets both. Reads and deletes act
 * for the signed-in user, while an upload takes the uid it is given.
 */
#include "game/tools/leveldesign/level_design_store.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/core/log.h"

namespace game::leveldesign {

using services::backend::BackendClient;
using services::backend::BackendQuery;
using services::backend::DocumentSnapshot;

namespace {

constexpr char kCollection[] = "LevelDesign";

// A missing key gives an empty string rather than an error, so a document without "uid" fails the
// owner comparisons below, where the expected uid is the designer's.
std::string TextOf(const engine::Value::Map& data, const char* key) {
    std::string out;
    if (auto it = data.find(key); it != data.end()) it->second.TryGet(out);
    return out;
}

LevelDesignData FromDoc(const DocumentSnapshot& doc) {
    LevelDesignData d;
    d.uid = TextOf(doc.data, "uid");
    d.level = TextOf(doc.data, "level");
    d.data = TextOf(doc.data, "data");
    if (auto it = doc.data.find("updatedAt"); it != doc.data.end()) {
        engine::Timestamp t;
        // Whole milliseconds, the rest cut off: 5 seconds and 250,900,000 nanoseconds become 5250.
        // Without a readable timestamp the field keeps its default.
        if (it->second.TryGet(t)) d.updatedAtMs = t.seconds * 1000 + t.nanoseconds / 1000000;
    }
    d.docId = doc.id;
    return d;
}

}  // namespace

FirestoreLevelReader::FirestoreLevelReader(std::shared_ptr<BackendClient> client, int pageSize)
    : client_(std::move(client)), pageSize_(pageSize) {}

// The cursor is the last document of the page before the wanted one, and none means the first
// page. A missing client is handled like a missing sign-in: the callback gets false at once.
void FirestoreLevelReader::LoadPage(std::optional<DocumentSnapshot> afterDoc, OnPage onResult) {
    const auto& user = client_ ? client_->CurrentUser() : std::nullopt;
    if (!user) {
        engine::Log::Error("FirestoreLevelReader: no designer is signed in");
        if (onResult) onResult(false, {}, "not signed in");
        return;
    }
    BackendQuery q;
    q.collection = kCollection;
    q.Where("uid", "whereEqualTo", user->uid).OrderBy("updatedAt", true).Limit(pageSize_);
    if (afterDoc) q.StartAfter(*afterDoc);
    const std::string uid = user->uid;
    // Expires together with the reader's `alive_`. An answer that comes later returns before it
    // touches `this`, and the caller's callback is not run then.
    std::weak_ptr<int> alive = alive_;
    client_->QueryAsync(q).ContinueWith(
        [this, alive, uid, onResult](const engine::Task<services::backend::QueryResult>& t) {
            if (alive.expired()) return;
            const auto& r = t.Result();
            if (!r.ok) {
                engine::Log::Error("FirestoreLevelReader: the page query failed: " + r.error);
                if (onResult) onResult(false, {}, r.error);
                return;
            }
            std::vector<LevelDesignData> levels;
            for (const auto& doc : r.docs) {
                LevelDesignData d = FromDoc(doc);
                // Only the designer's own documents, whatever the answer holds.
                if (d.uid == uid) levels.push_back(std::move(d));
            }
            // Taken from the raw answer, not from the filtered list, so paging moves on even if
            // some documents were left out above. An empty page clears the cursor.
            currentLastDoc_ = r.docs.empty() ? std::nullopt : std::optional<DocumentSnapshot>(r.docs.back());
            if (onResult) onResult(true, std::move(levels), "");
        });
}

void FirestoreLevelReader::LoadFirstPage(OnPage onResult) {
    pageStack_.clear();
    currentLastDoc_.reset();
    LoadPage(std::nullopt, std::move(onResult));
}

void FirestoreLevelReader::LoadNextPage(OnPage onResult) {
    // After page 1 the stack is [last of 1], after page 2 it is [last of 1, last of 2]; its top is
    // the cursor of the page being requested. With no cursor yet, the first page is loaded.
    if (currentLastDoc_) pageStack_.push_back(*currentLastDoc_);
    LoadPage(currentLastDoc_, std::move(onResult));
}

void FirestoreLevelReader::LoadPreviousPage(OnPage onResult) {
    if (pageStack_.empty()) {
        engine::Log::Info("FirestoreLevelReader: already on the first page");
        LoadFirstPage(std::move(onResult));
        return;
    }
    // Drops the cursor of the page being left; the new top leads to the page before it. From page
    // 3, [L1, L2] becomes [L1], which loads page 2; from page 2 the stack runs empty and page 1 is
    // loaded.
    pageStack_.pop_back();
    LoadPage(pageStack_.empty() ? std::nullopt : std::optional<DocumentSnapshot>(pageStack_.back()),
             std::move(onResult));
}

void FirestoreLevelReader::DeleteLevel(const std::string& documentId, std::function<void(bool)> onComplete) {
    // A slash separates path segments, so an id containing one would address something other than
    // a document directly in this collection.
    if (documentId.empty() || documentId.find('/') != std::string::npos) {
        engine::Log::Error("FirestoreLevelReader: no document id to delete");
        if (onComplete) onComplete(false);
        return;
    }
    const auto& user = client_ ? client_->CurrentUser() : std::nullopt;
    if (!user) {
        engine::Log::Error("FirestoreLevelReader: no designer is signed in");
        if (onComplete) onComplete(false);
        return;
    }
    const std::string path = std::string(kCollection) + "/" + documentId;
    const std::string uid = user->uid;
    // The callbacks hold the client by shared pointer and do not capture the reader, so a delete
    // runs to its end and reports back even if the reader is gone.
    auto client = client_;
    // The owner is checked before the delete; the back end refuses another owner's anyway.
    client->GetAsync(path).ContinueWith(
        [client, path, uid, onComplete](const engine::Task<services::backend::DocumentResult>& t) {
            const auto& got = t.Result();
            // A failed read, a missing document and another owner's document end the same way:
            // false, with nothing deleted.
            if (!got.ok || !got.doc.exists || TextOf(got.doc.data, "uid") != uid) {
                engine::Log::Error("FirestoreLevelReader: " + path + " is not this designer's level");
                if (onComplete) onComplete(false);
                return;
            }
            client->DeleteAsync(path).ContinueWith(
                [path, onComplete](const engine::Task<services::backend::WriteResult>& d) {
                    if (!d.Result().ok)
                        engine::Log::Error("FirestoreLevelReader: deleting " + path + " failed: " + d.Result().error);
                    else
                        engine::Log::Info("FirestoreLevelReader: deleted " + path);
                    if (onComplete) onComplete(d.Result().ok);
                });
        });
}

void FirestoreLevelUploader::UploadLevelData(std::shared_ptr<BackendClient> client, const std::string& uid,
                                             const std::string& level, const std::string& jsonData,
                                             std::function<void(StoreAnswer)> callback) {
    if (!client || uid.empty()) {
        if (callback) callback({false, "fail!"});
        return;
    }
    BackendQuery q;
    q.collection = kCollection;
    // The store indexes "uid" only; a designer's documents are few, so the name is matched here.
    q.Where("uid", "whereEqualTo", uid);
    // The server fills in "updatedAt" when it writes the record, so the order of levels does not
    // depend on the designers' clocks.
    engine::Value::Map record{
        {"uid", uid}, {"level", level}, {"data", jsonData}, {"updatedAt", engine::ServerTimestamp{}}};
    client->QueryAsync(q).ContinueWith(
        [client, record, level, callback](const engine::Task<services::backend::QueryResult>& t) {
            const auto& r = t.Result();
            if (!r.ok) {
                engine::Log::Error("Failed to query LevelDesign: " + r.error);
                if (callback) callback({false, "fail! (" + r.error + ")"});
                return;
            }
            // Builds the handler for either kind of write. The flag chooses only the log wording;
            // the caller gets the same answers for an add and an update.
            auto done = [callback](bool added) {
                return [callback, added](const engine::Task<services::backend::WriteResult>& w) {
                    if (!w.Result().ok) {
                        engine::Log::Error(
                            std::string(added ? "Failed to add LevelDesign: " : "Failed to update LevelDesign: ") +
                            w.Result().error);
                        if (callback) callback({false, "fail! (" + w.Result().error + ")"});
                        return;
                    }
                    engine::Log::Info(added ? "LevelDesign document added successfully!"
                                            : "LevelDesign document updated successfully!");
                    if (callback) callback({true, "success!"});
                };
            };
            // Uploading "Forest" twice adds a document the first time and writes to that
            // document's path the second time. If several share the name, the first in the answer
            // is taken.
            auto same = std::find_if(r.docs.begin(), r.docs.end(),
                                     [&](const DocumentSnapshot& d) { return TextOf(d.data, "level") == level; });
            if (same == r.docs.end())
                client->AddAsync(kCollection, record).ContinueWith(done(true));
            else
                client->SetAsync(same->path(), record).ContinueWith(done(false));
        });
}

// Only works out the path and creates neither folder nor file. The name is given without an
// extension, and its length limit counts bytes, not characters.
std::optional<std::string> LevelScreenShot::PathFor(const std::string& root, const std::string& levelName) {
    if (levelName.empty() || levelName.size() > MaxNameLength) return std::nullopt;
    // The unsigned type matters: std::isalnum is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes. Dots and slashes are refused, so ".." cannot appear in the
    // name.
    for (unsigned char c : levelName)
        if (!std::isalnum(c) && c != ' ' && c != '-' && c != '_') return std::nullopt;
    namespace fs = std::filesystem;
    // weakly_canonical also accepts paths that do not exist yet. Folder and file are both resolved
    // so that the comparison below sees them in the same form; a picture that is a link into
    // another folder gives none.
    const fs::path folder = fs::weakly_canonical(fs::path(root) / "LevelScreenShot");
    const fs::path file = fs::weakly_canonical(folder / (levelName + ".png"));
    // The checked name cannot leave the folder; the resolved path is checked all the same.
    if (file.parent_path() != folder) return std::nullopt;
    return file.string();
}

}  // namespace game::leveldesign
