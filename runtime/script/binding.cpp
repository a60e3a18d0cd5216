/*
 * Turns a C++ exception that reached a binding entry, or a call that no overload fits, into an
 * error on the script context; both functions return false so a caller can return their result
 * directly.
 */
#include "runtime/script/binding.h"

namespace script {

bool RaiseHostError(JSContext* cx) {
    std::string message;
    try {
        throw;
    } catch (const PendingScriptException&) {
        // The script's error is already pending; clearing and reporting again would replace it.
        return false;
    } catch (const ScriptError& e) {
        message = "c# exception:" + e.Message() + ",stack:" + e.ScriptStack();
    } catch (const engine::Exception& e) {
        message = "c# exception:" + e.Message() + ",stack:" + CurrentScriptStack(cx);
    } catch (const std::exception& e) {
        message = "c# exception:" + std::string(e.what()) + ",stack:" + CurrentScriptStack(cx);
    } catch (...) {
        message = "c# exception:unknown host error,stack:" + CurrentScriptStack(cx);
    }
    JS_ClearPendingException(cx);
    JS_ReportErrorUTF8(cx, "%s", message.c_str());
    return false;
}

bool RaiseInvalidArguments(JSContext* cx, std::string_view member, std::string_view suffix) {
    std::string message = "invalid arguments to " + std::string(member) + std::string(suffix);
    JS_ReportErrorUTF8(cx, "%s", message.c_str());
    return false;
}

}  // namespace script
