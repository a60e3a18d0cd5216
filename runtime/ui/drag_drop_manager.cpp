/*
 * Carries one icon drag at a time from a pressed finger to a drop. StartDrag stores the finger,
 * source and user data, puts the agent under the root and adds two capture handlers to the stage's
 * touch listeners. From then on onMove recentres the agent, and onEnd ends the drag before it
 * looks for an object to take the drop. Cancel and onEnd both go through finish, which undoes what
 * StartDrag set up but keeps the agent for the next drag.
 */
#include "runtime/ui/drag_drop_manager.h"

#include <climits>

#include "runtime/engine/player.h"
#include "runtime/ui/loader.h"
#include "runtime/ui/root.h"
#include "runtime/ui/stage.h"

namespace ui {

namespace {
// resetCount is the engine's count at the time the manager was made; a different count later means
// the engine was reset in between.
struct Holder {
    std::unique_ptr<DragDropManager> manager;
    unsigned resetCount = 0;
};
Holder& holder() {
    static Holder h;
    return h;
}
}  // namespace

DragDropManager& DragDropManager::Instance() {
    auto& h = holder();
    if (h.manager && h.resetCount != engine::Player::ResetCount()) {
        // Everything it held belongs to the engine that went: forget it without touching it.
        h.manager->_agent.reset();
        h.manager->_moveToken = h.manager->_endToken = 0;
        h.manager.reset();
    }
    if (!h.manager) {
        h.resetCount = engine::Player::ResetCount();
        h.manager.reset(new DragDropManager());
    }
    return *h.manager;
}

// The stage may be gone already (the end of the program): nothing of it is touched.
DragDropManager::~DragDropManager() = default;

const std::shared_ptr<Loader>& DragDropManager::DragAgent() {
    if (!_agent || _agent->IsDisposed()) {
        _agent = std::make_shared<Loader>();
        _agent->SetName("DragAgent");
        _agent->SetSize(AgentSize, AgentSize);
        _agent->SetTouchable(false);
        _agent->SetAlign(AlignType::Center);
        _agent->SetVerticalAlign(VertAlignType::Middle);
        _agent->SetFill(FillType::Scale);
        _agent->SetSortingOrder(INT_MAX);
    }
    return _agent;
}

bool DragDropManager::StartDrag(const std::shared_ptr<Object>& source, const std::string& icon, std::any userData,
                                int touchId) {
    if (IsDragging()) return false;
    auto& stage = Stage::Instance();
    engine::Vector2 at;
    // Looked up before any member changes, so a refused start leaves the manager as it was.
    if (!stage.FindTouch(touchId, at)) return false;
    _touchId = touchId;
    _source = source;
    _userData = std::move(userData);
    auto agent = DragAgent();
    agent->SetUrl(icon);
    // The agent needs its parent before follow, which returns early without one.
    Root::Instance()->AddChild(agent);
    follow(at);
    _moveToken = stage.Listener(EventType::TouchMove).AddCapture([this](EventContext& c) { onMove(c); });
    _endToken = stage.Listener(EventType::TouchEnd).AddCapture([this](EventContext& c) { onEnd(c); });
    return true;
}

void DragDropManager::follow(engine::Vector2 stagePoint) {
    auto agent = _agent;
    auto parent = agent ? agent->Parent() : nullptr;
    if (!parent) return;
    const engine::Vector2 p = parent->GlobalToLocal(stagePoint);
    // With the agent 100 wide and high, a finger at (300, 200) in the parent's space puts its
    // corner at (250, 150).
    agent->SetXY(p.x - agent->Width() / 2, p.y - agent->Height() / 2);
}

void DragDropManager::onMove(EventContext& context) {
    const InputEvent* input = context.GetInputEvent();
    if (input && input->touchId == _touchId) follow(input->Position());
}

void DragDropManager::onEnd(EventContext& context) {
    const InputEvent* input = context.GetInputEvent();
    if (!input || input->touchId != _touchId) return;
    // Taken out first because finish resets _userData. Finishing before the dispatch lets a drop
    // handler start the next drag.
    std::any data = std::move(_userData);
    finish();
    // The nearest object under the finger that listens to drops takes it.
    std::shared_ptr<Object> target = Stage::Instance().HitTest(input->Position());
    for (auto o = target; o; o = o->Parent())
        if (o->HasListeners(DropEvent)) {
            EventContext drop(DropEvent, o.get(), input);
            drop.Data = std::make_shared<std::any>(std::move(data));
            o->DispatchEvent(drop);
            return;
        }
}

void DragDropManager::Cancel() {
    if (IsDragging()) finish();
}

// When onEnd calls this, the touch-end listener is still running: Remove then only blanks the
// entry, and Invoke works on its own copy of the handler.
void DragDropManager::finish() {
    _touchId = NoTouch;
    _source.reset();
    _userData.reset();
    if (Stage::HasInstance()) {
        auto& stage = Stage::Instance();
        if (_moveToken) stage.Listener(EventType::TouchMove).Remove(_moveToken);
        if (_endToken) stage.Listener(EventType::TouchEnd).Remove(_endToken);
    }
    _moveToken = _endToken = 0;
    if (_agent) {
        _agent->RemoveFromParent();
        _agent->SetUrl("");
    }
}

}  // namespace ui
