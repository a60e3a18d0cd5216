/*
 * Ties a component to its scene object and drives its creation, enable, disable and destruction
 * callbacks. attachTo sets the owner and registers the component before refreshActivation compares
 * the wanted state with the _created and _enableCalled flags and runs the callbacks still owed.
 * Teardown undoes this in reverse and clears the owner last, so the callbacks can still reach
 * their object.
 */
#include "runtime/engine/component.h"

#include "runtime/engine/lifecycle.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/task_scheduler.h"
#include "runtime/engine/transform.h"

namespace engine {

Ref<SceneObject> Component::GetSceneObject() const { return _owner ? Ref<SceneObject>(_owner) : Ref<SceneObject>(); }

Ref<Transform> Component::GetTransform() const { return _owner ? _owner->GetTransform() : Ref<Transform>(); }

std::string Component::Name() const { return _owner ? _owner->Name() : Object::Name(); }

void Component::SetName(std::string name) {
    if (_owner)
        _owner->SetName(std::move(name));
    else
        Object::SetName(std::move(name));
}

TaskHandle Component::StartTask(Task task) {
    CheckAlive();
    return TaskScheduler::Start(*this, std::move(task));
}

void Component::StopTask(TaskHandle handle) { TaskScheduler::Stop(handle); }

void Component::StopAllTasks() { TaskScheduler::StopAll(*this); }

bool Component::goingAway() const {
    return IsDestroyPending() || (_owner && _owner->DestroyPendingInHierarchy());
}

void Component::attachTo(SceneObject& owner) {
    _owner = &owner;
    Object::SetName(owner.Name());
    Lifecycle::Register(*this);
    refreshActivation();
}

void Component::refreshActivation() {
    if (!IsAlive() || isDestroying() || (_owner && _owner->_tearingDown)) return;
    const bool objectActive = _owner && _owner->ActiveInHierarchy();
    if (objectActive && !_created) {
        // Each flag changes before its callback runs, so a nested refresh neither repeats the
        // callback nor misses its counterpart: a component that switches itself off inside
        // OnEnabled can get OnDisabled at once.
        _created = true;
        Lifecycle::Guarded(*this, [this] { OnCreate(); });
        if (!IsAlive() || isDestroying()) return;
    }
    // Re-read: creation may have switched things.
    const bool want = _created && _owner && _owner->ActiveInHierarchy() && enabledSelf();
    if (want && !_enableCalled) {
        _enableCalled = true;
        Lifecycle::Guarded(*this, [this] { OnEnabled(); });
    } else if (!want && _enableCalled) {
        _enableCalled = false;
        Lifecycle::Guarded(*this, [this] { OnDisabled(); });
    }
}

void Component::disableForTeardown() {
    if (_enableCalled) {
        _enableCalled = false;
        Lifecycle::Guarded(*this, [this] { OnDisabled(); });
    }
}

void Component::teardown() {
    disableForTeardown();
    // A component that was never created gets no OnDestruction. Tasks are stopped after the
    // callbacks, so this also covers those the callbacks start.
    if (_created) Lifecycle::Guarded(*this, [this] { OnDestruction(); });
    TaskScheduler::StopAll(*this);
    Object::destroyNow();
    Lifecycle::NoteDestroyed();
    _owner = nullptr;
}

void Component::destroyNow() {
    // Copied first because teardown() clears _owner.
    auto* owner = _owner;
    teardown();
    if (owner) owner->detach(*this);
}

}  // namespace engine
