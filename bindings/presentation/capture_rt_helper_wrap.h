/*
 * Binds the static Tovik::RTHelper for scripts and declares the callback kinds that capture calls
 * use. Registration and callback declaration are separate steps: one describes the type, the other
 * acts on a script environment.
 */
#pragma once

#include "presentation/capture/rt_helper.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

struct Tovik_RTHelper_Wrap {
    using Class = Tovik::RTHelper;
    using Base = void;
    // GetTemp's last argument falls back to 1. Save has two fallbacks, nullptr and then RGB24, so
    // a caller who wants another format must also pass the argument before it.
    static constexpr script::FixedString FullName = "Tovik.RTHelper";
    using Constructor = script::NoConstructor;  // static
    using F_GetTemp = script::Static<"GetTemp", script::Fn<&Class::GetTemp, 1>>;
    using F_ReleaseTemp = script::Static<"ReleaseTemp", script::Fn<&Class::ReleaseTemp>>;
    using F_Save = script::Static<"Save", script::Fn<&Class::Save, nullptr, engine::TextureFormat::RGB24>>;
    using P_SaveTexture = script::Field<"SaveTexture", &Class::SaveTexture>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Tovik_RTHelper_Wrap, Constructor, F_GetTemp, F_ReleaseTemp, F_Save,
                                        P_SaveTexture>();
    }
    // The callback kinds of its members and of the camera's capture members.
    static void UsingActionFunc(script::ScriptEnv& env) {
        // The declaration is made on the env passed in, so each environment needs its own call.
        env.UsingAction<engine::Ref<engine::RenderTexture>>();
        env.UsingFunc<std::optional<std::string>, std::string, std::vector<std::uint8_t>>();
    }
};

}  // namespace ScriptBindings
