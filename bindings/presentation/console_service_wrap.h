/*
 * Binds Tovik::ConsoleService for scripts: the shared instance, access to entries and counts, and
 * two events, Updated and Error. Each event is a pair of add and remove methods that pass a script
 * callback on to the service's handler list. Removal has to find a handler that was added earlier,
 * so it compares delegates and does not rely on a token or index.
 */
#pragma once

#include "presentation/console/console_service.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// Events take script functions of the kind callback(ConsoleService), which the register declares.
struct Tovik_ConsoleService_Wrap {
    using Class = Tovik::ConsoleService;
    using Base = void;
    // The constructor entry makes a service separate from the one Instance returns, so handlers
    // added to one are not on the other.
    static constexpr script::FixedString FullName = "Tovik.ConsoleService";

    // Returns the address of the service that Class::Instance() refers to. The pointer carries no
    // ownership, so the caller must not delete it.
    static Class* GetInstance() { return &Class::Instance(); }
    // The handler arrives by value and is moved into the service, which then holds it until it is
    // removed.
    static void AddUpdated(Class& service, Class::Handler handler) { service.AddUpdated(std::move(handler)); }
    // The script must pass the same function it added. The predicate tests each stored handler the
    // service offers it with SameDelegate, and a handler that matches none removes nothing.
    static void RemoveUpdated(Class& service, Class::Handler handler) {
        service.RemoveUpdatedIf([&](const Class::Handler& h) { return script::SameDelegate(h, handler); });
    }
    static void AddError(Class& service, Class::Handler handler) { service.AddError(std::move(handler)); }
    // Works on the Error list only: a function added to both events has to be removed from each
    // one separately.
    static void RemoveError(Class& service, Class::Handler handler) {
        service.RemoveErrorIf([&](const Class::Handler& h) { return script::SameDelegate(h, handler); });
    }

    using Constructor = script::Constructor<Tovik_ConsoleService_Wrap, script::Fn<&script::New<Class>>>;
    using G_Instance = script::Getter<"Instance", &GetInstance>;
    using M_Dispose = script::Method<"Dispose", script::Fn<&Class::Dispose>>;
    using M_Clear = script::Method<"Clear", script::Fn<&Class::Clear>>;
    using M_GetEntry = script::Method<"GetEntry", script::Fn<&Class::GetEntry>>;
    using M_GetAllEntry = script::Method<"GetAllEntry", script::Fn<&Class::GetAllEntry>>;
    using A_Updated = script::Method<"add_Updated", script::Fn<&AddUpdated>>;
    using R_Updated = script::Method<"remove_Updated", script::Fn<&RemoveUpdated>>;
    using A_Error = script::Method<"add_Error", script::Fn<&AddError>>;
    using R_Error = script::Method<"remove_Error", script::Fn<&RemoveError>>;
    using G_ErrorCount = script::Getter<"ErrorCount", &Class::ErrorCount>;
    using G_WarningCount = script::Getter<"WarningCount", &Class::WarningCount>;
    using G_InfoCount = script::Getter<"InfoCount", &Class::InfoCount>;
    using G_EntryCount = script::Getter<"EntryCount", &Class::EntryCount>;
    using G_AllEntryCount = script::Getter<"AllEntryCount", &Class::AllEntryCount>;
    using G_LogHandlerIsOverriden = script::Getter<"LogHandlerIsOverriden", &Class::LogHandlerIsOverriden>;
    using P_LoggingEnabled = script::Property<"LoggingEnabled", &Class::LoggingEnabled, &Class::SetLoggingEnabled>;

    // Each event needs both its A_ and R_ entries here. Without the R_ entry a script could
    // subscribe but never take its handler back.
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Tovik_ConsoleService_Wrap, Constructor, G_Instance, M_Dispose, M_Clear,
                                        M_GetEntry, M_GetAllEntry, A_Updated, R_Updated, A_Error, R_Error,
                                        G_ErrorCount, G_WarningCount, G_InfoCount, G_EntryCount, G_AllEntryCount,
                                        G_LogHandlerIsOverriden, P_LoggingEnabled>();
    }
};

}  // namespace ScriptBindings
