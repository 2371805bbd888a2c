/*
 * Turns typed lines of a level-design console into edits of one open level document and into
 * requests to an online design store. A line is split into words, matched against the editing
 * commands, and whatever is left goes on to the store commands, which need a sign-in first. The
 * answer is a result with a success flag and one line of text, refusals starting with "refused: ".
 * Store calls answer later, so the code ticks the engine until the answer is there or a frame
 * limit is reached. Viewing and deleting designs work on the page that the last successful browse
 * left in page_.
 */
#include "apps/sandlow-leveldesign/design_session.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "game/gameplay/level/level_database.h"
#include "game/tools/leveldesign/level_json_utility.h"

namespace leveldesign_app {

using game::leveldesign::LevelJsonUtility;
using game::leveldesign::PlacementList;

namespace {

// A finite number; one beyond a float becomes an infinity, which the range checks name and refuse.
bool ParseFloat(const std::string& s, float& out) {
    // strtod on an empty text reads nothing and still ends at the terminating zero, so without
    // this test an empty quoted word would count as 0.
    if (s.empty()) return false;
    char* end = nullptr;
    const double d = std::strtod(s.c_str(), &end);
    // The whole word must be consumed: "3x" stops at the x and is refused. "nan", "inf" and
    // "1e999" are refused here too, as none is a finite double.
    if (!end || *end != '\0' || !std::isfinite(d)) return false;
    constexpr double kMax = std::numeric_limits<float>::max();
    // Casting a double outside float's range is undefined, so the bounds are compared first: 1e39
    // is finite as a double but above the largest float (about 3.4e38) and becomes infinity.
    out = d > kMax    ? std::numeric_limits<float>::infinity()
          : d < -kMax ? -std::numeric_limits<float>::infinity()
                      : static_cast<float>(d);
    return true;
}

// A whole number that fits a long long; a longer one is no number rather than a wrapped one.
bool ParseInt(const std::string& s, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno only on an error and does not clear it on success, so an ERANGE left by
    // an earlier call would refuse a good number.
    errno = 0;
    out = std::strtoll(s.c_str(), &end, 10);
    // "12.5" stops at the point and is refused; a 20-digit number is read to its end but sets
    // ERANGE, and is refused for that.
    return end && *end == '\0' && errno != ERANGE;
}

// Preference key shared by the read and the write in the sign-in branch; under another name the
// remembered e-mail would no longer be found.
constexpr char kSavedEmail[] = "SavedEmail";

CommandResult Fail(std::string why) { return {false, "refused: " + why}; }
CommandResult Ok(std::string what) { return {true, what}; }

// Three decimals for the answer lines, so 1.5 reads "1.500". Only the text is rounded, not the
// value put into the level.
std::string Fixed(float v) {
    std::ostringstream s;
    s.setf(std::ios::fixed);
    s.precision(3);
    s << v;
    return s.str();
}

}  // namespace

// Quotes group rather than delimit: a"b c"d is the one word "ab cd". The flag any marks that a
// word has begun even if it holds no characters, so "" gives an empty word while a run of spaces
// gives none. A quote left open takes the rest of the line into one word.
std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (any) words.push_back(word);
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (any) words.push_back(word);
    return words;
}

// Stops at the first file that fails, with the reason in error. The definitions are optional: an
// empty path skips them and still succeeds.
bool DesignSession::Start(std::string* error) {
    if (!document_.Load(settings_.databasePath, error)) return false;
    if (!settings_.definitionsPath.empty() && !document_.LoadDefinitions(settings_.definitionsPath, error))
        return false;
    return true;
}

// Waits for an answer by ticking the engine on this thread, up to 600 frames of 1/60 s, which is
// ten seconds of engine time. The condition is tested before the first tick, so a finished request
// costs no frame, and once more at the end, so an answer from the last tick still counts.
bool DesignSession::Pump(const std::function<bool()>& done) {
    for (int i = 0; i < 600 && !done(); ++i) engine::Engine::Tick(1.0f / 60.0f);
    return done();
}

CommandResult DesignSession::Run(const std::string& raw) { return RunWords(SplitWords(raw)); }

CommandResult DesignSession::RunWords(std::vector<std::string> a) {
    // Blank lines and lines starting with # succeed with no text, so a script may contain both.
    if (a.empty() || a[0].empty() || a[0][0] == '#') return {true, ""};
    // This reference stays valid through the erase below, because erasing from a vector only
    // invalidates elements from the erased position on.
    const std::string& cmd = a[0];
    std::string error;
    // "move special 2 1 3" edits the special placements; without the word, the ordinary ones.
    PlacementList list = PlacementList::Props;
    if (a.size() > 1 && a[1] == "special") {
        list = PlacementList::SpecialProps;
        // With the word removed, the argument positions and word counts are the same for both
        // lists: "move special 2 1 3" continues as "move 2 1 3".
        a.erase(a.begin() + 1);
    }
    auto need = [&](size_t n, const char* usage) { return a.size() == n ? std::string() : std::string(usage); };
    // Negative numbers are refused before the cast, since -1 as a size_t would become a huge
    // index. The upper end is not tested here; the document gets the index and reports its own
    // error.
    auto index = [&](size_t at, size_t& out) {
        long long v = 0;
        if (!ParseInt(a[at], v) || v < 0) return false;
        out = static_cast<size_t>(v);
        return true;
    };

    // The only result that sets the third field.
    if (cmd == "quit") return {true, "bye", true};
    if (cmd == "open") {
        long long n = 0;
        if (a.size() != 2 || !ParseInt(a[1], n)) return Fail("usage: open N");
        // A number outside the file's range is passed as 0 instead of being cast, so one too large
        // for an int cannot wrap round to a real level. The refusal quotes the word as typed.
        if (!document_.Open(n < 1 || n > document_.LevelCount() ? 0 : static_cast<int>(n), &error))
            return Fail("no level " + a[1] + " (the file has " + std::to_string(document_.LevelCount()) + ")");
        // A level with a fault still opens; the fault is added in brackets so it can be repaired
        // with the commands.
        const std::string fault = document_.Validate();
        return Ok("opened level " + std::to_string(n) + (fault.empty() ? "" : " (" + fault + ")"));
    }
    if (cmd == "place" || cmd == "special") {
        // "special PROP X Z" is the short form of "place special PROP X Z".
        if (cmd == "special") list = PlacementList::SpecialProps;
        float x = 0, z = 0, yaw = 0, y = 0.02f;
        // YAW and Y may be left off from the end, so 4 to 6 words are accepted. "place crate 1 2"
        // keeps yaw 0 and height 0.02; giving a height means giving a yaw too.
        if (a.size() < 4 || a.size() > 6 || !ParseFloat(a[2], x) || !ParseFloat(a[3], z) ||
            (a.size() > 4 && !ParseFloat(a[4], yaw)) || (a.size() > 5 && !ParseFloat(a[5], y)))
            return Fail("usage: " + cmd + " PROP X Z [YAW] [Y]");
        if (!document_.Place(list, a[1], {x, y, z}, yaw, &error)) return Fail(error);
        return Ok("placed " + a[1] + " at " + Fixed(x) + " " + Fixed(z));
    }
    if (cmd == "move") {
        size_t i = 0;
        float x = 0, z = 0;
        if (!need(4, "x").empty() || !index(1, i) || !ParseFloat(a[2], x) || !ParseFloat(a[3], z))
            return Fail("usage: move [special] INDEX X Z");
        // The command takes only X and Z, so the placement's present height is looked up and
        // passed back. Without that, a raised prop would drop to 0.02 whenever it was moved
        // sideways. An index past the end keeps the default and goes to Move with it.
        float y = 0.02f;
        if (auto level = document_.CurrentLevel(nullptr)) {
            // For the special list this is an empty vector, so the first test cannot match and the
            // height comes from specialProps below.
            const auto& l = list == PlacementList::Props ? level->props : std::vector<game::PropPlacement>();
            if (i < l.size()) y = l[i].position.y;
            if (list == PlacementList::SpecialProps && i < level->specialProps.size())
                y = level->specialProps[i].position.y;
        }
        if (!document_.Move(list, i, {x, y, z}, &error)) return Fail(error);
        return Ok("moved " + std::to_string(i) + " to " + Fixed(x) + " " + Fixed(z));
    }
    if (cmd == "rotate" || cmd == "scale") {
        size_t i = 0;
        float v = 0;
        if (a.size() != 3 || !index(1, i) || !ParseFloat(a[2], v))
            return Fail("usage: " + cmd + " [special] INDEX VALUE");
        const bool done = cmd == "rotate" ? document_.Rotate(list, i, v, &error) : document_.Scale(list, i, v, &error);
        if (!done) return Fail(error);
        return Ok(cmd + "d " + std::to_string(i));
    }
    if (cmd == "delete") {
        size_t i = 0;
        if (a.size() != 2 || !index(1, i)) return Fail("usage: delete [special] INDEX");
        if (!document_.Delete(list, i, &error)) return Fail(error);
        return Ok("deleted " + std::to_string(i));
    }
    if (cmd == "timer") {
        float s = 0;
        if (a.size() != 2) return Fail("usage: timer SECONDS");
        // A word that is no number is refused here, naming the level, the field and the allowed
        // range. A number goes on to SetTimer whatever its size, including the infinity that
        // ParseFloat makes of 1e39.
        if (!ParseFloat(a[1], s)) {
            if (!document_.Opened()) return Fail("no level is open");
            return Fail("level " + std::to_string(document_.Opened()) + ": timer: \"" + a[1] +
                        "\" is not a number of seconds from " +
                        std::to_string(static_cast<int>(game::LevelLimits::kMinTimer)) + " to " +
                        std::to_string(static_cast<int>(game::LevelLimits::kMaxTimer)));
        }
        if (!document_.SetTimer(s, &error)) return Fail(error);
        return Ok("timer " + Fixed(s));
    }
    if (cmd == "theme") {
        if (a.size() != 2) return Fail("usage: theme NAME");
        if (!document_.SetTheme(a[1], &error)) return Fail(error);
        return Ok("theme " + a[1]);
    }
    if (cmd == "bombs") {
        long long n = 0;
        if (a.size() != 2) return Fail("usage: bombs N");
        if (!ParseInt(a[1], n)) {
            if (!document_.Opened()) return Fail("no level is open");
            return Fail("level " + std::to_string(document_.Opened()) + ": bombNumber: \"" + a[1] +
                        "\" is not a whole number from " + std::to_string(game::LevelLimits::kMinBombs) + " to " +
                        std::to_string(game::LevelLimits::kMaxBombs));
        }
        // The count is handed over as the full long long, with no narrowing on this side.
        if (!document_.SetBombs(n, &error)) return Fail(error);
        return Ok("bombs " + std::to_string(n));
    }
    if (cmd == "difficulty") {
        // The position in this table is cast to LevelDifficulty, so its order must follow the
        // enum's values. Name and number both work: "Super" and "2" each give 2.
        static const char* names[] = {"Normal", "Hard", "Super", "Bonus"};
        int d = -1;
        for (int k = 0; k < 4; ++k)
            if (a.size() == 2 && (a[1] == names[k] || a[1] == std::to_string(k))) d = k;
        if (d < 0) return Fail("usage: difficulty Normal|Hard|Super|Bonus");
        document_.SetDifficulty(static_cast<game::LevelDifficulty>(d), &error);
        return Ok(std::string("difficulty ") + names[d]);
    }
    if (cmd == "goals") {
        // The words after the command form the complete list; "goals" alone passes an empty one.
        if (!document_.SetGoals({a.begin() + 1, a.end()}, &error)) return Fail(error);
        return Ok("goals " + std::to_string(a.size() - 1));
    }
    if (cmd == "undo") return document_.Undo() ? Ok("undone") : Fail("nothing to undo");
    if (cmd == "info") {
        auto level = document_.CurrentLevel(&error);
        if (!level) return Fail(error);
        std::string line = "level " + std::to_string(document_.Opened()) + ": " + std::to_string(level->props.size()) +
                           " props, " + std::to_string(level->specialProps.size()) + " special, timer " +
                           Fixed(level->timer) + ", theme " + level->themeName;
        // back() on an empty vector is undefined, so the last prop is only named when there is
        // one.
        if (!level->props.empty())
            line += ", last " + level->props.back().propUniqueID + " at " + Fixed(level->props.back().position.x) +
                    " " + Fixed(level->props.back().position.z);
        return Ok(line);
    }
    if (cmd == "save") {
        // Only an open, unchanged level ends here. With no level open the call goes on to Save,
        // whose error becomes the answer.
        if (document_.Opened() && !document_.IsDirty()) return Ok("nothing to save");
        if (!document_.Save(&error)) return Fail(error);
        return Ok("saved level " + std::to_string(document_.Opened()) + " into " + document_.Path());
    }
    if (cmd == "screenshot") {
        if (a.size() != 2) return Fail("usage: screenshot NAME");
        auto path = game::leveldesign::LevelScreenShot::PathFor(settings_.pictureRoot, a[1]);
        if (!path) return Fail("\"" + a[1] + "\": a picture name is letters, digits, space, - and _ (at most 64)");
        auto level = document_.CurrentLevel(&error);
        if (!level) return Fail(error);
        // A build without a drawing function reports success, so a script with screenshots runs
        // on. The name and the open level are checked before this, and their mistakes show up in
        // such a build too.
        if (!settings_.drawPicture) return Ok("skipped: this build draws nothing");
        std::filesystem::create_directories(std::filesystem::path(*path).parent_path());
        if (!settings_.drawPicture(*level, *path, error)) return Fail(error);
        engine::Log::Info("Screenshot saved to: " + *path);
        return Ok("picture " + *path);
    }
    return Store(a);
}

CommandResult DesignSession::Store(const std::vector<std::string>& a) {
    const std::string& cmd = a[0];
    // StoreRequest has no branch for delete-design: it is what remains after the other names have
    // been handled. A name added here without its own branch there would therefore delete the
    // named design.
    static const std::vector<std::string> storeCommands = {"register", "login", "logout",       "push",
                                                           "browse",   "view",  "delete-design"};
    // Unknown words are refused before the started hook runs, so a typing mistake does not bring
    // up the overlay.
    if (std::find(storeCommands.begin(), storeCommands.end(), cmd) == storeCommands.end())
        return Fail("unknown command \"" + cmd + "\"");
    // The overlay covers the window while the store works, and stops with the answer.
    if (hooks_.started) hooks_.started();
    // The request is a separate method so that each of its early returns comes back here and
    // reaches the ended hook.
    CommandResult r = StoreRequest(a);
    if (hooks_.ended) hooks_.ended(r.line);
    return r;
}

CommandResult DesignSession::StoreRequest(const std::vector<std::string>& a) {
    const std::string& cmd = a[0];
    // The store is opened by the first store command and then kept. If opening gives nothing, the
    // next store command tries again.
    if (!client_ && settings_.openStore) client_ = settings_.openStore();
    if (!client_) return Fail("no design store");
    if (cmd == "register" || cmd == "login") {
        // "login PASSWORD" signs in with the e-mail typed last; the password is never kept.
        std::string email = a.size() == 3 ? a[1] : engine::Prefs::GetString(kSavedEmail, "");
        const std::string password = a.size() == 3 ? a[2] : a.size() == 2 ? a[1] : "";
        if (a.size() < 2 || a.size() > 3 || email.empty()) return Fail("usage: " + cmd + " EMAIL PASSWORD");
        // Saved before the answer is known, so an attempt that fails also replaces the remembered
        // e-mail.
        engine::Prefs::SetString(kSavedEmail, email);
        engine::Prefs::Save();
        auto task = cmd == "register" ? client_->CreateUserWithEmailAsync(email, password)
                                      : client_->SignInWithEmailAsync(email, password);
        if (!Pump([&] { return task.IsCompleted(); })) return Fail("the store did not answer");
        if (!task.Result().ok) return Fail(cmd + " failed: " + task.Result().error);
        // Each sign-in starts with a new reader and an empty page, so designs listed for an
        // earlier user cannot be viewed or deleted by name until a browse finds them again.
        reader_ = std::make_unique<game::leveldesign::FirestoreLevelReader>(client_, 5);
        page_.clear();
        // The user id, never the e-mail.
        engine::Log::Info("LevelDesign: signed in as " + client_->CurrentUser()->uid);
        return Ok("signed in");
    }
    if (cmd == "logout") {
        client_->SignOut();
        // page_ keeps its entries, but without a reader the check below refuses every command that
        // uses them, and the next sign-in clears them.
        reader_.reset();
        return Ok("signed out");
    }
    if (!client_->CurrentUser() || !reader_) return Fail("sign in first");
    if (cmd == "push") {
        if (a.size() != 2 || a[1].empty()) return Fail("Need Name!");
        std::string error;
        auto level = document_.CurrentLevel(&error);
        if (!level) return Fail("No Data! (" + error + ")");
        // An empty optional means no answer yet, which Pump must tell apart from an answer that
        // reports a failure.
        std::optional<game::leveldesign::StoreAnswer> answer;
        game::leveldesign::FirestoreLevelUploader::UploadLevelData(
            client_, client_->CurrentUser()->uid, a[1], LevelJsonUtility::SaveLevelToJson(*level),
            [&](game::leveldesign::StoreAnswer r) { answer = r; });
        if (!Pump([&] { return answer.has_value(); })) return Fail("the store did not answer");
        return answer->ok ? Ok("pushed " + a[1] + ": " + answer->message)
                          : Fail("push " + a[1] + ": " + answer->message);
    }
    // Reads one page and waits for it: 0 is the first, 1 the next, -1 the previous. The answer
    // lists the design names, which are what view and delete-design accept.
    auto load = [&](int which) -> CommandResult {
        std::optional<bool> ok;
        std::string failure;
        auto onPage = [&](bool good, std::vector<game::leveldesign::LevelDesignData> levels, std::string why) {
            // A failed read leaves the page shown before in place, so its names can still be used.
            if (good) page_ = std::move(levels);
            failure = why;
            ok = good;
        };
        if (which == 0) reader_->LoadFirstPage(onPage);
        if (which == 1) reader_->LoadNextPage(onPage);
        if (which == -1) reader_->LoadPreviousPage(onPage);
        if (!Pump([&] { return ok.has_value(); })) return Fail("the store did not answer");
        if (!*ok) return Fail("the page could not be read: " + failure);
        std::string names;
        for (const auto& l : page_) names += (names.empty() ? "" : ", ") + l.level;
        // The reader counts pages from 0, the answer from 1.
        return Ok("page " + std::to_string(reader_->CurrentPageIndex() + 1) + ": " +
                  (names.empty() ? "(none)" : names));
    };
    if (cmd == "browse") {
        if (a.size() == 1 || a[1] == "first") return load(0);
        if (a[1] == "next") return load(1);
        if (a[1] == "previous") return load(-1);
        return Fail("usage: browse [first|next|previous]");
    }
    if (a.size() != 2) return Fail("usage: " + cmd + " NAME");
    // Only the loaded page is searched, not the whole store. If two designs on it share a name,
    // the first is taken.
    auto it = std::find_if(page_.begin(), page_.end(), [&](const auto& l) { return l.level == a[1]; });
    if (it == page_.end()) return Fail("\"" + a[1] + "\" is not on the page shown (browse first)");
    if (cmd == "view") {
        std::string error;
        auto level = LevelJsonUtility::LoadLevelFromJson(it->data, &error);
        if (!level) return Fail("design \"" + a[1] + "\": " + error);
        // The design replaces the content of the open level, so one must be open to receive it.
        if (!document_.Opened()) return Fail("open the level to view it into first");
        if (!document_.Replace(*level, &error)) return Fail(error);
        // A design from the store is checked like the file's own levels: shown, but not saved while it has a fault.
        const std::string fault = document_.Validate();
        return Ok("viewing " + a[1] + " in level " + std::to_string(document_.Opened()) +
                  (fault.empty() ? "" : " (" + fault + ")"));
    }
    std::optional<bool> deleted;
    reader_->DeleteLevel(it->docId, [&](bool ok) { deleted = ok; });
    if (!Pump([&] { return deleted.has_value(); })) return Fail("the store did not answer");
    const bool ok = *deleted;
    // The first page is read again whether or not the deletion worked. This replaces page_ and
    // ends the validity of the iterator, so the document id is used before this and the answer
    // below takes the name from the typed word. Success follows the deletion alone; a failed
    // reload only shows in the text.
    CommandResult page = load(0);
    return ok ? Ok("deleted " + a[1] + "; " + page.line) : Fail("delete " + a[1] + " failed; " + page.line);
}

}  // namespace leveldesign_app
