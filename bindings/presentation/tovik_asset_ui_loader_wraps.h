/*
 * Binds the framework's two asset loaders, flat and 3D, on top of the toolkit's own loader types.
 * Both are constructed without arguments and add only a few members to their bases. The flat
 * loader's ExternalType needs conversion, because the C++ field holds a key while scripts work
 * with a host type reference.
 */
#pragma once

#include "bindings/assets/asset_binding_ops.h"
#include "presentation/ui_loaders/asset_ui_loader.h"
#include "presentation/ui_loaders/asset_ui_loader_3d.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// Holds the two halves of the ExternalType conversion. They must stay inverse to each other, so
// that a type a script assigns is the type it reads back.
struct AssetUiLoaderOps {
    // The reference is worked out from the stored key on each read and is not cached here.
    static script::HostTypeRef ExternalType(const Tovik::AssetUiLoader& self) {
        return AssetBindingOps::TypeRefOf(self.ExternalType);
    }
    // Only the key made from the type is stored, not the reference the script passed.
    static void SetExternalType(Tovik::AssetUiLoader& self, script::HostTypeRef type) {
        self.ExternalType = AssetBindingOps::TypeKeyOf(type);
    }
};

// Everything else of the two loaders comes from the toolkit's loader bindings.
struct Tovik_AssetUiLoader_Wrap {
    using Class = Tovik::AssetUiLoader;
    using Base = ui::Loader;
    static constexpr script::FixedString FullName = "Tovik.AssetUiLoader";

    using Constructor = script::Constructor<Tovik_AssetUiLoader_Wrap, script::Fn<&script::New<Class>>>;
    using M_Dispose = script::Method<"Dispose", script::Fn<&Class::Dispose>>;
    using G_ExternalType = InstanceGetter<"ExternalType", &AssetUiLoaderOps::ExternalType>;
    using S_ExternalType = InstanceSetter<"ExternalType", &AssetUiLoaderOps::SetExternalType>;

    // ExternalType takes two entries under one name, one to read and one to write. Dropping
    // S_ExternalType would leave it without a way to assign it.
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Tovik_AssetUiLoader_Wrap, Constructor, M_Dispose, G_ExternalType, S_ExternalType>();
    }
};

// LoadAsset is the only method this type adds. ExternalType is bound on the flat loader alone, and
// this type does not share it, since its base is ui::Loader3D.
struct Tovik_AssetUiLoader3D_Wrap {
    using Class = Tovik::AssetUiLoader3D;
    using Base = ui::Loader3D;
    static constexpr script::FixedString FullName = "Tovik.AssetUiLoader3D";

    using Constructor = script::Constructor<Tovik_AssetUiLoader3D_Wrap, script::Fn<&script::New<Class>>>;
    using M_LoadAsset = script::Method<"LoadAsset", script::Fn<&Class::LoadAsset>>;

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Tovik_AssetUiLoader3D_Wrap, Constructor, M_LoadAsset>();
    }
};

}  // namespace ScriptBindings
