/*
 * Plays a range of atlas frames over time and draws the current one as a quad. MovieClipData holds
 * the frames and their texture, DisplayMovieClip the play position, and MovieClip is the UI object
 * that forwards to it until disposed. Time enters through frameUpdate or Advance; step spends it
 * through durationAt and advanceOne, and show sets the quad. Reaching the end only sets
 * _endPending; the end handler is called from frameUpdate. State changes end in refreshUpdates,
 * which registers or removes that update as needed.
 */
#include "runtime/ui/movie_clip.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "runtime/engine/player.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/time.h"
#include "runtime/ui/json_fields.h"
#include "runtime/ui/package_item.h"

namespace ui {

namespace {
// Infinite, NaN and negative values become 0, so a bad number in a description cannot stall a
// frame or run time backwards.
float seconds(float v) { return std::isfinite(v) ? std::max(0.0f, v) : 0.0f; }
}  // namespace

// ---- frames of an item ----

std::shared_ptr<MovieClipData> MovieClipData::FromDescription(const nlohmann::json& d) {
    auto data = std::make_shared<MovieClipData>();
    data->interval = seconds(json_fields::Number(d, "interval", data->interval));
    data->repeatDelay = seconds(json_fields::Number(d, "repeatDelay", 0));
    data->swing = json_fields::Flag(d, "swing", false);
    if (auto frames = d.find("frames"); frames != d.end() && frames->is_array())
        for (const auto& f : *frames) {
            // A skipped entry takes no frame number, so the frames after it move up by one.
            if (!f.is_object() || !f.contains("region")) continue;
            const auto& r = f["region"];
            Frame frame;
            frame.region = {r.value("x", 0), r.value("y", 0), r.value("width", 1), r.value("height", 1)};
            frame.delay = seconds(json_fields::Number(f, "delay", 0));
            data->frames.push_back(frame);
        }
    return data;
}

bool MovieClipData::Load(const engine::Ref<engine::Texture2D>& atlas, std::string& problem) {
    // The texture stays null until every frame has passed the test, so after a failure show hides
    // the quad.
    texture = {};
    if (!atlas) {
        problem = "its atlas has no texture";
        return false;
    }
    // Floats keep the fraction in the divisions below: in an atlas 256 high, a region at y 64 with
    // height 32 gets v = (256 - 64 - 32) / 256 = 0.625.
    const float w = static_cast<float>(atlas->Width()), h = static_cast<float>(atlas->Height());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const auto& r = frames[i].region;
        // The sums are made in 64 bits, so a huge offset or size cannot overflow and slip past the
        // test.
        if (static_cast<std::int64_t>(r.x) + r.width > atlas->Width() || static_cast<std::int64_t>(r.y) + r.height > atlas->Height()) {
            problem = "frame " + std::to_string(i) + " lies outside the atlas texture (" + std::to_string(atlas->Width()) + "x" +
                      std::to_string(atlas->Height()) + ")";
            return false;
        }
        // Texture coordinates count v from the bottom.
        frames[i].uv = {r.x / w, (h - r.y - r.height) / h, r.width / w, r.height / h};
    }
    texture = atlas;
    return true;
}

void MovieClipData::Unload() { texture = {}; }

// ---- the display object ----

DisplayMovieClip::DisplayMovieClip(Object* owner) : DisplayObject(owner, "MovieClip") {
    _renderer = GetSceneObject()->AddComponent<QuadRenderer>();
    _renderer->SetEnabled(false);
}

DisplayMovieClip::~DisplayMovieClip() {
    // A token counts only while the player's reset count is the one it was taken at;
    // refreshUpdates tests it the same way.
    if (_frameToken && _frameResetCount == engine::Player::ResetCount()) engine::Player::RemoveFrameUpdate(_frameToken);
}

void DisplayMovieClip::SetClip(std::shared_ptr<const MovieClipData> clip) {
    _clip = std::move(clip);
    // The timing is copied, so the setters change this player and not the clip data. Without a
    // clip _end becomes -1 and Rewind hides the quad.
    if (_clip) {
        _interval = _clip->interval;
        _repeatDelay = _clip->repeatDelay;
        _swing = _clip->swing;
    }
    _start = 0;
    _end = FrameCount() - 1;
    _times = 0;
    _endAt = -1;
    Rewind();
}

int DisplayMovieClip::FrameCount() const { return _clip ? static_cast<int>(_clip->frames.size()) : 0; }

void DisplayMovieClip::SetPlaying(bool playing) {
    // A clip that has ended starts over; one that was only paused goes on where it stood.
    if (playing && _ended) Rewind();
    _playing = playing;
    refreshUpdates();
}

void DisplayMovieClip::SetFrame(int frame) {
    if (FrameCount() == 0) return;
    // The limits are those of the played range, not of the whole clip. The position chosen is the
    // one on the way forward, and runs already done still count.
    frame = std::clamp(frame, _start, _end);
    _pos = frame - _start;
    _elapsed = 0;
    _ended = false;
    show(frameAt(_pos));
    refreshUpdates();
}

void DisplayMovieClip::SetTimeScale(float scale) { _timeScale = seconds(scale); }
void DisplayMovieClip::SetInterval(float value) { _interval = seconds(value); }
void DisplayMovieClip::SetRepeatDelay(float value) { _repeatDelay = seconds(value); }

void DisplayMovieClip::SetSwing(bool swing) {
    if (swing == _swing) return;
    // The frame shown stays; a swing on its way back goes on forward.
    const int frame = _shown;
    _swing = swing;
    // Positions past the range's last frame exist only while swinging, so the position is found
    // again from the frame: in 0..3, position 5 shows frame 1 and becomes position 1.
    if (FrameCount() > 0) _pos = std::clamp(frame, _start, _end) - _start;
}

void DisplayMovieClip::PlayRange(int start, int end, int times, int endAt) {
    const int count = FrameCount();
    if (count == 0) return;
    // A negative end means the last frame, times 0 means no limit, and endAt may lie outside the
    // range. With 10 frames, start 2 and end 20 give 2..9.
    _start = std::clamp(start, 0, count - 1);
    _end = end < 0 ? count - 1 : std::clamp(end, _start, count - 1);
    _times = std::max(0, times);
    _endAt = endAt < 0 ? -1 : std::clamp(endAt, 0, count - 1);
    Rewind();
    _playing = true;
    refreshUpdates();
}

void DisplayMovieClip::Rewind() {
    // The range, the run limit and _playing are kept, and so is an end report still owed.
    _pos = 0;
    _runsDone = 0;
    _elapsed = 0;
    _ended = false;
    if (FrameCount() > 0) show(frameAt(0));
    else show(-1);
    refreshUpdates();
}

void DisplayMovieClip::Advance(float time) {
    if (!std::isfinite(time) || time <= 0) return;
    // This moves a stopped or off-stage clip too, and the time is not multiplied by _timeScale.
    step(time);
    refreshUpdates();
}

void DisplayMovieClip::SetOnStage(bool onStage) {
    _onStage = onStage;
    refreshUpdates();
}

void DisplayMovieClip::SetColor(engine::Color color) {
    _color = color;
    if (_renderer) _renderer->SetColor(color);
}

// A run is start..end, and back to start when swinging.
int DisplayMovieClip::runLength() const {
    // Frames 0..3 swinging show 0 1 2 3 2 1 0, which is 2 * 4 - 1 = 7 positions.
    const int n = _end - _start + 1;
    return _swing ? 2 * n - 1 : n;
}

int DisplayMovieClip::frameAt(int pos) const {
    const int n = _end - _start + 1;
    // Past the far end the position counts back: in 0..3, position 4 gives 2 * 3 - 4 = 2.
    return pos < n ? _start + pos : _start + 2 * (n - 1) - pos;
}

float DisplayMovieClip::durationAt(int pos) const {
    float d = _interval + _clip->frames[static_cast<std::size_t>(frameAt(pos))].delay;
    // The repeat delay lengthens a run's last frame; the final run has none, so its end is not
    // held back.
    if (pos == runLength() - 1 && !finalRun()) d += _repeatDelay;
    return d;
}

// One repeated run, from where runs after the first begin.
float DisplayMovieClip::cycleDuration() const {
    float total = _repeatDelay;
    // The sum must match what durationAt and advanceOne spend on a repeated run, because step
    // subtracts whole multiples of it.
    for (int pos = firstPos(); pos < runLength(); ++pos)
        total += _interval + _clip->frames[static_cast<std::size_t>(frameAt(pos))].delay;
    return total;
}

void DisplayMovieClip::advanceOne() {
    if (_pos < runLength() - 1) {
        ++_pos;
        show(frameAt(_pos));
        return;
    }
    ++_runsDone;
    // With _times 0 the clip repeats without end. At the end _pos stays on the last position, even
    // when _endAt shows another frame, and leftover time is dropped.
    if (_times > 0 && _runsDone >= _times) {
        _ended = true;
        _endPending = true;
        _playing = false;
        _elapsed = 0;
        show(_endAt < 0 ? frameAt(_pos) : _endAt);
        return;
    }
    _pos = firstPos();
    show(frameAt(_pos));
}

void DisplayMovieClip::step(float time) {
    if (_ended || FrameCount() == 0) return;
    // Frames of no duration at all: one a step, or the loop below would never end.
    if (cycleDuration() <= 0) {
        advanceOne();
        return;
    }
    _elapsed += time;
    int advanced = 0;
    while (!_ended) {
        const float d = durationAt(_pos);
        // Time beyond a frame's duration carries over: with frames of 0.1, a step of 0.25 from
        // zero moves two frames on and keeps 0.05.
        if (_elapsed < d) break;
        _elapsed -= d;
        advanceOne();
        // A long time (a big Advance) skips whole runs at once; the last run plays out frame by frame.
        if (++advanced > 2 * runLength() + 2) {
            advanced = 0;
            // Enough positions have been walked to be past the first run, so whole cycles lead
            // back to the same position, and only the time and the run count change.
            const float cycle = cycleDuration();
            if (cycle <= 0 || _elapsed < cycle) continue;
            double runs = std::floor(_elapsed / cycle);
            // The last run is left out so that advanceOne reaches the end and sets its state: with
            // _times 5 and 1 run done, at most 3 are skipped.
            if (_times > 0) runs = std::min(runs, static_cast<double>(_times - 1 - _runsDone));
            if (runs <= 0) continue;
            _elapsed -= static_cast<float>(runs * cycle);
            _runsDone += static_cast<int>(runs);
        }
    }
}

void DisplayMovieClip::show(int frame) {
    // The number is kept even when nothing can be drawn, as SetSwing reads it to find its place;
    // no frame (-1) is stored as 0.
    _shown = std::max(0, frame);
    if (!_renderer) return;
    if (frame < 0 || !_clip || !_clip->texture || frame >= FrameCount()) {
        _renderer->SetEnabled(false);
        return;
    }
    _renderer->SetTexture(_clip->texture, _clip->frames[static_cast<std::size_t>(frame)].uv);
    _renderer->SetEnabled(true);
}

// Only clips that move (or owe an end report) take frame updates.
void DisplayMovieClip::refreshUpdates() {
    // An owed end report keeps the update even for a stopped or off-stage clip, since frameUpdate
    // delivers it.
    const bool want = _endPending || (_playing && _onStage && !_ended && FrameCount() > 0 && !IsDisposed());
    const bool have = _frameToken && _frameResetCount == engine::Player::ResetCount();
    if (want == have) return;
    if (!want) {
        engine::Player::RemoveFrameUpdate(_frameToken);
        _frameToken = 0;
        return;
    }
    // The callback holds a bare pointer to this object, which is why the destructor takes the
    // update back.
    _frameToken = engine::Player::AddFrameUpdate([this] { frameUpdate(); });
    _frameResetCount = engine::Player::ResetCount();
}

void DisplayMovieClip::frameUpdate() {
    // The end handler may let go of the clip's last holder.
    std::shared_ptr<Object> keep = Owner() ? Owner()->weak_from_this().lock() : nullptr;
    if (_playing && _onStage && !IsDisposed()) step(engine::Time::FrameTime() * _timeScale);
    if (_endPending) {
        // Cleared before the handler runs, so that an end reached inside it is owed anew and not
        // lost.
        _endPending = false;
        if (OnEnd) OnEnd();  // may dispose the clip or play it again
    }
    refreshUpdates();
}

// ---- the UI object ----

MovieClip::MovieClip() : Object(std::make_unique<DisplayMovieClip>(this)) {
    // The base owns the display object; this is a plain pointer to it with its real type.
    _clip = static_cast<DisplayMovieClip*>(&Display());
    _clip->OnEnd = [this] { DispatchEvent(PlayEndEvent); };
    OnAddedToStage().Add([this](EventContext&) { _clip->SetOnStage(true); });
    OnRemovedFromStage().Add([this](EventContext&) { _clip->SetOnStage(false); });
    refreshRenderer();
}

void MovieClip::refreshRenderer() {
    if (const auto& r = _clip->Renderer()) applyRendererState(*r);
}

void MovieClip::SetPlaying(bool playing) {
    if (!IsDisposed()) _clip->SetPlaying(playing);
}
void MovieClip::SetFrame(int frame) {
    if (!IsDisposed()) _clip->SetFrame(frame);
}
void MovieClip::SetTimeScale(float scale) {
    if (!IsDisposed()) _clip->SetTimeScale(scale);
}
void MovieClip::SetColor(engine::Color color) {
    if (!IsDisposed()) _clip->SetColor(color);
}
void MovieClip::PlayRange(int start, int end, int times, int endAt) {
    if (!IsDisposed()) _clip->PlayRange(start, end, times, endAt);
}
void MovieClip::Rewind() {
    if (!IsDisposed()) _clip->Rewind();
}
void MovieClip::Advance(float time) {
    if (!IsDisposed()) _clip->Advance(time);
}

void MovieClip::ConstructFromResource() {
    const auto& item = GetPackageItem();
    if (!item || item->Type != PackageItemType::MovieClip) return;
    SetSize(item->Width, item->Height);
    _clip->SetClip(item->Clip);
}

void MovieClip::SetupBeforeAdd(const nlohmann::json& d) {
    Object::SetupBeforeAdd(d);
    if (!d.is_object() || IsDisposed()) return;
    SetColor(json_fields::Colour(d, "color", Color()));
    SetTimeScale(json_fields::Number(d, "timeScale", TimeScale()));
    // SetFrame does nothing without frames, so the clip data must be in place before this is read.
    if (auto it = d.find("frame"); it != d.end() && it->is_number_integer()) SetFrame(it->get<int>());
    SetPlaying(json_fields::Flag(d, "playing", Playing()));
}

void MovieClip::Dispose() {
    if (IsDisposed()) return;
    _clip->SetPlaying(false);
    // Without its handler, an end still owed at this point sends no event from a disposed clip.
    _clip->OnEnd = nullptr;
    Object::Dispose();
}

}  // namespace ui
