/*
 * Compares several singleton bases that differ in what happens when no instance exists, when a
 * second one appears and after one is destroyed. Some search the scene and never create, some
 * create a named object, and the locked ones also refuse to come back once destroyed. Others cover
 * plain objects and records loaded from asset files. Each fixture type passes itself to its base
 * and so gets a slot of its own, which the tests fill, clear and query.
 */
#include "game/core/singletons/singleton.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "game/core/singletons/locked_singleton.h"
#include "game/core/singletons/mono_singleton.h"
#include "game/core/singletons/singleton_mono.h"
#include "game/core/singletons/singleton_script_object.h"
#include "temp_folder.h"
#include "test_engine.h"

using engine::GameObject;

namespace SingletonFixtures {

class FindOnly : public game::MonoSingleton<FindOnly> {};
class WeeklyFindOnly : public WeeklyChallenge::MonoSingleton<WeeklyFindOnly> {};
class KorvaneMgr : public Korvane::SingletonMono<KorvaneMgr> {};
class GpxMgr : public GPX_Utils::SingletonMono<GpxMgr> {};
class ManualMgr : public GPX_Utils::ManualSingletonMono<ManualMgr> {};
class ConfigLike : public game::Singleton<ConfigLike> {
  public:
    int awakeCount = 0;
    void Awake() override {
        // The base's Awake has to be called by hand, since this override hides it.
        game::Singleton<ConfigLike>::Awake();
        ++awakeCount;
    }
};
class LockedMgr : public Yondo::SingletonMono<LockedMgr> {
  public:
    int initCount = 0;
    // Neither virtual nor required: the base calls Init if the type has one, and LockedNoInit
    // shows that a type without it works too.
    void Init() { ++initCount; }
};
class LockedNoInit : public Yondo::SingletonMono<LockedNoInit> {};
class SocialMgr : public Riroruz::MonoSingleton<SocialMgr> {};
struct PlainThing : Korvane::Singleton<PlainThing> {
    int value = 7;
};

struct DefinesAsset : Yondo::SingletonScriptObject<DefinesAsset> {
    int maxLevel = 0;
    int initCount = 0;
    static const engine::RecordFields<DefinesAsset>& Fields() {
        static const engine::RecordFields<DefinesAsset> f{engine::Field("maxLevel", &DefinesAsset::maxLevel)};
        return f;
    }

  private:
    // Init is private here, so the base can call it only as a friend.
    friend class Yondo::SingletonScriptObject<DefinesAsset>;
    void Init() { ++initCount; }
};
// No asset is written for this type, so it stands for the case where loading finds nothing.
struct MissingAsset : Yondo::SingletonScriptObject<MissingAsset> {
    int initCount = 0;
    void Init() { ++initCount; }
    static const engine::RecordFields<MissingAsset>& Fields() {
        static const engine::RecordFields<MissingAsset> f{engine::Field("initCount", &MissingAsset::initCount)};
        return f;
    }
};

}  // namespace SingletonFixtures

using namespace SingletonFixtures;

class SingletonTest : public engine::TestEngine {};

TEST_F(SingletonTest, FindOnlyNeverCreatesAndFindsOnceActive) {
    EXPECT_EQ(FindOnly::instance(), nullptr);
    EXPECT_EQ(WeeklyFindOnly::I(), nullptr);
    // Both queries came back empty and left no object behind.
    EXPECT_EQ(engine::AllGameObjects().size(), 0u);

    GameObject* go = GameObject::Create("Holder");
    // An inactive holder is not found by the search; the same component is found as soon as its
    // object is active.
    go->SetActive(false);
    FindOnly* c = go->AddComponent<FindOnly>();
    EXPECT_EQ(FindOnly::instance(), nullptr);
    go->SetActive(true);
    EXPECT_EQ(FindOnly::instance(), c);
    EXPECT_EQ(FindOnly::I(), c);
    // Empties the slot but does not touch the component, so the next query searches and finds it
    // again.
    FindOnly::SetInstance(nullptr);
    EXPECT_EQ(FindOnly::instance(), c);       // searched again
    EXPECT_EQ(WeeklyFindOnly::I(), nullptr);  // separate slot per base
}

TEST_F(SingletonTest, FindOrCreateMakesOneBracketNamedObject) {
    // Asking whether an instance is valid does not create one, unlike instance() below.
    EXPECT_FALSE(KorvaneMgr::IsInstanceValid());
    KorvaneMgr* a = KorvaneMgr::instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject()->name, "[@KorvaneMgr]");
    EXPECT_EQ(KorvaneMgr::I(), a);
    EXPECT_TRUE(KorvaneMgr::IsInstanceValid());
    EXPECT_EQ(engine::FindObjectsOfType<KorvaneMgr>().size(), 1u);
    EXPECT_EQ(GpxMgr::instance()->gameObject()->name, "[@GpxMgr]");

    // Destroys at once, with no frame in between, so the stale slot has to be noticed by the very
    // next query.
    engine::DestroyImmediate(a->gameObject());
    EXPECT_FALSE(KorvaneMgr::IsInstanceValid());
    KorvaneMgr* b = KorvaneMgr::instance();
    EXPECT_NE(b, nullptr);
    // One again and not two: the replacement is the sole live component.
    EXPECT_EQ(engine::FindObjectsOfType<KorvaneMgr>().size(), 1u);
}

TEST_F(SingletonTest, SingletonCreatesTypeNamedObjectAndLaterDuplicateDestroysItsObject) {
    EXPECT_FALSE(ConfigLike::Exists());
    ConfigLike* first = ConfigLike::I();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name, "ConfigLike");
    EXPECT_EQ(first->awakeCount, 1);
    EXPECT_TRUE(ConfigLike::Exists());

    GameObject* dup = GameObject::Create("SceneCopy");
    // Watches the duplicate's object, which the raw pointer could not do after the destroy.
    engine::Ref<GameObject> dupRef(dup);
    dup->AddComponent<ConfigLike>();
    Step();
    // This base removes the whole object of a late duplicate, not just the component.
    EXPECT_FALSE(dupRef);
    EXPECT_EQ(ConfigLike::I(), first);

    // Forgets the slot while the component lives on, so Exists turns false until the search fills
    // the slot again.
    ConfigLike::Reset();
    EXPECT_FALSE(ConfigLike::Exists());
    EXPECT_EQ(ConfigLike::I(), first);  // found again by the search
}

TEST_F(SingletonTest, ManualSingletonRemovesLaterComponentKeepsObjectAndClearsOnDestroy) {
    EXPECT_EQ(ManualMgr::Instance(), nullptr);
    // This base does not create anything: it answers null and logs an error with the full type
    // name.
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Cannot find Object with type SingletonFixtures.ManualMgr"));
    GameObject* a = GameObject::Create("A");
    ManualMgr* first = a->AddComponent<ManualMgr>();
    GameObject* b = GameObject::Create("B");
    engine::Ref<ManualMgr> second(b->AddComponent<ManualMgr>());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "Already has intsance of SingletonFixtures.ManualMgr"));
    Step();
    EXPECT_FALSE(second);
    // Only the second component was removed. Its object stays, unlike with the base tested above.
    EXPECT_NE(GameObject::Find("B"), nullptr);
    EXPECT_EQ(ManualMgr::Instance(), first);
    EXPECT_TRUE(ManualMgr::IsInstanceValid());

    // Destroying the holder clears the slot, so the component added to C below can take it and is
    // not treated as a duplicate.
    engine::DestroyImmediate(first);
    EXPECT_FALSE(ManualMgr::IsInstanceValid());
    GameObject::Create("C")->AddComponent<ManualMgr>();
    EXPECT_TRUE(ManualMgr::IsInstanceValid());
    engine::Engine::Quit();
    // Cleared after quitting, so the empty log checked below speaks for the two queries alone.
    // They answer null and false in silence although the component on C was never destroyed by the
    // test.
    log->Clear();
    EXPECT_EQ(ManualMgr::Instance(), nullptr);
    EXPECT_FALSE(ManualMgr::IsInstanceValid());
    EXPECT_TRUE(log->Lines().empty());
}

TEST_F(SingletonTest, LockedCreatesNamedPersistentObjectCallsInitOnceThenQuitsAfterDestroy) {
    LockedMgr* a = LockedMgr::Ins();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject()->name, "(singleton) SingletonFixtures.LockedMgr");
    EXPECT_EQ(a->initCount, 1);
    // The second query must return the same object without calling Init again.
    EXPECT_EQ(LockedMgr::Ins(), a);
    EXPECT_EQ(a->initCount, 1);
    // The object is moved to the persistent scene.
    EXPECT_EQ(a->gameObject()->scene(), engine::SceneManager::PersistentScene());
    EXPECT_NE(LockedNoInit::Ins(), nullptr);  // no Init to call

    LockedMgr::DestroyInstance();
    Step();
    // After the destroy the type refuses to create a new instance: it logs a warning and answers
    // null, and the count below shows that no component was made on the side.
    EXPECT_EQ(LockedMgr::Ins(), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning,
                              "[Singleton] Instance 'SingletonFixtures.LockedMgr' already destroyed on application "
                              "quit. Won't create again - returning null."));
    EXPECT_EQ(engine::FindObjectsOfType<LockedMgr>().size(), 0u);
}

TEST_F(SingletonTest, LockedFindsSinglePlacedComponentAndInitsIt) {
    // A component already in the scene is used as it is. It keeps its object's name, but gets the
    // same Init call and the same move to the persistent scene as a created one.
    LockedMgr* placed = GameObject::Create("Placed")->AddComponent<LockedMgr>();
    EXPECT_EQ(LockedMgr::Ins(), placed);
    EXPECT_EQ(placed->initCount, 1);
    EXPECT_EQ(placed->gameObject()->name, "Placed");
    EXPECT_EQ(placed->gameObject()->scene(), engine::SceneManager::PersistentScene());
}

TEST_F(SingletonTest, LockedWithTwoComponentsLogsAndUsesFirstWithoutInit) {
    LockedMgr* a = GameObject::Create("A")->AddComponent<LockedMgr>();
    LockedMgr* b = GameObject::Create("B")->AddComponent<LockedMgr>();
    EXPECT_EQ(LockedMgr::Ins(), a);
    // This path logs the error and returns the first component without the Init step, so callers
    // get an instance that was not initialised.
    EXPECT_EQ(a->initCount, 0);
    EXPECT_EQ(b->initCount, 0);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                              "[Singleton] Something went really wrong  - there should never be more than 1 "
                              "singleton! Reopening the scene might fix it."));
}

TEST_F(SingletonTest, AnyDestroyedComponentOfLockedTypeSetsQuitFlag) {
    GameObject* stray = GameObject::Create("Stray");
    // The stray is woken once and then switched off. The wake makes it eligible for the destroy
    // hook, and being inactive keeps the search from picking it, so the query below has to come up
    // with a different instance.
    stray->SetActive(false);
    stray->AddComponent<LockedMgr>();
    stray->SetActive(true);
    stray->SetActive(false);  // woke once, so it gets its destroy hook
    ASSERT_NE(LockedMgr::Ins(), nullptr);
    engine::DestroyImmediate(stray);
    // The flag belongs to the type, not to the instance: destroying the stray makes the query
    // answer null although the real instance was not destroyed.
    EXPECT_EQ(LockedMgr::Ins(), nullptr);
}

TEST_F(SingletonTest, SocialLockedBaseLogsOnlyWhenSettingsAllow) {
    SocialMgr* s = SocialMgr::instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject()->name, "(singleton) SingletonFixtures.SocialMgr");
    SocialMgr::DestroyInstance();
    // Drops what was logged so far, so the check below covers the refused query alone.
    log->Clear();
    EXPECT_EQ(SocialMgr::instance(), nullptr);
    // The shipped core settings allow errors only, so the quit warning stays silent.
    EXPECT_TRUE(log->Lines().empty());

    GameObject::Create("A")->AddComponent<SocialMgr>();  // the destroy flag holds for the rest of the run
    // Even a newly placed component does not help, as the flag outranks anything the search could
    // find.
    EXPECT_EQ(SocialMgr::instance(), nullptr);
}

TEST_F(SingletonTest, PlainSingletonIsOneObjectPerType) {
    PlainThing* p = PlainThing::instance();
    EXPECT_EQ(p->value, 7);
    p->value = 9;
    // Both accessors reach the same object, so the change made through p is visible here.
    EXPECT_EQ(PlainThing::I()->value, 9);
    EXPECT_EQ(PlainThing::I(), p);
}

class ScriptObjectTest : public engine::TestEngine {
  protected:
    void TearDown() override {
        // The root holds for the whole process, while the folder it points to lasts only as long
        // as this fixture, so it is reset before the folder goes.
        engine::Resources::SetRoot("");
        engine::TestEngine::TearDown();
    }
    testing_support::TempFolder assets;
};

TEST_F(ScriptObjectTest, LoadsFromGameAssetsAndCallsNonPublicInit) {
    engine::Files::CreateDirectories(assets / "GameAssets");
    // The file is named after the type without its namespace and lies in GameAssets below the
    // resource root.
    engine::Files::WriteAtomic(assets / "GameAssets/DefinesAsset.json", R"({"maxLevel":42})");
    engine::Resources::SetRoot(assets.path());

    EXPECT_EQ(MissingAsset::Ins(), nullptr);
    DefinesAsset* d = DefinesAsset::Ins();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->maxLevel, 42);
    EXPECT_EQ(d->initCount, 1);
    EXPECT_EQ(DefinesAsset::Ins(), d);
    // The second query returned the loaded object, so Init has still run once.
    EXPECT_EQ(d->initCount, 1);

    engine::Files::WriteAtomic(assets / "GameAssets/DefinesAsset.json", R"({"maxLevel":43})");
    // The query after the reload sees the changed file: maxLevel goes from 42 to 43.
    DefinesAsset::Reload();
    ASSERT_NE(DefinesAsset::Ins(), nullptr);
    EXPECT_EQ(DefinesAsset::Ins()->maxLevel, 43);
    // The count is 1 and not 2, since the reloaded record starts from zero and is initialised
    // once.
    EXPECT_EQ(DefinesAsset::Ins()->initCount, 1);
}
