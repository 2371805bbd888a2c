/*
 * Keeps observers in lists by scope and calls them when a record changes, and hands the record to
 * LocalData to be stored. Each record forwards subscription and notification to its own provider,
 * so its observers hear nothing of other records. Saving and notifying are separate steps that
 * SaveAndNotify joins, saving first.
 */
#include "game/core/services/user_data.h"

#include <algorithm>

#include "game/core/services/local_data.h"

namespace Yondo {

void ObserverProvider::Subcribe(IObserver* observer, const std::vector<std::string>& scopes) {
    const std::vector<std::string> all{""};
    for (const std::string& scope : scopes.empty() ? all : scopes) {
        std::vector<IObserver*>& list = GetByScope(scope);
        if (std::find(list.begin(), list.end(), observer) == list.end()) list.push_back(observer);
    }
}

std::vector<IObserver*>& ObserverProvider::GetByScope(const std::string& scope) { return observerMaps[scope]; }

void ObserverProvider::Unsubcribe(IObserver* observer) {
    for (auto& [scope, list] : observerMaps) list.erase(std::remove(list.begin(), list.end(), observer), list.end());
}

void ObserverProvider::Notify(IObservable* data, const std::vector<std::string>& scopes) {
    std::vector<std::string> visit = scopes;
    // Adding "" to a copy leaves the caller's list untouched: Notify({"gold"}) visits "gold", then
    // "", and passes {"gold"} both times.
    if (std::find(visit.begin(), visit.end(), "") == visit.end()) visit.push_back("");
    for (const std::string& scope : visit) {
        // Unlike GetByScope, find adds no empty list for a scope without subscribers.
        auto it = observerMaps.find(scope);
        if (it == observerMaps.end()) continue;
        std::vector<IObserver*> list = it->second;  // an observer may unsubscribe while being told
        for (IObserver* o : list) o->OnNotify(data, scopes);
    }
}

void UserData::Save() { LocalData::Save(*this); }

void UserData::Subcribe(IObserver* observer, const std::vector<std::string>& scopes) {
    provider.Subcribe(observer, scopes);
    // The list is passed as given, so an observer registered under "" by default receives an empty
    // list here.
    observer->OnNotify(this, scopes);
}

void UserData::Unsubcribe(IObserver* observer) { provider.Unsubcribe(observer); }

void UserData::Notify(const std::vector<std::string>& scopes) { provider.Notify(this, scopes); }

void UserData::SaveAndNotify(const std::vector<std::string>& scopes) {
    Save();
    Notify(scopes);
}

BasicUserData* BasicUserData::Ins() { return LocalData::Get<BasicUserData>(); }

const engine::RecordFields<BasicUserData>& BasicUserData::Fields() {
    using B = BasicUserData;
    // Built on the first call and shared afterwards; dirty and provider are not in the table.
    static const engine::RecordFields<B> f{engine::Field("userID", &B::userID), engine::Field("userName", &B::userName),
                                           engine::Field("facebookID", &B::facebookID),
                                           engine::Field("soundOn", &B::soundOn),
                                           engine::Field("musicOn", &B::musicOn)};
    return f;
}

}  // namespace Yondo
