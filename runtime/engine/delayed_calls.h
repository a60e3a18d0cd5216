#pragma once

#include <string>
#include <string_view>

namespace engine {

class Component;
class Object;

// Calls of a component operation by name (see Operations) and destructions that fall due a number
// of seconds of frame time after they were asked for. The player runs what is due once per frame,
// after the tasks, in due order (request order among equal times); an entry asked for while due
// entries run waits for the next frame. A target that is gone or waits for its destruction is
// dropped unrun. Calls run whether or not the component is enabled.
class DelayedCalls {
public:
    // Raises Exception for an operation the component's class does not declare, or a time that is
    // not a finite number; a negative time counts as 0.
    static void Call(Component& component, std::string operation, float seconds);
    // Destroys the object (as Object::Destroy) once the time has passed.
    static void Destroy(Object& object, float seconds);
    // Drops the component's pending calls of `operation`, or all of them when it is empty.
    static void Cancel(const Component& component, std::string_view operation = {});
    static bool IsPending(const Component& component, std::string_view operation = {});

    // Called by the player.
    static void RunDue();
    static void Clear();
};

}  // namespace engine
