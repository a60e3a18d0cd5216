/*
 * Gives scripts their timer functions and runs the callbacks on the engine's clock. A native packs
 * the callback and its extra arguments into one script array, which SetTimer keeps alive through a
 * held slot and files in _timers under a growing id. runTimers copies the due entries to
 * _dueTimers, sorts them and looks each up again by id before its call, since callbacks may add or
 * clear timers meanwhile.
 */
#include <js/Array.h>
#include <js/CallAndConstruct.h>
#include <js/Conversions.h>
#include <js/PropertyAndElement.h>
#include <jsfriendapi.h>

#include <algorithm>
#include <cmath>

#include "runtime/engine/log.h"
#include "runtime/engine/time.h"
#include "runtime/script/script_env.h"

namespace script {

namespace {

// Browsers cap delays at 2^31 - 1 ms; a longer or odd delay runs at once, as there.
double delaySeconds(JSContext* cx, JS::HandleValue v, bool& ok) {
    ok = true;
    if (v.isUndefined()) return 0;
    double ms = 0;
    // Conversion may run the script's own valueOf and throw. `ok` reports that, because the
    // returned 0 is also a valid delay; the exception stays pending.
    if (!JS::ToNumber(cx, v, &ms)) {
        ok = false;
        return 0;
    }
    if (!std::isfinite(ms) || ms < 0 || ms > 2147483647.0) ms = 0;
    return ms / 1000.0;
}

bool setTimer(JSContext* cx, unsigned argc, JS::Value* vp, bool repeat) {
    NoteHostEntry();
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!args.get(0).isObject() || !JS_ObjectIsFunction(&args.get(0).toObject())) {
        JS_ReportErrorUTF8(cx, "%s: the callback must be a function", repeat ? "setInterval" : "setTimeout");
        return false;
    }
    bool ok = false;
    double delay = delaySeconds(cx, args.get(1), ok);
    if (!ok) return false;
    JS::RootedValueVector parts(cx);
    if (!parts.append(args[0])) return false;
    // Index 1 is the delay, so it is left out: setTimeout(f, 100, "a") stores [f, "a"].
    for (unsigned i = 2; i < args.length(); ++i)
        if (!parts.append(args[i])) return false;
    JS::RootedObject held(cx, JS::NewArrayObject(cx, parts));
    if (!held) return false;
    ScriptEnv* env = ScriptEnv::FromContext(cx);
    int32_t id = env->SetTimer(held, delay, repeat);
    if (id == 0) {
        JS_ReportErrorUTF8(cx, "%s: no timer ids are left in this environment", repeat ? "setInterval" : "setTimeout");
        return false;
    }
    args.rval().setInt32(id);
    return true;
}

bool nativeSetTimeout(JSContext* cx, unsigned argc, JS::Value* vp) { return setTimer(cx, argc, vp, false); }
bool nativeSetInterval(JSContext* cx, unsigned argc, JS::Value* vp) { return setTimer(cx, argc, vp, true); }

bool nativeClearTimer(JSContext* cx, unsigned argc, JS::Value* vp) {
    NoteHostEntry();
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    double id = 0;
    if (args.get(0).isNumber()) id = args.get(0).toNumber();
    // The range test comes before the cast, which is undefined for a double outside int32_t.
    // Non-numbers stay 0 and NaN fails the comparison, so both are ignored, as is 2.5.
    if (id >= 1 && id <= 2147483647.0 && id == std::trunc(id))
        ScriptEnv::FromContext(cx)->ClearTimer(static_cast<int32_t>(id));
    args.rval().setUndefined();
    return true;
}

const JSFunctionSpec timerFunctions[] = {
    JS_FN("setTimeout", nativeSetTimeout, 2, 0),
    JS_FN("setInterval", nativeSetInterval, 2, 0),
    JS_FN("clearTimeout", nativeClearTimer, 1, 0),
    JS_FN("clearInterval", nativeClearTimer, 1, 0),
    JS_FS_END,
};

}  // namespace

bool DefineTimerFunctions(JSContext* cx, JS::HandleObject global) { return JS_DefineFunctions(cx, global, timerFunctions); }

namespace {
// Timers stay in id order (ids only grow), so one is found by a binary search.
template <class Timers>
auto findTimer(Timers& timers, int32_t id) {
    // The search stops at the first id not below the wanted one, so the match must be checked:
    // among ids 2, 5 and 9, looking for 6 lands on 9 and yields end().
    auto it = std::lower_bound(timers.begin(), timers.end(), id, [](const auto& t, int32_t v) { return t.id < v; });
    return it != timers.end() && it->id == id ? it : timers.end();
}
}  // namespace

int32_t ScriptEnv::SetTimer(JSObject* callbackAndArguments, double delaySeconds, bool repeat) {
    if (_nextTimerId == INT32_MAX) return 0;  // ids are never reused
    Timer t;
    t.id = _nextTimerId++;
    t.due = engine::Time::TimeSinceStartPrecise() + delaySeconds;
    t.interval = repeat ? delaySeconds : -1;
    t.held = HoldScriptObject(callbackAndArguments);
    // Appending keeps _timers sorted by id, which findTimer relies on.
    _timers.push_back(t);
    return t.id;
}

void ScriptEnv::ClearTimer(int32_t id) {
    auto it = findTimer(_timers, id);
    if (it == _timers.end()) return;
    ReleaseScriptObject(it->held);
    _timers.erase(it);
}

void ScriptEnv::ReportPendingError() { engine::Log::Exception(TakeScriptError()); }

// Runs the timers due now that existed when the tick began (one set by a timer waits for the next
// tick). A timer cleared by an earlier one in the same tick does not run.
void ScriptEnv::runTimers() {
    const double now = engine::Time::TimeSinceStartPrecise();
    _dueTimers.clear();
    for (const Timer& t : _timers)
        if (t.due <= now) _dueTimers.push_back(t);
    if (_dueTimers.empty()) return;
    std::sort(_dueTimers.begin(), _dueTimers.end(), [](const Timer& a, const Timer& b) {
        return a.due != b.due ? a.due < b.due : a.id < b.id;
    });
    for (const Timer& due : _dueTimers) {
        auto it = findTimer(_timers, due.id);
        if (it == _timers.end()) continue;
        JS::RootedObject parts(_cx, HeldScriptObject(it->held));
        // The entry is settled before the callback runs, because the callback may change _timers
        // and invalidate `it`. An interval already has its next due time, so clearing itself from
        // inside removes it for good.
        if (it->interval < 0) {
            ReleaseScriptObject(it->held);  // still rooted by `parts` through the call
            _timers.erase(it);
        } else {
            // Keeps the rhythm but skips missed runs: with due 10 and interval 1, a tick at 10.25
            // gives 11, while one at 13.5 gives 14.5.
            it->due = it->due + it->interval > now ? it->due + it->interval : now + it->interval;
        }
        uint32_t length = 0;
        JS::RootedValue callee(_cx);
        JS::RootedValueVector arguments(_cx);
        bool ok = JS::GetArrayLength(_cx, parts, &length) && JS_GetElement(_cx, parts, 0, &callee);
        for (uint32_t i = 1; ok && i < length; ++i) {
            JS::RootedValue v(_cx);
            ok = JS_GetElement(_cx, parts, i, &v) && arguments.append(v);
        }
        JS::RootedValue result(_cx);
        // A failure while unpacking skips the call and is reported like an error in the callback;
        // the loop then continues.
        if (!ok || !JS::Call(_cx, JS::UndefinedHandleValue, callee, JS::HandleValueArray(arguments), &result)) {
            try {
                ReportPendingError();
            } catch (...) {
                JS_ClearPendingException(_cx);  // a throwing log handler stops nothing
            }
        }
        // Promise reactions queued by this callback run before the next timer's callback, even
        // when this one failed.
        js::RunJobs(_cx);
    }
    _dueTimers.clear();
}

}  // namespace script
