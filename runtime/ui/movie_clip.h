#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "runtime/engine/color.h"
#include "runtime/engine/rect.h"
#include "runtime/engine/ref.h"
#include "runtime/engine/texture.h"
#include "runtime/ui/display_object.h"
#include "runtime/ui/object.h"
#include "runtime/ui/render/quad_renderer.h"

namespace ui {

// The frames of a movie clip item: regions of one atlas, each shown for the interval plus its own
// delay; a run waits the repeat delay after its last frame; a swinging clip plays back and forth.
// Seconds throughout.
struct MovieClipData {
    struct Frame {
        engine::IntRect region;  // pixels from the atlas's top left
        float delay = 0;
        engine::Rect uv;         // filled once the atlas is loaded
    };
    float interval = 0.1f;
    float repeatDelay = 0;
    bool swing = false;
    std::vector<Frame> frames;
    engine::Ref<engine::Texture2D> texture;  // the atlas, once loaded

    // From a checked item description.
    static std::shared_ptr<MovieClipData> FromDescription(const nlohmann::json& item);
    // Takes the atlas texture; false, with what is wrong, when a frame lies outside it.
    bool Load(const engine::Ref<engine::Texture2D>& atlas, std::string& problem);
    void Unload();
};

// The display object of a movie clip: plays the frames on a quad renderer. It advances only while
// it plays on the stage (one frame update per playing clip, none for the others); the end of a
// range played a number of times is reported from a frame update.
class DisplayMovieClip : public DisplayObject {
public:
    explicit DisplayMovieClip(Object* owner);
    ~DisplayMovieClip() override;

    // Shows these frames from the first, the whole clip looping (null: none).
    void SetClip(std::shared_ptr<const MovieClipData> clip);
    int FrameCount() const;

    bool Playing() const { return _playing; }
    // Playing again after a range ended starts the range over.
    void SetPlaying(bool playing);
    // The frame shown.
    int Frame() const { return _shown; }
    // Shows a frame of the range (clamped into it) from its start; an ended range plays on from it.
    void SetFrame(int frame);
    float TimeScale() const { return _timeScale; }
    // Negative and non-finite scales are taken as 0.
    void SetTimeScale(float scale);
    float Interval() const { return _interval; }
    void SetInterval(float seconds);
    float RepeatDelay() const { return _repeatDelay; }
    void SetRepeatDelay(float seconds);
    bool Swing() const { return _swing; }
    void SetSwing(bool swing);

    // Plays frames start..end (-1: the last) `times` times (0: for ever), then stops on `endAt`
    // (-1: where the last run ends) and reports the end. Out-of-range frames are clamped.
    void PlayRange(int start = 0, int end = -1, int times = 0, int endAt = -1);
    // Back to the start of the range, its runs counted again.
    void Rewind();
    // Moves on by a time in seconds as playing would (at no time scale), also while stopped.
    void Advance(float seconds);

    // Called when a range ends, from a frame update.
    std::function<void()> OnEnd;
    // The owner tells it when it comes onto the stage or leaves it.
    void SetOnStage(bool onStage);

    engine::Color Color() const { return _color; }
    void SetColor(engine::Color color);
    const engine::Ref<QuadRenderer>& Renderer() const { return _renderer; }

private:
    int runLength() const;
    int firstPos() const { return _swing && runLength() > 1 ? 1 : 0; }
    int frameAt(int pos) const;
    float durationAt(int pos) const;
    float cycleDuration() const;
    bool finalRun() const { return _times > 0 && _runsDone + 1 >= _times; }
    void advanceOne();
    void step(float seconds);
    void show(int frame);
    void refreshUpdates();
    void frameUpdate();

    std::shared_ptr<const MovieClipData> _clip;
    engine::Ref<QuadRenderer> _renderer;
    engine::Color _color = engine::Color::White();
    bool _playing = true;
    bool _onStage = false;
    float _timeScale = 1;
    float _interval = 0.1f, _repeatDelay = 0;
    bool _swing = false;
    int _start = 0, _end = -1, _times = 0, _endAt = -1;
    int _runsDone = 0;
    int _pos = 0;
    int _shown = 0;
    float _elapsed = 0;
    bool _ended = false;
    bool _endPending = false;
    int _frameToken = 0;
    unsigned _frameResetCount = 0;
};

// The UI object of a movie clip item ("movieclip" in display lists).
class MovieClip : public Object {
public:
    static constexpr char PlayEndEvent[] = "onPlayEnd";

    MovieClip();

    DisplayMovieClip& Clip() { return *_clip; }
    const DisplayMovieClip& Clip() const { return *_clip; }
    // The display object as a handle that keeps the clip alive.
    std::shared_ptr<DisplayMovieClip> ClipHandle() { return {shared_from_this(), _clip}; }

    bool Playing() const { return _clip->Playing(); }
    void SetPlaying(bool playing);
    int Frame() const { return _clip->Frame(); }
    void SetFrame(int frame);
    int FrameCount() const { return _clip->FrameCount(); }
    float TimeScale() const { return _clip->TimeScale(); }
    void SetTimeScale(float scale);
    engine::Color Color() const { return _clip->Color(); }
    void SetColor(engine::Color color);
    void PlayRange(int start = 0, int end = -1, int times = 0, int endAt = -1);
    void Rewind();
    void Advance(float seconds);

    // The end of a range played a number of times.
    EventListener& OnPlayEnd() { return Listener(PlayEndEvent); }

    // Its movie clip item's frames at the item's size.
    void ConstructFromResource() override;
    // Members "playing", "frame", "color", "timeScale".
    void SetupBeforeAdd(const nlohmann::json& description) override;
    void Dispose() override;

protected:
    void handleSizeChanged() override { refreshRenderer(); }
    void handleAlphaChanged() override { refreshRenderer(); }
    void handleGrayedChanged() override { refreshRenderer(); }

private:
    void refreshRenderer();
    DisplayMovieClip* _clip;
};

}  // namespace ui
