/*
 * Pairs script method names with the framework's transform operations, so that a script calls them
 * on a transform as if they were its own. This struct has no GetRegisterInfo and registers nothing
 * by itself: an entry reaches scripts once a binding's MakeRegisterInfo list names it. The aliases
 * are compile-time types, with no state and no order among them.
 */
#pragma once

// The framework's transform operations as members of the transform's binding. TransformExtensions has
// no binding class of its own; every operation has one form, called unchecked.

#include "presentation/extensions/transform_extensions.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// To add an operation, declare its alias here and also name it in the transform binding's list.
// With a single Fn per method there is no overload to choose, so a second native function of the
// same name would need script::Overload to tell the two apart.
struct Tovik_TransformExtensions_Entries {
    using Ex = Tovik::TransformExtensions;
    using M_LookCamera = script::Method<"LookCamera", script::Fn<&Ex::LookCamera>>;
    using M_RotateXYZ = script::Method<"RotateXYZ", script::Fn<&Ex::RotateXYZ>>;
    using M_SetGlobalZ = script::Method<"SetGlobalZ", script::Fn<&Ex::SetGlobalZ>>;
    using M_SetLocalEulerAngle = script::Method<"SetLocalEulerAngle", script::Fn<&Ex::SetLocalEulerAngle>>;
    using M_SetLocalEulerAngleZ = script::Method<"SetLocalEulerAngleZ", script::Fn<&Ex::SetLocalEulerAngleZ>>;
    using M_SetLocalPosition = script::Method<"SetLocalPosition", script::Fn<&Ex::SetLocalPosition>>;
    using M_SetLocalRotation = script::Method<"SetLocalRotation", script::Fn<&Ex::SetLocalRotation>>;
    using M_SetLocalScale = script::Method<"SetLocalScale", script::Fn<&Ex::SetLocalScale>>;
    using M_SetLocalScaleXY = script::Method<"SetLocalScaleXY", script::Fn<&Ex::SetLocalScaleXY>>;
    using M_SetLocalXY = script::Method<"SetLocalXY", script::Fn<&Ex::SetLocalXY>>;
    using M_SetLocalXYZ = script::Method<"SetLocalXYZ", script::Fn<&Ex::SetLocalXYZ>>;
    using M_SetLocalZ = script::Method<"SetLocalZ", script::Fn<&Ex::SetLocalZ>>;
    using M_SetPosition = script::Method<"SetPosition", script::Fn<&Ex::SetPosition>>;
    using M_SetRotation = script::Method<"SetRotation", script::Fn<&Ex::SetRotation>>;
    using M_ToUILocal = script::Method<"ToUILocal", script::Fn<&Ex::ToUILocal>>;
    using M_ToUIRectLocal = script::Method<"ToUIRectLocal", script::Fn<&Ex::ToUIRectLocal>>;
    using M_ToUIRoot = script::Method<"ToUIRoot", script::Fn<&Ex::ToUIRoot>>;
};

}  // namespace ScriptBindings
