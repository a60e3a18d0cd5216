/*
 * Plays animations on numbered tracks and reports what happens to them. Each track slot holds the
 * current entry, which links to the entries waiting behind it. Update moves the tracks forward,
 * and whatever starts, completes, ends or raises an event goes into one shared queue that drain
 * empties only after the tracks have moved. Changing a track also just queues its happenings, so
 * handlers do not run in the middle of a change. Apply is separate and poses a skeleton from the
 * entries that have started.
 */
#include "runtime/skeleton/animation_state.h"

#include <algorithm>
#include <cmath>

#include "runtime/skeleton/skeleton.h"

namespace skeleton {
namespace {

// Bounds the work of one update on hostile or degenerate timing (tiny loops, chains of empty entries).
constexpr int MaxCyclesPerUpdate = 1000;
// Counts rounds of the loop in advance; at the limit, the rest of that update's step is dropped.
constexpr int MaxSwitchesPerUpdate = 64;

}  // namespace

float TrackEntry::AnimationTime() const {
    // Negative track time shows the start. With an end of 2, a track time of 5 maps to 1 when
    // looping and to 2 otherwise.
    const float time = std::max(TrackTime, 0.0f);
    if (Loop && AnimationEnd > 0) return std::fmod(time, AnimationEnd);
    return std::min(time, std::max(AnimationEnd, 0.0f));
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {
    if (!_data) throw engine::NullReferenceException("an animation state needs skeleton data");
}

std::shared_ptr<TrackEntry> AnimationState::makeEntry(int trackIndex, const std::string& name, bool loop) {
    if (trackIndex < 0) throw SkeletonException("track " + std::to_string(trackIndex) + " does not exist");
    auto animation = _data->FindAnimation(name);
    if (!animation) throw SkeletonException("the skeleton '" + _data->Name + "' has no animation '" + name + "'");
    auto entry = std::make_shared<TrackEntry>();
    entry->_animation = std::move(animation);
    entry->_data = _data;
    entry->_trackIndex = trackIndex;
    entry->Loop = loop;
    entry->AnimationEnd = entry->_animation->Duration;
    // Grown only after the checks, so a refused call leaves the tracks alone. Growing can move the
    // slots, so callers take their slot reference after this call.
    if (static_cast<std::size_t>(trackIndex) >= _tracks.size()) _tracks.resize(static_cast<std::size_t>(trackIndex) + 1);
    return entry;
}

void AnimationState::queue(Happening what, TrackEntry& entry, const Event* event) {
    // The queue shares ownership, which keeps an entry alive until its handlers have run even if
    // its track has dropped it. `event` points into the animation the entry holds.
    _queue.push_back({what, entry.shared_from_this(), event});
}

void AnimationState::disposeQueued(TrackEntry& entry) {
    // Unlinks the waiting entries one by one. They never started, so they get Dispose without
    // Interrupt or End.
    for (auto next = std::move(entry._next); next; next = std::move(next->_next)) {
        next->_disposed = true;
        queue(Happening::Dispose, *next);
    }
}

void AnimationState::retire(TrackEntry& entry, bool interrupted) {
    // End is paired with Start: an entry still waiting out its delay gets only Dispose. The queued
    // order is Interrupt, End, Dispose, followed by the entries waiting behind.
    if (entry._started) {
        if (interrupted) queue(Happening::Interrupt, entry);
        queue(Happening::End, entry);
    }
    entry._disposed = true;
    queue(Happening::Dispose, entry);
    disposeQueued(entry);
}

TrackEntry* AnimationState::SetAnimation(int trackIndex, const std::string& name, bool loop) {
    auto entry = makeEntry(trackIndex, name, loop);
    auto& slot = _tracks[static_cast<std::size_t>(trackIndex)];
    if (slot) retire(*slot, true);
    slot = entry;
    return entry.get();
}

TrackEntry* AnimationState::AddAnimation(int trackIndex, const std::string& name, bool loop, float delay) {
    auto entry = makeEntry(trackIndex, name, loop);
    entry->Delay = delay;
    auto& slot = _tracks[static_cast<std::size_t>(trackIndex)];
    if (!slot) {
        // Nothing runs before this entry that a negative delay could overlap, so it becomes zero.
        entry->Delay = std::max(delay, 0.0f);
        slot = entry;
        return entry.get();
    }
    TrackEntry* last = slot.get();
    while (last->_next) last = last->_next.get();
    last->_next = entry;
    return entry.get();
}

TrackEntry* AnimationState::GetCurrent(int trackIndex) const {
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= _tracks.size()) return nullptr;
    return _tracks[static_cast<std::size_t>(trackIndex)].get();
}

void AnimationState::ClearTrack(int trackIndex) {
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= _tracks.size()) return;
    auto& slot = _tracks[static_cast<std::size_t>(trackIndex)];
    if (!slot) return;
    // Leaves the slot empty but in place, so track indices and TrackCount do not change.
    auto entry = std::move(slot);
    retire(*entry, false);
}

void AnimationState::ClearTracks() {
    for (int i = 0; i < TrackCount(); ++i) ClearTrack(i);
}

void AnimationState::SetComplete(EntryHandler handler) {
    Complete.Clear();
    if (handler) Complete.Add(std::move(handler));
}

void AnimationState::ClearEntryHandlers() {
    Start.Clear();
    Interrupt.Clear();
    End.Clear();
    Dispose.Clear();
    Complete.Clear();
}

void AnimationState::ClearHandlers() {
    ClearEntryHandlers();
    EventRaised.Clear();
}

void AnimationState::raiseEvents(TrackEntry& entry, float from, float to) {
    for (const auto& event : entry._animation->Events) {
        // The lower bound is exclusive, so an event that fell exactly on the last update's time is
        // not raised twice. The break below relies on events being sorted by time.
        if (event.Time <= from) continue;
        if (event.Time > to) break;
        queue(Happening::Event, entry, &event);
    }
}

void AnimationState::advance(std::shared_ptr<TrackEntry>& slot, float delta) {
    TrackEntry* entry = slot.get();
    float step = delta * entry->TimeScale;
    for (int switches = 0; entry && switches < MaxSwitchesPerUpdate; ++switches) {
        if (!entry->_started) {
            if (entry->Delay > step) {
                entry->Delay -= step;
                return;
            }
            // Only the time left after the delay plays: a delay of 0.25 and a step of 1 start the
            // entry and move it to 0.75.
            step -= std::max(entry->Delay, 0.0f);
            entry->Delay = 0;
            entry->_started = true;
            queue(Happening::Start, *entry);
        }
        const float previous = entry->TrackTime, now = previous + step;
        entry->TrackTime = now;
        // Events are raised once their time is passed or reached; the first advance includes time 0.
        const bool first = !entry->_advanced;
        entry->_advanced = true;
        const float end = entry->AnimationEnd;
        if (end <= 0) {
            // An animation without length completes on every advance when looping, and once
            // otherwise.
            if (entry->Loop || entry->_completions == 0) {
                if (first) raiseEvents(*entry, -1, 0);
                ++entry->_completions;
                queue(Happening::Complete, *entry);
            }
        } else if (entry->Loop) {
            const float start = std::max(previous, 0.0f);
            // With an end of 2, going from 1.5 to 4.5 raises events in (1.5, 2], completes, raises
            // the whole second cycle, completes again, then raises events up to 0.5. Starting a
            // new cycle from -1 lets events at time 0 fire again.
            float cycleStart = std::floor(start / end) * end;
            float from = first ? -1 : start - cycleStart;
            for (int cycles = 0; cycles < MaxCyclesPerUpdate; ++cycles) {
                const float cycleEnd = cycleStart + end;
                if (now < cycleEnd) {
                    raiseEvents(*entry, from, now - cycleStart);
                    break;
                }
                raiseEvents(*entry, from, end);
                ++entry->_completions;
                queue(Happening::Complete, *entry);
                cycleStart = cycleEnd;
                from = -1;
            }
        } else if (previous < end || first) {
            // Events past the end are not raised, and completion needs this very step to cross the
            // end, so a held entry does not complete again.
            raiseEvents(*entry, first ? -1 : previous, std::min(now, end));
            if (previous < end && now >= end) {
                ++entry->_completions;
                queue(Happening::Complete, *entry);
            }
        }

        auto& next = entry->_next;
        if (!next) return;
        // With an end of 2 and a delay of 0.5 the next entry takes over at 2.5; a track time of
        // 2.75 hands it the remaining 0.25 as its first step. A looping entry also yields at this
        // point.
        const float at = std::max(0.0f, end + next->Delay);
        if (entry->TrackTime < at) return;
        step = entry->TrackTime - at;
        // Taken out before retire, which would otherwise dispose of the successor along with the
        // rest of the chain.
        auto taken = std::move(next);
        taken->Delay = 0;
        retire(*entry, false);
        slot = std::move(taken);
        entry = slot.get();
    }
}

void AnimationState::Update(float delta) {
    const float scaled = delta * TimeScale;
    // No handler runs during this loop, so `_tracks` cannot be resized while a slot reference is
    // in use.
    for (std::size_t i = 0; i < _tracks.size(); ++i)
        if (_tracks[i]) advance(_tracks[i], scaled);
    drain();
}

void AnimationState::drain() {
    if (_draining) return;  // the outer drain runs what handlers queue
    _draining = true;
    while (_queueHead < _queue.size()) {
        // Moved out and reached by index because a handler may queue more and make the vector
        // reallocate.
        Queued item = std::move(_queue[_queueHead++]);
        TrackEntry* entry = item.Entry.get();
        switch (item.What) {
        case Happening::Start: Start.Call(entry); break;
        case Happening::Interrupt: Interrupt.Call(entry); break;
        case Happening::End: End.Call(entry); break;
        case Happening::Dispose: Dispose.Call(entry); break;
        case Happening::Complete: Complete.Call(entry); break;
        case Happening::Event: EventRaised.Call(entry, *item.EventKey); break;
        }
    }
    _queue.clear();
    _queueHead = 0;
    _draining = false;
}

void AnimationState::Apply(Skeleton& skeleton) const {
    // Timelines address bones and slots by index, so the skeleton must share the very same data
    // object, not an equal one.
    if (skeleton.Data() != _data)
        throw SkeletonException("the skeleton '" + skeleton.Data()->Name + "' is not made from the state's skeleton data");
    // Bones that are no longer keyed fall back to the setup pose. Slots are not reset here, so
    // their attachments and colours carry over.
    skeleton.SetBonesToSetupPose();
    for (const auto& entry : _tracks)
        if (entry && entry->_started) entry->_animation->Apply(skeleton, entry->AnimationTime());
}

}  // namespace skeleton
