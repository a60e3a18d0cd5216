#pragma once

#include "presentation/extensions/texture_helper.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// Its GetNativeTexturePtrID is reached as a member of every 2D texture (Engine_Texture2D_Wrap).
struct Tovik_TextureHelper_Wrap {
    using Class = Tovik::TextureHelper;
    using Base = void;
    static constexpr script::FixedString FullName = "Tovik.TextureHelper";
    using Constructor = script::NoConstructor;  // static
    using F_CreateEmpty = script::Static<"CreateEmpty", script::Fn<&Class::CreateEmpty>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Tovik_TextureHelper_Wrap, Constructor, F_CreateEmpty>();
    }
};

}  // namespace ScriptBindings
