#pragma once

#include <vector>

#include "runtime/engine/behaviour.h"
#include "runtime/engine/camera.h"
#include "runtime/engine/vector.h"

namespace engine {

// A flat shape in its object's x-y plane that touches can find.
class Collider2D : public Behaviour {
public:
    Vector2 Offset() const { return _offset; }
    void SetOffset(Vector2 offset) { _offset = offset; }
    // Whether a point of the object's plane, in the object's local units, is inside.
    virtual bool ContainsLocal(Vector2 local) const = 0;
    // Where the ray meets the object's plane inside the shape: the distance along the ray, or a
    // negative number when it does not.
    float Intersect(const Ray& ray) const;
    // Enabled colliders on active objects, in the order they were enabled.
    static const std::vector<Collider2D*>& Enabled();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Vector2 _offset;
};

// An axis-aligned rectangle of the object's plane, centred on the offset.
class BoxCollider2D : public Collider2D {
public:
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }
    bool ContainsLocal(Vector2 local) const override;

private:
    Vector2 _size{1, 1};
};

class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }
    bool ContainsLocal(Vector2 local) const override;

private:
    float _radius = 0.5f;
};

// Queries of the flat colliders.
class Physics2D {
public:
    // The nearest collider the ray meets on a layer of the mask (bit n: layer n), or null.
    static Ref<Collider2D> GetRayIntersection(const Ray& ray, float maxDistance = 1e30f, int layerMask = ~0);
    // A collider whose shape holds the world point (x, y) seen straight down the world z axis: the
    // frontmost (lowest z), ties to the last enabled; or null.
    static Ref<Collider2D> OverlapPoint(Vector2 point);
};

// Components that want the touches on their object's collider: the finger that went down on the
// object, its moves while it stays down (wherever it goes) and its lifting.
class PointerHandler {
public:
    struct Event {
        int fingerId;
        Vector2 screenPosition;
        Vector2 delta;
        Vector3 worldPosition;  // where the camera ray meets the collider's plane
        Ref<Camera> camera;
    };
    virtual void OnPointerDown(const Event& event) { (void)event; }
    virtual void OnPointerDrag(const Event& event) { (void)event; }
    virtual void OnPointerUp(const Event& event) { (void)event; }

protected:
    ~PointerHandler() = default;
};

}  // namespace engine
