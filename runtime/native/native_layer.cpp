/*
 * Serves native calls from one process-wide, mutex-guarded state and drives per-frame work. Invoke
 * records a call, looks up an installed answer or falls back to the desktop default, and passes
 * either result through the same kind check. EnsureFrameUpdate registers frameUpdate with the
 * player, which then rolls keys over, drains the main-thread queue and runs the registered steps.
 * Reset forgets answers, calls and the frame registration, but keeps the steps and reset hooks.
 */
#include "runtime/native/native_layer.h"

#include <time.h>
#include <unistd.h>

#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <utility>

#include "runtime/crypto/keyed_hash.h"
#include "runtime/engine/log.h"
#include "runtime/engine/player.h"
#include "runtime/engine/time.h"
#include "runtime/native/clipboard.h"
#include "runtime/native/keys.h"
#include "runtime/native/main_thread_queue.h"
#include "runtime/native/message_call.h"
#include "runtime/native/unhandled_exception.h"

namespace native {

namespace {

// The mutex guards all the fields below. Answers, steps and reset hooks are copied out and run
// after it is released: std::mutex is not recursive, so a callback that entered the layer again
// would deadlock.
struct LayerState {
    std::mutex mutex;
    std::map<std::pair<std::string, std::string>, Answer, std::less<>> answers;
    std::deque<Call> calls;  // the most recent RecordedCallLimit
    std::vector<void (*)()> steps;
    std::vector<void (*)()> resets;
    int frameToken = 0;
    bool installed = false;
    int lastFrame = 0;  // the frame in which the frame update last ran, or was installed
};

// Built on first use, which is thread-safe, so static initialisers elsewhere may call the layer
// before main.
LayerState& layer() {
    static LayerState s;
    return s;
}

// A missing or unreadable file gives an empty string, which callers take as the signal to try
// their next source.
std::string firstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\n')) line.pop_back();
    return line;
}

std::string hostName() {
    char name[256] = {};
    // One byte of the zeroed buffer is held back, so the name ends in NUL even when it is cut
    // short.
    if (gethostname(name, sizeof name - 1) != 0) return "desktop";
    return name;
}

// The machine id is a secret of the machine, shared by every program on it: the game gets a keyed
// hash of it instead, stable on this machine and unrelated to what other programs derive.
const std::string& deviceId() {
    // Computed once per process. The order of the sources and the hash label both shape the
    // result, so changing either gives existing machines a new id.
    static const std::string id = [] {
        std::string machine = firstLine("/etc/machine-id");
        if (machine.empty()) machine = firstLine("/var/lib/dbus/machine-id");
        if (machine.empty()) machine = hostName();
        const auto hash = crypto::KeyedHash("com.tovik.sdk device id", machine);
        static const char hex[] = "0123456789abcdef";
        std::string text;
        // Sixteen hash bytes become 32 lower-case hex digits with dashes before bytes 4, 6, 8 and
        // 10, the 8-4-4-4-12 shape of a UUID. A byte 0xA7 is written "a7", high half first.
        for (std::size_t i = 0; i < 16; ++i) {
            if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
            text += hex[hash[i] >> 4];
            text += hex[hash[i] & 0xF];
        }
        return text;
    }();
    return id;
}

const std::string& brand() {
    static const std::string b = [] {
        std::string s = firstLine("/sys/devices/virtual/dmi/id/sys_vendor");
        return s.empty() ? std::string("Linux") : s;
    }();
    return b;
}

std::int64_t bootMilliseconds() {
    timespec ts{};
    // The boot-time clock also counts time spent suspended; the monotonic one, which on Linux does
    // not, is only the fallback.
    if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0) clock_gettime(CLOCK_MONOTONIC, &ts);
    // Widened before multiplying so the product is 64-bit: 12 s and 345678901 ns give 12000 + 345
    // = 12345.
    return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// The zero has the exact variant type of the kind, so it passes fitResult unchanged. Text gives an
// empty string, not a null.
Value zeroOf(ResultKind kind) {
    switch (kind) {
        case ResultKind::None: return NoValue{};
        case ResultKind::Text: return std::string();
        case ResultKind::Bool: return false;
        case ResultKind::Int32: return std::int32_t{0};
        case ResultKind::Int64: return std::int64_t{0};
        case ResultKind::Float: return 0.0f;
        case ResultKind::Double: return 0.0;
    }
    return NoValue{};
}

// An answer of the wrong kind is the native side's fault; numbers widen or narrow as a bridge would.
Value fitResult(const Call& call, Value v) {
    const ResultKind k = call.Result;
    // Declared to return a Value, though it throws, so that each branch can write "return
    // wrong()".
    auto wrong = [&]() -> Value {
        throw NativeCallError(Describe(call) + " answered a value that is not " + ResultKindName(k));
    };
    switch (k) {
        case ResultKind::None: return NoValue{};
        case ResultKind::Text:
            if (std::holds_alternative<std::string>(v) || std::holds_alternative<std::nullptr_t>(v)) return v;
            // An answer that returned nothing counts as a null text.
            if (std::holds_alternative<NoValue>(v)) return nullptr;
            return wrong();
        case ResultKind::Bool:
            // Numbers are not taken for flags: an int32 1 answered to a Bool call throws.
            if (std::holds_alternative<bool>(v)) return v;
            return wrong();
        default: break;
    }
    double d = 0;
    if (auto* i = std::get_if<std::int32_t>(&v)) d = *i;
    else if (auto* l = std::get_if<std::int64_t>(&v)) {
        // Returned before the detour through double, which holds whole numbers exactly only up to
        // 2^53: 9007199254740993 would come back as 9007199254740992.
        if (k == ResultKind::Int64) return *l;
        d = static_cast<double>(*l);
    } else if (auto* f = std::get_if<float>(&v)) d = *f;
    else if (auto* x = std::get_if<double>(&v)) d = *x;
    else return wrong();
    switch (k) {
        // The cast drops the fraction toward zero: 2.9 becomes 2 and -2.9 becomes -2.
        case ResultKind::Int32: return static_cast<std::int32_t>(d);
        case ResultKind::Int64: return static_cast<std::int64_t>(d);
        case ResultKind::Float: return static_cast<float>(d);
        default: return d;
    }
}

void frameUpdate() {
    {
        // Stamped before any work, so that an EnsureFrameUpdate call made later in this frame
        // finds the registration alive.
        std::lock_guard lock(layer().mutex);
        layer().lastFrame = engine::Time::FrameCount();
    }
    Keys::BeginFrame();
    MainThreadQueue::RunPending();
    // The steps run from a copy, so a step may register another; the new one first runs in the
    // next frame.
    std::vector<void (*)()> steps;
    {
        std::lock_guard lock(layer().mutex);
        steps = layer().steps;
    }
    for (auto step : steps) step();
}

}  // namespace

Value NativeLayer::DesktopAnswer(const Call& call) {
    const std::string& c = call.ClassName;
    const std::string& m = call.Member;
    if (c == "com.tovik.sdk.TovikSDK") {
        if (m == "getDeviceUUID") return deviceId();
        if (m == "getChannel") return std::string("desktop");
    } else if (c == "android.os.SystemClock" && m == "elapsedRealtime") {
        return bootMilliseconds();
    } else if (c == "android.os.Build" && call.FieldRead) {
        // These names answer field reads only; a method call of the same name falls through to the
        // zero value.
        if (m == "BRAND" || m == "MANUFACTURER") return brand();
        if (m == "MODEL" || m == "DEVICE") return hostName();
    }
    return zeroOf(call.Result);
}

Value NativeLayer::Invoke(Call call) {
    Answer answer;
    {
        auto& s = layer();
        std::lock_guard lock(s.mutex);
        // Recording comes before answering, so a call whose answer throws is still on record.
        // Dropping the oldest at the limit keeps the deque at 1000 entries or fewer.
        if (s.calls.size() >= RecordedCallLimit) s.calls.pop_front();
        s.calls.push_back(call);
        auto it = s.answers.find(std::make_pair(call.ClassName, call.Member));
        // Copied, so that replacing or clearing the answer from another thread cannot destroy the
        // function while it runs.
        if (it != s.answers.end()) answer = it->second;
    }
    // Answers run outside the lock: they may call back into the layer.
    if (answer) return fitResult(call, answer(call));
    return fitResult(call, DesktopAnswer(call));
}

void NativeLayer::SetAnswer(const std::string& className, const std::string& member, Answer answer) {
    std::lock_guard lock(layer().mutex);
    auto key = std::make_pair(className, member);
    if (answer) layer().answers[key] = std::move(answer);
    else layer().answers.erase(key);
}

void NativeLayer::ClearAnswers() {
    std::lock_guard lock(layer().mutex);
    layer().answers.clear();
}

std::vector<Call> NativeLayer::Calls() {
    std::lock_guard lock(layer().mutex);
    return {layer().calls.begin(), layer().calls.end()};
}

std::vector<Call> NativeLayer::CallsTo(std::string_view className, std::string_view member) {
    std::vector<Call> out;
    std::lock_guard lock(layer().mutex);
    for (auto& c : layer().calls)
        if (c.ClassName == className && (member.empty() || c.Member == member)) out.push_back(c);
    return out;
}

// Counts what is still recorded, so the result cannot exceed RecordedCallLimit.
std::size_t NativeLayer::CountOf(std::string_view className, std::string_view member) {
    return CallsTo(className, member).size();
}

void NativeLayer::ClearCalls() {
    std::lock_guard lock(layer().mutex);
    layer().calls.clear();
}

void NativeLayer::Reset() {
    std::vector<void (*)()> resets;
    {
        auto& s = layer();
        std::lock_guard lock(s.mutex);
        s.answers.clear();
        s.calls.clear();
        if (s.installed) engine::Player::RemoveFrameUpdate(s.frameToken);
        s.installed = false;
        resets = s.resets;
    }
    // The clears and hooks run with the lock released, so a hook may call the layer.
    MainThreadQueue::Clear();
    MessageCall::Clear();
    Clipboard::Clear();
    Keys::Clear();
    UnhandledExceptionEvent::Clear();
    for (auto r : resets) r();
}

void NativeLayer::EnsureFrameUpdate() {
    // The player's hooks belong to the main thread; a task posted from elsewhere waits for the
    // next main-thread call (SDKHelper::Init makes one at start-up).
    if (!engine::Log::IsMainThread()) return;
    auto& s = layer();
    std::lock_guard lock(s.mutex);
    // With lastFrame 100, frames 100 and 101 count as alive, since this frame's update may still
    // be due. At 102 the update missed frame 101, and at 5 the clock went back; both register
    // again.
    const int frame = engine::Time::FrameCount();
    // A player reset drops every frame update: the clock went back, or frames ran without ours.
    if (s.installed && frame >= s.lastFrame && frame <= s.lastFrame + 1) return;
    // Should the old registration still exist, leaving it would run frameUpdate twice a frame.
    if (s.installed) engine::Player::RemoveFrameUpdate(s.frameToken);
    s.installed = true;
    s.lastFrame = frame;
    s.frameToken = engine::Player::AddFrameUpdate(&frameUpdate);
}

// Steps are compared by function pointer and a repeat is ignored, so a plug-in may register on
// each use without running twice.
void NativeLayer::AddFrameStep(void (*step)()) {
    std::lock_guard lock(layer().mutex);
    for (auto st : layer().steps)
        if (st == step) return;
    layer().steps.push_back(step);
}

void NativeLayer::AddReset(void (*reset)()) {
    std::lock_guard lock(layer().mutex);
    for (auto r : layer().resets)
        if (r == reset) return;
    layer().resets.push_back(reset);
}

}  // namespace native
