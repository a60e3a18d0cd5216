/*
 * Binds the script engine object itself: two constructors, two static sampling calls, instance
 * methods, fields and the Instance property. Both constructors end in JsEngine::Create, which
 * returns a shared_ptr, and SetInstance depends on that ownership when it turns a raw pointer from
 * a script back into a shared one.
 */
#pragma once

#include <memory>
#include <string>

#include "host/js_engine.h"
#include "host/js_runner.h"
#include "runtime/engine/camera.h"
#include "runtime/script/binding.h"
#include "runtime/script/js_loader.h"

namespace ScriptBindings {

struct Tovik_JsEngine_Wrap {
    using Class = Tovik::JsEngine;
    using Base = void;
    static constexpr script::FixedString FullName = "Tovik.JsEngine";

    // The form without a port: New(runner, loader) becomes NewOnPort(runner, loader, -1), so both
    // constructors share one path to Create.
    static std::shared_ptr<Class> New(Tovik::JsRunner* runner, std::shared_ptr<Tovik::JsLoader> loader) {
        return NewOnPort(runner, std::move(loader), -1);
    }
    // The runner comes in as a pointer and goes through DerefArgument before Create gets it. The
    // loader is taken by value and moved on, which hands over this call's share of it.
    static std::shared_ptr<Class> NewOnPort(Tovik::JsRunner* runner, std::shared_ptr<Tovik::JsLoader> loader,
                                            int debugPort) {
        return Class::Create(script::DerefArgument(runner), std::move(loader), debugPort);
    }

    // By pointer, so the handle does not keep the engine (see ObjectKeep<JsEngine>).
    static Class* GetInstance() { return Class::Instance.get(); }
    // shared_from_this joins the ownership that already exists; building a new shared_ptr from the
    // raw pointer would make a second owner and delete the engine twice. Passing null drops the
    // reference held in Class::Instance, after which GetInstance returns null.
    static void SetInstance(Class* engine) { Class::Instance = engine ? engine->shared_from_this() : nullptr; }

    using Constructor = script::Constructor<Tovik_JsEngine_Wrap, script::Fn<&New>, script::Fn<&NewOnPort>>;
    using F_BeginSample = script::Static<"BeginSample", script::Fn<&Class::BeginSample>>;
    using F_EndSample = script::Static<"EndSample", script::Fn<&Class::EndSample>>;
    using M_LoadFile = script::Method<"LoadFile", script::Fn<&Class::LoadFile>>;
    using M_GetGameVersion = script::Method<"GetGameVersion", script::Fn<&Class::GetGameVersion>>;
    using M_Pause = script::Method<"Pause", script::Fn<&Class::Pause>>;
    using M_Resume = script::Method<"Resume", script::Fn<&Class::Resume>>;
    using Instance = script::Property<"Instance", &GetInstance, &SetInstance>;
    using MainCamera = script::Field<"MainCamera", &Class::MainCamera>;
    using OnBeforeDestroy = script::Field<"OnBeforeDestroy", &Class::OnBeforeDestroy>;
    using OnAppFocus = script::Field<"OnAppFocus", &Class::OnAppFocus>;
    using OnAppPause = script::Field<"OnAppPause", &Class::OnAppPause>;
    using OnStartGame = script::Field<"OnStartGame", &Class::OnStartGame>;

    static script::TypeBindingInfo GetRegisterInfo() {
        // Instance is a Property because it has to convert between the shared_ptr and a raw
        // pointer, while members such as MainCamera are bound directly as Fields.
        return script::MakeRegisterInfo<Tovik_JsEngine_Wrap, Constructor, F_BeginSample, F_EndSample, M_LoadFile,
                                        M_GetGameVersion, M_Pause, M_Resume, Instance, MainCamera, OnBeforeDestroy, OnAppFocus,
                                        OnAppPause, OnStartGame>();
    }
};

}  // namespace ScriptBindings
