#include "runtime/engine/collider_2d.h"

#include <algorithm>
#include <cmath>

#include "runtime/engine/scene_object.h"
#include "runtime/engine/transform.h"

namespace engine {

namespace {

std::vector<Collider2D*>& enabled() {
    static std::vector<Collider2D*> list;
    return list;
}

}  // namespace

const std::vector<Collider2D*>& Collider2D::Enabled() { return enabled(); }
void Collider2D::OnEnabled() { enabled().push_back(this); }
void Collider2D::OnDisabled() { std::erase(enabled(), this); }

float Collider2D::Intersect(const Ray& ray) const {
    const Matrix4 toLocal = GetTransform()->WorldToLocal();
    const Vector3 o = toLocal.TransformPoint(ray.origin);
    const Vector3 d = toLocal.TransformPoint(ray.origin + ray.direction) - o;
    if (std::abs(d.z) < 1e-9f) return -1;
    // The map to local space is affine, so the ray's parameter is the same in both.
    const float t = -o.z / d.z;
    if (!(t >= 0) || !std::isfinite(t)) return -1;
    const Vector3 p = o + d * t;
    return ContainsLocal(Vector2{p.x, p.y} - Offset()) ? t : -1;
}

bool BoxCollider2D::ContainsLocal(Vector2 local) const {
    return std::abs(local.x) <= std::abs(_size.x) / 2 && std::abs(local.y) <= std::abs(_size.y) / 2;
}

bool CircleCollider2D::ContainsLocal(Vector2 local) const {
    return local.x * local.x + local.y * local.y <= _radius * _radius;
}

Ref<Collider2D> Physics2D::GetRayIntersection(const Ray& ray, float maxDistance, int layerMask) {
    Collider2D* best = nullptr;
    float bestDistance = 0;
    for (Collider2D* c : Collider2D::Enabled()) {
        if (!c->IsAlive()) continue;
        if (layerMask != ~0) {
            const auto object = c->GetSceneObject();
            if (!object || ((layerMask >> object->Layer()) & 1) == 0) continue;
        }
        const float t = c->Intersect(ray);
        // Ties go to the later enabled, as in OverlapPoint.
        if (t >= 0 && t <= maxDistance && (!best || t <= bestDistance)) {
            best = c;
            bestDistance = t;
        }
    }
    return best ? Ref<Collider2D>(best) : Ref<Collider2D>();
}

Ref<Collider2D> Physics2D::OverlapPoint(Vector2 point) {
    // A ray straight down the world z axis through the point, from far in front.
    const Ray ray{{point.x, point.y, -1e6f}, {0, 0, 1}};
    return GetRayIntersection(ray);
}

}  // namespace engine
