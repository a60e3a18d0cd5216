/*
 * Ties a scene object to its UI owner, keeps a registry to find the way back from the scene
 * object, and can paint the subtree into a texture. Painting starts with EnterPaintingMode, which
 * signs the object up with the stage; Paint then fills the texture until the last requestor
 * leaves. Destroy undoes all of it and may be called again. Once the scene object is gone, the
 * accessors fall back to neutral values.
 */
#include "runtime/ui/display_object.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "runtime/engine/layers.h"
#include "runtime/engine/matrix4.h"
#include "runtime/engine/rasterizer.h"
#include "runtime/engine/renderer.h"
#include "runtime/ui/object.h"
#include "runtime/ui/stage.h"
#include "runtime/ui/texture.h"

namespace ui {
namespace {

// Holds plain pointers and owns nothing: the constructor adds an entry and Destroy has to take it
// out, or FromSceneObject would return a dangling pointer.
std::unordered_map<const engine::SceneObject*, DisplayObject*>& registry() {
    static std::unordered_map<const engine::SceneObject*, DisplayObject*> map;
    return map;
}

int uiLayer() {
    int layer = engine::Layers::Find("UI");
    // A project without a layer of this name gets one at index 5, so the next look-up finds it.
    if (layer < 0) {
        layer = 5;
        engine::Layers::SetLayerName(layer, "UI");
    }
    return layer;
}

}  // namespace

DisplayObject::DisplayObject(Object* owner, const std::string& name, bool park)
    : _owner(owner), _sceneObject(engine::SceneObject::Create(name)) {
    _sceneObject->SetLayer(uiLayer());
    registry()[_sceneObject.Get()] = this;
    if (park) SetParent(nullptr);
}

DisplayObject::~DisplayObject() { Destroy(); }

engine::Ref<engine::Transform> DisplayObject::GetTransform() const {
    return IsDisposed() ? engine::Ref<engine::Transform>() : _sceneObject->GetTransform();
}

void DisplayObject::SetParent(DisplayObject* parent) {
    auto t = GetTransform();
    if (!t) return;
    // Off the tree, the scene object waits under the stage's inactive holder: it draws nothing and
    // outlives scene loads like the stage.
    auto pt = parent ? parent->GetTransform() : Stage::Instance().offStageHolder();
    if (!pt) return;
    // The local placement is kept, so the object moves along with its new parent's space.
    t->SetParent(pt, false);
}

void DisplayObject::SetActive(bool active) {
    if (!IsDisposed()) _sceneObject->SetActive(active);
}

engine::Vector3 DisplayObject::Position() const {
    auto t = GetTransform();
    return t ? t->LocalPosition() : engine::Vector3{};
}

engine::Vector3 DisplayObject::Scale() const {
    auto t = GetTransform();
    return t ? t->LocalScale() : engine::Vector3::One();
}

void DisplayObject::SetScale(engine::Vector3 scale) {
    if (auto t = GetTransform()) t->SetLocalScale(scale);
}

engine::Vector3 DisplayObject::TransformPoint(engine::Vector3 local, const DisplayObject* targetSpace) const {
    auto t = GetTransform();
    // Goes through world space: out of this object's transform, then into the target's. A missing
    // transform on either side counts as no conversion.
    const engine::Vector3 world = t ? t->TransformPoint(local) : local;
    if (!targetSpace) return world;
    auto target = targetSpace->GetTransform();
    return target ? target->InverseTransformPoint(world) : world;
}

void DisplayObject::EnterPaintingMode(int requestorId, Margin margin, float textureScale) {
    if (IsDisposed()) return;
    const bool was = PaintingMode();
    // Each requestor owns a bit, so several can share the mode: ids 1 and 2 give 3, and after 1
    // leaves, 2 keeps it on. Margin and scale are not kept per requestor; the last call sets them
    // for all.
    _paintingFlag |= requestorId;
    _paintingMargin = margin;
    _paintingTextureScale = textureScale > 0 && std::isfinite(textureScale) ? textureScale : 1.0f;
    // Only the first requestor signs the object up with the stage.
    if (!was && PaintingMode()) Stage::Instance().addPainting(this);
}

void DisplayObject::LeavePaintingMode(int requestorId) {
    if (!PaintingMode()) return;
    _paintingFlag &= ~requestorId;
    if (PaintingMode()) return;
    Stage::Instance().removePainting(this);
    releasePaintingTexture();
}

void DisplayObject::releasePaintingTexture() {
    // Holders (images showing it) keep the object; its pixels go with painting mode.
    if (auto texture = std::move(_paintingTexture)) texture->Dispose();
    _paintingPixels = {};
}

void DisplayObject::Paint() {
    auto t = GetTransform();
    if (!t || !PaintingMode()) return;
    // The painted area in the transform's local space (engine axes): the owner's rectangle and the
    // margin around it.
    const float width = _owner ? _owner->Width() : 0.0f;
    const float height = _owner ? _owner->Height() : 0.0f;
    const float left = -_paintingMargin.left, right = width + _paintingMargin.right;
    // The y axis points up here, so the rectangle reaches from 0 down to -height. An owner of 100
    // by 50 with margins of 10 gives left -10, right 110, top 10, bottom -60.
    const float top = _paintingMargin.top, bottom = -(height + _paintingMargin.bottom);
    // Sizes come from scripts and content: clamped as floats, since a huge or not-a-number length has
    // no int.
    constexpr float MaxSide = 4096;
    // Rounded up, so a fraction of a pixel is not cut off: the 120 by 70 area above at scale 2
    // gives 240 by 140. The projection still spans the whole area when a side is clamped, so an
    // oversized one is shrunk and not cropped.
    auto side = [&](float length) {
        const float pixels = std::ceil(length * _paintingTextureScale);
        return std::isfinite(pixels) ? static_cast<int>(std::clamp(pixels, 1.0f, MaxSide)) : 1;
    };
    const int pw = side(right - left);
    const int ph = side(top - bottom);
    if (!_paintingPixels.Alive()) {
        _paintingPixels = engine::Object::Make<engine::Texture2D>(pw, ph);
        _paintingPixels->SetName("PaintingTexture");
        _paintingTexture = Texture::Create(_paintingPixels);
    } else if (_paintingPixels->Width() != pw || _paintingPixels->Height() != ph) {
        _paintingPixels->Reinitialize(pw, ph, engine::TextureFormat::RGBA32);
        // The wrapping texture is reloaded and not replaced, so images already showing it keep
        // their object.
        _paintingTexture->Reload(_paintingPixels);
    }
    // Renderers of the subtree, in their paint order.
    std::vector<const engine::Renderer*> renderers;
    // The walk starts at this object itself, so its own renderers are painted too.
    std::vector<engine::Ref<engine::Transform>> stack{t};
    while (!stack.empty()) {
        auto node = std::move(stack.back());
        stack.pop_back();
        auto so = node->GetSceneObject();
        // An inactive node takes its whole subtree out of the painting.
        if (!so || !so->ActiveSelf()) continue;
        for (auto& r : so->GetComponents<engine::Renderer>())
            if (r->IsEnabledInHierarchy()) renderers.push_back(r.Get());
        // Pushed last to first, so that children are visited in order.
        for (int i = node->ChildCount() - 1; i >= 0; --i) stack.push_back(node->GetChild(i));
    }
    // Has to be stable: renderers with equal sorting order keep the tree order of the walk, later
    // ones painting over earlier ones.
    std::stable_sort(renderers.begin(), renderers.end(),
                     [](const engine::Renderer* a, const engine::Renderer* b) { return a->SortingOrder() < b->SortingOrder(); });
    // The inverse of the object's own transform comes first, so its position, rotation and scale
    // on the stage do not affect the painting.
    const engine::Matrix4 viewProjection =
        engine::Matrix4::Orthographic(left, right, bottom, top, -1000.0f, 1000.0f) * t->WorldToLocal();
    engine::Rasterizer raster(pw, ph);
    raster.SetPainting(true);
    raster.Clear(engine::Color::Transparent());
    for (auto* r : renderers) r->Draw(raster, viewProjection);
    const auto pixels = raster.TakePixels();
    _paintingPixels->SetPixels(pixels);
    // Raised after the pixels are stored, so listeners find the finished picture.
    DispatchEvent(EventType::Paint);
}

void DisplayObject::Destroy() {
    if (PaintingMode()) {
        // Clears all requestors at once; none of them has to leave first.
        _paintingFlag = 0;
        // At shutdown the stage may be gone before its display objects.
        if (Stage::HasInstance()) Stage::Instance().removePainting(this);
    }
    releasePaintingTexture();
    if (!_sceneObject.IsNull()) {
        // The entry is removed even if the engine has already destroyed the scene object, as its
        // address could later belong to another one.
        registry().erase(_sceneObject.Get());
        if (_sceneObject.Alive()) engine::Object::DestroyImmediate(_sceneObject);
        _sceneObject = {};
    }
}

DisplayObject* DisplayObject::FromSceneObject(const engine::SceneObject* sceneObject) {
    auto it = registry().find(sceneObject);
    return it == registry().end() ? nullptr : it->second;
}

int DisplayObject::Count() { return static_cast<int>(registry().size()); }

int DisplayObject::OwnedCount() {
    int n = 0;
    // Adds 1 for each registered display object that has an owner.
    for (auto& [so, d] : registry()) n += d->Owner() != nullptr;
    return n;
}

}  // namespace ui
