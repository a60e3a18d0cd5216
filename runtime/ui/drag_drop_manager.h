#pragma once

#include <any>
#include <memory>
#include <string>

#include "runtime/engine/vector.h"
#include "runtime/ui/events.h"

namespace ui {

class Loader;
class Object;

// Drags an icon under a finger: StartDrag shows the agent (a loader with the icon) over everything
// at the finger and makes it follow that finger; when the finger lifts, the agent goes and the
// drop event is raised on the object under it, or the nearest object above that one listening to
// drops, with the user data (a std::any) as the event's data. Cancel ends a drag without a drop.
class DragDropManager {
public:
    static constexpr char DropEvent[] = "onDrop";
    static constexpr float AgentSize = 100;

    // Made on first use, anew after the engine was reset.
    static DragDropManager& Instance();

    DragDropManager(const DragDropManager&) = delete;
    DragDropManager& operator=(const DragDropManager&) = delete;
    ~DragDropManager();

    // Made on first use; not touchable, centred on the finger.
    const std::shared_ptr<Loader>& DragAgent();
    bool IsDragging() const { return _touchId != NoTouch; }
    // The object the drag started from, while it runs.
    std::shared_ptr<Object> Source() const { return _source.lock(); }

    // Refused (false) while a drag runs or when the finger (-1: the first one) is not down.
    bool StartDrag(const std::shared_ptr<Object>& source, const std::string& icon, std::any userData, int touchId = -1);
    void Cancel();

private:
    static constexpr int NoTouch = -2;
    DragDropManager() = default;
    void follow(engine::Vector2 stagePoint);
    void onMove(EventContext& context);
    void onEnd(EventContext& context);
    void finish();

    std::shared_ptr<Loader> _agent;
    std::weak_ptr<Object> _source;
    std::any _userData;
    int _touchId = NoTouch;
    int _moveToken = 0, _endToken = 0;
};

}  // namespace ui
