#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/engine/vector.h"

namespace ui {

class EventDispatcher;

// What a touch or click carries: where it is and which finger. Positions are stage coordinates
// (screen pixels from the top-left corner, y downward).
struct InputEvent {
    float x = 0;
    float y = 0;
    int touchId = -1;
    int clickCount = 0;

    engine::Vector2 Position() const { return {x, y}; }
};

// Event type names.
namespace EventType {
inline constexpr char Click[] = "onClick";
inline constexpr char TouchBegin[] = "onTouchBegin";
inline constexpr char TouchMove[] = "onTouchMove";
inline constexpr char TouchEnd[] = "onTouchEnd";
inline constexpr char AddedToStage[] = "onAddedToStage";
inline constexpr char RemovedFromStage[] = "onRemovedFromStage";
inline constexpr char SizeChanged[] = "onSizeChanged";
inline constexpr char PositionChanged[] = "onPositionChanged";
inline constexpr char Paint[] = "onPaint";
}  // namespace EventType

// Events whose data is a std::string: the text they carry (a rich text's clicked link).
namespace EventTextTypes {
inline constexpr char ClickLink[] = "onClickLink";
}  // namespace EventTextTypes

// What a handler is told: the event, who raised it (initiator), who is being told (sender), and the
// input behind it. Handlers can stop it from going further, mark its default as prevented, and
// capture the touch so that its moves and end reach the sender wherever the finger goes.
class EventContext {
public:
    EventContext(std::string type, EventDispatcher* initiator, const InputEvent* input = nullptr)
        : _type(std::move(type)), _initiator(initiator), _input(input) {}

    const std::string& Type() const { return _type; }
    EventDispatcher* Sender() const { return _sender; }
    EventDispatcher* Initiator() const { return _initiator; }
    // Null for events without input.
    const InputEvent* GetInputEvent() const { return _input; }

    void StopPropagation() { _stopped = true; }
    bool IsPropagationStopped() const { return _stopped; }
    void PreventDefault() { _defaultPrevented = true; }
    bool IsDefaultPrevented() const { return _defaultPrevented; }
    // Only meaningful while a touch begins.
    void CaptureTouch() { _captureTouch = true; }
    bool TouchCaptured() const { return _captureTouch; }

    // Whatever the raiser attached (a number, a text...), read by the handlers that know the event.
    std::shared_ptr<void> Data;

    void SetSender(EventDispatcher* sender) { _sender = sender; }
    void ResetCapture() { _captureTouch = false; }

private:
    std::string _type;
    EventDispatcher* _sender = nullptr;
    EventDispatcher* _initiator = nullptr;
    const InputEvent* _input = nullptr;
    bool _stopped = false;
    bool _defaultPrevented = false;
    bool _captureTouch = false;
};

using EventCallback = std::function<void(EventContext&)>;

// The handlers of one event of one dispatcher, called in the order they were added. Handlers can
// be removed by token or by a test on the callback (scripts remove the function they added), also
// from inside a call; handlers added during a call wait for the next one. Capture handlers run
// before the bubbling ones, from the root down.
class EventListener {
public:
    EventListener(EventDispatcher* owner, std::string type) : _owner(owner), _type(std::move(type)) {}

    int Add(EventCallback callback) { return add(std::move(callback), false); }
    int AddCapture(EventCallback callback) { return add(std::move(callback), true); }
    bool Remove(int token);
    // Removes every handler (bubbling and capture) the test picks; the number removed.
    int RemoveIf(const std::function<bool(const EventCallback&)>& matches);
    // Replaces every bubbling handler with this one (null: none).
    void Set(EventCallback callback);
    void Clear();

    bool IsEmpty() const;
    bool HasCapture() const;
    const std::string& Type() const { return _type; }
    EventDispatcher* Owner() const { return _owner; }

    // Raises the event on the owner alone; true when a handler prevented its default.
    bool Call();
    bool Call(const std::shared_ptr<void>& data);
    // Runs the bubbling (or capture) handlers with a context of the caller's.
    void Invoke(EventContext& context, bool capture);

private:
    struct Entry {
        int token;
        bool capture;
        EventCallback fn;
    };
    int add(EventCallback callback, bool capture);
    void compact();

    EventDispatcher* _owner;
    std::string _type;
    std::vector<Entry> _entries;
    int _nextToken = 1;
    int _depth = 0;
    bool _dirty = false;
};

// Keeps the listeners of an object by event type; an object that nobody listens to holds nothing.
class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher();

    // The listener of a type, made on first use.
    EventListener& Listener(const std::string& type);
    // Null when nobody asked for that type's listener yet.
    EventListener* FindListener(const std::string& type) const;
    bool HasListeners(const std::string& type) const;

    // Raises an event on this object alone; true when a handler prevented its default.
    bool DispatchEvent(const std::string& type, const std::shared_ptr<void>& data = {});
    // Raises an event with its context on this object alone (bubbling handlers).
    void DispatchEvent(EventContext& context);

    // The next dispatcher an event bubbles to (its parent), or null.
    virtual EventDispatcher* BubbleParent() const { return nullptr; }
    // Raises an event here and then on every dispatcher above, capture handlers first from the top
    // down; true when a handler prevented its default. Handlers that captured the touch are added to
    // `capturers` when given.
    bool BubbleEvent(const std::string& type, const InputEvent* input, const std::shared_ptr<void>& data = {},
                     std::vector<std::weak_ptr<EventDispatcher>>* capturers = nullptr);

    // A strong handle to this dispatcher when something shares it (UI objects do), else null.
    virtual std::shared_ptr<EventDispatcher> SharedDispatcher() { return nullptr; }
    // The listener of a type as a handle that keeps this dispatcher alive (when it is shared), for
    // holders that outlive a call such as scripts.
    template <const char* Type>
    std::shared_ptr<EventListener> SharedListener() {
        return sharedListener(Type);
    }
    std::shared_ptr<EventListener> sharedListener(const std::string& type);

    void RemoveEventListeners();

private:
    std::unique_ptr<std::unordered_map<std::string, std::unique_ptr<EventListener>>> _listeners;
};

}  // namespace ui
