/*
 * Packs a class name, a member and its arguments into a Call and passes it to the native layer,
 * noting whether the caller is on the main thread. Method calls and static field reads take the
 * same route.
 */
#include "runtime/native/native_class.h"

#include "runtime/engine/exception.h"
#include "runtime/engine/log.h"
#include "runtime/native/native_layer.h"

namespace native {

NativeClass::NativeClass(std::string className) : _name(std::move(className)) {}

Value NativeClass::invoke(std::string_view member, ResultKind kind, std::vector<Value> args) const {
    Call call;
    call.ClassName = _name;
    call.Member = std::string(member);
    call.Args = std::move(args);
    call.Result = kind;
    call.MainThread = engine::Log::IsMainThread();
    return NativeLayer::Invoke(std::move(call));
}

std::optional<std::string> NativeClass::GetStaticText(std::string_view field) const {
    Call call;
    call.ClassName = _name;
    call.Member = std::string(field);
    call.Result = ResultKind::Text;
    // Marks the call as a field read, which also carries no arguments.
    call.FieldRead = true;
    call.MainThread = engine::Log::IsMainThread();
    return asText(NativeLayer::Invoke(std::move(call)));
}

std::optional<std::string> NativeClass::asText(const Value& v) {
    // A value of another type, null included, gives an absent result rather than an error.
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return std::nullopt;
}

const NativeClass& Require(const std::shared_ptr<NativeClass>& handle) {
    // Throws on an empty handle, so callers can use the returned reference without their own
    // check.
    if (!handle) throw engine::NullReferenceException("Object reference not set to an instance of an object");
    return *handle;
}

}  // namespace native
