/*
 * Gives scripts access to the toolkit's margin, relations and asynchronous creation types through
 * compile-time descriptions. A wrap struct pairs a script-visible name with member aliases, and
 * its GetRegisterInfo hands those aliases to script::MakeRegisterInfo, so a new alias has no
 * effect until it is added to that list too. Where a call needs adapting, a static function in an
 * Ops struct does it and the alias points there instead of at the native class.
 */
#pragma once

// Bindings of the UI toolkit's margin, relations and asynchronous creation helper.

#include <functional>
#include <memory>
#include <string>

#include "bindings/runtime/ui/ui_object_wraps.h"
#include "runtime/script/binding.h"
#include "runtime/ui/async_creation_helper.h"
#include "runtime/ui/display_object.h"
#include "runtime/ui/package.h"
#include "runtime/ui/relations.h"

namespace ScriptBindings {

// The edges are bound as member pointers, not as getter and setter pairs, so there is no hook here
// to check a value or react to a write.
struct UI_Margin_Wrap {
    using Class = ui::Margin;
    static constexpr script::FixedString FullName = "UI.Margin";
    using Constructor = script::Constructor<UI_Margin_Wrap, script::Fn<&script::Value<Class>>>;
    using P_left = script::Field<"left", &Class::left>;
    using P_top = script::Field<"top", &Class::top>;
    using P_right = script::Field<"right", &Class::right>;
    using P_bottom = script::Field<"bottom", &Class::bottom>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_Margin_Wrap, Constructor, P_left, P_top, P_right, P_bottom>();
    }
};

// Add passes on a shared pointer to the target, while the other functions take a plain address and
// so no share in its ownership.
struct UiRelationsOps {
    static bool Add(ui::Relations& r, const std::shared_ptr<ui::Object>& target, ui::RelationType type) {
        return r.Add(target, type);
    }
    static void Remove(ui::Relations& r, const ui::Object* target, ui::RelationType type) { r.Remove(target, type); }
    static bool Contains(ui::Relations& r, const ui::Object* target) { return r.Contains(target); }
    static void ClearFor(ui::Relations& r, const ui::Object* target) { r.ClearFor(target); }
};

// Scripts can't construct one; they reach the instance that belongs to an object. ClearAll and
// isEmpty need no adapter and name the native members directly.
struct UI_Relations_Wrap {
    using Class = ui::Relations;
    static constexpr script::FixedString FullName = "UI.Relations";
    using Ops = UiRelationsOps;
    using Constructor = script::NoConstructor;  // each object's own
    using M_Add = script::Method<"Add", script::Fn<&Ops::Add>>;
    using M_Remove = script::Method<"Remove", script::Fn<&Ops::Remove>>;
    using M_Contains = script::Method<"Contains", script::Fn<&Ops::Contains>>;
    using M_ClearFor = script::Method<"ClearFor", script::Fn<&Ops::ClearFor>>;
    using M_ClearAll = script::Method<"ClearAll", script::Fn<&Class::ClearAll>>;
    using G_isEmpty = script::Getter<"isEmpty", &Class::IsEmpty>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_Relations_Wrap, Constructor, M_Add, M_Remove, M_Contains, M_ClearFor, M_ClearAll,
                                        G_isEmpty>();
    }
};

struct UiAsyncCreationOps {
    using Callback = std::function<void(std::shared_ptr<ui::Object>)>;
    // By "ui://package/item"; an unknown url calls back with null, from a frame update as well.
    static void CreateObject(const std::string& url, Callback callback) {
        // The URL is resolved to a package item before the helper is called, so the lookup runs at
        // once and the creation itself is left to the helper. The lookup result is passed on as it
        // is.
        ui::AsyncCreationHelper::CreateObject(ui::Package::GetItemByURL(url), std::move(callback));
    }
    // The type given here has to match the parameter of Callback above; change them together.
    static void UsingActionFunc(script::ScriptEnv& env) { env.UsingAction<std::shared_ptr<ui::Object>>(); }
};

// frameBudget can be read and written, while pending has no setter.
struct UI_AsyncCreationHelper_Wrap {
    using Class = ui::AsyncCreationHelper;
    static constexpr script::FixedString FullName = "UI.AsyncCreationHelper";
    using Ops = UiAsyncCreationOps;
    using Constructor = script::NoConstructor;  // static
    using F_CreateObject = script::Static<"CreateObject", script::Fn<&Ops::CreateObject>>;
    using P_frameBudget = script::Property<"frameBudget", &Class::FrameBudget, &Class::SetFrameBudget>;
    using G_pending = script::Getter<"pending", &Class::Pending>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_AsyncCreationHelper_Wrap, Constructor, F_CreateObject, P_frameBudget, G_pending>();
    }
};

}  // namespace ScriptBindings
