/*
 * Describes Tovik::HttpRequest to the script runtime. A script creates a request without
 * arguments, sets headers and the two callbacks, calls Send, and then reads the outcome through
 * getters or calls Abort. Each alias ties one script name to one native member, and
 * GetRegisterInfo gathers the aliases into the type's registration.
 */
#pragma once

#include "runtime/script/binding.h"
#include "services/http_request.h"

namespace ScriptBindings {

// Send takes 2, 3 or 4 arguments (data null, time-out 5 s by default); any other count or kind raises
// "invalid arguments to Send". The callbacks are script functions without arguments, read at completion.
struct Tovik_HttpRequest_Wrap {
    using Class = Tovik::HttpRequest;
    using Base = void;
    // The name handed to the script side, spelled with a dot where C++ writes Tovik::HttpRequest.
    static constexpr script::FixedString FullName = "Tovik.HttpRequest";

    using Constructor = script::Constructor<Tovik_HttpRequest_Wrap, script::Fn<&script::New<Class>>>;
    using M_Send = script::Method<"Send", script::Fn<&Class::Send, nullptr, 5>>;
    using M_SetRequestHeader = script::Method<"SetRequestHeader", script::Fn<&Class::SetRequestHeader>>;
    using M_GetResponseHeader = script::Method<"GetResponseHeader", script::Fn<&Class::GetResponseHeader>>;
    using M_GetAllResponseHeaders = script::Method<"GetAllResponseHeaders", script::Fn<&Class::GetAllResponseHeaders>>;
    using M_Abort = script::Method<"Abort", script::Fn<&Class::Abort>>;
    using G_ResponseCode = script::Getter<"ResponseCode", &Class::ResponseCode>;
    using G_ResponseBuffer = script::Getter<"ResponseBuffer", &Class::ResponseData>;
    using G_ResponseText = script::Getter<"ResponseText", &Class::ResponseText>;
    using G_DownloadProgress = script::Getter<"DownloadProgress", &Class::DownloadProgress>;
    using G_Error = script::Getter<"Error", &Class::Error>;
    using P_OnComplete = script::Field<"OnComplete", &Class::OnComplete>;
    using P_OnError = script::Field<"OnError", &Class::OnError>;

    // Methods, getters and fields go into one list; an alias left out of it is not registered.
    // Script names may differ from native ones: ResponseBuffer reads ResponseData.
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Tovik_HttpRequest_Wrap, Constructor, M_Send, M_SetRequestHeader,
                                        M_GetResponseHeader, M_GetAllResponseHeaders, M_Abort, G_ResponseCode,
                                        G_ResponseBuffer, G_ResponseText, G_DownloadProgress, G_Error, P_OnComplete,
                                        P_OnError>();
    }
};

}  // namespace ScriptBindings
