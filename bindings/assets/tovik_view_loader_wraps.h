/*
 * Describes the sprite and skeleton loaders to the script runtime. One template builds the
 * constructor and the LoadAsset and FreeAsset entries for both loaders; each wrap then adds the
 * one field that differs and passes the whole set to MakeRegisterInfo. Script calls to the two
 * methods go through the template's static functions, which forward to the loader object.
 */
#pragma once

#include <string>
#include <utility>

#include "assets/skeleton_loader.h"
#include "assets/sprite_loader.h"
#include "bindings/runtime/engine/component_factories.h"
#include "runtime/engine/object.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// The two view loaders scripts use; both on no scene object when a script makes one.
template <class Wrap, class C>
struct ViewLoaderEntries {
    static engine::Ref<C> New() { return engine::Object::Make<C>(); }
    // Through the loader's own type: the members live in the shared base, which scripts do not see.
    static void LoadAsset(C& self, const std::string& path, typename C::Callback callback) {
        // The callback arrives by value and is moved on, so no second copy is made here. A script
        // that leaves it out gets the nullptr given as the default in M_LoadAsset.
        self.LoadAsset(path, std::move(callback));
    }
    static void FreeAsset(C& self) { self.FreeAsset(); }
    using Constructor = script::Constructor<Wrap, script::Fn<&New>>;
    using M_LoadAsset = script::Method<"LoadAsset", script::Fn<&LoadAsset, nullptr>>;
    using M_FreeAsset = script::Method<"FreeAsset", script::Fn<&FreeAsset>>;
};

// Base is engine::Behaviour and not the loaders' shared base, so LoadAsset and FreeAsset have to
// be listed here: there is no bound parent that could supply them.
struct Tovik_SpriteLoader_Wrap {
    using Class = Tovik::SpriteLoader;
    using Base = engine::Behaviour;
    static constexpr script::FixedString FullName = "Tovik.SpriteLoader";
    using E = ViewLoaderEntries<Tovik_SpriteLoader_Wrap, Class>;
    using P_Renderer = script::Field<"Renderer", &Class::Renderer>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Tovik_SpriteLoader_Wrap, E::Constructor, E::M_LoadAsset, E::M_FreeAsset,
                                        P_Renderer, AddableComponent<Class>>();
    }
};

struct Tovik_SkeletonLoader_Wrap {
    using Class = Tovik::SkeletonLoader;
    using Base = engine::Behaviour;
    static constexpr script::FixedString FullName = "Tovik.SkeletonLoader";
    using E = ViewLoaderEntries<Tovik_SkeletonLoader_Wrap, Class>;
    using P_Skeleton = script::Field<"Skeleton", &Class::Skeleton>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Tovik_SkeletonLoader_Wrap, E::Constructor, E::M_LoadAsset, E::M_FreeAsset,
                                        P_Skeleton, AddableComponent<Class>>();
    }
};

}  // namespace ScriptBindings
