/*
 * Binds the static Tovik::CaptureHelper for scripts with one function, Capture.
 */
#pragma once

#include "presentation/capture/capture_helper.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

struct Tovik_CaptureHelper_Wrap {
    using Class = Tovik::CaptureHelper;
    using Base = void;
    static constexpr script::FixedString FullName = "Tovik.CaptureHelper";
    using Constructor = script::NoConstructor;  // static
    using F_Capture = script::Static<"Capture", script::Fn<&Class::Capture>>;
    // Capture is entered without default values, unlike the camera's method of the same name,
    // whose last argument may be left out.
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Tovik_CaptureHelper_Wrap, Constructor, F_Capture>();
    }
};

}  // namespace ScriptBindings
