#pragma once

#include <string>

#include "runtime/engine/object.h"
#include "runtime/engine/task.h"

namespace engine {

class SceneObject;
class Transform;

// A part of a scene object. The engine calls its lifecycle in this order: creation (when it is on an
// active scene object for the first time), enable, start (before its first frame update), frame
// and late frame updates while enabled, disable, destruction. Focus and pause changes reach every
// live component. An error raised by a callback is logged; the component stays usable.
class Component : public Object {
public:
    // Null when made on its own, attached to no scene object.
    Ref<SceneObject> GetSceneObject() const;
    Ref<Transform> GetTransform() const;
    template <class T>
    Ref<T> GetComponent() const;

    // A component takes its scene object's name.
    std::string Name() const override;
    void SetName(std::string name) override;

    bool IsCreated() const { return _created; }
    bool IsStarted() const { return _started; }
    // Enable has run and disable has not since: enabled, on an active scene object.
    bool IsEnabledInHierarchy() const { return _enableCalled; }

    TaskHandle StartTask(Task task);
    void StopTask(TaskHandle handle);
    void StopAllTasks();

protected:
    Component() = default;

    virtual void OnCreate() {}
    virtual void OnEnabled() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnDisabled() {}
    virtual void OnDestruction() {}
    virtual void OnFocusChange(bool focused) { (void)focused; }
    virtual void OnPauseChange(bool paused) { (void)paused; }

    // Whether the component itself wants to run; behaviours can be switched off.
    virtual bool enabledSelf() const { return true; }
    // False for kinds without frame, late frame, focus and pause callbacks: the passes over the
    // components skip them, so that many idle ones cost nothing per frame. Asked once, when attached.
    virtual bool takesFrameCallbacks() const { return true; }
    // Brings creation and enable/disable in line with the component's and its object's state.
    void refreshActivation();

    void destroyNow() override;
    // True when the component or any object above it waits for a deferred destroy.
    bool goingAway() const;

private:
    friend class SceneObject;
    friend class Transform;
    friend class Lifecycle;

    void attachTo(SceneObject& owner);
    void disableForTeardown();
    void teardown();

    SceneObject* _owner = nullptr;  // not owning: the object owns its components
    bool _created = false;
    bool _enableCalled = false;
    bool _started = false;
};

}  // namespace engine
