#pragma once

#include <string_view>
#include <vector>

#include "runtime/engine/component.h"
#include "runtime/engine/matrix4.h"
#include "runtime/engine/quaternion.h"
#include "runtime/engine/vector.h"

namespace engine {

// Where a scene object is: position, rotation and scale relative to its parent, and the hierarchy
// of parents and children. World values are derived on demand from the chain of parents.
class Transform : public Component {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    explicit Transform(Passkey) {}

    // Null for a root object.
    Ref<Transform> Parent() const;
    // With keepWorld the object stays where it is in the world; without, its local values are kept.
    // A null parent makes it a root of its current scene. Parenting under itself or its own child
    // raises an engine Exception.
    void SetParent(const Ref<Transform>& parent, bool keepWorld = true);
    Ref<Transform> Root() const;
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Ref<Transform> GetChild(int index) const;
    std::vector<Ref<Transform>> Children() const;
    int SiblingIndex() const;
    bool IsInSubtreeOf(const Transform& ancestor) const;
    // A descendant by name path ("a/b/c"), or null.
    Ref<Transform> Descendant(std::string_view path) const;

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p) { _localPosition = p; }
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q) { _localRotation = q.Normalized(); }
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { _localRotation = Quaternion::FromEuler(degrees); }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) { _localScale = s; }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::FromEuler(degrees)); }
    // World scale as far as a scale survives rotations: exact without skew.
    Vector3 WorldScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }

    Matrix4 LocalToWorld() const;
    Matrix4 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().TransformPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocal().TransformPoint(world); }
    // Directions turn with the rotation only; vectors also scale.
    Vector3 DirectionToWorld(Vector3 d) const { return Rotation() * d; }
    Vector3 DirectionToLocal(Vector3 d) const { return Rotation().Inverse() * d; }
    Vector3 VectorToWorld(Vector3 v) const { return LocalToWorld().TransformVector(v); }

protected:
    bool canDestroyAlone() const override { return false; }
    bool takesFrameCallbacks() const override { return false; }

private:
    friend class SceneObject;

    void setLocalFromWorld(Vector3 position, Quaternion rotation, Vector3 scale);

    Transform* _parent = nullptr;  // not owning; cleared when either side is destroyed
    std::vector<Transform*> _children;
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::One();
};

}  // namespace engine
