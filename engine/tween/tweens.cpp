/*
 * Keeps live tweens in a slot pool and advances them from two engine hooks, one after Update and
 * one in each fixed step. Register gives a new tween a slot and a place in the creation-ordered
 * list that the step loops walk; KillCore empties the slot, raises its generation and parks the
 * tween in the graveyard. Flush frees the graveyard once the stepping counter is back at zero, so
 * callbacks may create or kill tweens in the middle of a step. Bulk calls by target or id collect
 * handles first, then act on them.
 */
#include "engine/tween/tweens.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "engine/tween/sequence_core.h"

namespace engine {
namespace tween_detail {
namespace {

// ptrs, gens and owned run in parallel, indexed by slot, and must grow together. A sequence's
// child keeps its slot and pointer here while the sequence owns its memory.
struct Pool {
    std::vector<TweenCore*> ptrs;                   // live tween of each slot, or null
    std::vector<uint32_t> gens;                     // generation of each slot (handles compare it)
    std::vector<std::unique_ptr<TweenCore>> owned;  // top-level tweens; null for a sequence's children
    std::vector<uint32_t> freeSlots;
    std::vector<TweenCore*> roots;  // top-level tweens in creation order (dead ones until compacted)
    std::vector<std::unique_ptr<TweenCore>> graveyard;  // killed, freed once no step runs
    int capacity = 0;
    int hook = -1;
    int fixedHook = -1;
    bool anyFixed = false;
    // A counter, not a flag, because a callback may call Update or KillCore inside a running step;
    // Flush waits for the outermost one.
    int stepping = 0;
    bool rootsChanged = false;  // a tween was added or killed since the list was last compacted
    bool recording = false;
    std::vector<TweenRecord> records;
};

// Built on first use, so code running during static initialization can reach it.
Pool& P() {
    static Pool pool;
    return pool;
}

void Flush() {
    Pool& p = P();
    if (p.stepping) return;
    // Only a new tween (it may join a sequence) or a killed one changes the list; a frame without either keeps it.
    if (p.rootsChanged) {
        std::erase_if(p.roots, [](TweenCore* c) { return c->dead || c->parent; });
        p.rootsChanged = false;
    }
    // Cleared after the list is compacted, since the dead entries in roots point into these
    // tweens.
    p.graveyard.clear();
}

// Runs on every Register and installs a hook only while its number is negative. The fixed hook
// also waits until NoteFixedUpdate has set anyFixed.
void EnsureHooks() {
    Pool& p = P();
    if (p.hook < 0)
        p.hook = Engine::AddHook(FramePhase::AfterUpdate, [] {
            Pool& q = P();
            if (q.roots.empty()) return;
            const float scaled = Time::deltaTime * Tweens::timeScale;
            // With an unscaled delta of 0.02, unscaledTimeScale 2 and timeScale 0.5, an unscaled
            // tween advances by 0.02 x 2 x 0.5 = 0.02 seconds.
            const float unscaled = Time::unscaledDeltaTime * Tweens::unscaledTimeScale * Tweens::timeScale;
            ++q.stepping;
            // The count is taken before the loop, so a tween created by a callback waits for the
            // next step. Indexing still works when that addition reallocates the list.
            const size_t n = q.roots.size();
            for (size_t i = 0; i < n; ++i) {
                TweenCore* c = q.roots[i];
                if (c->dead || c->parent || !c->playing || c->complete) continue;
                if (c->updateType == TweenUpdate::Fixed) continue;
                const float dt = c->updateType == TweenUpdate::Unscaled ? unscaled : scaled;
                if (dt <= 0 && c->begun) continue;  // stopped clock: nothing moves, nothing fires
                c->GotoLocal(c->local + dt);
            }
            --q.stepping;
            Flush();
        });
    if (p.fixedHook < 0 && p.anyFixed)
        p.fixedHook = Engine::AddHook(FramePhase::FixedStep, [] {
            Tweens::Update(TweenUpdate::Fixed, Time::fixedDeltaTime * Tweens::timeScale);
        });
}

// Empties the pool without running OnKill. Both hook numbers return to -1, so the next Register
// installs the hooks again.
void ResetAll() {
    Pool& p = P();
    if (p.hook >= 0) Engine::RemoveHook(p.hook);
    if (p.fixedHook >= 0) Engine::RemoveHook(p.fixedHook);
    for (auto& c : p.owned)
        if (c) c->dead = true;
    // Generations survive the reset, so a handle kept from before it never names a new tween.
    std::vector<uint32_t> gens = std::move(p.gens);
    p = Pool{};
    for (auto& g : gens) ++g;
    p.gens = std::move(gens);
    p.ptrs.assign(p.gens.size(), nullptr);
    p.owned.resize(p.gens.size());
    // Pushed from the highest slot down because Register pops from the back, so slot 0 is handed
    // out first.
    for (size_t i = p.gens.size(); i-- > 0;) p.freeSlots.push_back(static_cast<uint32_t>(i));
    Tweens::timeScale = 1.0f;
    Tweens::unscaledTimeScale = 1.0f;
    Tweens::defaultEase = Ease::OutQuad;
}

StaticReset tweensReset{ResetAll};

}  // namespace

// Takes ownership and returns a plain pointer. Code that keeps a tween for longer should hold slot
// and generation and go through Resolve, as the memory goes away some time after a kill.
TweenCore* Register(std::unique_ptr<TweenCore> core) {
    Pool& p = P();
    EnsureHooks();
    uint32_t slot;
    if (!p.freeSlots.empty()) {
        slot = p.freeSlots.back();
        p.freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(p.ptrs.size());
        p.ptrs.push_back(nullptr);
        p.gens.push_back(1);
        p.owned.emplace_back();
    }
    TweenCore* c = core.get();
    // A sequence keeps its own ease, so the default does not bend the times of what was inserted
    // in it.
    if (!c->IsSequence()) c->ease = Tweens::defaultEase;
    if (c->duration < 0) c->duration = 0;
    c->slot = slot;
    c->gen = p.gens[slot];
    p.ptrs[slot] = c;
    p.owned[slot] = std::move(core);
    p.roots.push_back(c);
    p.rootsChanged = true;
    if (p.recording) {
        // Stored as an index because the records vector may reallocate as it grows.
        c->record = static_cast<int>(p.records.size());
        p.records.push_back({});
        p.records.back().createdFrame = Time::frameCount;
    }
    return c;
}

namespace {
// Null for a tween that is not recorded. Use the pointer at once: the next recorded tween may move
// the vector's contents.
TweenRecord* RecordOf(TweenCore* c) {
    Pool& p = P();
    return c->record >= 0 && c->record < static_cast<int>(p.records.size()) ? &p.records[c->record] : nullptr;
}

void Fill(TweenRecord& r, const TweenCore& c) {
    r.target.clear();
    // The name is read only from a living target; otherwise it stays empty.
    if (const Object* o = c.target(); o && c.TargetAlive()) {
        if (auto* comp = dynamic_cast<const Component*>(o))
            r.target = comp->gameObject()->name;
        else if (auto* go = dynamic_cast<const GameObject*>(o))
            r.target = go->name;
    }
    r.property = c.property.empty() && c.IsSequence() ? "sequence" : c.property;
    r.from = c.DescribeFrom();
    r.to = c.DescribeTo();
    r.duration = c.duration;
    r.delay = c.delay;
    r.loops = c.loops;
    r.ease = c.curve ? "Curve" : EaseName(c.ease);
    r.id = c.id;
    r.nested = c.parent != nullptr;
}
}  // namespace

void NoteBegan(TweenCore* c) {
    if (TweenRecord* r = RecordOf(c)) {
        Fill(*r, *c);
        // Keeps the first start: a tween begun in frame 10 and restarted in frame 40 still shows
        // 10, though its settings are refreshed.
        if (r->beganFrame < 0) r->beganFrame = Time::frameCount;
    }
}

void NoteCompleted(TweenCore* c) {
    if (TweenRecord* r = RecordOf(c)) {
        Fill(*r, *c);
        r->completedFrame = Time::frameCount;
    }
}

void NoteKilled(TweenCore* c) {
    if (TweenRecord* r = RecordOf(c)) {
        // A tween killed during its delay has not been filled in yet. One that began keeps the
        // values noted earlier, even if its target is gone by now.
        if (r->beganFrame < 0) Fill(*r, *c);
        r->killedFrame = Time::frameCount;
    }
}

// Null once the tween was killed, even if its slot is in use again: a handle to slot 3, generation
// 1 fails after the kill raises the slot to generation 2.
TweenCore* Resolve(uint32_t slot, uint32_t gen) {
    Pool& p = P();
    return slot < p.ptrs.size() && p.gens[slot] == gen ? p.ptrs[slot] : nullptr;
}

// Hands the memory to the caller, while slot and pointer stay registered, so handles still
// resolve. A second call for the same tween returns null.
std::unique_ptr<TweenCore> ReleaseOwnership(TweenCore* core) {
    Pool& p = P();
    if (!core || core->dead || core->slot >= p.owned.size()) return nullptr;
    return std::move(p.owned[core->slot]);
}

// Sets dead before any callback runs, so a callback that kills the same tween again returns at
// once. The slot is freed first too, so a tween created in OnKill may reuse it under the new
// generation.
void KillCore(TweenCore* core, bool fireOnKill) {
    if (!core || core->dead) return;
    Pool& p = P();
    core->dead = true;
    p.rootsChanged = true;
    core->playing = false;
    const uint32_t slot = core->slot;
    if (slot < p.ptrs.size() && p.ptrs[slot] == core) {
        ++p.gens[slot];
        p.ptrs[slot] = nullptr;
        // A sequence's child has nothing to move here; it lives as long as its sequence, which is
        // parked the same way.
        if (p.owned[slot]) p.graveyard.push_back(std::move(p.owned[slot]));
        p.freeSlots.push_back(slot);
    }
    if (core->record >= 0) NoteKilled(core);
    ++p.stepping;  // keep this tween (and its sequence) in memory while its callbacks run
    if (fireOnKill && core->onKill) {
        // Called through a copy, so the callback may replace or clear onKill while it runs.
        auto fn = core->onKill;
        fn();
    }
    if (auto* seq = dynamic_cast<SequenceCore*>(core))
        for (auto& item : seq->items())
            if (item.tween) KillCore(item.tween, fireOnKill);
    --p.stepping;
}

void NoteFixedUpdate() {
    P().anyFixed = true;
    EnsureHooks();
}

}  // namespace tween_detail

using tween_detail::P;
using tween_detail::TweenCore;

// Negative counts are taken as 0, so (-5, 50) reserves 50. Reserving never shrinks the vectors or
// drops tweens.
void Tweens::SetCapacity(int tweeners, int sequences) {
    auto& p = P();
    const size_t n = static_cast<size_t>(std::max(0, tweeners) + std::max(0, sequences));
    p.capacity = static_cast<int>(n);
    p.ptrs.reserve(n);
    p.gens.reserve(n);
    p.owned.reserve(n);
    p.roots.reserve(n);
    p.freeSlots.reserve(n);
}

int Tweens::Capacity() { return P().capacity; }

void Tweens::SetRecording(bool on) { P().recording = on; }

const std::vector<TweenRecord>& Tweens::Records() { return P().records; }

void Tweens::ClearRecords() {
    auto& p = P();
    p.records.clear();
    // Live tweens, children included, are detached; their old indexes would otherwise point at
    // records of tweens created later.
    for (TweenCore* c : p.ptrs)
        if (c) c->record = -1;
}

// Steps one clock only, with `delta` used as given: the caller applies the time scales. Called
// from inside a callback, it leaves the freeing to the outer step.
void Tweens::Update(TweenUpdate clock, float delta) {
    auto& p = P();
    ++p.stepping;
    const size_t n = p.roots.size();
    for (size_t i = 0; i < n; ++i) {
        TweenCore* c = p.roots[i];
        if (c->dead || c->parent || !c->playing || c->complete || c->updateType != clock) continue;
        if (delta <= 0 && c->begun) continue;
        c->GotoLocal(c->local + delta);
    }
    --p.stepping;
    tween_detail::Flush();
}

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> onValue) {
    // Getter and setter share this cell, so the tween starts at `from` and reads back what it last
    // wrote. Shared ownership keeps it alive after this function returns.
    auto value = std::make_shared<float>(from);
    return To<float>([value] { return *value; },
                     [value, fn = std::move(onValue)](float v) {
                         *value = v;
                         if (fn) fn(v);
                     },
                     to, duration)
        .SetProperty("value");
}

Tween Tweens::Int(int from, int to, float duration, std::function<void(int)> onValue) {
    auto value = std::make_shared<int>(from);
    return To<int>([value] { return *value; },
                   [value, fn = std::move(onValue)](int v) {
                       *value = v;
                       if (fn) fn(v);
                   },
                   to, duration)
        .SetProperty("value");
}

// An otherwise empty sequence with one callback at the delay. A negative delay counts as 0.
Tween Tweens::DelayedCall(float delay, std::function<void()> fn, bool unscaled) {
    return Sequence::Create()
        .InsertCallback(std::max(0.0f, delay), std::move(fn))
        .SetUpdate(unscaled)
        .SetProperty("delayedCall");
}

namespace {

// Top-level live tweens matching `pred`, collected first: control calls run callbacks that may add or kill tweens.
template <typename Pred>
std::vector<Tween> Matching(Pred pred) {
    std::vector<Tween> out;
    for (TweenCore* c : P().roots)
        if (!c->dead && !c->parent && pred(*c)) out.emplace_back(c);
    return out;
}

auto ByTarget(const Object* target) {
    // A null target matches nothing, and neither does a tween whose target has been destroyed,
    // even if the address is equal.
    return [target](const TweenCore& c) { return target && c.target() == target && c.TargetAlive(); };
}
auto ById(const std::string& id) {
    // Holds the id by reference, which is enough because Matching finishes with the predicate
    // before any callback runs.
    return [&id](const TweenCore& c) { return c.id == id; };
}

// Returns how many tweens matched, including those that a callback for an earlier one has killed
// in the meantime.
template <typename Pred, typename Fn>
int ForEach(Pred pred, Fn fn) {
    auto list = Matching(pred);
    for (auto& t : list) fn(t);
    return static_cast<int>(list.size());
}

}  // namespace

int Tweens::Kill(const Object* target, bool complete) {
    return ForEach(ByTarget(target), [&](Tween& t) { t.Kill(complete); });
}
int Tweens::Kill(const std::string& id, bool complete) {
    return ForEach(ById(id), [&](Tween& t) { t.Kill(complete); });
}
int Tweens::KillAll(bool complete) {
    // Children are not matched themselves; KillCore reaches them through their sequence.
    return ForEach([](const TweenCore&) { return true; }, [&](Tween& t) { t.Kill(complete); });
}
int Tweens::Complete(const Object* target) {
    return ForEach(ByTarget(target), [](Tween& t) { t.Complete(); });
}
int Tweens::Complete(const std::string& id) {
    return ForEach(ById(id), [](Tween& t) { t.Complete(); });
}
int Tweens::Pause(const Object* target) {
    return ForEach(ByTarget(target), [](Tween& t) { t.Pause(); });
}
int Tweens::Pause(const std::string& id) {
    return ForEach(ById(id), [](Tween& t) { t.Pause(); });
}
int Tweens::Play(const Object* target) {
    return ForEach(ByTarget(target), [](Tween& t) { t.Play(); });
}
int Tweens::Play(const std::string& id) {
    return ForEach(ById(id), [](Tween& t) { t.Play(); });
}
int Tweens::Restart(const Object* target, bool includeDelay) {
    return ForEach(ByTarget(target), [&](Tween& t) { t.Restart(includeDelay); });
}
int Tweens::Restart(const std::string& id, bool includeDelay) {
    return ForEach(ById(id), [&](Tween& t) { t.Restart(includeDelay); });
}

bool Tweens::IsTweening(const Object* target, bool alsoCheckIfPlaying) {
    auto match = ByTarget(target);
    for (TweenCore* c : P().roots)
        if (!c->dead && !c->parent && match(*c) && (!alsoCheckIfPlaying || (c->playing && !c->complete))) return true;
    return false;
}

bool Tweens::IsTweening(const std::string& id, bool alsoCheckIfPlaying) {
    for (TweenCore* c : P().roots)
        if (!c->dead && !c->parent && c->id == id && (!alsoCheckIfPlaying || (c->playing && !c->complete))) return true;
    return false;
}

int Tweens::TotalActive() {
    int n = 0;
    // Counted one by one because the list may still hold dead or adopted tweens: 5 entries with
    // one dead and one adopted give 2 fewer, 3.
    for (TweenCore* c : P().roots) n += !c->dead && !c->parent;
    return n;
}

int Tweens::TotalPlaying() {
    int n = 0;
    for (TweenCore* c : P().roots) n += !c->dead && !c->parent && c->playing && !c->complete;
    return n;
}

}  // namespace engine
