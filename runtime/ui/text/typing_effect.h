#pragma once

#include <memory>
#include <string>

namespace ui {

class Object;

// Shows a text object's characters one after another: Start hides them all, Print shows the next one
// (with the spaces before it), PrintAll shows one per interval from frame updates until all show, Cancel
// shows everything at once and stops. Works on rich texts, inputs' and plain text fields.
class TypingEffect {
public:
    explicit TypingEffect(std::shared_ptr<Object> text);
    ~TypingEffect();
    TypingEffect(const TypingEffect&) = delete;
    TypingEffect& operator=(const TypingEffect&) = delete;

    // False when there is nothing to type (no text, or a disposed object).
    bool Start();
    // False once every character shows.
    bool Print();
    // Seconds between characters; at most one frame's worth shows per frame update.
    void PrintAll(float interval);
    void Cancel();

    bool Started() const { return _started; }
    bool Printing() const { return _frameToken != 0; }
    int Shown() const { return _shown; }
    int Total() const { return _total; }

private:
    void show(int count);
    void frame();
    void stop();

    std::weak_ptr<Object> _target;
    std::u32string _plain;  // plain text fields: their text, shown by prefixes
    bool _started = false;
    int _shown = 0;
    int _total = 0;
    float _interval = 0;
    float _elapsed = 0;
    int _frameToken = 0;
    unsigned _frameResetCount = 0;
};

}  // namespace ui
