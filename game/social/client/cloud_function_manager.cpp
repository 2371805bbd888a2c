/*
 * Sends named server calls to the back end and passes each outcome to a callback. Call builds one
 * key from the function name and its parameters, and that key serves both the answer cache and the
 * guard against rapid repeats. The order is readiness, then cache, then guard, then the request.
 * CachingManager is owned by the calling client and shared with Call, which stores successful
 * answers in it.
 */
#include "game/social/client/cloud_function_manager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "game/core/config/social_logger.h"
#include "game/social/client/firebase_manager.h"
#include "game/social/client/plexa_utils.h"

namespace Plexa {
namespace {

engine::Ref<CloudFunctionManager> s_instance;
engine::StaticReset s_reset{[] { s_instance = {}; }};

std::string Escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Keeps a '#' inside a value apart from the separator: a#b becomes a\#b, so it cannot read
        // as two values.
        if (c == '\\' || c == '#') out += '\\';
        out += c;
    }
    return out;
}

std::string ValueText(const engine::Value& v) {
    // Lists and maps go into the key as their JSON text, other values as their plain key text.
    if (v.AsList() || v.AsMap() || v.AsObjectMap()) return v.ToJson().dump();
    return v.KeyText();
}

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    // Text that is all white space ends with b equal to e and gives an empty string.
    return s.substr(b, e - b);
}

}  // namespace

std::string CachingManager::GetCachingKey(const std::string& prefix,
                                          const std::optional<engine::Value::Map>& parameters) {
    std::string key = prefix;
    if (!parameters) return key;
    for (const auto& [name, value] : *parameters) {
        // A null parameter adds nothing, so passing null and leaving the parameter out give the
        // same key.
        if (value.IsNull()) continue;
        (void)name;  // the values name the entry; each caller keeps one set of fields per prefix
        key += "#" + Escape(ValueText(value));
    }
    return key;
}

bool CachingManager::InCaching(const std::string& key) const {
    if (!IsCaching) return false;
    auto it = Data.find(key);
    if (it == Data.end() || it->second.Data.IsNull()) return false;
    // The limit is inclusive: stored at 100 with a CachingTime of 60, an entry answers through 160
    // and not at 161. A stored null never counts as a hit.
    return it->second.Time + CachingTime >= Utils::CurrentTime();
}

void CachingManager::Save(const std::string& key, engine::Value data) {
    if (!IsCaching) return;
    Data[key] = CachingInfo{Utils::CurrentTime(), std::move(data)};
}

void CachingManager::Clear(const std::string& prefix) {
    if (prefix.empty()) {
        Data.clear();
        return;
    }
    for (auto it = Data.begin(); it != Data.end();) {
        // Matches only at the start of the key, and longer names match too: clearing MAIL_COUNT
        // also drops the MAIL_COUNT_WITH_PARAMS entries.
        if (Trim(it->first).rfind(prefix, 0) == 0)
            it = Data.erase(it);
        else
            ++it;
    }
}

const engine::Value* CachingManager::Get(const std::string& key) const {
    if (!InCaching(key)) return nullptr;
    // The pointer leads into Data, so use it before the entry is saved again or cleared. Expired
    // entries stay in the map but are not returned.
    return &Data.at(key).Data;
}

CloudFunctionManager* CloudFunctionManager::instance() { return s_instance.get(); }

void CloudFunctionManager::Awake() { s_instance = engine::Ref<CloudFunctionManager>(this); }

void CloudFunctionManager::OnDestroy() {
    if (s_instance.get() == this) s_instance = {};
}

void CloudFunctionManager::Call(const std::string& funcName, const std::optional<engine::Value::Map>& parameters,
                                const std::shared_ptr<CachingManager>& caching,
                                std::function<void(const CloudFunctionCallback&)> callback) {
    // Holds callback by reference, so it serves only the answers given before Call returns; the
    // later one captures a copy.
    auto answer = [&callback](CloudFunctionCallback r) {
        if (callback) callback(r);
    };
    if (!FirebaseManager::IsInitialized()) {
        Logger::LogError("Please wait to Firebase App initiatlized.");
        return answer({false, ErrorMessage::FIREBASE_ERROR, {}});
    }
    std::string key = CachingManager::GetCachingKey(funcName, parameters);
    if (caching) {
        // Looked up before the guard, so repeated reads of a cached answer are not refused as too
        // fast.
        if (const engine::Value* cached = caching->Get(key)) return answer({true, std::nullopt, *cached});
    }
    // The guard counts real time: a paused game must not hold a key for ever.
    double now = engine::Time::realtimeSinceStartupAsDouble;
    // A call started at 10.0 still blocks the same key at 10.9; at 11.0 its entry is removed and
    // the call goes out.
    std::erase_if(_callingFunctions, [now](const auto& e) { return now - e.second >= LIMIT_DELAY_TIME; });
    bool calling = std::any_of(_callingFunctions.begin(), _callingFunctions.end(),
                               [&key](const auto& e) { return e.first == key; });
    if (calling) {
        Logger::LogError(funcName + ": call too fast (Limit " + std::to_string(static_cast<int>(LIMIT_DELAY_TIME)) +
                         "s).");
        return answer({false, ErrorMessage::FUNCTION_ERROR, {}});
    }
    // Only calls that go out are recorded, so a refused attempt does not lengthen the wait. A
    // finished call keeps its entry until the time is up.
    _callingFunctions.emplace_back(key, now);
    std::weak_ptr<CachingManager> cache = caching;
    FirebaseManager::Backend()
        .CallAsync(funcName, parameters.value_or(engine::Value::Map{}))
        .ContinueWith([key, cache, callback](const engine::Task<services::backend::FunctionResult>& t) {
            CloudFunctionCallback r;
            // A faulted task has no result to read, so it gets the general error text and no code.
            // A refusal carries the back end's own text and code. Neither is cached.
            if (t.IsFaulted() || !t.Result().ok) {
                r.Exception = t.IsFaulted() ? std::string(ErrorMessage::FUNCTION_ERROR) : t.Result().error;
                if (!t.IsFaulted()) r.Code = t.Result().code;
            } else {
                r.Success = true;
                r.Result = t.Result().result;
                // The cache belongs to a client that may be gone by now.
                if (auto c = cache.lock()) c->Save(key, r.Result);
            }
            if (callback) callback(r);
        });
}

}  // namespace Plexa
