#pragma once

#include <functional>
#include <string>

namespace engine {
class Component;
}

namespace native {

// The message call from native code into the host: a text handed to a named operation of the
// components on a named scene object. Components declare the operations they answer.
class MessageCall {
public:
    using Receiver = std::function<void(const std::string& text)>;

    // Declares that `component` answers `method`; returns a token for removal. The entry goes with
    // the component when it is destroyed.
    static int AddReceiver(engine::Component& component, std::string method, Receiver receiver);
    static void RemoveReceiver(int token);

    // On the main thread: calls `method` with `text` on every live component of every live scene
    // object named `objectName` that declared it, and returns how many ran (0: the text is dropped,
    // with a warning). From another thread the call is posted to the main-thread queue and 0 returned.
    static int Send(const std::string& objectName, const std::string& method, const std::string& text);

    static void Clear();
};

}  // namespace native
