/*
 * Holds the JavaScript that sets up a new global object. It must be evaluated after the host has
 * set `globalThis.__tovik_native`, and only once per global: its last step deletes that property,
 * leaving the natives reachable only through the closures made here.
 */
#include "runtime/script/script_env.h"

namespace script {

// Shipped with the package and packed with the content scripts (tools/pack-scripts adds it).
std::string_view BootstrapScriptSource() {
    // The `JS` delimiter lets the script contain quotes and parentheses unescaped. Errors skip
    // JSON.stringify, which would drop their message, and cyclic objects fall back to String:
    // `console.log('a', {x: 1}, null)` sends `a {"x":1} null` at level 3.
    static constexpr std::string_view source = R"JS(
// The script package's bootstrap: the Host namespace, the by-reference holder, the console and
// queueMicrotask (the timers are natives of the environment).
(function (native) {
    'use strict';
    const Host = native.host();
    Object.defineProperty(Host, 'ref', {
        value: function ref(value) { return { value: value }; },
    });
    const text = (args) => args.map((a) => {
        if (typeof a === 'string') return a;
        if (a !== null && typeof a === 'object' && !(a instanceof Error)) {
            try { return JSON.stringify(a); } catch (e) { return String(a); }
        }
        return String(a);
    }).join(' ');
    globalThis.Host = Host;
    globalThis.console = {
        log: (...args) => native.log(3, text(args)),
        info: (...args) => native.log(3, text(args)),
        warn: (...args) => native.log(2, text(args)),
        error: (...args) => native.log(0, text(args)),
    };
    // Microtasks run with the promise jobs; an error in one is logged and the others still run.
    const report = native.reportError;
    globalThis.queueMicrotask = function queueMicrotask(callback) {
        if (typeof callback !== 'function') throw new TypeError('queueMicrotask: the callback must be a function');
        Promise.resolve().then(() => { try { callback(); } catch (e) { report(e); } });
    };
    delete globalThis.__tovik_native;
})(globalThis.__tovik_native);
)JS";
    // The view points at a literal with static storage, so it stays valid after the return.
    return source;
}

}  // namespace script
