/*
 * Links scene objects into a tree and works out world values from local ones. Only local position,
 * rotation and scale are stored; each world getter climbs the parent chain anew, so a moved parent
 * needs no update of its children. World setters go the other way, through the inverse of the
 * parent's values. SetParent keeps three things in step: the parent pointer, the parent's child
 * list and the scene's list of roots.
 */
#include "runtime/engine/transform.h"

#include <algorithm>

#include "runtime/engine/exception.h"
#include "runtime/engine/scene.h"
#include "runtime/engine/scene_object.h"

namespace engine {

Ref<Transform> Transform::Parent() const { return _parent ? Ref<Transform>(_parent) : Ref<Transform>(); }

Ref<Transform> Transform::Root() const {
    const Transform* t = this;
    while (t->_parent) t = t->_parent;
    return Ref<Transform>(const_cast<Transform*>(t));
}

Ref<Transform> Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount())
        throw Exception("child index " + std::to_string(index) + " is out of range (" + std::to_string(ChildCount()) +
                        " children)");
    return Ref<Transform>(_children[index]);
}

std::vector<Ref<Transform>> Transform::Children() const {
    std::vector<Ref<Transform>> all;
    all.reserve(_children.size());
    for (Transform* c : _children) all.push_back(Ref<Transform>(c));
    return all;
}

// A root is numbered by its place among the scene's root objects, with 0 when it has no scene or
// is not listed. A child is numbered by its place in the parent's list.
int Transform::SiblingIndex() const {
    if (!_parent) {
        auto scene = _owner ? _owner->GetScene() : nullptr;
        if (!scene) return 0;
        const auto roots = scene->RootObjects();
        for (std::size_t i = 0; i < roots.size(); ++i)
            if (roots[i].Get() == _owner) return static_cast<int>(i);
        return 0;
    }
    const auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// The walk starts at this transform itself, so a transform counts as being in its own subtree.
bool Transform::IsInSubtreeOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

// Takes one name per round and goes down to the first child bearing it, without turning back: if
// two children are called "a" and only the second has a "b", "a/b" gives null. An empty path gives
// this transform itself.
Ref<Transform> Transform::Descendant(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const auto name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* c : at->_children)
            if (c->_owner && c->_owner->Name() == name) {
                next = c;
                break;
            }
        if (!next) return {};
        at = next;
    }
    return Ref<Transform>(const_cast<Transform*>(at));
}

void Transform::SetParent(const Ref<Transform>& parent, bool keepWorld) {
    CheckAlive();
    Transform* target = parent.IsNull() ? nullptr : parent.Checked();
    if (target == _parent) return;
    // A cycle would leave the loops that climb to the root without an end.
    if (target && target->IsInSubtreeOf(*this))
        throw Exception("cannot put \"" + Name() + "\" under \"" + target->Name() + "\": that is itself or below it");
    if (!_owner) return;
    // World values depend on the parent, so they must be read before the link changes.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = WorldScale();
    auto scene = _owner->GetScene();

    _owner->changeActivity([&] {
        if (_parent)
            std::erase(_parent->_children, this);
        else if (scene)
            scene->removeRoot(*_owner);
        // From here on the world getters and setLocalFromWorld see the new parent. The old list
        // was left first, so the object is not listed twice.
        _parent = target;
        if (target) {
            target->_children.push_back(this);
            // The owner's own scene reference is set for a root and cleared for a child.
            _owner->_scene.reset();
        } else if (scene) {
            _owner->_scene = scene;
            scene->addRoot(*_owner);
        }
        if (keepWorld) setLocalFromWorld(position, rotation, scale);
    });
}

// Expects _parent to be the new parent already, and finds the local values that give the wanted
// world values under it.
void Transform::setLocalFromWorld(Vector3 position, Quaternion rotation, Vector3 scale) {
    if (!_parent) {
        _localPosition = position;
        _localRotation = rotation;
        _localScale = scale;
        return;
    }
    _localPosition = _parent->InverseTransformPoint(position);
    _localRotation = (_parent->Rotation().Inverse() * rotation).Normalized();
    const Vector3 p = _parent->WorldScale();
    // A parent scale of 0 has no inverse, so the local scale becomes 0 instead of infinite.
    // Otherwise a world scale of 6 under a parent scale of 2 gives 3.
    auto divide = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    _localScale = {divide(scale.x, p.x), divide(scale.y, p.y), divide(scale.z, p.z)};
}

Vector3 Transform::Position() const { return _parent ? _parent->TransformPoint(_localPosition) : _localPosition; }

void Transform::SetPosition(Vector3 world) {
    _localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const {
    return _parent ? (_parent->Rotation() * _localRotation).Normalized() : _localRotation;
}

void Transform::SetRotation(Quaternion world) {
    _localRotation = _parent ? (_parent->Rotation().Inverse() * world).Normalized() : world.Normalized();
}

Vector3 Transform::WorldScale() const {
    if (!_parent) return _localScale;
    // The world scale along this object's own axes.
    const Matrix4 world = LocalToWorld();
    // Undoing the world rotation leaves the scale on the diagonal. Skew, which arises from
    // rotation under an uneven parent scale, lands off the diagonal and is dropped.
    const Matrix4 unrotate = Matrix4::Rotate(Rotation().Inverse());
    const Matrix4 s = unrotate * world;
    return {s.At(0, 0), s.At(1, 1), s.At(2, 2)};
}

Matrix4 Transform::LocalToWorld() const {
    const Matrix4 local = Matrix4::Compose(_localPosition, _localRotation, _localScale);
    // The parent's matrix stands on the left, so a point goes through the local transform first
    // and then up the chain.
    return _parent ? _parent->LocalToWorld() * local : local;
}

}  // namespace engine
