#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/native/native_value.h"

namespace native {

// A handle to one named class of the native layer: static method calls with text and number
// arguments, and static field reads. Every call goes through NativeLayer, which records it and
// answers it. Calls may be made from any thread. Errors of the native side (an answer that
// throws) reach the caller unchanged.
class NativeClass {
public:
    explicit NativeClass(std::string className);
    static std::shared_ptr<NativeClass> Make(std::string className) {
        return std::make_shared<NativeClass>(std::move(className));
    }

    const std::string& Name() const { return _name; }

    template <class... A>
    void CallStatic(std::string_view member, A&&... args) const {
        invoke(member, ResultKind::None, {ToValue(std::forward<A>(args))...});
    }
    // A null text result arrives as nullopt.
    template <class... A>
    std::optional<std::string> CallStaticText(std::string_view member, A&&... args) const {
        return asText(invoke(member, ResultKind::Text, {ToValue(std::forward<A>(args))...}));
    }
    template <class... A>
    bool CallStaticBool(std::string_view member, A&&... args) const {
        return std::get<bool>(invoke(member, ResultKind::Bool, {ToValue(std::forward<A>(args))...}));
    }
    template <class... A>
    std::int32_t CallStaticInt(std::string_view member, A&&... args) const {
        return std::get<std::int32_t>(invoke(member, ResultKind::Int32, {ToValue(std::forward<A>(args))...}));
    }
    template <class... A>
    std::int64_t CallStaticLong(std::string_view member, A&&... args) const {
        return std::get<std::int64_t>(invoke(member, ResultKind::Int64, {ToValue(std::forward<A>(args))...}));
    }
    // Reads a static text field.
    std::optional<std::string> GetStaticText(std::string_view field) const;

private:
    Value invoke(std::string_view member, ResultKind kind, std::vector<Value> args) const;
    static std::optional<std::string> asText(const Value& v);

    std::string _name;
};

// The handle behind `handle`, or the null-reference error of a call through a handle not made yet.
const NativeClass& Require(const std::shared_ptr<NativeClass>& handle);

}  // namespace native
