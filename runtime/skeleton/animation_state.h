#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/engine/hook_list.h"
#include "runtime/skeleton/skeleton_data.h"

namespace skeleton {

class AnimationState;
class Skeleton;

// One animation played on a track. Times are seconds; the track time counts from the entry's start
// (after its delay) and scales with the entry's and the state's time scales.
class TrackEntry : public std::enable_shared_from_this<TrackEntry> {
public:
    const std::shared_ptr<Animation>& GetAnimation() const { return _animation; }
    const std::string& Name() const { return _animation->Name; }
    int TrackIndex() const { return _trackIndex; }

    bool Loop = false;
    float TimeScale = 1;
    // Seconds still to wait before the entry starts (a queued entry waits after the one before it).
    float Delay = 0;
    float TrackTime = 0;
    // Where the animation ends; a looping entry wraps there, one that does not loop holds there.
    float AnimationEnd = 0;

    float GetTrackTime() const { return TrackTime; }
    void SetTrackTime(float time) { TrackTime = time; }
    // The animation time the track time maps to.
    float AnimationTime() const;
    // True once the entry has played to its end at least once.
    bool IsComplete() const { return _completions > 0; }
    // The entry that follows this one on its track, or null.
    TrackEntry* GetNext() const { return _next.get(); }

private:
    friend class AnimationState;
    std::shared_ptr<Animation> _animation;
    std::shared_ptr<const SkeletonData> _data;  // keeps the animation's events alive with the entry
    int _trackIndex = 0;
    std::shared_ptr<TrackEntry> _next;
    bool _started = false;
    bool _disposed = false;
    bool _advanced = false;
    int _completions = 0;
};

// Tracks of track entries over one skeleton data, with the handlers called as entries start, are
// interrupted, end, are disposed of, complete a loop and raise events. Handlers run inside Update, in
// the order the happenings occurred; set, add and clear only queue theirs for the next Update.
class AnimationState : public std::enable_shared_from_this<AnimationState> {
public:
    using EntryHandler = std::function<void(TrackEntry*)>;
    using EventHandler = std::function<void(TrackEntry*, const Event&)>;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    const std::shared_ptr<const SkeletonData>& Data() const { return _data; }
    float TimeScale = 1;

    // Advances every track by `delta` seconds and runs the handlers.
    void Update(float delta);
    // Puts the bones in their setup pose and poses the skeleton by every track, lowest track first.
    void Apply(Skeleton& skeleton) const;

    // Plays the named animation on the track now, replacing what it plays and what waits there.
    // Raises for an unknown name or a negative track.
    TrackEntry* SetAnimation(int trackIndex, const std::string& name, bool loop);
    // Queues the animation to start `delay` seconds after the last entry of the track has ended
    // (a negative delay starts it that much earlier); on an empty track it starts after `delay`.
    TrackEntry* AddAnimation(int trackIndex, const std::string& name, bool loop, float delay);
    // The entry playing on the track, or null.
    TrackEntry* GetCurrent(int trackIndex) const;
    int TrackCount() const { return static_cast<int>(_tracks.size()); }
    void ClearTrack(int trackIndex);
    void ClearTracks();

    engine::HookList<TrackEntry*> Start, Interrupt, End, Dispose, Complete;
    engine::HookList<TrackEntry*, const Event&> EventRaised;

    // Replaces every completion handler by this one; null only clears them.
    void SetComplete(EntryHandler handler);
    // Drops the start, interrupt, end, dispose and completion handlers; event handlers stay.
    void ClearEntryHandlers();
    // Drops every handler, event handlers too.
    void ClearHandlers();

private:
    enum class Happening : std::uint8_t { Start, Interrupt, End, Dispose, Complete, Event };
    struct Queued {
        Happening What;
        std::shared_ptr<TrackEntry> Entry;
        const Event* EventKey;
    };

    std::shared_ptr<TrackEntry> makeEntry(int trackIndex, const std::string& name, bool loop);
    void retire(TrackEntry& entry, bool interrupted);
    void disposeQueued(TrackEntry& entry);
    void advance(std::shared_ptr<TrackEntry>& slot, float delta);
    // Events with from < time <= to.
    void raiseEvents(TrackEntry& entry, float from, float to);
    void drain();
    void queue(Happening what, TrackEntry& entry, const Event* event = nullptr);

    std::shared_ptr<const SkeletonData> _data;
    std::vector<std::shared_ptr<TrackEntry>> _tracks;
    std::vector<Queued> _queue;
    std::size_t _queueHead = 0;
    bool _draining = false;
};

}  // namespace skeleton
