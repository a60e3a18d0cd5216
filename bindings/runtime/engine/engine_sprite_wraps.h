/*
 * Describes two engine types to the script runtime, a sprite and the renderer that shows it. Each
 * wrap names the native class, its base and its script name, then ties script members to native
 * functions through aliases. GetRegisterInfo gathers those aliases into one TypeBindingInfo, so
 * registration works from that result.
 */
#pragma once

// Bindings of the engine's sprite and sprite renderer (the renderer's own is with the materials).

#include "bindings/runtime/engine/component_factories.h"
#include "bindings/runtime/engine/engine_render_wraps.h"
#include "runtime/engine/sprite_renderer.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// The texture, rect, pivot and other reads have getters and no setters, so a script that wants
// different values calls Create again. Create's last two arguments default to a pivot of (0.5,
// 0.5) and 100.
struct Engine_Sprite_Wrap {
    using Class = engine::Sprite;
    using Base = engine::Object;
    static constexpr script::FixedString FullName = "Engine.Sprite";
    using Constructor = script::NoConstructor;  // made by Create
    using F_Create = script::Static<"Create", script::Fn<&Class::Create, engine::Vector2{0.5f, 0.5f}, 100.0f>>;
    using G_texture = script::Getter<"texture", &Class::Texture>;
    using G_rect = script::Getter<"rect", &Class::TextureRect>;
    using G_pivot = script::Getter<"pivot", &Class::Pivot>;
    using G_pixelsPerUnit = script::Getter<"pixelsPerUnit", &Class::PixelsPerUnit>;
    using G_size = script::Getter<"size", &Class::Size>;
    static script::TypeBindingInfo GetRegisterInfo() {
        // An alias declared above but left out of this list is not registered.
        return script::MakeRegisterInfo<Engine_Sprite_Wrap, Constructor, F_Create, G_texture, G_rect, G_pivot,
                                        G_pixelsPerUnit, G_size>();
    }
};

struct Engine_SpriteRenderer_Wrap {
    using Class = engine::SpriteRenderer;
    using Base = engine::Renderer;
    static constexpr script::FixedString FullName = "Engine.SpriteRenderer";
    using Constructor = script::NoConstructor;  // added to a scene object
    using P_sprite = script::Property<"sprite", &Class::GetSprite, &Class::SetSprite>;
    using P_color = script::Property<"color", &Class::GetColor, &Class::SetColor>;
    static script::TypeBindingInfo GetRegisterInfo() {
        // AddableComponent sits in the list beside the members, since scripts cannot construct a
        // renderer.
        return script::MakeRegisterInfo<Engine_SpriteRenderer_Wrap, Constructor, P_sprite, P_color,
                                        AddableComponent<Class>>();
    }
};

}  // namespace ScriptBindings
