/*
 * Describes the engine's object classes to the script runtime. Each Wrap struct is a compile-time
 * description without state: its aliases pair a script name with a C++ function, and
 * GetRegisterInfo passes them to MakeRegisterInfo to build the registration data. The Base aliases
 * repeat the engine hierarchy, from Behaviour and Transform through Component to Object, so that
 * shared members are declared once on the ancestor. Calls that depend on a script type go through
 * EngineBindingOps, where a search without a match gives an empty result but a refused add throws.
 */
#pragma once

// Bindings of the engine's objects: engine object, scene object, component, behaviour, transform,
// scene and the scene manager.

#include "assets/entity_asset.h"
#include "bindings/runtime/engine/component_factories.h"
#include "bindings/game/scene/transform_tween_ex_entries.h"
#include "bindings/game/scene/ui_game_ex_entries.h"
#include "bindings/presentation/transform_extensions_entries.h"
#include "bindings/runtime/engine/lenient_self_method.h"
#include "presentation/extensions/engine_object_extensions.h"
#include "runtime/engine/authored_data.h"
#include "runtime/engine/behaviour.h"
#include "runtime/engine/component.h"
#include "runtime/engine/object.h"
#include "runtime/engine/scene.h"
#include "runtime/engine/scene_manager.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/transform.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// Operations that need a script-side type argument. Adding takes the component types whose bindings
// list AddableComponent; removing destroys the first component of the type (never the transform).
struct EngineBindingOps {
    // Returns the first match in component order, or an empty handle when nothing matches or the
    // type id is 0. Callers must test the result before using it.
    static engine::Ref<engine::Component> GetComponent(engine::SceneObject& object, script::HostTypeRef type);
    // Throws engine::Exception when the type id is 0 or has no maker, and the message names the
    // refused type. The lookup is by exact id, so a maker for a base class does not make a derived
    // type addable.
    static engine::Ref<engine::Component> AddComponent(engine::SceneObject& object, script::HostTypeRef type);
    // False means that no removable component matched, which includes a zero type id and a request
    // for the object's own transform.
    static bool RemoveComponent(engine::SceneObject& object, script::HostTypeRef type);
    // Keeps component order and does not return null: a zero type id or no match gives an empty
    // array.
    static std::shared_ptr<Tovik::ObjectArray> GetComponents(engine::SceneObject& object, script::HostTypeRef type);
    // Checks the object itself, then each child's branch in index order. With children A and B, a
    // match on a grandchild under A wins over one on B itself. When includeInactive is false, an
    // inactive object cuts off its whole branch, and starting from one gives an empty handle.
    static engine::Ref<engine::Component> GetComponentInSubtree(engine::SceneObject& object, script::HostTypeRef type,
                                                                bool includeInactive);
    // Gives the script constructor a plain function with one name parameter, to which a default
    // can be attached.
    static engine::Ref<engine::SceneObject> CreateSceneObject(const std::string& name) {
        return engine::SceneObject::Create(name);
    }
};

// The Overload casts pick the pointer signature of Destroy and DestroyImmediate, because the
// address of an overloaded function is ambiguous by itself. Values that follow the function inside
// Fn fill trailing arguments the script leaves out, so Instantiate given only a template passes
// nullptr last.
struct Engine_Object_Wrap {
    using Class = engine::Object;
    static constexpr script::FixedString FullName = "Engine.Object";
    using Constructor = script::NoConstructor;  // abstract
    using P_Name = script::Property<"name", &Class::Name, &Class::SetName>;
    using M_GetInstanceId = script::Method<"GetInstanceId", script::Fn<&Class::GetInstanceId>>;
    using F_Destroy = script::Static<"Destroy", script::Fn<script::Overload<void(engine::Object*)>(&Class::Destroy)>>;
    using F_DestroyImmediate =
        script::Static<"DestroyImmediate", script::Fn<script::Overload<void(engine::Object*)>(&Class::DestroyImmediate)>>;
    // A destroyed object still answers IsValid (false).
    using M_IsValid = LenientSelfMethod<"IsValid",
                                        script::Overload<bool(const engine::Object*)>(&Tovik::EngineObjectExtensions::IsValid)>;
    using M_DestroySelf = script::Method<"DestroySelf", script::Fn<&Tovik::EngineObjectExtensions::DestroySelf>>;
    // A copy of an object template (board items, effects) under a parent, or a root without one.
    using F_Instantiate = script::Static<"Instantiate", script::Fn<&engine::AuthoredData::Instantiate, nullptr>>;
    // An alias declared above reaches scripts only if it is also listed here. Forgetting one still
    // compiles, and the member is simply absent from the registration data.
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_Object_Wrap, Constructor, P_Name, M_GetInstanceId, F_Destroy,
                                        F_DestroyImmediate, M_IsValid, M_DestroySelf, F_Instantiate>();
    }
};

// A script that constructs one without a name gets an object called "SceneObject". The component
// methods are free-standing functions bound as methods: the script's object fills the first
// parameter and its type argument the second. GetComponentInSubtree skips inactive branches unless
// the script passes true. The active flags are read-only properties, so changes go through
// SetActive.
struct Engine_SceneObject_Wrap {
    using Class = engine::SceneObject;
    using Base = engine::Object;
    static constexpr script::FixedString FullName = "Engine.SceneObject";
    using Constructor = script::Constructor<Engine_SceneObject_Wrap,
                                            script::Fn<&EngineBindingOps::CreateSceneObject, script::FixedString("SceneObject")>>;
    using G_transform = script::Getter<"transform", &Class::GetTransform>;
    using G_scene = script::Getter<"scene", &Class::GetScene>;
    using G_activeSelf = script::Getter<"activeSelf", &Class::ActiveSelf>;
    using G_activeInHierarchy = script::Getter<"activeInHierarchy", &Class::ActiveInHierarchy>;
    using P_layer = script::Property<"layer", &Class::Layer, &Class::SetLayer>;
    using M_SetActive = script::Method<"SetActive", script::Fn<&Class::SetActive>>;
    using M_GetComponent = script::Method<"GetComponent", script::Fn<&EngineBindingOps::GetComponent>>;
    using M_AddComponent = script::Method<"AddComponent", script::Fn<&EngineBindingOps::AddComponent>>;
    using M_RemoveComponent = script::Method<"RemoveComponent", script::Fn<&EngineBindingOps::RemoveComponent>>;
    using M_GetComponents = script::Method<"GetComponents", script::Fn<&EngineBindingOps::GetComponents>>;
    using M_GetComponentInSubtree =
        script::Method<"GetComponentInSubtree", script::Fn<&EngineBindingOps::GetComponentInSubtree, false>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_SceneObject_Wrap, Constructor, G_transform, G_scene, G_activeSelf,
                                        G_activeInHierarchy, P_layer, M_SetActive, M_GetComponent, M_AddComponent,
                                        M_RemoveComponent, M_GetComponents, M_GetComponentInSubtree>();
    }
};

// Both accessors are read-only, so a script cannot move a component to another scene object
// through this binding.
struct Engine_Component_Wrap {
    using Class = engine::Component;
    using Base = engine::Object;
    static constexpr script::FixedString FullName = "Engine.Component";
    using Constructor = script::NoConstructor;
    using G_sceneObject = script::Getter<"sceneObject", &Class::GetSceneObject>;
    using G_transform = script::Getter<"transform", &Class::GetTransform>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_Component_Wrap, Constructor, G_sceneObject, G_transform>();
    }
};

// Adds the enabled switch to what Component offers. Transform derives from Component directly, so
// it does not gain this property.
struct Engine_Behaviour_Wrap {
    using Class = engine::Behaviour;
    using Base = engine::Component;
    static constexpr script::FixedString FullName = "Engine.Behaviour";
    using Constructor = script::NoConstructor;
    using P_enabled = script::Property<"enabled", &Class::Enabled, &Class::SetEnabled>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_Behaviour_Wrap, Constructor, P_enabled>();
    }
};

// Some script names differ from the C++ ones: lossyScale reads WorldScale, Find calls Descendant,
// and TransformDirection calls DirectionToWorld. The parent property cannot be assigned; SetParent
// changes it, with true as its last argument when the script omits one. lossyScale has no setter
// either, so scale is written through localScale.
struct Engine_Transform_Wrap {
    using Class = engine::Transform;
    using Base = engine::Component;
    static constexpr script::FixedString FullName = "Engine.Transform";
    using Constructor = script::NoConstructor;  // made with its scene object
    using G_parent = script::Getter<"parent", &Class::Parent>;
    using G_root = script::Getter<"root", &Class::Root>;
    using G_childCount = script::Getter<"childCount", &Class::ChildCount>;
    using P_localPosition = script::Property<"localPosition", &Class::LocalPosition, &Class::SetLocalPosition>;
    using P_localRotation = script::Property<"localRotation", &Class::LocalRotation, &Class::SetLocalRotation>;
    using P_localEulerAngles = script::Property<"localEulerAngles", &Class::LocalEulerAngles, &Class::SetLocalEulerAngles>;
    using P_localScale = script::Property<"localScale", &Class::LocalScale, &Class::SetLocalScale>;
    using P_position = script::Property<"position", &Class::Position, &Class::SetPosition>;
    using P_rotation = script::Property<"rotation", &Class::Rotation, &Class::SetRotation>;
    using P_eulerAngles = script::Property<"eulerAngles", &Class::EulerAngles, &Class::SetEulerAngles>;
    using G_lossyScale = script::Getter<"lossyScale", &Class::WorldScale>;
    using G_forward = script::Getter<"forward", &Class::Forward>;
    using G_right = script::Getter<"right", &Class::Right>;
    using G_up = script::Getter<"up", &Class::Up>;
    using M_SetParent = script::Method<"SetParent", script::Fn<&Class::SetParent, true>>;
    using M_GetChild = script::Method<"GetChild", script::Fn<&Class::GetChild>>;
    using M_GetSiblingIndex = script::Method<"GetSiblingIndex", script::Fn<&Class::SiblingIndex>>;
    using M_Find = script::Method<"Find", script::Fn<&Class::Descendant>>;
    using M_TransformPoint = script::Method<"TransformPoint", script::Fn<&Class::TransformPoint>>;
    using M_InverseTransformPoint = script::Method<"InverseTransformPoint", script::Fn<&Class::InverseTransformPoint>>;
    using M_TransformDirection = script::Method<"TransformDirection", script::Fn<&Class::DirectionToWorld>>;
    using M_InverseTransformDirection = script::Method<"InverseTransformDirection", script::Fn<&Class::DirectionToLocal>>;
    // Extension operations of the framework and the game.
    using TweenEx = Game_TransformTweenEx_Entries;
    using Ext = Tovik_TransformExtensions_Entries;
    using UiGame = Game_UIGameEx_Entries;
    // The TweenEx, Ext and UiGame aliases only shorten the names. Each extension operation must
    // still be listed here before scripts can call it on a transform.
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_Transform_Wrap, Constructor, G_parent, G_root, G_childCount,
                                        P_localPosition, P_localRotation, P_localEulerAngles, P_localScale, P_position,
                                        P_rotation, P_eulerAngles, G_lossyScale, G_forward, G_right, G_up, M_SetParent,
                                        M_GetChild, M_GetSiblingIndex, M_Find, M_TransformPoint,
                                        M_InverseTransformPoint, M_TransformDirection, M_InverseTransformDirection,
                                        TweenEx::M_DoBezier, TweenEx::M_DoBezierY, TweenEx::M_DoDelay,
                                        TweenEx::M_DoMoveEx, TweenEx::M_DoRotateZEx, Ext::M_LookCamera,
                                        Ext::M_RotateXYZ, Ext::M_SetGlobalZ, Ext::M_SetLocalEulerAngle,
                                        Ext::M_SetLocalEulerAngleZ, Ext::M_SetLocalPosition, Ext::M_SetLocalRotation,
                                        Ext::M_SetLocalScale, Ext::M_SetLocalScaleXY, Ext::M_SetLocalXY,
                                        Ext::M_SetLocalXYZ, Ext::M_SetLocalZ, Ext::M_SetPosition, Ext::M_SetRotation,
                                        Ext::M_ToUILocal, Ext::M_ToUIRectLocal, Ext::M_ToUIRoot,
                                        UiGame::M_SetParentToUIGame, UiGame::M_TransformToUIGame,
                                        UiGame::M_ToUIGameCenter>();
    }
};

// There is no Base alias, so a scene takes nothing from Engine.Object and declares its own name
// getter. All four properties are read-only.
struct Engine_Scene_Wrap {
    using Class = engine::Scene;
    static constexpr script::FixedString FullName = "Engine.Scene";
    using Constructor = script::NoConstructor;
    using G_name = script::Getter<"name", &Class::Name>;
    using G_handle = script::Getter<"handle", &Class::Handle>;
    using G_isLoaded = script::Getter<"isLoaded", &Class::IsLoaded>;
    using G_rootCount = script::Getter<"rootCount", &Class::RootCount>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_Scene_Wrap, Constructor, G_name, G_handle, G_isLoaded, G_rootCount>();
    }
};

// LoadScene without a mode uses SceneLoadMode::Single, so a script that wants another mode must
// pass it. Loaded scenes are visited by reading sceneCount and calling GetSceneAt; loading a scene
// in between can make an earlier count out of date.
struct Engine_SceneManager_Wrap {
    using Class = engine::SceneManager;
    static constexpr script::FixedString FullName = "Engine.SceneManager";
    using Constructor = script::NoConstructor;  // static
    using F_LoadScene = script::Static<
        "LoadScene", script::Fn<script::Overload<std::shared_ptr<engine::Scene>(const std::string&, engine::SceneLoadMode)>(
                                    &Class::LoadScene),
                                engine::SceneLoadMode::Single>>;
    using F_GetActiveScene = script::Static<"GetActiveScene", script::Fn<&Class::CurrentScene>>;
    using G_sceneCount = script::Getter<"sceneCount", &Class::LoadedSceneCount>;
    using F_GetSceneAt = script::Static<"GetSceneAt", script::Fn<&Class::LoadedScene>>;
    using F_KeepAlive = script::Static<"KeepAlive", script::Fn<&Class::KeepAlive>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_SceneManager_Wrap, Constructor, F_LoadScene, F_GetActiveScene,
                                        G_sceneCount, F_GetSceneAt, F_KeepAlive>();
    }
};

}  // namespace ScriptBindings
