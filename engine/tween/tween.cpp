/*
 * Each handle call resolves its slot and generation to a live core first, so a stale handle falls
 * through to a default or a no-op. Control calls go through Root, which yields nothing for a tween
 * inside a sequence, leaving its parent in charge. The sequence builders place a tween through
 * Adopt and then record its start time in lastInsert, which Join reads.
 */
#include "engine/tween/tween.h"

#include "engine/core/log.h"
#include "engine/tween/sequence_core.h"
#include "engine/tween/tweens.h"

namespace engine {

using tween_detail::SequenceCore;
using tween_detail::TweenCore;

TweenCore* TweenHandle::Root() const {
    TweenCore* c = core();
    return c && !c->parent ? c : nullptr;
}

bool TweenHandle::IsPlaying() const {
    const TweenCore* c = core();
    if (!c || c->complete) return false;
    // A paused ancestor stops everything below it, so the whole parent chain must be playing.
    for (const TweenCore* p = c; p; p = p->parent)
        if (!p->playing) return false;
    return true;
}

bool TweenHandle::IsComplete() const {
    const TweenCore* c = core();
    return c && c->complete;
}

bool TweenHandle::IsNested() const {
    const TweenCore* c = core();
    return c && c->parent;
}

float TweenHandle::Duration(bool includeLoops) const {
    const TweenCore* c = core();
    if (!c) return 0;
    return includeLoops ? static_cast<float>(c->FullDuration()) : c->duration;
}

float TweenHandle::Elapsed(bool includeLoops) const {
    const TweenCore* c = core();
    if (!c) return 0;
    if (includeLoops || c->duration <= 0) return static_cast<float>(c->elapsed);
    double inCycle = c->elapsed - static_cast<double>(c->duration) * c->completedLoops;
    // On completion completedLoops equals loops and the subtraction would give 0, so a full cycle
    // is reported. While running, 5 s elapsed with two 2 s cycles done gives 1.
    if (c->complete) inCycle = c->duration;
    return static_cast<float>(inCycle);
}

int TweenHandle::CompletedLoops() const {
    const TweenCore* c = core();
    return c ? c->completedLoops : 0;
}

float TweenHandle::Delay() const {
    const TweenCore* c = core();
    return c ? c->delay : 0;
}

const std::string& TweenHandle::Id() const {
    // Static, so the returned reference stays valid for a dead handle.
    static const std::string none;
    const TweenCore* c = core();
    return c ? c->id : none;
}

void TweenHandle::Kill(bool complete) {
    TweenCore* c = Root();
    if (!c) return;
    if (complete) Complete();
    // Complete runs callbacks and may auto-kill the tween, so the old pointer can dangle and the
    // core is resolved again.
    if ((c = Root())) tween_detail::KillCore(c, true);
}

void TweenHandle::Complete() {
    TweenCore* c = Root();
    if (!c || c->Endless() || c->complete) return;
    // Local time includes the delay: 0.5 s of delay and three loops of 2 s jump to 6.5.
    c->GotoLocal(c->delay + c->FullDuration());
}

void TweenHandle::Restart(bool includeDelay) {
    TweenCore* c = Root();
    if (!c) return;
    if (!c->TargetAlive()) {
        tween_detail::KillCore(c, false);
        return;
    }
    c->Rewind();
    c->playing = true;
    // Rewind zeroes local, so the delay can be skipped only after it.
    if (!includeDelay) c->local = c->delay;
}

void TweenHandle::Pause() {
    if (TweenCore* c = Root()) c->playing = false;
}

void TweenHandle::Play() {
    if (TweenCore* c = Root()) c->playing = true;
}

void TweenHandle::TogglePause() {
    if (TweenCore* c = Root()) c->playing = !c->playing;
}

WaitSpec TweenHandle::WaitForCompletion() const {
    // The predicate holds its own copy, since the wait may outlive this handle. An endless tween
    // ends the wait only by being killed.
    TweenHandle self = *this;
    return Wait::Until([self] { return !self.IsActive() || self.IsComplete(); });
}

Tween& Tween::From(bool relative) {
    if (TweenCore* c = core(); c && !c->begun) c->SetFrom(relative);
    return *this;
}

// ---- Sequence ----

Sequence Sequence::Create() { return Sequence(tween_detail::Register(std::make_unique<SequenceCore>())); }

SequenceCore* Sequence::Seq() const { return static_cast<SequenceCore*>(core()); }

namespace {
// Ownership moves only after the sequence accepts the child; on refusal the child keeps its owner
// and callers leave lastInsert unchanged.
bool Adopt(SequenceCore* seq, double at, const TweenHandle& t) {
    TweenCore* child = t.core();
    if (!seq || !child) return false;
    if (!seq->AddTween(at, child)) return false;
    if (auto owned = tween_detail::ReleaseOwnership(child)) seq->ownedChildren.push_back(std::move(owned));
    return true;
}
}  // namespace

Sequence& Sequence::Append(const TweenHandle& t) {
    if (auto* s = Seq()) {
        double at = s->duration;
        if (Adopt(s, at, t)) s->lastInsert = at;
    }
    return *this;
}

Sequence& Sequence::Prepend(const TweenHandle& t) {
    auto* s = Seq();
    TweenCore* child = t.core();
    // These cases are sorted out before the shift below, because a refusal in Adopt would come
    // after the timeline had already moved.
    if (!s || s->Locked() || !child || child->parent || child == s || child->begun) return Append(t);
    // An endless child has infinite full duration, so room is made for one cycle: 0.5 s of delay
    // and a 2 s cycle take 2.5.
    double len = child->delay + (child->Endless() ? child->duration : child->FullDuration());
    s->Prepend(len);
    if (Adopt(s, 0, t)) s->lastInsert = 0;
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& t) {
    // lastInsert stays put, so successive joins share one start time.
    if (auto* s = Seq()) Adopt(s, s->lastInsert, t);
    return *this;
}

Sequence& Sequence::Insert(float atPosition, const TweenHandle& t) {
    if (auto* s = Seq()) {
        double at = std::max(0.0f, atPosition);
        if (Adopt(s, at, t)) s->lastInsert = at;
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* s = Seq(); s && !s->Locked()) {
        // Taken before extending, so a Join after the interval starts where the interval starts:
        // at 2, not 3, when 1 s is added to a 2 s sequence.
        s->lastInsert = s->duration;
        s->Extend(std::max(0.0f, seconds));
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* s = Seq(); s && !s->Locked()) {
        s->Prepend(std::max(0.0f, seconds));
        s->lastInsert = 0;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (auto* s = Seq()) return InsertCallback(s->duration, std::move(fn));
    return *this;
}

Sequence& Sequence::PrependCallback(std::function<void()> fn) { return InsertCallback(0, std::move(fn)); }

Sequence& Sequence::InsertCallback(float atPosition, std::function<void()> fn) {
    if (auto* s = Seq(); s && !s->Locked()) {
        double at = std::max(0.0f, atPosition);
        s->AddCallback(at, std::move(fn));
        s->lastInsert = at;
    }
    return *this;
}

}  // namespace engine
