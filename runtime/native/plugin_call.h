#pragma once

#include <utility>
#include <vector>

#include "runtime/engine/log.h"
#include "runtime/native/native_layer.h"

namespace native {

// One request of a plug-in stand-in, recorded (and answerable) as a call of its class name.
inline Value PluginCall(const char* className, const char* member, std::vector<Value> args = {},
                        ResultKind result = ResultKind::None) {
    Call call;
    call.ClassName = className;
    call.Member = member;
    call.Args = std::move(args);
    call.Result = result;
    call.MainThread = engine::Log::IsMainThread();
    return NativeLayer::Invoke(std::move(call));
}

}  // namespace native
