#pragma once

#include "assets/ui_package_loader.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// A static class: construction is refused. Both functions have one form and read their arguments by
// position.
struct Tovik_UIPackageLoader_Wrap {
    using Class = Tovik::UIPackageLoader;
    using Base = void;
    static constexpr script::FixedString FullName = "Tovik.UIPackageLoader";

    using Constructor = script::NoConstructor;
    using F_LoadPackage = script::Static<"LoadPackage", script::Fn<&Class::LoadPackage>>;
    using F_RemovePackage = script::Static<"RemovePackage", script::Fn<&Class::RemovePackage>>;

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Tovik_UIPackageLoader_Wrap, Constructor, F_LoadPackage, F_RemovePackage>();
    }
};

}  // namespace ScriptBindings
