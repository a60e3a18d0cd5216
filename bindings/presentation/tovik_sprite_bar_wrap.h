/*
 * Describes a sprite bar component to the script runtime. Color and FillAmount go through a getter
 * and setter pair, so a script's write runs native code, while MeshRenderer and MeshFilter are
 * bound as plain fields. FillMesh has a getter alone and cannot be assigned from a script.
 */
#pragma once

#include "bindings/runtime/engine/component_factories.h"
#include "presentation/bars/sprite_bar.h"
#include "runtime/engine/object.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// No member checks its arguments.
struct Tovik_SpriteBar_Wrap {
    using Class = Tovik::SpriteBar;
    using Base = engine::Behaviour;
    static constexpr script::FixedString FullName = "Tovik.SpriteBar";

    // A bar on no scene object.
    static engine::Ref<Class> New() { return engine::Object::Make<Class>(); }

    using Constructor = script::Constructor<Tovik_SpriteBar_Wrap, script::Fn<&New>>;
    using M_Update = script::Method<"Update", script::Fn<&Class::Update>>;
    using P_Color = script::Property<"Color", &Class::Color, &Class::SetColor>;
    using P_FillAmount = script::Property<"FillAmount", &Class::FillAmount, &Class::SetFillAmount>;
    using G_FillMesh = script::Getter<"FillMesh", &Class::FillMesh>;
    using P_MeshRenderer = script::Field<"MeshRenderer", &Class::MeshRenderer>;
    using P_MeshFilter = script::Field<"MeshFilter", &Class::MeshFilter>;

    static script::TypeBindingInfo GetRegisterInfo() {
        // AddableComponent adds no script member: its Register ignores the info and files a maker
        // for this type, so adding a bar by type depends on this function having run.
        return script::MakeRegisterInfo<Tovik_SpriteBar_Wrap, Constructor, M_Update, P_Color, P_FillAmount,
                                        G_FillMesh, P_MeshRenderer, P_MeshFilter, AddableComponent<Class>>();
    }
};

}  // namespace ScriptBindings
