/*
 * Exposes a set of static UI helper functions to scripts: font registration, a package check,
 * object creation and two captures. There is no instance and no base, so scripts call the
 * functions on the type itself.
 */
#pragma once

#include "presentation/ui/ui_toolkit_helper.h"
#include "runtime/ui/object.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// Static: construction is refused. Arguments are read by position and not counted.
struct Tovik_UiToolkitHelper_Wrap {
    using Class = Tovik::UiToolkitHelper;
    using Base = void;
    static constexpr script::FixedString FullName = "Tovik.UiToolkitHelper";
    using Constructor = script::NoConstructor;
    using F_RegisterFont = script::Static<"RegisterFont", script::Fn<&Class::RegisterFont>>;
    using F_HasPackage = script::Static<"HasPackage", script::Fn<&Class::HasPackage>>;
    using F_CreateObject = script::Static<"CreateObject", script::Fn<&Class::CreateObject>>;
    using F_Capture = script::Static<"Capture", script::Fn<&Class::Capture>>;
    using F_CaptureToTexture = script::Static<"CaptureToTexture", script::Fn<&Class::CaptureToTexture>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        // The Fn entries carry no default values, so a script has to pass each argument itself, in
        // the native order.
        return script::MakeRegisterInfo<Tovik_UiToolkitHelper_Wrap, Constructor, F_RegisterFont, F_HasPackage,
                                        F_CreateObject, F_Capture, F_CaptureToTexture>();
    }
};

}  // namespace ScriptBindings
