#pragma once
// Records of the Yondo record store and their observers: views subscribe to named scopes of a record and are told
// when it changes. The scope "" stands for every change.
//
// Contract:
// - `Subcribe` with no scopes subscribes under ""; an observer appears at most once per scope.
// - `Notify(scopes)` visits the given scopes in order, then "" unless it is among them; each observer of a visited
//   scope is called once per visited scope it is in, with the scope list as the caller gave it.
// - Observers are held by plain pointer: an observer unsubscribes before it is destroyed.
#include <map>
#include <string>
#include <vector>

#include "engine/io/json_record.h"

namespace Yondo {

// Marker of things observers are told about.
class IObservable {
  public:
    virtual ~IObservable() = default;
};

// Told when an observed record changes.
class IObserver {
  public:
    virtual ~IObserver() = default;
    virtual void OnNotify(IObservable* data, const std::vector<std::string>& scopes) = 0;
};

// The observers of one record, by scope.
class ObserverProvider {
  public:
    std::map<std::string, std::vector<IObserver*>> observerMaps;

    void Subcribe(IObserver* observer, const std::vector<std::string>& scopes);
    // The observers of a scope (created empty on first use).
    std::vector<IObserver*>& GetByScope(const std::string& scope);
    // Removes the observer from every scope; empty lists stay.
    void Unsubcribe(IObserver* observer);
    void Notify(IObservable* data, const std::vector<std::string>& scopes);
};

// Base of every persisted record: one save-game entry named after its class.
class UserData : public IObservable {
  public:
    // The record wants the next periodic save; set by the record class, never cleared by the store.
    bool dirty = false;
    ObserverProvider provider;

    // Called once when the record is created because none was stored.
    virtual void OnInit() {}
    // Called once after the record is loaded or created.
    virtual void OnLoad() {}

    // Saves the record through the store.
    void Save();
    // Subscribes and tells the observer the current state at once.
    void Subcribe(IObserver* observer, const std::vector<std::string>& scopes = {});
    void Unsubcribe(IObserver* observer);
    // Tells the observers of these scopes (and of "") that the record changed.
    void Notify(const std::vector<std::string>& scopes = {});
    // `Save()`, then `Notify(scopes)`.
    void SaveAndNotify(const std::vector<std::string>& scopes = {});
};

// The basic user record: ids, name and the sound and music switches.
class BasicUserData : public UserData {
  public:
    std::string userID;
    std::string userName;
    std::string facebookID;
    bool soundOn = true;
    bool musicOn = true;

    // The store's record (null when the store is gone).
    static BasicUserData* Ins();

    static const engine::RecordFields<BasicUserData>& Fields();
};

}  // namespace Yondo
