/*
 * Gives scripts the services that belong to the running program rather than to one object:
 * logging, frame timing, the display and the application. Each wrap maps script names onto members
 * of one engine class, with no Base and no constructor, so scripts work with the type name instead
 * of an instance. The wraps do not depend on each other and keep no state of their own.
 */
#pragma once

// Bindings of the engine's static services: debug log, time, screen, application.

#include "runtime/engine/application.h"
#include "runtime/engine/log.h"
#include "runtime/engine/screen.h"
#include "runtime/engine/time.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// Script names differ from the C++ ones: Log calls Info, LogWarning calls Warning and LogError
// calls Error. A script may leave off the last argument, which is then nullptr.
struct Engine_Log_Wrap {
    using Class = engine::Log;
    static constexpr script::FixedString FullName = "Engine.Log";
    using Constructor = script::NoConstructor;
    using F_Log = script::Static<"Log", script::Fn<&Class::Info, nullptr>>;
    using F_LogWarning = script::Static<"LogWarning", script::Fn<&Class::Warning, nullptr>>;
    using F_LogError = script::Static<"LogError", script::Fn<&Class::Error, nullptr>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_Log_Wrap, Constructor, F_Log, F_LogWarning, F_LogError>();
    }
};

// The deltaTime property reads FrameTime, and time reads TimeSinceStart. Both are read-only, as is
// frameCount; targetFrameRate is the one value a script can set.
struct Engine_Time_Wrap {
    using Class = engine::Time;
    static constexpr script::FixedString FullName = "Engine.Time";
    using Constructor = script::NoConstructor;
    using G_deltaTime = script::Getter<"deltaTime", &Class::FrameTime>;
    using G_frameCount = script::Getter<"frameCount", &Class::FrameCount>;
    using G_time = script::Getter<"time", &Class::TimeSinceStart>;
    using P_targetFrameRate = script::Property<"targetFrameRate", &Class::TargetFrameRate, &Class::SetTargetFrameRate>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_Time_Wrap, Constructor, G_deltaTime, G_frameCount, G_time,
                                        P_targetFrameRate>();
    }
};

// Scripts can read the size but not change it; only sleepTimeout has a setter.
struct Engine_Screen_Wrap {
    using Class = engine::Screen;
    static constexpr script::FixedString FullName = "Engine.Screen";
    using Constructor = script::NoConstructor;
    using G_width = script::Getter<"width", &Class::Width>;
    using G_height = script::Getter<"height", &Class::Height>;
    using P_sleepTimeout = script::Property<"sleepTimeout", &Class::SleepTimeout, &Class::SetSleepTimeout>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_Screen_Wrap, Constructor, G_width, G_height, P_sleepTimeout>();
    }
};

// Quit() without an argument passes 0. The version, platform and data path are read-only.
struct Engine_Application_Wrap {
    using Class = engine::Application;
    static constexpr script::FixedString FullName = "Engine.Application";
    using Constructor = script::NoConstructor;
    using G_version = script::Getter<"version", &Class::Version>;
    using G_platform = script::Getter<"platform", &Class::Platform>;
    using G_persistentDataPath = script::Getter<"persistentDataPath", &Class::PersistentDataPath>;
    using F_Quit = script::Static<"Quit", script::Fn<&Class::Quit, 0>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_Application_Wrap, Constructor, G_version, G_platform,
                                        G_persistentDataPath, F_Quit>();
    }
};

}  // namespace ScriptBindings
