#pragma once

namespace Tovik {

// Teaches the process-wide JSON converter tables a few engine values:
//   run-time type (std::type_index)               its full name in the host type registry, read back
//                                                 by that name; typeid(void) is "no type" both ways
//   float                                         single-precision number, read back from a number
//   engine::Vector3 / Vector2                     {"x","y","z"} / {"x","y"}
//   engine::Rect                                  {"x","y","width","height"}
//   engine::Quaternion                            {"x","y","z","w"}
//   engine::Ref<engine::SceneObject>              {"name"}, "Prefab为Null" when null or destroyed
// Installing again replaces the converters under the same keys.
class JsonValueRegister {
public:
    JsonValueRegister() = delete;
    static void Register();
    static void RegiterType();
    static void RegisterFloat();
    static void RegisterVector3();
    static void RegisterVector2();
    static void RegisterRect();
    static void RegisterQuaternion();
    static void RegisterSceneObject();
};

}  // namespace Tovik
