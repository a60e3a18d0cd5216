#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/native/native_error.h"
#include "runtime/native/native_value.h"

namespace native {

// The answer to one call. Return the value of the call's ResultKind (NoValue for calls that return
// nothing; Null for a null text); throw to make the native call fail.
using Answer = std::function<Value(const Call& call)>;

// The native SDK layer of this machine. The most recent calls are recorded; each is answered by the
// answer installed for its (class, member), else by the desktop default: device facts of this machine
// (the device id a keyed hash of the machine id, never the id itself),
// the distribution channel "desktop", no carrier, the boot clock, empty or zero results otherwise.
// Safe from any thread.
class NativeLayer {
public:
    static Value Invoke(Call call);

    // Tests: answers by (class, member); an empty answer removes the entry.
    static void SetAnswer(const std::string& className, const std::string& member, Answer answer);
    static void ClearAnswers();

    // Calls kept for tests, oldest first; older ones are forgotten.
    static constexpr std::size_t RecordedCallLimit = 1000;
    static std::vector<Call> Calls();
    static std::vector<Call> CallsTo(std::string_view className, std::string_view member = {});
    static std::size_t CountOf(std::string_view className, std::string_view member = {});
    static void ClearCalls();

    // The desktop default for a call, without recording it.
    static Value DesktopAnswer(const Call& call);

    // Forgets answers, calls, posted tasks, message receivers, the clipboard, keys, unhandled-exception
    // handlers and the plug-ins' state; call after engine::Player::Reset in tests.
    static void Reset();

    // The layer's frame update: key presses roll over, the main-thread queue runs, then the plug-ins'
    // steps in registration order. Installed by the first call from the main thread that needs it
    // (and again when a player reset dropped it); calls from other threads leave it to the main one.
    static void EnsureFrameUpdate();
    static void AddFrameStep(void (*step)());
    // Plug-ins' own state to forget on Reset.
    static void AddReset(void (*reset)());
};

}  // namespace native
